#include "spectrumtable.h"

#include "checkedsave.h"
#include "csvtext.h"
#include "fitmeasure.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The window's own texts are in the installed language; a file may be
// written for the other.
QString translated(const Language &language, const char *source)
{
    return language == SpectrumTableModel::shownLanguage()
        ? QCoreApplication::translate("SpectrumTableModel", source)
        : ProgramLanguage::translate(language, "SpectrumTableModel", source);
}

// The bins are 0.2 nm wide with centres on odd tenths; the heights are read
// to a hundredth of a pixel, well below the noise.
int decimals(int column)
{
    return column == SpectrumTableModel::Wavelength ? 1 : 2;
}

} // namespace

SpectrumTableModel::SpectrumTableModel(const Spectrum &spectrum, QObject *parent)
    : QAbstractTableModel(parent)
{
    m_bins = spectrum.shortPiece.bins;
    m_bins.insert(m_bins.end(), spectrum.longPiece.bins.begin(), spectrum.longPiece.bins.end());
}

void SpectrumTableModel::setCurve(std::optional<ChartSettings> curve)
{
    if (curve == m_settings)
        return;
    m_settings = curve;
    m_curve.reset();
    if (curve)
        m_curve.emplace(curve->temperature());
    if (!m_bins.empty())
        emit dataChanged(index(0, Curve), index(rowCount() - 1, Difference));
}

int SpectrumTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_bins.size());
}

int SpectrumTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

std::optional<double> SpectrumTableModel::value(int row, int column) const
{
    const SpectrumBin &bin = m_bins.at(std::size_t(row));
    switch (column) {
    case Wavelength:
        return bin.wavelength();
    case Value:
        return bin.value;
    case Uncertainty:
        return bin.uncertainty;
    case Curve:
    case Difference:
        break;
    }
    if (!m_curve)
        return std::nullopt;
    // The height the chart draws the curve at, as the fit measure compares it.
    const double curve = FitMeasure::curveHeight(*m_curve, m_settings->zoom, bin.wavelength());
    return column == Curve ? curve : bin.value - curve;
}

QString SpectrumTableModel::text(int row, int column, const QLocale &locale) const
{
    const std::optional<double> number = value(row, column);
    if (!number)
        return {};
    return locale.toString(*number, 'f', decimals(column));
}

QVariant SpectrumTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QString shown = text(index.row(), index.column(), QLocale());
        //: An empty cell of the table: the curve is off.
        return shown.isEmpty() ? tr("—") : shown;
    }
    case Qt::AccessibleTextRole:
        return spokenText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Each cell says where it lies: read down a column, bare numbers would
// leave the listener without the wavelength.
QString SpectrumTableModel::spokenText(int row, int column) const
{
    const QString wavelength = text(row, Wavelength, QLocale());
    if (column == Wavelength)
        return tr("%1 nm").arg(wavelength);
    const QString shown = text(row, column, QLocale());
    //: What a screen reader says for a cell of the table: its value, then its wavelength.
    return tr("%1 bei %2 nm")
        //: What a screen reader says for an empty cell of the table.
        .arg(shown.isEmpty() ? tr("keine Kurve") : shown, wavelength);
}

QVariant SpectrumTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return header(section, shownLanguage(), false);
    return {};
}

QString SpectrumTableModel::header(int column, const Language &language, bool namingTheCurve) const
{
    switch (column) {
    case Wavelength:
        return translated(language, QT_TR_NOOP("Wellenlänge (nm)"));
    case Value:
        return translated(language, QT_TR_NOOP("Messwert (Pixel)"));
    case Uncertainty:
        return translated(language, QT_TR_NOOP("Unsicherheit (Pixel)"));
    case Curve:
        if (!m_settings || !namingTheCurve)
            return translated(language, QT_TR_NOOP("Kurve (Pixel)"));
        //: The heading of the curve's column: its temperature and zoom, its unit.
        //: The temperature without a group separator, as in a spreadsheet's cell.
        return translated(language, QT_TR_NOOP("Kurve %1 K, Zoom %2 (Pixel)"))
            .arg(m_settings->kelvin)
            .arg(m_settings->zoom);
    default:
        return translated(language, QT_TR_NOOP("Messwert − Kurve (Pixel)"));
    }
}

QString SpectrumTableModel::csv(const Language &language) const
{
    CsvText csv(language);
    for (int column = 0; column < ColumnCount; ++column)
        csv.text(header(column, language, true));
    csv.endLine();
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (const std::optional<double> number = value(row, column))
                csv.number(*number, decimals(column));
            else
                csv.empty();
        }
        csv.endLine();
    }
    return csv.lines();
}

QString SpectrumTableModel::save(const QString &path, const Language &language) const
{
    const QString why = CheckedSave(path).save(csv(language).toUtf8());
    if (why.isEmpty())
        return {};
    return tr("Die Tabelle konnte nicht als „%1“ gespeichert werden. %2")
        .arg(ProgramLanguage::literal(QDir::toNativeSeparators(path)), why);
}

Language SpectrumTableModel::shownLanguage()
{
    return Language(QLocale().name().section(QLatin1Char('_'), 0, 0));
}
