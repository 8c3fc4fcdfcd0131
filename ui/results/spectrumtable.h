#pragma once

#include "chartsettings.h"
#include "language.h"
#include "planckcurve.h"
#include "spectrum.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <optional>
#include <vector>

// The spectrum of the star shown as a table: one row per bin, the short
// piece's first, with its wavelength, measured value and uncertainty, and,
// while the curve is on, the curve's height there and the measured value
// minus it. Heights are in the chart's unit, pixels above the zero line, as
// FitMeasure compares curve and data. The same model fills the window's
// table and writes the CSV file, from the window and from the command line.
class SpectrumTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Wavelength, Value, Uncertainty, Curve, Difference, ColumnCount };

    explicit SpectrumTableModel(const Spectrum &spectrum, QObject *parent = nullptr);

    // The curve the last two columns follow; none while the curve is off.
    void setCurve(std::optional<ChartSettings> curve);
    std::optional<ChartSettings> curve() const { return m_settings; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The numbers of a cell; none for the curve's columns while it is off.
    std::optional<double> value(int row, int column) const;

    // The table as CSV text for language: German with ';' between the fields
    // and a decimal comma, English with ',' and a decimal point (a language
    // with a decimal comma as German); a header
    // line with the columns' names and units, then one line per bin, each
    // ending in a line feed. The curve's fields stay empty while it is off.
    QString csv(const Language &language) const;
    // Writes csv(language) to path in UTF-8, as CheckedSave writes every file.
    // An empty string on success, else a sentence naming the file and the
    // reason.
    QString save(const QString &path, const Language &language) const;

    // The language whose numbers the program writes now (QLocale's default).
    static Language shownLanguage();

private:
    // The column's name and unit; the curve's with its temperature and zoom
    // where namingTheCurve, as a file says them, which has no other place for
    // them. The window says them once above the table, rather than a screen
    // reader with every cell.
    QString header(int column, const Language &language, bool namingTheCurve) const;
    QString text(int row, int column, const QLocale &locale) const;
    QString spokenText(int row, int column) const;

    std::vector<SpectrumBin> m_bins;
    std::optional<ChartSettings> m_settings;
    std::optional<PlanckCurve> m_curve;
};
