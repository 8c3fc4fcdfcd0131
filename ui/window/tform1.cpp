#include "tform1.h"

#include "chartpainting.h"
#include "charttools.h"
#include "controlaccessibility.h"
#include "drawplanckcurve.h"
#include "handlerguard.h"
#include "planckcurve.h"
#include "restoredgeometry.h"
#include "resultactions.h"
#include "spokenfit.h"
#include "staractions.h"
#include "starpicture.h"
#include "temperatureinput.h"
#include "ui_tform1.h"
#include "windowstyle.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

TForm1 *Form1 = nullptr;

namespace {

void setColours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

const QPoint RestoredPosition(161, 261);
const QSize RestoredSize(1148, 1000);

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    Form1 = this;
    // Before the controls exist: a screen reader that is already running
    // asks for their interfaces while they are built, and keeps what it got.
    ControlAccessibility::install();
    Ui::TForm1 form;
    form.setupUi(this);
    Image1 = form.Image1;
    PaintBox1 = form.PaintBox1;
    Label4 = form.Label4;
    Panel1 = form.Panel1;
    Button1 = form.Button1;
    Button2 = form.Button2;
    CheckBox1 = form.CheckBox1;
    Panel3 = form.Panel3;
    Label2 = form.Label2;
    Label1 = form.Label1;
    ScrollBar3 = form.ScrollBar3;
    Edit1 = form.Edit1;
    ScrollBar1 = form.ScrollBar1;
    Panel2 = form.Panel2;
    Image2 = form.Image2;
    Label3 = form.Label3;
    Button3 = form.Button3;
    scrollArea = form.scrollArea;
    clientArea = form.clientArea;
    // The form keeps only the size of a top-level window; this is where the
    // window stands when it is not maximized, on a screen with room for it.
    fitRestoredGeometry();

    // The doubled picture is read only when a screen first needs it: on one of
    // a device pixel per logical pixel it would take four times the memory of
    // the picture for nothing.
    Image1->setPicture(StarPicture::of(Star::tavelin()), [] { return StarPicture::of(Star::tavelin(), 2); });

    using namespace WindowStyle;
    setFont(windowFont());
    setColours(this, WindowColour, Qt::white);
    setColours(Panel1, StripColour, Qt::white);
    setColours(Panel3, StripColour, Qt::white);
    setColours(Panel2, InformationColour, Qt::white);
    setColours(Label4, Qt::white, Qt::black);
    Label4->setFont(titleFont());
    Label3->setFont(sansSerif(13, false));
    Edit1->setFont(sansSerif(13, true));
    // Its style sheet fills every pixel, border and background, so the panel
    // behind it need not be painted again each time the temperature changes.
    Edit1->setAttribute(Qt::WA_OpaquePaintEvent);
    // Buttons and scroll bars are the system's standard controls in the
    // system's colours, not in the panels' dark ones; in those the scroll
    // bars' arrows all but vanish.
    for (TScrollBar *bar : {ScrollBar1, ScrollBar3}) {
        QPalette system = bar->palette();
        system.setColor(QPalette::Window, QApplication::palette(bar).color(QPalette::Window));
        system.setColor(QPalette::WindowText, QApplication::palette(bar).color(QPalette::WindowText));
        bar->setPalette(system);
    }

    // What a screen reader says of each control: the scroll bars and the
    // temperature box by their labels' captions, the temperature in kelvin,
    // the chart by its title (its description follows the curve).
    Label1->setBuddy(ScrollBar1);
    Label2->setBuddy(ScrollBar3);
    Edit1->setAccessibleName(Label1->text());
    ScrollBar1->setSpokenValue(ChartSettings::KelvinPerPosition, &ChartTexts::kelvin);
    // The zoom is written nowhere else in the window; as in the chart's
    // description, without grouped digits.
    ScrollBar3->setSpokenValue(1, [](int zoom) { return tr("Zoom %1").arg(zoom); });
    ScrollBar3->setValueToolTip(true);
    PaintBox1->setAccessibleName(Label4->text());

    // Written pixels lie over the chart title, so the drawing surface is
    // stacked above it (and still below the panels).
    PaintBox1->stackUnder(Panel1);

    // The chart starts as the form's controls stand.
    chartModel = new ChartModel(this);
    chartModel->setSettings(ChartSettings::fromPositions(ScrollBar1->value(), ScrollBar3->value()));
    chartModel->setCurveOn(CheckBox1->isChecked());

