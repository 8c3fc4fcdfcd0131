/*
 * Presents the information page to screen readers as read-only text with at most one child, its
 * heading. Two ways of counting meet here: the text interface speaks in offsets into the text that
 * SpokenText makes of the document, while cursors, blocks and layouts use document positions.
 * Methods that need both build a SpokenText from the current document and convert with positionOf
 * and offsetOf. Line and paragraph queries share resolveOffset, which checks the offset, and
 * rangeAt, which finds the bounds. The heading object is made on first request and belongs to Qt's
 * interface cache; the page keeps its id.
 */
#include "infopageaccessible.h"

#include "infopageview.h"
#include "spokentext.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// The page's title as an object of its own, so that a screen reader can
// present it as the heading it is.
class HeadingAccessible : public QAccessibleInterface
{
public:
    // The page is borrowed, not owned. Its destructor removes this object from Qt's cache, so the
    // heading does not stay behind there with a dangling m_page.
    explicit HeadingAccessible(InfoPageAccessible *page)
        : m_page(page)
    { }

    // Follows the document: when no block has a heading level any more, the object still exists
    // but reports itself invalid.
    bool isValid() const override { return m_page->isValid() && m_page->heading().isValid(); }
    // A block of text has no QObject of its own, which is why child() registers this interface by
    // hand and finds it again by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_page->window(); }
    QAccessibleInterface *parent() const override { return m_page; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Heading; }
    void setText(QAccessible::Text, const QString &) override { }

    QString text(QAccessible::Text type) const override
    {
        const QTextBlock block = m_page->heading();
        if (type != QAccessible::Name || !block.isValid())
            return {};
        // Soft hyphens only mark where a word may be broken and are no part of the name.
        return block.text().remove(QChar::SoftHyphen);
    }

    QRect rect() const override
    {
        const QTextBlock block = m_page->heading();
        if (!block.isValid())
            return {};
        return m_page->toScreen(block.document()->documentLayout()->blockBoundingRect(block));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // Visibility is taken from the page as a whole; the heading's own rectangle is not tested
        // against the viewport.
        const QAccessible::State page = m_page->state();
        state.invisible = page.invisible;
        state.offscreen = page.offscreen;
        return state;
    }

private:
    InfoPageAccessible *m_page;
};

} // namespace

InfoPageAccessible::InfoPageAccessible(InfoPageView *view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{ }

InfoPageAccessible::~InfoPageAccessible()
{
    // Qt's cache of interfaces owns the heading and may have deleted it
    // already, when it is torn down itself: deleting by id is safe either way.
    if (m_headingId)
        QAccessible::deleteAccessibleInterface(m_headingId);
}

// A factory of the kind QAccessible::installFactory takes. Qt asks with the object's class name
// and then with those of its base classes, so null for another name passes the question on, and
// the cast also holds for a subclass of InfoPageView.
QAccessibleInterface *InfoPageAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String(InfoPageView::staticMetaObject.className()))
        return new InfoPageAccessible(static_cast<InfoPageView *>(object));
    return nullptr;
}

InfoPageView *InfoPageAccessible::view() const
{
    // The cast relies on the constructor, which accepts nothing but an InfoPageView.
    return static_cast<InfoPageView *>(widget());
}

QTextDocument *InfoPageAccessible::document() const
{
    return view()->document();
}

void *InfoPageAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt asks here whether the object offers text; without this answer the methods below would not
    // be reached. The cast comes before the conversion to void *, because the text interface is a
    // second base class and its address differs from that of the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role InfoPageAccessible::role() const
{
    // A text to read with the caret, not a label to be read out whole; the
    // state says that it cannot be edited.
    return QAccessible::EditableText;
}

QAccessible::State InfoPageAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString InfoPageAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        // A name set on the widget takes precedence over the document's title.
        if (!view()->accessibleName().isEmpty())
            return view()->accessibleName();
        return document()->metaInformation(QTextDocument::DocumentTitle);
    case QAccessible::Value:
        // The same text that the offsets count in, so that the value and the text interface agree.
        return SpokenText(*document()).text();
    default:
        return QAccessibleWidget::text(type);
    }
}

