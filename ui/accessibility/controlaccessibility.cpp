#include "controlaccessibility.h"

#include "charttools.h"
#include "plaintext.h"
#include "tform1.h"
#include "tpaintbox.h"
#include "tscrollbar.h"
#include "wholelineedit.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SliderAccessible(TScrollBar *bar)
        : QAccessibleWidget(bar, QAccessible::Slider)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return bar()->spokenText();
        // Not the tool tip, as QAccessibleWidget would: the zoom bar's repeats
        // the value, which would then be read twice.
        if (type == QAccessible::Description)
            return bar()->accessibleDescription();
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return bar()->value() * bar()->spokenFactor(); }
    void setCurrentValue(const QVariant &value) override { bar()->setValue(value.toInt() / bar()->spokenFactor()); }
    QVariant maximumValue() const override { return bar()->maximum() * bar()->spokenFactor(); }
    QVariant minimumValue() const override { return bar()->minimum() * bar()->spokenFactor(); }
    QVariant minimumStepSize() const override { return bar()->singleStep() * bar()->spokenFactor(); }

private:
    TScrollBar *bar() const { return static_cast<TScrollBar *>(widget()); }
};

// An entry of a menu. One that switches something on and off reads as a
// check box: Qt's own menu item says nothing of its state while it is off
// (its bridge has no state for "could be checked"). Every entry gives its
// shortcut in the form "mnemonic;path;accelerator" that screen readers take
// the accelerator from.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuEntryAccessible(QMenu *menu, QAction *action)
        : m_menu(menu)
        , m_action(action)
    { }

    bool isValid() const override { return m_menu && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_menu->windowHandle(); }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name:
            return QString(m_action->text()).remove(QLatin1Char('&'));
        case QAccessible::Accelerator:
            return m_action->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        const QRect inMenu = m_menu->actionGeometry(m_action);
        return QRect(m_menu->mapToGlobal(inMenu.topLeft()), inMenu.size());
    }

    QAccessible::Role role() const override
    {
        if (m_action->isSeparator())
            return QAccessible::Separator;
        if (!m_action->isCheckable())
            return QAccessible::MenuItem;
        // Entries of which one only is on, as the kind of star shown.
        const QActionGroup *group = m_action->actionGroup();
        return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        if (m_action->isSeparator())
            return state;
        state.focusable = true;
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        state.disabled = !m_action->isEnabled();
        state.focused = m_menu->isVisible() && m_menu->activeAction() == m_action;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && !m_action->isSeparator()
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return {name()}; }
    void doAction(const QString &action) override
    {
        if (action == name() && m_action->isEnabled()) {
            m_action->trigger();
            m_menu->close();
        }
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action != name() || m_action->shortcut().isEmpty())
            return {};
        return {QStringLiteral(";;") + text(QAccessible::Accelerator)};
    }

private:
    QString name() const { return m_action->isCheckable() ? toggleAction() : pressAction(); }

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// A menu whose entries are MenuEntryAccessible: Qt's own menu finds the place
// of a child only among menu items.
class MenuAccessible : public QAccessibleWidget
{
public:
    explicit MenuAccessible(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    { }

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        QAction *action = menu()->actions().value(index);
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        QAction *action = menu()->activeAction();
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

// The chart, by the name of its title. Its description is made when a screen
// reader asks for it, from what the chart's tools show: a redraw only tells
// that it changed, and costs nothing while no screen reader listens.
class ChartAccessible : public QAccessibleWidget
{
public:
    explicit ChartAccessible(QWidget *chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    { }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Description && Form1 && Form1->chartTools && widget() == Form1->PaintBox1)
            return Form1->chartTools->description();
        return QAccessibleWidget::text(type);
    }
};

// A line edit whose text a screen reader reads whole. Qt 6.4's own interface
// for line edits (QAccessibleLineEdit) answers the attribute run at each
// offset as an empty range at that offset; Orca 43 joins the runs it gets
// into one that ends where the last one starts, one character before the
// end, and so reads "1001" for "10010" when the focus enters the box. Here
// the text is one run with no attributes, as a plain line edit's is. The
// rest is what a line edit offers: its text, the caret, the selection and
// editing.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // Counted from the caret, where the box says it stands.
        const QString shown = edit()->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const int start = caret.left() - metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        const QRect inBox(start + metrics.horizontalAdvance(shown.left(offset)), caret.top(),
                          metrics.horizontalAdvance(shown.at(offset)), caret.height());
        return QRect(edit()->mapToGlobal(inBox.topLeft()), inBox.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { edit()->setCursorPosition(startIndex); }

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
};

// The tool tip whose text is also spoken, as its window shows it and as it
// is read; Qt makes a new tool tip window each time one appears.
struct SpokenTip
{
    QString shown;
    QString text;
};

SpokenTip &spokenTip()
{
    static SpokenTip tip;
    return tip;
}

class ToolTipAccessible : public QAccessibleWidget
{
public:
    explicit ToolTipAccessible(QLabel *tip)
        : QAccessibleWidget(tip, QAccessible::ToolTip)
    { }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name)
            return QAccessibleWidget::text(type);
        return isSpoken() ? spokenTip().text : tip()->text();
    }