    // Bound only now, after the stored positions are set, so that building the
    // window draws nothing.
    connect(chartModel, &ChartModel::changed, this,
            [this](ChartModel::Aspects what) { runHandler([&] { chartChanged(what); }); });
    bindHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    bindHandler(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    bindHandler(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    bindHandler(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    bindHandler(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    bindHandler(ScrollBar3, &QScrollBar::valueChanged, this, &TForm1::ScrollBar3Change);
    bindHandler(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1Return);
    bindHandler(Edit1, &QLineEdit::editingFinished, this, &TForm1::Edit1Exit);
    bindHandler(Edit1, &TEdit::escapePressed, this, &TForm1::Edit1Exit);
    chartTools = new ChartTools(this);
    resultActions = new ResultActions(this);
    starActions = new StarActions(this);
    m_programTitle = windowTitle();

    // Keys a user expects of a program: F1 for its help, Escape to leave it,
    // Ctrl+Q to end it.
    m_informationKey = new QAction(this);
    m_informationKey->setShortcut(QKeySequence::HelpContents);
    m_leaveInformationKey = new QAction(this);
    m_leaveInformationKey->setShortcut(QKeySequence(Qt::Key_Escape));
    auto *endKey = new QAction(this);
    endKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addActions({m_informationKey, m_leaveInformationKey, endKey});
    bindHandler(m_informationKey, &QAction::triggered, this, &TForm1::Button1Click);
    bindHandler(m_leaveInformationKey, &QAction::triggered, this, &TForm1::Button3Click);
    bindHandler(endKey, &QAction::triggered, this, &TForm1::Button2Click);
    informationShown(true);

    // A window smaller than its controls scrolls; the control with the focus
    // is always scrolled into view, so that no key acts on something unseen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && clientArea->isAncestorOf(now))
            scrollArea->ensureWidgetVisible(now, 8, 8);
    });

    runHandler([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The controls outlive this part of the window by a little: QWidget's
    // destructor deletes them after this one has run, and on the way a
    // control may still signal (the temperature box losing the focus) or
    // report an event (to the chart's tools). Nothing may reach the window's
    // handlers from then on.
    delete starActions;
    delete resultActions;
    delete chartTools;
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    disconnect(qApp, nullptr, this, nullptr);
    Form1 = nullptr;
}

void TForm1::fitRestoredGeometry()
{
    // The frame is known once the window is shown; before, it is left out.
    const QMargins frame = isVisible() && windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The designed place counts from the top-left corner of the screen.
    const QScreen *on = screen();
    // A platform may run without any screen (a frame buffer that would not
    // open); then there is nothing to fit into.
    if (!on)
        return;
    const QRect wanted(on->geometry().topLeft() + RestoredPosition,
                       RestoredSize + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    const QRect fitted = RestoredGeometry::fit(wanted, on->availableGeometry());
    if (fitted == frameGeometry() && isVisible())
        return;
    // The client area's place, which every window manager takes as given.
    setGeometry(fitted.marginsRemoved(frame));
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Restored from maximized, the window takes the place it had; that place
    // may not fit this screen. After the window manager has placed it.
    const auto restored
        = [this] { return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)); };
    if (event->type() == QEvent::WindowStateChange && restored()
        && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this, restored] {
            if (restored())
                fitRestoredGeometry();
        });
}

// The information screen covers the chart and the control strip: while it is
// shown, they are out of the keyboard's reach, and the focus is on what can be
// seen, so that no key acts on something hidden.
void TForm1::informationShown(bool shown)
{
    // Hidden as well, not only out of reach: a screen reader's review reads
    // whatever reports itself as showing, and the information screen covers
    // every pixel of these, so hiding them changes nothing on screen. The
    // panels themselves keep their state, which says what the window shows
    // once the screen is gone; they have nothing to read.
    for (QWidget *covered : std::initializer_list<QWidget *>{Image1, PaintBox1, Label4, Button1, Button2, CheckBox1,
                                                             Label1, Label2, ScrollBar3, Edit1, ScrollBar1})
        covered->setVisible(!shown);
    Panel1->setEnabled(!shown);
    // The chart takes the focus too; it is out of reach like the panel.
    PaintBox1->setEnabled(!shown);
    m_informationKey->setEnabled(!shown);
    m_leaveInformationKey->setEnabled(shown);
    if (shown)
        showInfoPageStar();
    if (shown)
        Button3->setFocus(Qt::OtherFocusReason);
    else
        CheckBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::starShown()
{
    const std::optional<StarCode> &code = chartModel->star().code();
    const Star star = chartModel->star().star();
    // A practice star's spectrum is kept by the model, for the chart's
    // description as well; Tavelin's pictures need none.
    const ChartStar &shown = chartModel->star();
    Image1->setPicture(StarPicture::of(star, 1, shown.isTavelin() ? nullptr : &shown.spectrum()),
                       [star] { return StarPicture::of(star, 2); });
    const QString title = StarPicture::chartTitle(code);
    Label4->setText(title);
    Label4->setGeometry(StarPicture::titleRect(code).translated(Image1->pos()));
    setWindowTitle(code ? tr("Tavelin - Spektrum – Übungsstern %1").arg(QString::fromStdString(code->text()))
                        : m_programTitle);
    PaintBox1->setAccessibleName(title);
    // Laid out again only when the page is shown: a page set up anew takes
    // longer than all the rest of a star's change.
    m_infoPageStale = true;
    if (Panel2->isVisibleTo(this))
        showInfoPageStar();
}

void TForm1::showInfoPageStar()
{
    if (!m_infoPageStale)
        return;
    m_infoPageStale = false;
    Image2->showStar(infoPageParts());
}

InfoPage::StarParts TForm1::infoPageParts() const
{
    const ChartStar &shown = chartModel->star();
    if (shown.isTavelin())
        return {};
    // The eye's reach on the slope as two steps s, which move the curve at
    // 140 nm by twice the noise there.
    const LessonFigures &figures = shown.figures();
    const int eye = std::max(100, int(std::lround(2.0 * figures.step / 100.0)) * 100);
    const double move = eye / figures.step * figures.noiseAtSlopeStart;
    const QLocale locale;
    //: The information page's sentence for a practice star: %1 kelvin, %2 and %3 pixels.
    const QString sentence = tr("Am Abfall legt das Auge die Temperatur dieses Sterns auf etwa ±%1 fest: So weit "
                                "verschoben, weicht die neu angepasste Kurve bei 140 nm um etwa %2 Pixel ab, bei "
                                "%3 Pixel Rauschen.")
                                 .arg(ChartTexts::kelvin(eye), locale.toString(move, 'f', 1),
                                      locale.toString(figures.noiseAtSlopeStart, 'f', 1));
    // The trough's wall begins at the long piece's start, 115 nm: a hotter
    // curve peaks left of it, behind the lines and the gap in the data.
    const bool leftOfTrough = PlanckCurve::PeakWienConstant / figures.key < 115.0;
    //: Where the maximum lies: "Verborgen im Tal der Lyman-α-Linie" on the information page.
    const QString place = leftOfTrough ? tr("links vom Tal") : tr("im Tal");
    return {StarPicture::starName(shown.code()).toHtmlEscaped(), sentence.toHtmlEscaped(), place.toHtmlEscaped()};
}

ChartSettings TForm1::chartSettings() const
{
    return chartModel->settings();
}

void TForm1::FormCreate()
{
    // Nothing to switch on: every Qt widget paints through the window's
    // backing store, so the chart never flickers while the curve is redrawn.
}

void TForm1::Button1Click()
{
    Panel2->setVisible(true);
    informationShown(true);
    // The focus goes to the button that leaves the page; a screen reader
    // would hear only that button. The page's heading says where it is.
    if (chartTools)
        chartTools->say(Image2->document()->firstBlock().text());
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Button3Click()
{
    Panel2->setVisible(false);
    informationShown(false);
    if (chartModel->curveOn())
        DrawPlanckCurve();
    else
        PaintBox1->Refresh();
}

// The controls write to the chart's model; what follows from a change is
// done once, in chartChanged(), whichever control or tool made it.
void TForm1::CheckBox1Click()
{
    chartModel->setCurveOn(CheckBox1->isChecked());
}

void TForm1::ScrollBar1Change()
{
    // Only the temperature: while the model moves both bars, the zoom bar
    // may not stand where the model has it yet.
    chartModel->setSettings({ChartSettings::fromPositions(ScrollBar1->value(), 0).kelvin, chartModel->settings().zoom});
}

void TForm1::ScrollBar3Change()
{
    chartModel->setSettings({chartModel->settings().kelvin, ScrollBar3->value()});
}

void TForm1::chartChanged(ChartModel::Aspects what)
{
    const ChartSettings settings = chartModel->settings();
    if (what & ChartModel::Star) {
        // The chart picture beneath the drawing surface shows the star; it
        // need not report where it changes.
        starShown();
        PaintBox1->beneathMayChange();
    }
    if (what & ChartModel::Curve) {
        // Moving a bar to where it stands signals nothing.
        ScrollBar1->setValue(settings.temperaturePosition());
        ScrollBar3->setValue(settings.zoom);
    }
    if (what & ChartModel::CurveShown) {
        CheckBox1->setChecked(chartModel->curveOn());
        Panel3->setVisible(chartModel->curveOn());
    }
    // A curve that is off is not drawn at another temperature either.
    if (chartModel->curveOn() && (what & (ChartModel::Curve | ChartModel::CurveShown)))
        DrawPlanckCurve();
    else if (what & ChartModel::CurveShown)
        PaintBox1->Refresh();
}

// Applies a typed temperature by moving the temperature bar, whose change
// handler then draws as for any other move. What is not a temperature in
// range changes nothing and says so at the box.
void TForm1::Edit1Return()
{
    const QString typed = Edit1->text();
    const std::optional<int> kelvin = TemperatureInput::parse(typed);
    if (kelvin) {
        ScrollBar1->setValue(ChartSettings{*kelvin, 0}.temperaturePosition());
        // Said as well where the curve had that temperature already.
        chartTools->spokenFit()->speakSoon();
    }
    Edit1Exit();
    if (!kelvin) {
        Edit1->selectAll();
        Edit1->showRefusal(TemperatureInput::refusal(typed));
    }
}

// The box shows the curve's temperature again whenever typing ends without
// an accepted temperature: it never shows a number the curve does not have.
void TForm1::Edit1Exit()
{
    const QString shown = QString::number(chartSettings().kelvin);
    // Before the curve was first switched on the box is empty, and stays so.
    if (chartModel->curveOn() && Edit1->text() != shown)
        Edit1->setText(shown);
}
