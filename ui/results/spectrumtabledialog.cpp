/*
 * Shows a star's spectrum as a table, with a summary above it and buttons to save and close below.
 * A new curve goes to the model first, and the summary is then written from what the model holds,
 * so the two agree. Saving asks for a path, checks its name and has the model write the file. The
 * opening position is plain geometry that touches no widget.
 */
#include "spectrumtabledialog.h"

#include "chartpainting.h"
#include "checkedsave.h"
#include "plaintext.h"
#include "spectrumtable.h"
#include "starpicture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The star is read here and not kept, as the model copies its bins. The dialog is the model's
// parent; the widgets get theirs from the layout and the button box.
SpectrumTableDialog::SpectrumTableDialog(const ChartStar &star, QWidget *parent)
    : QDialog(parent)
    , m_fileName(suggestedFileName(star))
    , m_model(new SpectrumTableModel(star.spectrum(), this))
    , m_summary(new QLabel)
    , m_table(new QTableView)
    , m_save(new QPushButton(tr("&Speichern …")))
    , m_close(new QPushButton(tr("S&chließen")))
{
    const QString starName = StarPicture::starName(star.code());
    setWindowTitle(tr("Messwerte von %1").arg(starName));
    m_summary->setWordWrap(true);

    m_table->setModel(m_model);
    m_table->setAccessibleName(tr("Messwerte von %1").arg(starName));
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    // Tab leaves the table for the buttons; the arrow keys move in it.
    m_table->setTabKeyNavigation(false);
    // Though hidden, the vertical header still sets the height of the rows, and the dialog's
    // height is reckoned from it below.
    m_table->verticalHeader()->setVisible(false);
    // Rows as close as a list's: the style's default would show a dozen.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->setCurrentIndex(m_model->index(0, 0));

    auto *buttons = new QDialogButtonBox;
    // The action role leaves the dialog open after a save; the reject role makes the close button
    // end in reject(), as Escape does.
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    connect(m_save, &QPushButton::clicked, this, &SpectrumTableDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the table is no request to close it.
    m_save->setAutoDefault(false);
    m_close->setAutoDefault(false);
    for (QWidget *control : std::initializer_list<QWidget *>{m_save, m_close})
        control->setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    // Set after the layout has put the widgets into one window, which setTabOrder() requires.
    setTabOrder(m_table, m_save);
    setTabOrder(m_save, m_close);
    m_table->setFocus();

    describe();
    // Room for every column without a scroll bar, and about twenty rows.
    m_table->resizeColumnsToContents();
    int width = 0;
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += m_table->columnWidth(column);
    m_table->setMinimumWidth(width + m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth());
    resize(sizeHint().width(), m_table->verticalHeader()->defaultSectionSize() * 22);
}

void SpectrumTableDialog::setCurve(std::optional<ChartSettings> curve)
{
    m_model->setCurve(curve);
    describe();
}

void SpectrumTableDialog::describe()
{
    const std::optional<ChartSettings> curve = m_model->curve();
    const QString text = curve
        ? tr("Planck-Kurve %1, Zoom %2. Alle Höhen in Pixeln über der Nulllinie des Diagramms; die letzte Spalte "
             "ist der Messwert minus die Kurve.")
              .arg(ChartTexts::kelvin(curve->kelvin))
              .arg(curve->zoom)
        : tr("Keine Planck-Kurve: Die Spalten der Kurve bleiben leer. Alle Höhen in Pixeln über der Nulllinie des "
             "Diagramms.");
    // Screen readers read the summary as the dialog's text when it opens; the
    // same words as the table's description would be read twice.
    m_summary->setText(text);
}

QString SpectrumTableDialog::suggestedFileName(const ChartStar &star)
{
    if (!star.code())
        return QStringLiteral("tavelin-spektrum.csv");
    //: The file name offered for the table of a practice star: its code in the middle.
    return tr("uebungsstern-%1-spektrum.csv").arg(star.name());
}

void SpectrumTableDialog::save()
{
    QFileDialog dialog(this, tr("Tabelle speichern"));
    CheckedSave::setUpDialog(dialog, QStandardPaths::DocumentsLocation, m_fileName);
    dialog.setNameFilters({tr("CSV-Tabelle (*.csv)")});
    // Completes a name typed without an ending before saveTo() checks it.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveTo(dialog.selectedFiles().constFirst());
}

QPoint SpectrumTableDialog::placeBeside(QSize frame, const QRect &chart, int slopeStart, const QRect &screen)
{
    // right() is the last column inside a QRect, so the differences below count free columns. On a
    // screen from 0 to 1919 with a frame 800 wide, a chart from 100 to 999 leaves 920 at its
    // right: x is 1000. A chart from 300 to 1599 leaves 320 and 300, too few; with slopeStart at
    // 1100, x is 300 and the frame ends at 1099.
    int x = 0;
    if (screen.right() - chart.right() >= frame.width())
        x = chart.right() + 1;
    else if (chart.left() - screen.left() >= frame.width())
        x = chart.left() - frame.width();
    else
        x = std::max(screen.left(), std::min(slopeStart, screen.right() + 1) - frame.width());
    // Level with the chart's top, but moved up where the frame would leave the screen at the
    // bottom: 1080 rows from 0, a frame 700 high and a chart at 500 give 380. A frame taller than
    // the screen starts at the screen's top, as max() is applied last.
    const int y = std::max(screen.top(), std::min(chart.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

bool SpectrumTableDialog::saveTo(const QString &path)
{
    // As --table: a table under another name would open as something else.
    QString failure = CheckedSave::nameRefusal(path, {QStringLiteral("csv")});
    // A refused name stops here, before the model writes anything; a refusal and a failed write
    // share the message box below.
    if (failure.isEmpty())
        failure = m_model->save(path, SpectrumTableModel::shownLanguage());
    if (failure.isEmpty())
        return true;
    PlainText::tell(this, QMessageBox::Warning, tr("Tabelle speichern"), failure);
    return false;
}