private:
    QLabel *tip() const { return static_cast<QLabel *>(widget()); }
    bool isSpoken() const { return !spokenTip().shown.isEmpty() && tip()->text() == spokenTip().shown; }
};

// What announce() has spoken, as a child of the widget that is not among its
// children: it is on no screen and in no review, only in the event. It hangs
// from a status line of its own, which is neither: Orca 43 speaks a
// notification with the word "notification" before it unless the
// notification lies in a status bar, and a status line's message is what
// the program says here.
class AnnouncementAccessible : public QAccessibleInterface
{
public:
    AnnouncementAccessible(QObject *holder, QWidget *widget, QAccessible::Role role, const QString &text)
        : m_holder(holder)
        , m_widget(widget)
        , m_role(role)
        , m_text(text)
    { }

    bool isValid() const override { return m_holder && m_widget; }
    QObject *object() const override { return m_holder; }
    QWindow *window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override
    {
        // The status line's holder holds the text's.
        QObject *above = m_holder ? m_holder->parent() : nullptr;
        return above == m_widget ? QAccessible::queryAccessibleInterface(m_widget)
                                 : QAccessible::queryAccessibleInterface(above);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        return m_widget ? QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size()) : QRect();
    }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QObject> m_holder;
    QPointer<QWidget> m_widget;
    QAccessible::Role m_role;
    QString m_text;
};

// Tells what a menu is when it opens. Qt 6.4 reports the window the menu
// belongs to as activated right after the menu's first entry takes the
// focus (its bridge for Linux passes on the window's activation events), so
// that Orca 43 leaves the entry for the window and speaks only its title, as
// if nothing had opened. Said after that activation, or a moment after the
// menu opens where none comes.
class MenuOpening : public QObject
{
public:
    explicit MenuOpening(QMenu *menu)
        : QObject(menu)
        , m_menu(menu)
    {
        m_late.setSingleShot(true);
        m_late.setInterval(300);
        connect(&m_late, &QTimer::timeout, this, &MenuOpening::say);
        connect(menu, &QMenu::aboutToShow, this, [this] {
            m_armed = true;
            if (QWidget *owner = m_menu->parentWidget())
                owner->window()->installEventFilter(this);
            m_late.start();
        });
        connect(menu, &QMenu::aboutToHide, this, &MenuOpening::disarm);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && m_armed)
            QTimer::singleShot(0, this, &MenuOpening::say);
        return QObject::eventFilter(watched, event);
    }

