/*
 * Turns what the chart shows into results the user can keep or test. Clipboard, file and printer
 * all draw from scene(), which reads the model and the overlay at the moment of the call, so the
 * three agree on their content. The answer check works on values collected before its dialog opens
 * and hands back the uncertainty for the next one. The spectrum table is the one part that lives
 * on between calls: it is built on demand, follows the model's changes and is dropped when the
 * star changes.
 */
#include "resultactions.h"

#include "chartoverlay.h"
#include "charttools.h"
#include "checkcount.h"
#include "checkdialog.h"
#include "checkedsave.h"
#include "curvemapping.h"
#include "fitmeasure.h"
#include "handlerguard.h"
#include "plaintext.h"
#include "resultpicture.h"
#include "spectrumtable.h"
#include "spectrumtabledialog.h"
#include "star.h"
#include "starpicture.h"
#include "tpaintbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

// name: the entry's object name, by which code and tests find it.
QAction *makeAction(const char *name, const QString &text, const QKeySequence &shortcut, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

// The chart's window becomes the parent and so deletes this object. tools is kept as a reference
// and used again by later calls, so it must still exist whenever an entry is triggered.
ResultActions::ResultActions(ChartTools &tools)
    : QObject(tools.window().window)
    , m_tools(tools)
    , m_model(tools.window().model)
    , m_window(tools.window().window)
    , m_lastUncertainty(CheckDialog::FirstUncertainty)
{
    QAction *copy = makeAction("copy", tr("Bild kopieren"), QKeySequence::Copy, this);
    QAction *save = makeAction("save", tr("Bild speichern …"), QKeySequence::Save, this);
    QAction *check = makeAction("check", tr("Ergebnis prüfen …"), QKeySequence(Qt::CTRL | Qt::Key_E), this);
    bindHandler(copy, &QAction::triggered, this, &ResultActions::copy);
    bindHandler(save, &QAction::triggered, this, &ResultActions::save);
    bindHandler(check, &QAction::triggered, this, &ResultActions::check);
    // The order of this list is the one passed to the menu section: copy, save, print where it is
    // built in, table, and check last, although check is made earlier.
    QList<QAction *> actions{copy, save};
#if TAVELIN_PRINTING
    QAction *print = makeAction("print", tr("Drucken …"), QKeySequence::Print, this);
    bindHandler(print, &QAction::triggered, this, &ResultActions::print);
    actions << print;
#endif
    QAction *table = makeAction("table", tr("Messwerte als Tabelle …"), QKeySequence(Qt::CTRL | Qt::Key_T), this);
    bindHandler(table, &QAction::triggered, this, &ResultActions::showTable);
    actions << table << check;
    tools.addMenuSection(actions);
}

// Layout and static layer come from the same overlay in one call, so that the picture's parts
// belong together. The overlay is asked for each time rather than kept from construction.
ResultScene ResultActions::scene() const
{
    ResultScene scene = ResultScene::of(*m_model, checksMade());
    ChartOverlay *overlay = m_tools.overlay();
    scene.layout = overlay->staticLayout();
    scene.staticLayer = overlay->drawnStaticLayer(1.0);
    return scene;
}

void ResultActions::copy()
{
    QApplication::clipboard()->setImage(ResultPicture::render(scene()));
}

void ResultActions::save()
{
    QFileDialog dialog(m_window, tr("Bild speichern"));
    CheckedSave::setUpDialog(dialog, QStandardPaths::PicturesLocation, ResultPicture::suggestedFileName(scene()));
    dialog.setNameFilters({tr("PNG-Bild (*.png)"), tr("PDF-Dokument (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix is added only to a name typed without one, so it has to follow the chosen filter:
    // "star" becomes star.png at first and star.pdf once the PDF filter is selected.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("*.pdf")) ? QStringLiteral("pdf")
                                                                        : QStringLiteral("png"));
    });
    // An accepted dialog without a file counts as cancelled, because constFirst() needs a list
    // that is not empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveTo(dialog.selectedFiles().constFirst());
}

bool ResultActions::saveTo(const QString &path)
{
    // An empty string means success; any other text is the reason shown to the user.
    const QString failure = ResultPicture::save(path, scene());
    if (failure.isEmpty())
        return true;
    PlainText::tell(m_window, QMessageBox::Warning, tr("Bild speichern"), failure);
    return false;
}

void ResultActions::print()
{
#if TAVELIN_PRINTING
    QString failure;
    // Called back while run() is still on the stack, after the user confirms the dialog, so the
    // scene is taken then and not when printing was asked for.
    const auto printHere = [this](QPagedPaintDevice &printer) { printOn(printer); };
    if (!PrintOutput::run(m_window, printJob(StarPicture::starName(m_model->star().code())), printHere, &failure))
        PlainText::tell(m_window, QMessageBox::Warning, tr("Drucken"),
                        tr("Das Drucken ließ sich nicht laden: %1").arg(failure));
#endif
}

PrintJob ResultActions::printJob(const QString &starName)
{
    // Offered first; the dialog lets the user take another paper or turn it.
    return {ResultPicture::documentTitle(starName), ResultPicture::pageLayout(), tr("Drucken")};
}

void ResultActions::printOn(QPagedPaintDevice &printer)
{
    QPainter painter(&printer);
    // The painter is inactive when painting could not begin on the device; drawing with it would
    // produce nothing, so the user is told instead.
    if (!painter.isActive()) {
        PlainText::tell(m_window, QMessageBox::Warning, tr("Drucken"), tr("Der Drucker ließ sich nicht ansprechen."));
        return;
    }
    // A printer's logical resolution is the one it prints at.
    ResultPicture::paintOnPage(painter, printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size(), scene());
}

void ResultActions::check()
{
    const ChartModel &chart = *m_model;
    CheckDialog::Start start;
    // The question names the star as the chart does; the checks are counted
    // under its name, for the star the dialog was opened for.
    start.starName = StarPicture::starName(chart.star().code());
    start.figures = chart.star().figures();
    start.temperature = chart.settings().kelvin;
    start.uncertainty = m_lastUncertainty;
    // The count before this check; one made in the dialog is added by the handler below.
    start.checksMade = checksMade();
    start.starCode = chart.star().code();
    for (const PinnedCurve &pin : chart.pins())
        start.pinnedKelvins.push_back(pin.settings.kelvin);
    CheckDialog dialog(start, m_window);
    // The name is copied into the handler when the dialog opens, and it is the same key that
    // checksMade() reads. Counting under another form of the name would leave that number
    // unchanged.
    connect(&dialog, &CheckDialog::checked, this, [star = chart.star().name()] { CheckCount::add(star); });
    dialog.exec();
    // Kept also when it was entered but not checked: the student's own estimate.
    m_lastUncertainty = dialog.uncertaintyBox()->value();
}

// Keeps at most one current table. Content and position are set only when it is made, so a table
// the user has moved stays where it is when called up again.
void ResultActions::showTable()
{
    if (!m_table) {
        const ChartStar &star = m_model->star();
        m_table = new SpectrumTableDialog(star, m_window);
        const auto follow = [this](ChartModel::Aspects what) {
            const ChartModel &chart = *m_model;
            if (what & ChartModel::Star) {
                // Another star is another table: made anew when next asked for.
                m_table->deleteLater();
                m_table = nullptr;
                return;
            }
            // Reached for a change of any aspect but the star; without a curve the table is given
            // none, which clears the former one.
            m_table->setCurve(chart.curveOn() ? std::optional(chart.settings()) : std::nullopt);
        };
        // The signal reports later changes only, so the new table gets its first curve by this
        // direct call.
        follow(ChartModel::Curve);
        // With the table as context object, the connection ends when the table is destroyed.
        connect(m_model, &ChartModel::changed, m_table, follow);
        // Beside the chart, so that the table and the slope are seen together.
        m_table->adjustSize();
        // The drawing surface lies exactly over the chart picture.
        const QWidget *picture = m_tools.window().chart;
        // In global coordinates, like the screen's geometry it is compared with below.
        const QRect chart(picture->mapToGlobal(QPoint(0, 0)), picture->size());
        // Scales a column of the curve mapping to the picture's present width. With the picture's
        // left edge at 100 and its width twice CurveMapping::Width, column 50 gives 100 + 50 * 2 =
        // 200.
        const int slopeStart
            = chart.left() + CurveMapping::column(FitMeasure::SlopeFrom) * picture->width() / CurveMapping::Width;
        // Without a screen the table is not moved, and its place is left to the window system.
        if (const QScreen *screen = m_window->screen())
            m_table->move(SpectrumTableDialog::placeBeside(m_table->frameGeometry().size(), chart, slopeStart,
                                                           screen->availableGeometry()));
    }
    // For a table already open, show() changes nothing; the two calls after it bring it to the
    // front and give it the focus.
    m_table->show();
    m_table->raise();
    m_table->activateWindow();
}

int ResultActions::checksMade() const
{
    return CheckCount::of(m_model->star().name());
}
