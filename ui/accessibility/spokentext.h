#pragma once

#include <QList>
#include <QString>

class QTextDocument;
class QTextFragment;

// A rich-text document as a screen reader is to be given it: the words as they
// are read, not the characters that lay them out. Qt hands out the document's
// raw characters, among them the frame marks of tables (U+FDD0, U+FDD1) and
// soft hyphens, and glues a footnote mark to the word before it. Here a frame
// mark ends a line like a paragraph's end, empty paragraphs and soft hyphens
// are left out, a fragment with a title (an HTML title attribute, Qt's tool
// tip) is read as its title, and a raised or lowered fragment right after a
// word is set off from it by a space. Positions map both ways between the
// document and the spoken text, so that the caret and selections stay where
// they are.
class SpokenText
{
public:
    explicit SpokenText(const QTextDocument &document);

    const QString &text() const { return m_text; }

    // The offset in text() at which a cursor position of the document stands;
    // positions outside the document are clamped to it.
    int offsetOf(int position) const;

    // The document's cursor position at an offset in text(). An offset inside
    // what is read for one character (a title, an added space) gives that
    // character's position.
    int positionOf(int offset) const;

private:
    void append(const QTextFragment &fragment);
    void setOffFromWord();

    QString m_text;
    // For each cursor position of the document, the offset where it stands.
    QList<int> m_offsets;
};
