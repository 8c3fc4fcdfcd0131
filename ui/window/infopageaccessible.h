#pragma once

#include <QAccessibleWidget>
#include <QPair>

class InfoPageView;
class QTextBlock;
class QTextDocument;
class SpokenText;

// The information page as a screen reader gets it: one read-only text whose
// characters are the words as they are read (see SpokenText), with the
// caret, selections and line boundaries of the page mapped onto them, and the
// page's title as a child of role Heading. Qt's own interface for a text
// browser (Qt 6.4.2's QAccessibleTextBrowser) hands out the raw characters of
// the page's tables and calls the page a label.
class InfoPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit InfoPageAccessible(InfoPageView *view);
    ~InfoPageAccessible() override;

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // The page's title block, invalid if the page has none.
    QTextBlock heading() const;
    // A rectangle of the page's document in screen coordinates.
    QRect toScreen(const QRectF &inDocument) const;

private:
    InfoPageView *view() const;
    QTextDocument *document() const;
    // The line or paragraph around an offset, as [start, end) in the spoken
    // text, the end including the line break that ends it.
    QPair<int, int> rangeAt(const SpokenText &spoken, int offset, QAccessible::TextBoundaryType boundaryType) const;
    static bool resolveOffset(int &offset, int length, int *startOffset, int *endOffset);

    mutable QAccessible::Id m_headingId = 0;
};
