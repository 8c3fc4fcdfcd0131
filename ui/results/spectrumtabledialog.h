#pragma once

#include "chartmodel.h"
#include "chartsettings.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTableView;
class SpectrumTableModel;

// "Messwerte als Tabelle": the spectrum of the star shown, bin by bin, in a
// table a screen reader reads cell by cell with its column's heading, with
// the curve of the window beside the data. It stays open beside the window
// and follows the curve as it changes, and it saves the table as CSV.
class SpectrumTableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SpectrumTableDialog(const ChartStar &star, QWidget *parent = nullptr);

    // The name the save offers: "tavelin-spektrum.csv", for a practice star
    // "uebungsstern-K7QF-2MXT-spektrum.csv", so that a class's tables tell
    // their stars apart.
    static QString suggestedFileName(const ChartStar &star);

    // The curve the window shows; none while it is off.
    void setCurve(std::optional<ChartSettings> curve);

    SpectrumTableModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *closeButton() const { return m_close; }

    // Where a dialog of frame size opens: beside the chart, right of it or
    // left of it, where the screen has room; else with its right edge at
    // slopeStart (the chart's 140 nm), over the part of the chart the fit
    // does not use, as far as the screen allows. All in screen coordinates.
    static QPoint placeBeside(QSize frame, const QRect &chart, int slopeStart, const QRect &screen);

    // Asks for a file name in Qt's file dialog, then saves there.
    void save();
    // Saves to path in the program's language; a failure is reported in a
    // message box. True on success.
    bool saveTo(const QString &path);

private:
    void describe();

    QString m_fileName;
    SpectrumTableModel *m_model;
    QLabel *m_summary;
    QTableView *m_table;
    QPushButton *m_save;
    QPushButton *m_close;
};
