// The yardstick for the program's memory: a window of the same Qt widgets at
// the same places, showing the same chart picture and information page, with
// no more behind them than Qt Widgets itself. bench_program drives it as it
// drives the program and compares their peak resident sets in the same run.
// The temperature bar's value goes into the box beside it, as in the program,
// and into the window's title, from which the benchmark reads how far the
// window has got.

#include "infopage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <type_traits>

namespace {

// The arrow keys move Qt 6.4's scroll bar not at all when it has the focus;
// the program's moves one step per key, and so does this one.
class StepBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Right)
            triggerAction(SliderSingleStepAdd);
        else if (event->key() == Qt::Key_Left)
            triggerAction(SliderSingleStepSub);
        else
            QScrollBar::keyPressEvent(event);
    }
};

QFrame *panel(QWidget *parent, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setGeometry(geometry);
    frame->setAutoFillBackground(true);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

template<class Widget>
Widget *placed(QWidget *parent, const QRect &geometry, const QString &text = QString())
{
    auto *widget = new Widget(parent);
    widget->setGeometry(geometry);
    if constexpr (!std::is_same_v<Widget, QWidget>)
        widget->setText(text);
    return widget;
}

QScrollBar *scrollBar(QWidget *parent, const QRect &geometry, int minimum, int maximum, int value)
{
    auto *bar = new StepBar(Qt::Horizontal, parent);
    bar->setGeometry(geometry);
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(161, 261, 1148, 1000);
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    layout->addWidget(scrollArea);
    auto *client = new QWidget;
    client->setMinimumSize(993, 681);
    client->setAutoFillBackground(true);
    scrollArea->setWidget(client);

    auto *chart = placed<QLabel>(client, QRect(8, 8, 980, 580));
    chart->setPixmap(QPixmap(QStringLiteral(":/chart.png")));
    placed<QWidget>(client, QRect(8, 8, 980, 580)); // where the program draws the curve
    auto *title = placed<QLabel>(client, QRect(24, 24, 184, 20), QStringLiteral("UV-Spektrum von Tavelin"));
    title->setAutoFillBackground(true);

    QFrame *settings = panel(client, QRect(8, 592, 980, 89));
    placed<QPushButton>(settings, QRect(864, 20, 89, 25), QStringLiteral("Info"));
    placed<QPushButton>(settings, QRect(864, 52, 89, 25), QStringLiteral("Ende"));
    auto *curveSwitch
        = placed<QCheckBox>(settings, QRect(696, 30, 145, 35), QStringLiteral("Planck´sche Strahlungskurve"));
    QFrame *bars = panel(settings, QRect(8, 8, 649, 73));
    bars->hide();
    placed<QLabel>(bars, QRect(420, 21, 109, 16), QStringLiteral("y-Achsen-Zoom"));
    placed<QLabel>(bars, QRect(16, 17, 137, 16), QStringLiteral("Temperatur (Kelvin)"));
    scrollBar(bars, QRect(416, 44, 217, 12), 0, 1200, 419);
    auto *temperature = placed<QLineEdit>(bars, QRect(160, 15, 49, 22), QStringLiteral("10000"));
    temperature->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid black; background: white; color: black; padding: 0px; }"));
    QScrollBar *temperatureBar = scrollBar(bars, QRect(16, 44, 369, 12), 1000, 4000, 1000);

    QFrame *information = panel(client, QRect(8, 8, 985, 673));
    auto *page = placed<QTextBrowser>(information, QRect(48, 32, 893, 551));
    page->setFrameShape(QFrame::NoFrame);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setSource(QUrl(QStringLiteral("qrc") + InfoPage::resourcePath()));
    placed<QLabel>(information, QRect(832, 648, 145, 16), QStringLiteral("Tavelin - Spektrum, 2026"));
    auto *toProgram = placed<QPushButton>(information, QRect(432, 608, 145, 33), QStringLiteral("zum Programm"));

    QObject::connect(toProgram, &QPushButton::clicked, information, &QWidget::hide);
    QObject::connect(curveSwitch, &QCheckBox::toggled, bars, &QWidget::setVisible);
    QObject::connect(temperatureBar, &QScrollBar::valueChanged, temperature, [=, &window](int value) {
        temperature->setText(QString::number(value * 10));
        window.setWindowTitle(QStringLiteral("Minimal %1").arg(value * 10));
    });
    window.show();
    return QApplication::exec();
}
