#include "controlaccessibility.h"

#include "tform1.h"
#include "tpaintbox.h"
#include "tscrollbar.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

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

// A menu entry that switches something on and off, as a check box: Qt's own
// menu item says nothing of its state while it is off (AT-SPI has no state
// for "could be checked" on it), and gives its shortcut in a form that
// screen readers do not read as the entry's accelerator.
class MenuSwitchAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuSwitchAccessible(QMenu *menu, QAction *action)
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

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.checkable = true;
        state.checked = m_action->isChecked();
        state.disabled = !m_action->isEnabled();
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        state.focused = m_menu->isVisible() && m_menu->activeAction() == m_action;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (name == toggleAction() && m_action->isEnabled()) {
            m_action->trigger();
            m_menu->close();
        }
    }
    // In the form "mnemonic;path;accelerator" that AT-SPI's readers split.
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != toggleAction() || m_action->shortcut().isEmpty())
            return {};
        return {QStringLiteral(";;") + text(QAccessible::Accelerator)};
    }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

QMenu *menuOf(const QAction *action)
{
    for (QObject *holder : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            return menu;
    return nullptr;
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
    if (className == QLatin1String(QAction::staticMetaObject.className())) {
        auto *action = static_cast<QAction *>(object);
        QMenu *menu = menuOf(action);
        return menu && action->isCheckable() ? new MenuSwitchAccessible(menu, action) : nullptr;
    }
    if (className == QLatin1String(TScrollBar::staticMetaObject.className()))
        return new SliderAccessible(static_cast<TScrollBar *>(object));
    // Its name and description are the widget's own, kept up to date by the
    // chart's tools.
    if (className == QLatin1String(TPaintBox::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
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
