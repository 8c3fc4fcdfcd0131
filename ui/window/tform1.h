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

// The one window. Its controls come from the stored form (tform1.ui); the
// handlers reach them through Form1, as DrawPlanckCurve does.
class ChartTools;
class QAction;
class ResultActions;
class StarActions;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void ScrollBar1Change();
    void ScrollBar3Change();
    void Edit1Return();
    void Edit1Exit();

    // The temperature and zoom of the curve, as the scroll bars show them.
    ChartSettings chartSettings() const;

    // The controls, in the order in which the form creates them.
    TImage *Image1 = nullptr;
    TPaintBox *PaintBox1 = nullptr;
    QLabel *Label4 = nullptr;
    QFrame *Panel1 = nullptr;
    TButton *Button1 = nullptr;
    TButton *Button2 = nullptr;
    TCheckBox *CheckBox1 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    TScrollBar *ScrollBar3 = nullptr;
    TEdit *Edit1 = nullptr;
    TScrollBar *ScrollBar1 = nullptr;
    QFrame *Panel2 = nullptr;
    InfoPageView *Image2 = nullptr;
    QLabel *Label3 = nullptr;
    TButton *Button3 = nullptr;

    // Scrolls the controls into reach when the window is smaller than they need.
    QScrollArea *scrollArea = nullptr;
    QWidget *clientArea = nullptr;

    // What the chart shows; the controls write to it and follow it.
    ChartModel *chartModel = nullptr;
    ChartTools *chartTools = nullptr;
    ResultActions *resultActions = nullptr;
    StarActions *starActions = nullptr;

    // Places the window, when it is not maximized, where the designed place
    // fits the screen it is on (QScreen::availableGeometry), else moved and
    // then shrunk to fit.
    void fitRestoredGeometry();

protected:
    void changeEvent(QEvent *event) override;

private:
    void informationShown(bool shown);
    void chartChanged(ChartModel::Aspects what);
    // The model's star in Tavelin's place: its chart picture, its name in the
    // chart's title, the window's title, what a screen reader hears and the
    // information page.
    void starShown();
    InfoPage::StarParts infoPageParts() const;
    // The information page for the star shown, where it has not been yet.
    void showInfoPageStar();

    QAction *m_informationKey = nullptr;
    bool m_infoPageStale = false; // the page shows another star than the chart
    QAction *m_leaveInformationKey = nullptr;
    QString m_programTitle; // the stored form's, for Tavelin
};

// The window, from the start of its construction to its destruction.
extern TForm1 *Form1;
