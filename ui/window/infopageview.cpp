#include "infopageview.h"

#include "controlaccessibility.h"
#include "focusmark.h"
#include "infopage.h"
#include "infopageaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegion>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

InfoPageView::InfoPageView(QWidget *parent)
    : QTextBrowser(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&InfoPageAccessible::create);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFocusPolicy(Qt::StrongFocus);
    // A caret to read with, and no link navigation: Tab leaves the page.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    setPalette(page);

    InfoPage::setUp(*document());
    // The page keeps its own fonts, not the bold one of the window around it.
    setFont(document()->defaultFont());
    // Laid out at the page's width whatever size the view has, also before it
    // is first shown.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(InfoPage::Width);
    // Reading starts at the title, not where filling the page left the caret.
    moveCursor(QTextCursor::Start);
    // The page itself is the original one and has no room left; the students
    // who play the chart as sound are the ones whose screen reader speaks
    // this when the page takes the focus, after the key that names the
    // program's keys.
    setAccessibleDescription(
        tr("H oder ? nennt die Tasten des Programms. Das Diagramm zum Hören: Mit dem Fokus auf dem Diagramm spielt T "
           "die Anpassung als zwei Töne. Steigt der "
           "zweite Ton, ist die Kurve zu heiß; fällt er, zu kühl; liegt er über dem Bezugston, ist sie zu tief, "
           "darunter zu hoch. Bleibt er in einem Halbton um den Bezugston, liegt die Kurve im Rauschen: Die wärmste "
           "und die kühlste solche Kurve geben T und ΔT."));
}

QString InfoPageView::keysText()
{
    return tr("Tasten des Programms: F1 zeigt diese Seite, Escape führt zum Programm, Tab von Steuerelement zu "
              "Steuerelement. Auf dem Temperatur- und dem Zoom-Regler: die Pfeiltasten einen Schritt (10 K, Zoom 1), "
              "Strg mit Pfeiltaste 100 Schritte; eine getippte Zahl mit Eingabe setzt den Wert. Nach jeder Änderung "
              "sagt das Programm die Anpassung: zu hoch oder zu tief behebt der Zoom, zu steil oder zu flach die "
              "Temperatur (kühler oder wärmer); im Rauschen liegt die Kurve bis Güte 1,5. F5 sagt die Anpassung "
              "wieder. Strg+F hält die Kurve fest, Strg+Umschalt+F entfernt die festgehaltenen, Strg+E prüft das "
              "Ergebnis, Strg+N zeigt einen neuen Übungsstern, Umschalt+F10 öffnet das Menü. Auf dem Diagramm nennt "
              "H dessen Tasten.");
}

void InfoPageView::paintEvent(QPaintEvent *event)
{
    QTextBrowser::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect outer = viewport()->rect().adjusted(FocusMarkInset, FocusMarkInset, -FocusMarkInset, -FocusMarkInset);
    const QRect inner = outer.adjusted(FocusMarkWidth, FocusMarkWidth, -FocusMarkWidth, -FocusMarkWidth);
    QPainter painter(viewport());
    for (const QRect &band : QRegion(outer).subtracted(QRegion(inner)))
        painter.fillRect(band, FocusMark::onWhite());
}

void InfoPageView::focusInEvent(QFocusEvent *event)
{
    QTextBrowser::focusInEvent(event);
    viewport()->update();
}

void InfoPageView::focusOutEvent(QFocusEvent *event)
{
    QTextBrowser::focusOutEvent(event);
    viewport()->update();
}

void InfoPageView::showStar(const InfoPage::StarParts &star)
{
    if (star == m_star)
        return;
    m_star = star;
    InfoPage::setUp(*document(), star);
    moveCursor(QTextCursor::Start);
}

bool InfoPageView::event(QEvent *event)
{
    // The window copies the chart's picture with the same keys; on the page
    // they copy and select its text, as in any text.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QTextBrowser::event(event);
}

void InfoPageView::keyPressEvent(QKeyEvent *event)
{
    // "?" needs Shift on many keyboards; the page takes no typing.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_H && modifiers == Qt::NoModifier) || event->key() == Qt::Key_Question) {
        ControlAccessibility::announce(this, keysText());
        event->accept();
        return;
    }
    // In a table Qt 6.4.2's text cursor moves from a cell's last line down to
    // the row below, past the cell beside it: the page's right column could
    // not be reached line by line. Across the end of a block the caret goes on to the
    // next line of text in reading order instead.
    const bool down = event->key() == Qt::Key_Down;
    const bool up = event->key() == Qt::Key_Up;
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((down || up) && others == Qt::NoModifier) {
        const bool select = event->modifiers() & Qt::ShiftModifier;
        QTextCursor cursor = textCursor();
        if (moveToNeighbouringBlock(cursor, down, select))
            setTextCursor(cursor);
        else
            QTextBrowser::keyPressEvent(event);
        // Screen readers hear the lines on either side of a word broken at a
        // soft hyphen as one line: the caret passes over the rest of it, so
        // that the next key does not read that line again.
        cursor = textCursor();
        const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        while (continuesBrokenWord(cursor)) {
            const int before = cursor.position();
            if (!moveToNeighbouringBlock(cursor, down, select))
                cursor.movePosition(down ? QTextCursor::Down : QTextCursor::Up, mode);
            if (cursor.position() == before)
                break;
        }
        setTextCursor(cursor);
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool InfoPageView::continuesBrokenWord(const QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(cursor.position() - block.position()) : QTextLine();
    if (!line.isValid() || line.lineNumber() == 0)
        return false;
    const QTextLine before = layout->lineAt(line.lineNumber() - 1);
    const int last = before.textStart() + before.textLength() - 1;
    const QString characters = block.text();
    return last >= 0 && last < characters.size() && characters.at(last) == QChar::SoftHyphen;
}

bool InfoPageView::moveToNeighbouringBlock(QTextCursor &cursor, bool down, bool select)
{
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    const int inBlock = cursor.position() - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid() || line.lineNumber() != (down ? layout->lineCount() - 1 : 0))
        return false;
    // Empty blocks between the tables only space the page out; the caret
    // would stand on the rules there.
    QTextBlock target = down ? block.next() : block.previous();
    while (target.isValid() && target.length() <= 1)
        target = down ? target.next() : target.previous();
    if (!target.isValid())
        return false;

    // The caret keeps its place across the line, as it does from line to line.
    const int x = cursor.verticalMovementX() >= 0 ? cursor.verticalMovementX() : qRound(line.cursorToX(inBlock));
    const QTextLayout *targetLayout = target.layout();
    const QTextLine targetLine = targetLayout->lineAt(down ? 0 : targetLayout->lineCount() - 1);
    const int position = target.position() + (targetLine.isValid() ? targetLine.xToCursor(x) : 0);
    cursor.setPosition(position, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    cursor.setVerticalMovementX(x);
    return true;
}

QMimeData *InfoPageView::createMimeDataFromSelection() const
{
    QMimeData *data = QTextBrowser::createMimeDataFromSelection();
    // Soft hyphens only mark where the page may break a word; pasted
    // elsewhere they would hide inside the words.
    data->setText(data->text().remove(QChar::SoftHyphen));
    return data;
}
