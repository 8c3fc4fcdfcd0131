#pragma once

#include "ui_tform1.h"

#include <QWidget>

// The one window. Its controls come from the stored form; the handlers reach
// them through Form1, as DrawPlanckCurve does.
class TForm1 : public QWidget, public Ui::TForm1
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
};

// The window, from the start of its construction to its destruction.
extern TForm1 *Form1;
