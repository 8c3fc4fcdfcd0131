#include "tform1.h"

#include "drawplanckcurve.h"
#include "handlerguard.h"
#include "ui_tform1.h"

#include <QFont>
#include <QPalette>

TForm1 *Form1 = nullptr;

namespace {

// Sizes are pixel heights: the layout is laid out in pixels, and the fonts must
// keep their size relative to it whatever the screen's dots per inch.
QFont sansSerif(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setColours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

const QPoint RestoredPosition(161, 261);
const QColor WindowColour(85, 85, 85);
const QColor StripColour(72, 72, 72);
const QColor InformationColour(75, 75, 75);

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    Form1 = this;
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
    // window stands when it is not maximized.
    move(RestoredPosition);

    Image1->setPicture(QImage(QStringLiteral(":/chart.png")));

    setFont(sansSerif(13, true));
    setColours(this, WindowColour, Qt::white);
    setColours(Panel1, StripColour, Qt::white);
    setColours(Panel3, StripColour, Qt::white);
    setColours(Panel2, InformationColour, Qt::white);
    setColours(Label4, Qt::white, Qt::black);
    Label4->setFont(sansSerif(16, false));
    Label3->setFont(sansSerif(13, false));
    Edit1->setFont(sansSerif(13, true));

    // Written pixels lie over the chart title, so the drawing surface is
    // stacked above it (and still below the panels).
    PaintBox1->stackUnder(Panel1);

    // Bound only now, after the stored positions are set, so that building the
    // window draws nothing.
    bindHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    bindHandler(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    bindHandler(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    bindHandler(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    bindHandler(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    bindHandler(ScrollBar3, &QScrollBar::valueChanged, this, &TForm1::ScrollBar3Change);

    runHandler([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    Form1 = nullptr;
}

ChartSettings TForm1::chartSettings() const
{
    return ChartSettings::fromPositions(ScrollBar1->value(), ScrollBar3->value());
}

void TForm1::FormCreate()
{
    // Nothing to switch on: every Qt widget paints through the window's
    // backing store, so the chart never flickers while the curve is redrawn.
}

void TForm1::Button1Click()
{
    Panel2->setVisible(true);
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Button3Click()
{
    Panel2->setVisible(false);
    if (CheckBox1->isChecked())
        DrawPlanckCurve();
    else
        PaintBox1->Refresh();
}

void TForm1::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        Panel3->setVisible(true);
        DrawPlanckCurve();
    } else {
        Panel3->setVisible(false);
        PaintBox1->Refresh();
    }
}

void TForm1::ScrollBar1Change()
{
    DrawPlanckCurve();
}

void TForm1::ScrollBar3Change()
{
    DrawPlanckCurve();
}
