#pragma once

#include "chartmodel.h"
#include "chartsettings.h"
#include "infopageview.h"
#include "tbutton.h"
#include "tcheckbox.h"
#include "tedit.h"
#include "timage.h"
#include "tpaintbox.h"
#include "tscrollbar.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

// The one window. Its controls come from the stored form (tform1.ui), under
// the names the design gives them; the window's own handlers and
// DrawPlanckCurve reach them through Form1. Everything else gets only what it
// needs: the chart's tools their parts of the window (ChartWindow), tests and
// benchmarks the controls to drive, through controls().
class ChartTools;
class QAction;
class ResultActions;
class StarActions;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // The numbered controls, in the order in which the form creates them,
    // which is also their stacking order; then the scrolling around them.
    struct Controls
    {
        TImage *const Image1;         // the chart picture: the star's UV spectrum, axes and title space
        TPaintBox *const PaintBox1;   // the drawing surface over Image1 on which the curve is written
        QLabel *const Label4;         // the chart's title, "UV-Spektrum von …"
        QFrame *const Panel1;         // the control strip below the chart
        TButton *const Button1;       // "Info": shows the information screen
        TButton *const Button2;       // "Ende": closes the window
        TCheckBox *const CheckBox1;   // switches the Planck curve on and off
        QFrame *const Panel3;         // the curve's controls, shown while the curve is on
        QLabel *const Label2;         // the caption of ScrollBar3, "y-Achsen-Zoom"
        QLabel *const Label1;         // the caption of ScrollBar1 and Edit1, "Temperatur (Kelvin)"
        TScrollBar *const ScrollBar3; // the curve's zoom (height), positions 0 to 1200
        TEdit *const Edit1;           // the temperature box: shows the curve's kelvin, takes a typed one
        TScrollBar *const ScrollBar1; // the curve's temperature in tens of kelvin, positions 1000 to 4000
        QFrame *const Panel2;         // the information screen, over the chart and the strip
        InfoPageView *const Image2;   // the information page on Panel2
        QLabel *const Label3;         // the program's name and year on Panel2
        TButton *const Button3;       // "zum Programm": leaves the information screen
        // Scrolls the controls into reach when the window is smaller than they need.
        QScrollArea *const scrollArea;
        QWidget *const clientArea;
    };

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    const Controls &controls() const { return m_controls; }
    // What the chart shows; the controls write to it and follow it.
    ChartModel *chartModel() const { return m_chartModel; }
    ChartTools *chartTools() const { return m_chartTools; }
    ResultActions *resultActions() const { return m_resultActions; }
    StarActions *starActions() const { return m_starActions; }

    // The temperature and zoom of the curve, as the scroll bars show them.
    ChartSettings chartSettings() const;

    // Places the window, when it is not maximized, where the designed place
    // fits the screen it is on (QScreen::availableGeometry), else moved and
    // then shrunk to fit.
    void fitRestoredGeometry();

protected:
    void changeEvent(QEvent *event) override;

private:
    // Sets Form1, then builds the controls from the stored form: one step,
    // since each part needs the one before it.
    static Controls createControls(TForm1 *window);
    // The chart's tools with their menu, and the groups that join it.
    void buildChartTools();

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void ScrollBar1Change();
    void ScrollBar3Change();
    void Edit1Return();
    void Edit1Exit();

    void informationShown(bool shown);
    void chartChanged(ChartModel::Aspects what);
    // The model's star in Tavelin's place: its chart picture, its name in the
    // chart's title, the window's title, what a screen reader hears and the
    // information page.
    void starShown();
    InfoPage::StarParts infoPageParts() const;
    // The information page for the star shown, where it has not been yet.
    void showInfoPageStar();

    const Controls m_controls;
    ChartModel *m_chartModel = nullptr;
    ChartTools *m_chartTools = nullptr;
    ResultActions *m_resultActions = nullptr;
    StarActions *m_starActions = nullptr;
    QAction *m_informationKey = nullptr;
    bool m_infoPageStale = false; // the page shows another star than the chart
    QAction *m_leaveInformationKey = nullptr;
    QString m_programTitle; // the stored form's, for Tavelin
};

// The window, from the start of its construction to its destruction.
extern TForm1 *Form1;
