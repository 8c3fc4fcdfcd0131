#include "controlaccessibility.h"

#include "tpaintbox.h"
#include "tscrollbar.h"

#include <QAccessibleWidget>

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

} // namespace

namespace ControlAccessibility {

QAccessibleInterface *create(const QString &className, QObject *object)
{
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