// The first block in document order with a heading level, or an invalid block if there is none. It
// is searched for on each call instead of being stored, so that the answer follows a changed
// document.
QTextBlock InfoPageAccessible::heading() const
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return block;
    }
    return {};
}

QRect InfoPageAccessible::toScreen(const QRectF &inDocument) const
{
    // Document coordinates less the scroll values are viewport coordinates: with the vertical bar
    // at 30, a block at y = 100 lies at 70. Rounding outwards to whole pixels then keeps the edges
    // of the text inside the rectangle.
    const QPointF scrolled(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value());
    const QRect inViewport = inDocument.translated(-scrolled).toAlignedRect();
    return QRect(view()->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

int InfoPageAccessible::childCount() const
{
    // Qt 6.4.2's interface for a scroll area would list its viewport and
    // scroll bars here; the page shows neither as anything of its own.
    return heading().isValid() ? 1 : 0;
}

QAccessibleInterface *InfoPageAccessible::child(int index) const
{
    if (index != 0 || !heading().isValid())
        return nullptr;
    // Registering hands the object over to Qt's cache, so only the id is kept and later calls
    // return the same heading. The const_cast is needed because this method is const while the
    // heading stores a plain pointer to the page.
    if (!m_headingId)
        m_headingId
            = QAccessible::registerAccessibleInterface(new HeadingAccessible(const_cast<InfoPageAccessible *>(this)));
    return QAccessible::accessibleInterface(m_headingId);
}

int InfoPageAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // An id of 0 means that no heading has been handed out yet, so nothing can be a child of this
    // page.
    return child && m_headingId && child == QAccessible::accessibleInterface(m_headingId) ? 0 : -1;
}

QAccessibleInterface *InfoPageAccessible::childAt(int x, int y) const
{
    // Goes through child(), so a hit test may be what creates the heading. The point and the
    // heading's rectangle are both in screen coordinates.
    QAccessibleInterface *title = child(0);
    return title && title->rect().contains(x, y) ? title : nullptr;
}

void InfoPageAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A text cursor holds one selection at most, so 0 is the only index that can have one;
    // otherwise both offsets stay 0.
    const QTextCursor cursor = view()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    const SpokenText spoken(*document());
    *startOffset = spoken.offsetOf(cursor.selectionStart());
    *endOffset = spoken.offsetOf(cursor.selectionEnd());
}

int InfoPageAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void InfoPageAccessible::addSelection(int startOffset, int endOffset)
{
    // Replaces a selection that is already there, as the cursor cannot hold a second one.
    setSelection(0, startOffset, endOffset);
}

void InfoPageAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    // textCursor() gave a copy, so the view changes only when the cursor is handed back. The caret
    // stays where it was.
    view()->setTextCursor(cursor);
}

void InfoPageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const SpokenText spoken(*document());
    QTextCursor cursor = view()->textCursor();
    // The anchor goes to startOffset and the caret to endOffset, so a start behind the end gives a
    // selection that runs backwards.
    cursor.setPosition(spoken.positionOf(startOffset));
    cursor.setPosition(spoken.positionOf(endOffset), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int InfoPageAccessible::cursorPosition() const
{
    return SpokenText(*document()).offsetOf(view()->textCursor().position());
}

void InfoPageAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(SpokenText(*document()).positionOf(position));
    view()->setTextCursor(cursor);
}

QString InfoPageAccessible::text(int startOffset, int endOffset) const
{
    const QString spoken = SpokenText(*document()).text();
    // Offsets outside the text are pulled in: with 10 characters, -3 and 25 become 0 and 10. The
    // end is held at or behind the start, so a reversed pair gives an empty string.
    const int start = std::clamp(startOffset, 0, int(spoken.size()));
    const int end = std::clamp(endOffset, start, int(spoken.size()));
    return spoken.mid(start, end - start);
}

