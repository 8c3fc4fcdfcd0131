#pragma once

class ChartModel;
class QLineEdit;
class QString;
class QWidget;
class TPaintBox;

// The parts of the window that the chart's tools work with, and nothing else
// of it: the tools see neither the window's class nor its other controls.
struct ChartWindow
{
    QWidget *window;            // holds the tools' shortcuts; parent of their menu and dialogs
    ChartModel *model;          // what the chart shows; the tools write to it and follow it
    TPaintBox *chart;           // the drawing surface over the chart picture
    QLineEdit *temperatureBox;  // keeps its editing keys from the chart's shortcuts
    QWidget *informationScreen; // covers the chart while it is shown

    // Says text to screen readers from the control of the window that has
    // the focus, where they listen, or else from the chart.
    void say(const QString &text) const;
};