private:
    void say()
    {
        if (!m_armed || !m_menu->isVisible())
            return;
        disarm();
        const QAction *entry = m_menu->activeAction();
        QString text = entry ? MenuOpening::entryText(entry) : QString();
        ControlAccessibility::announce(
            m_menu->parentWidget(),
            QCoreApplication::translate("ControlAccessibility", "Menü %1: %2").arg(m_menu->accessibleName(), text));
    }
    void disarm()
    {
        m_armed = false;
        m_late.stop();
        if (QWidget *owner = m_menu->parentWidget())
            owner->window()->removeEventFilter(this);
    }
    static QString entryText(const QAction *entry)
    {
        QStringList parts{QString(entry->text()).remove(QLatin1Char('&'))};
        if (entry->isCheckable())
            parts << (entry->isChecked() ? QCoreApplication::translate("ControlAccessibility", "ein")
                                         : QCoreApplication::translate("ControlAccessibility", "aus"));
        if (!entry->shortcut().isEmpty())
            parts << entry->shortcut().toString(QKeySequence::NativeText);
        return parts.join(QStringLiteral(", "));
    }

    QMenu *m_menu;
    QTimer m_late;
    bool m_armed = false;
};

QMenu *menuOf(const QAction *action)
{
    for (QObject *holder : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            return menu;
    return nullptr;
}

// Menus without submenus, as the program's own are; others keep Qt's
// interfaces, which know how to open a submenu.
bool isFlat(const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    return std::none_of(actions.cbegin(), actions.cend(), [](const QAction *action) { return action->menu(); });
}

} // namespace

namespace ControlAccessibility {

QAccessibleInterface *create(const QString &className, QObject *object)
{
    // A plain widget as the top-level reports itself as a filler, and a
    // screen reader that finds no active window among its ancestors drops
    // every focus change in it as belonging to a window in the background.
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // Qt's own tool tip window, a label.
    if (className == QLatin1String("QTipLabel") && qobject_cast<QLabel *>(object))
        return new ToolTipAccessible(static_cast<QLabel *>(object));
    if (className == QLatin1String(QMenu::staticMetaObject.className())) {
        auto *menu = static_cast<QMenu *>(object);
        return isFlat(menu) ? new MenuAccessible(menu) : nullptr;
    }
    if (className == QLatin1String(QAction::staticMetaObject.className())) {
        auto *action = static_cast<QAction *>(object);
        QMenu *menu = menuOf(action);
        return menu && isFlat(menu) ? new MenuEntryAccessible(menu, action) : nullptr;
    }
    if (className == QLatin1String(TScrollBar::staticMetaObject.className()))
        return new SliderAccessible(static_cast<TScrollBar *>(object));
    if (className == QLatin1String(TPaintBox::staticMetaObject.className()))
        return new ChartAccessible(static_cast<QWidget *>(object));
    // By the class names of the program's own line edits only: Qt's factory
    // is asked before this one for QLineEdit itself.
    if ((className == QLatin1String(TEdit::staticMetaObject.className())
         || className == QLatin1String(WholeLineEdit::staticMetaObject.className()))
        && qobject_cast<QLineEdit *>(object))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    return nullptr;
}

static Spoken &spokenRecord()
{
    static Spoken record;
    return record;
}

static void record(const QString &text)
{
    spokenRecord().last = text;
    ++spokenRecord().count;
}

const Spoken &spoken()
{
    return spokenRecord();
}

void showSpokenToolTip(const QPoint &at, const QString &text, QWidget *widget)
{
    spokenTip() = {PlainText::forToolTip(text), text};
    QToolTip::showText(at, spokenTip().shown, widget);
    // Screen readers leave tool tips unspoken unless asked; the text is said
    // as the program's other messages are.
    announce(widget, text);
}

void announce(QWidget *widget, const QString &text)
{
    record(text);
    if (!widget)
        return;
    // A new object for each text: a screen reader may keep the name of an
    // object it has asked before. The one before goes, and its interface
    // with it.
    static QPointer<QObject> statusLine;
    delete statusLine;
    statusLine = new QObject(widget);
    auto *holder = new QObject(statusLine);
    QAccessible::registerAccessibleInterface(
        new AnnouncementAccessible(statusLine, widget, QAccessible::StatusBar, QString()));
    auto *announcement = new AnnouncementAccessible(holder, widget, QAccessible::Notification, text);
    QAccessible::registerAccessibleInterface(announcement);
    QAccessibleEvent appeared(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

void announceOpening(QMenu *menu)
{
    new MenuOpening(menu);
}

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&create);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace ControlAccessibility