int InfoPageAccessible::characterCount() const
{
    return int(SpokenText(*document()).text().size());
}

// Finds the line or paragraph around offset and returns it as spoken offsets, the end exclusive.
// It starts from the whole block, which is the answer for a paragraph and also for a line where
// the layout has none; only a valid line narrows it. The callers check offset with resolveOffset
// first.
QPair<int, int> InfoPageAccessible::rangeAt(const SpokenText &spoken, int offset,
                                            QAccessible::TextBoundaryType boundaryType) const
{
    // The count includes the separator that closes the last block. A document with only "Stern"
    // counts 6 characters, so last is 5, and the block's end of 6 is cut back to 5 in the return.
    const int last = document()->characterCount() - 1;
    const int position = spoken.positionOf(offset);
    const QTextBlock block = document()->findBlock(position);
    int start = block.position();
    // The length includes the block's separator, so one paragraph ends exactly where the next
    // begins. textBeforeOffset and textAfterOffset need ranges without gaps.
    int end = block.position() + block.length();
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
    if (boundaryType == QAccessible::LineBoundary && line.isValid()) {
        // A word broken at a soft hyphen is read whole: the lines on either
        // side of that break are one line for the reader.
        const QString characters = block.text();
        // Whether the word at the end of this line goes on in the next. Line and text both count
        // from the start of the block; an empty first line gives last = -1 and is ruled out.
        const auto brokenAtHyphen = [&](int number) {
            const QTextLine at = layout->lineAt(number);
            const int last = at.textStart() + at.textLength() - 1;
            return last >= 0 && last < characters.size() && characters.at(last) == QChar::SoftHyphen;
        };
        int first = line.lineNumber();
        while (first > 0 && brokenAtHyphen(first - 1))
            --first;
        int final = line.lineNumber();
        while (final < layout->lineCount() - 1 && brokenAtHyphen(final))
            ++final;
        start = block.position() + layout->lineAt(first).textStart();
        // A wrapped line runs up to the next one; the block's last line takes
        // its line break with it.
        if (final < layout->lineCount() - 1)
            end = block.position() + layout->lineAt(final + 1).textStart();
    }
    return {spoken.offsetOf(start), spoken.offsetOf(std::min(end, last))};
}

// An offset of -1 stands for the end of the text; one outside it gets the
// range (-1, -1). False for that one.
bool InfoPageAccessible::resolveOffset(int &offset, int length, int *startOffset, int *endOffset)
{
    if (offset == -1)
        offset = length;
    // An offset equal to the length is accepted, since the caret can stand behind the last
    // character.
    if (offset >= 0 && offset <= length)
        return true;
    *startOffset = *endOffset = -1;
    return false;
}

QString InfoPageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    // Only lines and paragraphs depend on the document's blocks and layout; the other boundaries
    // are left to Qt's default.
    if (boundaryType != QAccessible::LineBoundary && boundaryType != QAccessible::ParagraphBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    const SpokenText spoken(*document());
    const int length = int(spoken.text().size());
    if (!resolveOffset(offset, length, startOffset, endOffset))
        return {};
    const QPair<int, int> range = rangeAt(spoken, offset, boundaryType);
    *startOffset = range.first;
    *endOffset = range.second;
    return spoken.text().mid(range.first, range.second - range.first);
}

QString InfoPageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary && boundaryType != QAccessible::ParagraphBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    const SpokenText spoken(*document());
    const int length = int(spoken.text().size());
    if (!resolveOffset(offset, length, startOffset, endOffset))
        return {};
    const int current = rangeAt(spoken, offset, boundaryType).first;
    // The first range has nothing before it, and current - 1 would be -1, which resolveOffset
    // takes for the end of the text.
    if (current == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The character before this range belongs to the previous one. With lines from 0 to 40 and 40
    // to 75, offset 50 gives current = 40, and 39 lies in the first line.
    return textAtOffset(current - 1, boundaryType, startOffset, endOffset);
}

