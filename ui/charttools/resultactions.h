#pragma once

#include "chartmodel.h"
#include "printoutput.h"

#include <QObject>

#include <QString>

class QPagedPaintDevice;
class ChartTools;
class SpectrumTableDialog;
struct ResultScene;

// Keeping and checking a result: the picture of the chart to the clipboard,
// to a file or to the printer, and the check of the student's answer. Their
// entries join the menu of the chart's tools, after the groups made before;
// their shortcuts work anywhere in the window.
class ResultActions : public QObject
{
    Q_OBJECT

public:
    explicit ResultActions(ChartTools &tools);

    // What the window shows now, for a picture of it.
    ResultScene scene() const;

    void copy();
    // Asks for a file name in Qt's file dialog, then saves there.
    void save();
    // Saves to path; a failure is reported in a message box. True on success.
    bool saveTo(const QString &path);
    void print();
    // What print() gives its dialog: the job's title, for the star of that
    // name, and the page offered first.
    static PrintJob printJob(const QString &starName = ChartStar().name());
    // Prints on printer as set up, without a dialog.
    void printOn(QPagedPaintDevice &printer);
    void check();
    // Opens the table of the spectrum beside the window, or brings it up;
    // its curve follows the window's.
    void showTable();
    SpectrumTableDialog *tableDialog() const { return m_table; }

    // Checks of an answer made for the star shown, in this run of the program
    // and the ones before (CheckCount).
    int checksMade() const;

private:
    ChartTools &m_tools;
    ChartModel *m_model;
    QWidget *m_window; // the parent of its dialogs
    // The last uncertainty entered, for the next check to start from.
    int m_lastUncertainty;
    SpectrumTableDialog *m_table = nullptr;
};
