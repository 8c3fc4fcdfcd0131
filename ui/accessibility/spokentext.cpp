#include "spokentext.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

SpokenText::SpokenText(const QTextDocument &document)
{
    // The last cursor position lies before the document's closing paragraph
    // separator, which is not part of the text.
    const int end = document.characterCount() - 1;
    m_offsets.reserve(end + 1);
    m_text.reserve(end);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            append(it.fragment());
        // A block ends in a paragraph separator or, at the edge of a table or
        // frame, in a frame mark: either way the line ends there. An empty
        // block only spaces the page out and is no line to read.
        if (block.position() + block.length() - 1 < end) {
            m_offsets.append(int(m_text.size()));
            if (!m_text.isEmpty() && m_text.back() != QLatin1Char('\n'))
                m_text.append(QLatin1Char('\n'));
        }
    }
    m_offsets.append(int(m_text.size()));
}

void SpokenText::append(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    const QString characters = fragment.text();
    const QString title = format.toolTip();
    if (!title.isEmpty()) {
        m_offsets.append(int(m_text.size()));
        setOffFromWord();
        m_text.append(title);
        for (qsizetype i = 1; i < characters.size(); ++i)
            m_offsets.append(int(m_text.size()));
        return;
    }

    const QTextCharFormat::VerticalAlignment alignment = format.verticalAlignment();
    const bool raisedOrLowered
        = alignment == QTextCharFormat::AlignSuperScript || alignment == QTextCharFormat::AlignSubScript;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        m_offsets.append(int(m_text.size()));
        const QChar character = characters.at(i);
        if (character == QChar::SoftHyphen)
            continue;
        if (i == 0 && raisedOrLowered)
            setOffFromWord();
        m_text.append(character == QChar::LineSeparator ? QChar(QLatin1Char('\n')) : character);
    }
}

void SpokenText::setOffFromWord()
{
    if (!m_text.isEmpty() && m_text.back().isLetterOrNumber())
        m_text.append(QLatin1Char(' '));
}

int SpokenText::offsetOf(int position) const
{
    return m_offsets.at(std::clamp(position, 0, int(m_offsets.size()) - 1));
}

int SpokenText::positionOf(int offset) const
{
    // The last position whose text starts at or before the offset: a left-out
    // soft hyphen shares its offset with the character after it, and that
    // character is where the reader is.
    const auto after = std::upper_bound(m_offsets.cbegin(), m_offsets.cend(), offset);
    return std::max(0, int(after - m_offsets.cbegin()) - 1);
}