QString InfoPageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary && boundaryType != QAccessible::ParagraphBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    const SpokenText spoken(*document());
    const int length = int(spoken.text().size());
    if (!resolveOffset(offset, length, startOffset, endOffset))
        return {};
    const int next = rangeAt(spoken, offset, boundaryType).second;
    if (next >= length) {
        *startOffset = *endOffset = length;
        return {};
    }
    // The exclusive end of one range is the start of the next: with lines from 0 to 40 and 40 to
    // 75, offset 10 gives next = 40, which lies in the second.
    return textAtOffset(next, boundaryType, startOffset, endOffset);
}

QRect InfoPageAccessible::characterRect(int offset) const
{
    const SpokenText spoken(*document());
    // Unlike in the text queries, neither -1 nor the offset behind the last character is accepted
    // here.
    if (offset < 0 || offset >= spoken.text().size())
        return {};
    const int position = spoken.positionOf(offset);
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout *layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid())
        return {};
    const qreal left = line.cursorToX(inBlock);
    // The width runs from this cursor position to the next. At the end of the line's text there is
    // no next one, so the rectangle has no width. In right-to-left text the next position lies
    // further left, hence the minimum and the absolute value below.
    const qreal right = inBlock < line.textStart() + line.textLength() ? line.cursorToX(inBlock + 1) : left;
    const QPointF origin = document()->documentLayout()->blockBoundingRect(block).topLeft();
    const QRectF inDocument(origin.x() + std::min(left, right), origin.y() + line.y(), std::abs(right - left),
                            line.height());
    return toScreen(inDocument);
}

// Runs toScreen() backwards: from screen to viewport, then on by the scroll values. The exact hit
// test gives -1 for a point beside the text, which is passed on instead of the nearest character.
int InfoPageAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPointF scrolled(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value());
    const QPointF inDocument = QPointF(view()->viewport()->mapFromGlobal(point)) + scrolled;
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    return position < 0 ? -1 : SpokenText(*document()).offsetOf(position);
}

void InfoPageAccessible::scrollToSubstring(int, int)
{
    // The page fits its place and never scrolls.
}

QString InfoPageAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const SpokenText spoken(*document());
    const int length = int(spoken.text().size());
    // -2 stands for the caret and is resolved first, because the caret may stand behind the last
    // character and the next test then moves it onto that one. With 10 characters, -1 and 10 both
    // become 9. In an empty text no offset passes the check that follows.
    if (offset == -2)
        offset = cursorPosition();
    if (offset == -1 || (offset == length && length > 0))
        offset = length - 1;
    if (offset < 0 || offset >= length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const int position = spoken.positionOf(offset);
    const QTextBlock block = document()->findBlock(position);
    // A fragment is a run of characters in one format, so its bounds are the range over which the
    // attributes hold. The separator that ends a block lies in no fragment, and the loop then runs
    // out.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.contains(position))
            continue;
        *startOffset = spoken.offsetOf(fragment.position());
        *endOffset = spoken.offsetOf(fragment.position() + fragment.length());
        // The attributes screen readers announce on request, in the
        // IAccessible2 text attribute names that the AT-SPI bridge passes on.
        const QTextCharFormat format = fragment.charFormat();
        QString attributes = QStringLiteral("font-weight:%1;font-style:%2;")
                                 .arg(format.font().bold() ? QLatin1String("bold") : QLatin1String("normal"),
                                      format.font().italic() ? QLatin1String("italic") : QLatin1String("normal"));
        // Given only where the text is raised or lowered, while weight and style are always
        // stated.
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            attributes += QLatin1String("text-position:super;");
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            attributes += QLatin1String("text-position:sub;");
        return attributes;
    }
    // A line break: no formatting of its own.
    *startOffset = offset;
    *endOffset = offset + 1;
    return {};
}
