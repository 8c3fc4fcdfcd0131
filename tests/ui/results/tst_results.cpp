/*
 * Drives the program's real window with clicks, keys and menu actions, then compares what the
 * screen shows with the picture that is copied, saved and printed. A fresh window is built for
 * every test row, and two helpers bring its chart to a known curve, zoom and set of marks.
 * Pictures are compared pixel by pixel, while PDFs are read back through helpers and command line
 * tools. The check of an answer is tested through its dialog, partly opened from the window and
 * partly built directly. The small disk has to be mounted before root is given up, so the order of
 * steps in the one-time setup matters.
 */
#include "chartlayers.h"
#include "charttools.h"
#include "checkcount.h"
#include "checkdialog.h"
#include "controlaccessibility.h"
#include "curveimage.h"
#include "curvemapping.h"
#include "language.h"
#include "messagebox.h"
#include "modelstar.h"
#include "pdfpages.h"
#include "resultactions.h"
#include "resultcode.h"
#include "resultpicture.h"
#include "shownchart.h"
#include "smalldisk.h"
#include "spectrumtabledialog.h"
#include "starcodedialog.h"
#include "testcode.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <memory>

#include <cerrno>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Keeping and checking a result in the real window: the picture that copy,
// save, print and the command line share, the files it is written to, and the
// check of a student's answer.

enum class Target { WritablePng, WritablePdf, MissingFolder, ReadOnlyFolder, ReadOnlyFile, FullDisk };
// Registering the enum as a metatype lets it travel inside a QVariant, which addColumn and QFETCH
// need for a column of this type.
Q_DECLARE_METATYPE(Target)

enum class Tools { CurveOff, CurveOn, PinsAndMarks };
// The values build on each other: PinsAndMarks includes the live curve that CurveOn shows.
Q_DECLARE_METATYPE(Tools)
Q_DECLARE_METATYPE(Language)

enum class Route { Saved, Printed };

// Where the program repeats what the user typed or named.
enum class Surface { StarCodeLine, PictureSaveBox, TableSaveBox, SpokenToolTip };
// Used by the last test, where each value selects one branch of its switch.
Q_DECLARE_METATYPE(Surface)
Q_DECLARE_METATYPE(Route)

namespace {

using PdfPages::run;

// As root, before the test gives that up: a small disk at folder, full but
// for 8 KiB, where a save cannot be finished. A child that stays root
// unmounts it when the test ends, however it ends. Says why where it
// cannot.
QString mountNearlyFullDisk(const QString &folder)
{
    // An empty string means the disk is mounted; anything else is the reason it is not, handed on
    // unchanged so that the skipped row can show it.
    QString why = mountSmallDisk(folder, 8);
    if (!why.isEmpty())
        return why;
    // Encoded before the fork, so that the child needs only plain system calls with a ready byte
    // string.
    const QByteArray path = QFile::encodeName(folder);
    // The pipe carries no data. It only ties the child to this process: the kernel closes the
    // write end when the process ends, even after a crash, and the child then reads end of file.
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("pipe failed");
    // Forked while still root, so the child keeps the right to unmount after the test has dropped
    // it. The child closes its own copy of the write end, because with that copy open it would
    // wait for itself forever. It leaves through _exit, so that none of the parent's exit handlers
    // or buffered output run a second time.
    if (::fork() == 0) {
        ::close(ends[1]);
        char byte;
        // A read of 0 bytes is the end of the test. A signal that interrupts the read (EINTR) only
        // repeats the wait, while another error ends it. The unmount is a detaching one, so files
        // still open on the disk do not hold it up.
        for (;;) {
            const ssize_t got = ::read(ends[0], &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR))
                break;
        }
        ::umount2(path.constData(), MNT_DETACH);
        ::rmdir(path.constData());
        ::_exit(0);
    }
    // Held open until the test ends; the child waits for that.
    ::close(ends[0]);
    // The null string is the success value that initTestCase() tests for.
    return {};
}

} // namespace

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the first test, and init() and cleanup() around
    // every data row, not just around every test function.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test finds the rows of a test in the slot of the same name with _data appended, and runs
    // the test once per row. Renaming one without the other silently separates them.
    void testPictureTopIsTheChartAsShown_data();
    void testPictureTopIsTheChartAsShown();
    void testEachLayerIsInThePictureAsOnScreen_data();
    void testEachLayerIsInThePictureAsOnScreen();
    void testCopyPutsThePictureOnTheClipboardButTheBoxCopiesItsText();
    void testSaving_data();
    void testSaving();
    void testPrintingGivesOnePageWithThePicture();
    void testPrintEntryOpensTheDialogOfThePrintModule();
    void testPdfIsAnA4PageWithLinesAndText_data();
    void testPdfIsAnA4PageWithLinesAndText();
    void testAnswerCheck_data();
    void testAnswerCheck();
    void testCheckOpensWithTheCurveAndTheLastUncertaintyAndCountsItsChecks();
    void testCaptionNamesTheChecksMade_data();
    void testCaptionNamesTheChecksMade();
    void testAVerdictOnAPracticeStarGivesAResultCode();
    void testAnswerNeverTellsTheTemperature();
    void testMissTellsNoSide_data();
    void testMissTellsNoSide();
    void testCheckRefusesWhatIsNoWholeKelvin_data();
    void testCheckRefusesWhatIsNoWholeKelvin();
    void testCheckBoxesGroupKelvinAsTheProgramDoes_data();
    void testCheckBoxesGroupKelvinAsTheProgramDoes();
    void testTypedTextShowsAsPlainTextEverywhere_data();
    void testTypedTextShowsAsPlainTextEverywhere();

private:
    // Turns the live curve on if it is off, then sets temperature and zoom through the scroll bars
    // as a user would. It can be called repeatedly in one test.
    void showChartWithCurve(const ChartSettings &settings);
    void showTools(Tools tools);
    // Opens the check with its key, as a student does, and hands it to use.

    std::unique_ptr<TForm1> m_form;
    // Taken from the current m_form, so it has to be fetched again whenever the window is
    // replaced.
    ResultActions *m_results = nullptr;
    // The mount point of the small disk. It lives as long as the test object, because the rows of
    // testSaving() share the one disk.
    QTemporaryDir m_diskFolder;
    QString m_fullDisk; // empty where it could not be made
    // The reason the disk could not be made, shown when the full-disk row is skipped. It is empty
    // exactly when m_fullDisk is set.
    QString m_noFullDisk;
};

// Mounting needs root and the failure rows need a user without it, so the mount comes first and
// the change of identity second.
void TestResults::initTestCase()
{
    // Root writes through any permission; the failures of a save are seen as
    // a user sees them, so the test runs as one.
    m_noFullDisk = mountNearlyFullDisk(m_diskFolder.path());
    if (m_noFullDisk.isEmpty())
        m_fullDisk = m_diskFolder.path();
    // The order is fixed: supplementary groups, then group, then user. Once setuid() has given
    // root away, the process may no longer change its groups, and a leftover root group could
    // still open files the tests expect to be closed. Started as an ordinary user, the process
    // keeps its identity.
    if (geteuid() == 0) {
        QVERIFY(setgroups(0, nullptr) == 0);
        QVERIFY(setgid(65534) == 0);
        QVERIFY(setuid(65534) == 0);
    }
    setUpWindowTests();
}

// Runs before every row, so curves, pins, marks and the chosen star cannot leak from one row into
// the next. The count of checks can, since it is kept in a settings file.
void TestResults::init()
{
    // The same steps appear again in the test that counts checks, where a second window stands for
    // a new run of the program. Change both together.
    m_form = std::make_unique<TForm1>();
    m_results = m_form->resultActions();
    QVERIFY(showMaximized(m_form.get()));
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
}

void TestResults::cleanup()
{
    // m_results keeps its old address until init() runs again, so nothing may use it in between.
    m_form.reset();
}

void TestResults::showChartWithCurve(const ChartSettings &settings)
{
    // A click toggles the box, so it is clicked only when off. Without this test a second call, as
    // showTools() makes for the pins, would switch the curve off again.
    if (!m_form->controls().CheckBox1->isChecked())
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // The scroll bar counts in positions, not in kelvin, so the temperature goes through
    // temperaturePosition(). The zoom is set as it is.
    m_form->controls().ScrollBar1->setValue(settings.temperaturePosition());
    m_form->controls().ScrollBar3->setValue(settings.zoom);
}

// The live curve at 25 000 K and zoom 281; with PinsAndMarks also curves
// pinned at 20 000 K and 30 000 K (zoom 300) and both marks.
void TestResults::showTools(Tools tools)
{
    if (tools != Tools::CurveOff)
        showChartWithCurve({25000, 281});
    // Pinning takes the curve as it stands at that moment, so each pin follows its own call of
    // showChartWithCurve(). The order of the pins shows in the caption (20 000 K, then 30 000 K)
    // and in the colours of the PDF lines. The live curve goes back to 25 000 K and zoom 281 last,
    // because the expected captions and the trace on the printed page rest on these values.
    if (tools == Tools::PinsAndMarks) {
        showChartWithCurve({20000, 281});
        m_form->chartTools()->pinAction()->trigger();
        showChartWithCurve({30000, 300});
        m_form->chartTools()->pinAction()->trigger();
        m_form->chartTools()->wienAction()->trigger();
        m_form->chartTools()->lymanAction()->trigger();
        showChartWithCurve({25000, 281});
    }
}

void TestResults::testPictureTopIsTheChartAsShown_data()
{
    QTest::addColumn<Tools>("tools");
    // Only the start of the caption. The rows stop before the date, which is that of the day the
    // test runs.
    QTest::addColumn<QString>("caption");

    QTest::newRow("curve off") << Tools::CurveOff << QStringLiteral("Tavelin – UV-Spektrum · ohne Planck-Kurve · ");
    QTest::newRow("curve on") << Tools::CurveOn
                              << QStringLiteral(
                                     "Tavelin – UV-Spektrum · Planck-Kurve 25\u00a0000\u00a0K · Zoom 281 · ");
    QTest::newRow("comparison curves and marks")
        << Tools::PinsAndMarks
        << QStringLiteral("Tavelin – UV-Spektrum · Planck-Kurve 25\u00a0000\u00a0K · Zoom 281 · ");
}

// Splits the picture in two: the upper 580 rows must equal the window's chart pixel for pixel, and
// the caption is compared as text.
void TestResults::testPictureTopIsTheChartAsShown()
{
    QFETCH(Tools, tools);
    QFETCH(QString, caption);

    showTools(tools);
    const ResultScene scene = m_results->scene();
    const QImage picture = ResultPicture::render(scene);

    // The chart takes 980 x 580 pixels, which leaves 28 rows below it.
    QCOMPARE(picture.size(), QSize(980, 608));
    // imageDifference() gives an empty string for equal images. Comparing that string, rather than
    // testing a bool, puts the description of the difference into the failure message.
    QCOMPARE(imageDifference(picture.copy(0, 0, 980, 580), shownChart(m_form.get())), QString());
    const QString text = ResultPicture::caption(scene);
    QVERIFY2(text.startsWith(caption), qPrintable(text));
    // With comparison curves the caption ends in their list instead of the date, so that row is
    // let through here and its ending is checked just below.
    QVERIFY2(text.endsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))) || tools == Tools::PinsAndMarks,
             qPrintable(text));
    if (tools == Tools::PinsAndMarks)
        QVERIFY2(text.endsWith(QStringLiteral(" · Vergleich: 20\u00a0000\u00a0K, 30\u00a0000\u00a0K")),
                 qPrintable(text));
}

// Each layer of the chart switched on alone, on Tavelin and on practice
// stars: what the screen shows of it, the picture of a result shows too, the
// pointer's guide aside, which is the screen's alone. Every layer of the list
// has its row here, so that a new one is tested as soon as it is added.
void TestResults::testEachLayerIsInThePictureAsOnScreen_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("star");

    // An empty string keeps the star the window starts with. The other two are codes of practice
    // stars, so every layer gets three rows.
    const QStringList stars{QString(), QStringLiteral("2222-2222"), QStringLiteral("ZZZZ-ZZZ6")};
    for (const ChartLayer *layer : ChartLayers::all())
        for (const QString &star : stars)
            QTest::addRow("%s on %s", layer->name(), star.isEmpty() ? "Tavelin" : qPrintable(star))
                << QString::fromLatin1(layer->name()) << star;
}

// Takes screen and picture once without the layer and once with it. The pair before proves that
// the layer draws something, and that a layer meant for the screen alone leaves the picture
// untouched.
void TestResults::testEachLayerIsInThePictureAsOnScreen()
{
    QFETCH(QString, layer);
    QFETCH(QString, star);

    // The star is set before the first images are taken, so that the layer is the only difference
    // between the two pairs.
    ChartModel *model = m_form->chartModel();
    if (!star.isEmpty())
        model->setStar(ChartStar(testCode(star)));
    showChartWithCurve({25000, 281});
    settle();
    const QImage screenWithout = shownChart(m_form.get());
    const QImage pictureWithout = ResultPicture::render(m_results->scene()).copy(0, 0, 980, 580);

    // Switched as a user switches it: its entry in the chart's menu, or
    // for the comparison curves and the guide, what the entry does.
    if (layer == u"pins") {
        // The pinned curve gets a temperature other than the live one, or the two would lie on top
        // of each other. The live curve then returns to 25 000 K, so that only the pin differs
        // from the images taken before.
        showChartWithCurve({20000, 281});
        m_form->chartTools()->menuEntry(u"pin")->trigger();
        showChartWithCurve({25000, 281});
    } else if (layer == u"guide") {
        // The guide is set straight in the model, at a point well inside the 980 x 580 chart, so
        // the test does not depend on a real pointer.
        model->setGuide(QPoint(400, 300));
    } else {
        // For the remaining layers the name of the layer also finds its menu entry. A new layer
        // without an entry fails here with a plain message instead of a null pointer.
        QAction *entry = m_form->chartTools()->menuEntry(layer);
        QVERIFY2(entry, "a layer without its entry in the chart's menu");
        entry->trigger();
    }
    const ChartLayer *shown = ChartLayers::named(layer.toLatin1().constData());
    QVERIFY(shown);
    // Separates two failures: a layer that was not switched on stops here, while one that is on
    // but draws nothing stops at the comparison of the screens.
    QVERIFY2(shown->isShown(model->state()), "a row that does not switch its layer on");
    settle();
    const QImage screen = shownChart(m_form.get());
    const QImage picture = ResultPicture::render(m_results->scene()).copy(0, 0, 980, 580);

    QVERIFY2(!imageDifference(screen, screenWithout).isEmpty(), "the layer is not on the screen");
    // A layer that belongs in pictures must make both images equal. One that does not must make
    // them differ, and the picture must also be the same as before the layer was on, so that no
    // part of it slips in.
    if (shown->inPictures()) {
        QCOMPARE(imageDifference(picture, screen), QString());
    } else {
        QVERIFY(!imageDifference(picture, screen).isEmpty());
        QCOMPARE(imageDifference(picture, pictureWithout), QString());
    }
}

// The copy keys depend on the focus: on the scroll bar they copy the picture, in a text field its
// selection.
void TestResults::testCopyPutsThePictureOnTheClipboardButTheBoxCopiesItsText()
{
    showChartWithCurve({25000, 419});
    m_form->controls().ScrollBar1->setFocus();
    QTest::keySequence(m_form->controls().ScrollBar1, QKeySequence::Copy);
    // Two images in different formats do not compare as equal even with the same pixels, so the
    // clipboard's image is converted first.
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             ResultPicture::render(m_results->scene()));

    // In the temperature box the keys copy what is selected there, as in any
    // text field.
    m_form->controls().Edit1->setFocus();
    m_form->controls().Edit1->selectAll();
    QTest::keySequence(m_form->controls().Edit1, QKeySequence::Copy);
    // The box holds the bare digits, without the group space the caption uses. The text replaces
    // the picture copied before.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("25000"));
}

void TestResults::testSaving_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason"); // empty for a save that succeeds

    QTest::newRow("writable PNG") << Target::WritablePng << "bericht.png" << QString();
    QTest::newRow("writable PDF") << Target::WritablePdf << "bericht.pdf" << QString();
    // The %1 stands for the temporary folder, whose name is known only when the row runs;
    // testSaving() fills it in.
    QTest::newRow("folder that does not exist") << Target::MissingFolder << "fehlt/bericht.png"
                                                << "Den Ordner „%1/fehlt“ gibt es nicht.";
    QTest::newRow("read-only folder") << Target::ReadOnlyFolder << "gesperrt/bericht.png"
                                      << "Keine Berechtigung, dort zu schreiben.";
    QTest::newRow("read-only file") << Target::ReadOnlyFile << "alt.png"
                                    << "Keine Berechtigung, dort zu schreiben.";
    // This row saves over an existing file on the small disk, so it also shows that a save broken
    // off midway does not cost the user the old file.
    QTest::newRow("PDF on a full disk") << Target::FullDisk << "alt.pdf"
                                        << "Auf dem Datenträger ist kein Platz mehr.";
}

// One body for success and failure: prepare the target, list the folder, save, then compare the
// result, the message and the folder's contents. An empty reason marks the rows that must succeed.
void TestResults::testSaving()
{
    QFETCH(Target, target);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);

    showChartWithCurve({25000, 281});
    if (target == Target::FullDisk && m_fullDisk.isEmpty())
        QSKIP(qPrintable(m_noFullDisk));
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir folder(target == Target::FullDisk ? m_fullDisk : temporary.path());
    const QString path = folder.filePath(fileName);
    // The small disk is shared and outlives the row, so its file has to go by hand. The guard also
    // runs when a failed check returns early. Files in the temporary folder go with that folder.
    const auto removeOld = qScopeGuard([&] {
        if (target == Target::FullDisk)
            QFile::remove(path);
    });
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // made in it.
    if (target == Target::ReadOnlyFolder) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("gesperrt")));
        QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("gesperrt")), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Both rows start with a file of three known bytes, which is read back after the failed save.
    if (target == Target::ReadOnlyFile || target == Target::FullDisk) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Write permission is taken away last, since the old content had to be written first.
        if (target == Target::ReadOnlyFile)
            QVERIFY(old.setPermissions(QFile::ReadOwner));
    }
    // Listed after all preparation and just before the save, hidden entries included, so that a
    // temporary file left behind by a failed save would show up.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    bool saved = false;
    // closeNextMessageBox() runs the save and gives back the text of the message box that
    // appeared. The rows that succeed expect an empty string, so an unwanted box fails them too.
    const QString message = closeNextMessageBox([&] { saved = m_results->saveTo(path); });

    QCOMPARE(saved, reason.isEmpty());
    if (reason.isEmpty()) {
        QCOMPARE(message, QString());
        // PNG loses nothing, so the file read back must equal a fresh rendering of the same scene
        // exactly. A PDF has no such pixels to compare and is checked by its text.
        if (target == Target::WritablePng) {
            QImage written;
            QVERIFY(written.load(path, "PNG"));
            QCOMPARE(written.convertToFormat(QImage::Format_RGB32), ResultPicture::render(m_results->scene()));
        } else {
            // Text stays text in the PDF: the caption can be read out of it.
            const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
            // The temperature is matched only up to its group separator, so the test does not
            // depend on which kind of space pdftotext writes there.
            QVERIFY2(text.contains(QStringLiteral("Planck-Kurve 25")) && text.contains(QStringLiteral("Zoom 281")),
                     qPrintable(text));
        }
        return;
    }
    // The message names the file and the reason; nothing was left behind,
    // and an old file is as it was.
    QCOMPARE(message,
             QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden. %2")
                 .arg(path, reason.contains(QLatin1String("%1")) ? reason.arg(folder.path()) : reason));
    // This list covers only the top level of the folder. The locked folder appears in it as one
    // entry, so its inside is looked at separately.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    if (target == Target::ReadOnlyFolder)
        QCOMPARE(QDir(folder.filePath(QStringLiteral("gesperrt"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    if (target == Target::ReadOnlyFile || target == Target::FullDisk) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
    // Gives the owner write permission back before the temporary folder is cleared away.
    if (target == Target::ReadOnlyFolder)
        QFile::setPermissions(folder.filePath(QStringLiteral("gesperrt")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Prints into a PDF file instead of on a device, then reads page count, image and text back with
// the poppler tools.
void TestResults::testPrintingGivesOnePageWithThePicture()
{
    showChartWithCurve({25000, 281});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gedruckt.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));

    m_results->printOn(printer);

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The line end in the pattern matters: without it 10 or 12 pages would match as well.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))), qPrintable(info));
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    // A row of the image list for page 1 with an image of 1960 x 1160, twice the chart's 980 x
    // 580. The size leaves out the caption's rows, since the caption is written as text.
    QVERIFY2(images.contains(QRegularExpression(QStringLiteral("\\n +1 +\\d+ image +1960 +1160 "))),
             qPrintable(images));
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Zoom 281")), qPrintable(text));
}

// Printing lives in a module the program loads at the first print: the
// entry brings up the desktop's print dialog, its printer set up for the job.
void TestResults::testPrintEntryOpensTheDialogOfThePrintModule()
{
    showChartWithCurve({25000, 281});
    QString title;
    QString document;
    // Starts as the opposite of what is expected, so the check for landscape passes only if the
    // dialog was really read.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Set before the action is triggered, because the dialog keeps trigger() from returning while
    // it is open. The timer then fires inside the dialog's own event loop, reads it and closes it.
    QTimer::singleShot(0, this, [&] {
        // Any other dialog, such as a message that the module is missing,
        // is closed too, and the test fails on what it read.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            // Leaves the main window and hidden windows alone, so that only an open dialog is
            // closed.
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto *printDialog = qobject_cast<QPrintDialog *>(dialog)) {
                title = printDialog->windowTitle();
                document = printDialog->printer()->docName();
                orientation = printDialog->printer()->pageLayout().orientation();
            }
            // Rejecting prints nothing and lets trigger() return, after which the collected values
            // are compared.
            dialog->reject();
        }
    });

    m_form->findChild<QAction *>(QStringLiteral("print"))->trigger();

    QCOMPARE(title, QStringLiteral("Drucken"));
    QCOMPARE(document, QStringLiteral("Tavelin – UV-Spektrum"));
    QCOMPARE(orientation, QPageLayout::Landscape);
}

void TestResults::testPdfIsAnA4PageWithLinesAndText_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<Tools>("tools");
    // In drawing order: first the pinned curves as they were pinned, then the live curve in blue.
    // The comparison is of lists, so a changed order fails too.
    QTest::addColumn<QStringList>("lines"); // stroke colours of the curves drawn as lines
    QTest::addColumn<QString>("text");      // a piece of the caption, read back as text

    const QString blue = QStringLiteral("#0000ff");
    const QString vermilion = QStringLiteral("#d55e00");
    const QString green = QStringLiteral("#008a4b");
    const QString caption = QStringLiteral("Tavelin – UV-Spektrum · Planck-Kurve 25 000 K · Zoom 281");
    QTest::newRow("saved, the curve") << Route::Saved << Tools::CurveOn << QStringList{blue} << caption;
    QTest::newRow("saved, comparison curves and marks")
        << Route::Saved << Tools::PinsAndMarks << QStringList{vermilion, green, blue} << caption;
    QTest::newRow("printed, comparison curves and marks")
        << Route::Printed << Tools::PinsAndMarks << QStringList{vermilion, green, blue} << caption;
    // With the curve off the list is empty: no line of a curve may be drawn at all.
    QTest::newRow("printed, the curve off") << Route::Printed << Tools::CurveOff << QStringList{}
                                            << QStringLiteral("Tavelin – UV-Spektrum · ohne Planck-Kurve");
}

// Checks the page in two steps. Size, title, image, line colours and text come from the file's
// structure. Then the page is turned into pixels and the blue curve is traced column by column
// against the points the window would draw.
void TestResults::testPdfIsAnA4PageWithLinesAndText()
{
    QFETCH(Route, route);
    QFETCH(Tools, tools);
    QFETCH(QStringList, lines);
    QFETCH(QString, text);

    showTools(tools);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("seite.pdf"));
    if (route == Route::Saved) {
        QVERIFY(m_results->saveTo(path));
    } else {
        // As the print dialog gets it, then printed to a file.
        QPrinter printer(QPrinter::HighResolution);
        ResultActions::printJob().setUp(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        m_results->printOn(printer);
    }

    // One A4 page in landscape, titled for what it shows, with the chart as
    // its only picture, at twice the screen's resolution so that it prints
    // sharp; every curve a line of its own.
    QCOMPARE(PdfPages::summary(path),
             (QStringList{QStringLiteral("pages 1"), QStringLiteral("size 842 x 595 pts (A4)"),
                          QStringLiteral("title Tavelin – UV-Spektrum"), QStringLiteral("image 1960 x 1160")}));
    QCOMPARE(PdfPages::longLines(path, 500), lines);
    // simplified() turns each run of white space into one space, so the caption is found even
    // where the tool breaks the line.
    const QString pageText = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    QVERIFY2(pageText.contains(text), qPrintable(pageText));
    if (tools == Tools::CurveOff)
        return;

    // On paper the live curve lies where the window's pixels put it: the page
    // (842 x 595 pt) at 150 dots per inch, the picture's 980 columns across
    // the page between margins of 15 mm, its blue in each column within a
    // pixel and a half of the rows the window's curve takes in that column
    // and its neighbours.
    const QImage page = PdfPages::page(path, 150);
    // 842 / 72 * 150 is 1754.2 and 595 / 72 * 150 is 1239.6, both rounded up to whole pixels.
    QCOMPARE(page.size(), QSize(1755, 1240));
    // 15 mm at 150 dots per inch, about 88.6 pixels of the page.
    constexpr double Margin = 15 / 25.4 * 150;
    // Page pixels per chart pixel: the width of 1754.2 less two margins of 88.6 leaves 1577.0, and
    // divided by 980 columns that is about 1.609.
    constexpr double Scale = (842.0 / 72 * 150 - 2 * Margin) / 980;
    // The topmost and bottommost row of the curve in each column. The start values are reversed,
    // so the first point replaces both: a point at row 210 gives 210 to 210, a further one at 214
    // gives 210 to 214. A column still at INT_MAX has no curve.
    std::vector<std::pair<int, int>> rows(980, {INT_MAX, INT_MIN});
    CurveMapping::forEachPoint(PlanckCurve(25000), 281, [&rows](int x, int y) {
        // Points outside the chart are dropped, which also keeps x a valid index into rows.
        if (x >= 0 && x < 980 && y >= 0 && y < 580)
            rows[x] = {std::min(rows[x].first, y), std::max(rows[x].second, y)};
    });
    // The first and last column are left out because the loop reads both neighbours.
    for (int x = 1; x < 979; ++x) {
        if (rows[x].first == INT_MAX)
            continue;
        // A neighbour without a curve does no harm: its INT_MAX loses every minimum and its
        // INT_MIN every maximum.
        const int top = std::min({rows[x - 1].first, rows[x].first, rows[x + 1].first});
        const int bottom = std::max({rows[x - 1].second, rows[x].second, rows[x + 1].second});
        // The middle of the chart column on the page. For x = 100 this is 88.6 + 100.5 * 1.609 =
        // 250.3, so page column 250.
        const int column = int(Margin + (x + 0.5) * Scale);
        int blue = 0;
        // Scans the height of the chart only, from page row 88 up to but not including 1021, so
        // the caption below is not searched.
        for (int deviceRow = int(Margin); deviceRow < int(Margin + 580 * Scale); ++deviceRow) {
            const QColor colour = page.pixelColor(column, deviceRow);
            // Counts a pixel as the curve's only if blue leads both other channels by 100 or more.
            // White and grey lead by 0, pure blue by 255, and an edge pixel such as 150, 150, 255
            // still counts with 105.
            if (colour.blue() - std::max(colour.red(), colour.green()) < 100)
                continue;
            ++blue;
            // The way back from page to chart, with the halves for pixel centres: page row 250
            // gives (250.5 - 88.6) / 1.609 - 0.5, about chart row 100.1.
            const double row = (deviceRow + 0.5 - Margin) / Scale - 0.5;
            QVERIFY2(row >= top - 1.5 && row <= bottom + 1.5,
                     qPrintable(QStringLiteral("column %1: blue at row %2, the window's curve at rows %3 to %4")
                                    .arg(x)
                                    .arg(row)
                                    .arg(top)
                                    .arg(bottom)));
        }
        // Without this a column in which no blue was found would pass, since the loop above would
        // have had nothing to compare.
        QVERIFY2(blue > 0,
                 qPrintable(QStringLiteral("column %1: no blue, the window's curve at row %2").arg(x).arg(top)));
    }
}

// The rows give only the start of the answer where the rest does not matter. The figures are
// chosen so that the range around the answer takes in, or misses, one of the temperatures named
// below.
void TestResults::testAnswerCheck_data()
{
    QTest::addColumn<QString>("code"); // empty for Tavelin
    QTest::addColumn<int>("temperature");
    QTest::addColumn<int>("uncertainty");
    QTest::addColumn<QString>("answer");

    // Tavelin's key is 24,880 K, its maxima answer 21,880 K, the answer of a
    // curve not fitted in height again 23,880 K.
    QTest::newRow("the slope's answer") << QString() << 24970 << 500
                                        << "Verträglich: Die Temperatur des Modellsterns liegt in Ihrem Bereich";
    // The range from 21 000 K to 23 000 K takes in the maxima's 21,880 K but not the key, which is
    // what brings the question about the maxima.
    QTest::newRow("maxima matched, pointed at the slope")
        << QString() << 22000 << 1000
        << "Nicht verträglich: Ihr Bereich 22 000 K ± 1 000 K liegt zu tief. Haben Sie nur die Maxima verglichen?";
    // The range from 23 400 K to 24 200 K takes in 23,880 K and misses both the key and the
    // maxima's answer, so the hint is about the height.
    QTest::newRow("height left, pointed at fitting it again")
        << QString() << 23800 << 400
        << "Nicht verträglich: Ihr Bereich 23 800 K ± 400 K liegt zu tief. Haben Sie bei jeder Temperatur die Höhe "
           "neu angepasst?";
    // The lower end, 28 000 K, is still 3,120 K above the key. The answer says only that it is far
    // off, in the same words as for the range far below.
    QTest::newRow("far above, no side") << QString() << 29000 << 1000
                                        << "Nicht verträglich: Die Temperatur des Modellsterns liegt weit außerhalb "
                                           "Ihres Bereichs 29 000 K ± 1 000 K.";
    QTest::newRow("far below, no side") << QString() << 19000 << 1000
                                        << "Nicht verträglich: Die Temperatur des Modellsterns liegt weit außerhalb "
                                           "Ihres Bereichs 19 000 K ± 1 000 K.";
    // The range from 24 900 K to 25 100 K misses the key, yet there is no verdict: whether the
    // uncertainty is realistic is decided before the temperature is judged.
    QTest::newRow("too precise, not judged") << QString() << 25000 << 100
                                             << "Unsicherheit unrealistisch klein: Genauer als "
                                                "±300 K lässt sich die Temperatur";
    // ZZZZ-ZZZ6: its key 32,400 K, s 1,040 K, gates 310 K and 6,250 K.
    QTest::newRow("practice star: the slope's answer with dT of 3 s")
        << "ZZZZ-ZZZ6" << 32500 << 3100 << "Verträglich: Die Temperatur des Modellsterns liegt in Ihrem Bereich";
    // 2 500 K lies between this star's own gates of 310 K and 6,250 K, so the answer is judged.
    QTest::newRow("practice star: Tavelin's gate is no gate") << "ZZZZ-ZZZ6" << 32400 << 2500 << "Verträglich: ";
    // 300 K is the limit the row for Tavelin quotes, but it lies just under this star's 310 K, so
    // the row fails if the wrong star's limit is used.
    QTest::newRow("practice star: too precise, its own limit")
        << "ZZZZ-ZZZ6" << 32400 << 300
        << "Unsicherheit unrealistisch klein: Genauer als ±310 K lässt sich die Temperatur an diesem Diagramm nicht "
           "ablesen, daher wird Ihr T nicht beurteilt. Für diesen Stern beurteilt die Prüfung ΔT von 310 K bis "
           "6 250 K.";
    QTest::newRow("practice star: too vague, its own limit")
        << "ZZZZ-ZZZ6" << 32400 << 7000
        << "Zu ungenau: Eine Unsicherheit über 6 250 K lässt zu viele Temperaturen zu, daher wird Ihr T nicht "
           "beurteilt. Für diesen Stern beurteilt die Prüfung ΔT von 310 K bis 6 250 K.";
    // The range from 21 500 K to 23 500 K ends far below the key of 32,400 K, and the hint about
    // the maxima follows this star's figures rather than Tavelin's.
    QTest::newRow("practice star: maxima matched")
        << "ZZZZ-ZZZ6" << 22500 << 1000
        << "Nicht verträglich: Ihr Bereich 22 500 K ± 1 000 K liegt zu tief. Haben Sie nur";
}

void TestResults::testAnswerCheck()
{
    QFETCH(QString, code);
    QFETCH(int, temperature);
    QFETCH(int, uncertainty);
    QFETCH(QString, answer);

    // The star has to be set before the check opens, since the answer depends on the star's
    // figures.
    if (!code.isEmpty())
        m_form->chartModel()->setStar(ChartStar(testCode(code)));
    QString shown;
    // The answer is copied to a local string inside the callback, while the dialog is certain to
    // exist, and compared after it has closed.
    useAnswerCheck(*m_form, [&](CheckDialog *dialog) {
        dialog->temperatureBox()->setValue(temperature);
        dialog->uncertaintyBox()->setValue(uncertainty);
        QTest::keyClick(dialog->uncertaintyBox(), Qt::Key_Return);
        shown = dialog->answerLabel()->text();
    });

    QVERIFY2(shown.startsWith(answer), qPrintable(shown));
}

// Follows the number of the check through repeated answers, a reopened dialog, another star and a
// new window. On opening, the label shows the number the next check will get; after Enter it shows
// the number of the check just made.
void TestResults::testCheckOpensWithTheCurveAndTheLastUncertaintyAndCountsItsChecks()
{
    struct Seen
    {
        int temperature = 0;
        int uncertainty = 0;
        QStringList numbers; // on opening, then after each Enter
    };
    // Opens the check once, notes what it starts with and enters the given answers in turn. An
    // empty list only opens and reads it.
    const auto checkWith = [this](const std::vector<std::pair<int, int>> &answers) {
        Seen seen;
        useAnswerCheck(*m_form, [&](CheckDialog *dialog) {
            seen.temperature = dialog->temperatureBox()->value();
            seen.uncertainty = dialog->uncertaintyBox()->value();
            seen.numbers << dialog->numberLabel()->text();
            for (const auto &[temperature, uncertainty] : answers) {
                dialog->temperatureBox()->setValue(temperature);
                dialog->uncertaintyBox()->setValue(uncertainty);
                QTest::keyClick(dialog->uncertaintyBox(), Qt::Key_Return);
                seen.numbers << dialog->numberLabel()->text();
            }
        });
        return seen;
    };

    // Counted across the test's windows as across the program's runs.
    QFile::remove(CheckCount::settingsPath());
    // The temperature of the live curve is what the check should open with, so it is set to a
    // value unlike the other starting values.
    showChartWithCurve({23450, 281});
    // The same answer twice in a row is one check: the second tells nothing new.
    const Seen first = checkWith({{24000, 700}, {24000, 700}, {24100, 700}});
    QCOMPARE(first.temperature, 23450);
    QCOMPARE(first.uncertainty, 1000);
    // Opening shows 1, the first answer is check 1, its repeat stays 1, and 24 100 K makes check
    // 2.
    QCOMPARE(first.numbers, QStringList({"1. Prüfung", "1. Prüfung", "1. Prüfung", "2. Prüfung"}));
    QVERIFY2(ResultPicture::caption(m_results->scene()).endsWith(QStringLiteral(" · 2 Prüfungen")),
             qPrintable(ResultPicture::caption(m_results->scene())));

    showChartWithCurve({26000, 281});
    const Seen second = checkWith({});
    QCOMPARE(second.temperature, 26000);
    // The uncertainty entered last comes back, while the temperature follows the curve, which has
    // moved to 26 000 K in the meantime.
    QCOMPARE(second.uncertainty, 700);
    // Two checks are counted, so the next one would be the third. Opening the dialog alone counts
    // nothing.
    QCOMPARE(second.numbers, QStringList({"3. Prüfung"}));

    // Kept in the user's settings, for the next run of the program; each star
    // counts its own.
    QCOMPARE(QSettings(CheckCount::settingsPath(), QSettings::IniFormat).value("checks/Tavelin").toInt(), 2);
    m_form->chartModel()->setStar(ChartStar(testCode("ZZZZ-ZZZ6")));
    QCOMPARE(checkWith({}).numbers, QStringList({"1. Prüfung"}));
    m_form->chartModel()->setStar(ChartStar());
    // A second window stands for the next run of the program, so the number it shows can only come
    // from the settings. m_results has to be fetched again, as in init().
    m_form = std::make_unique<TForm1>();
    m_results = m_form->resultActions();
    QVERIFY(showMaximized(m_form.get()));
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    QCOMPARE(checkWith({}).numbers, QStringList({"3. Prüfung"}));
}

// Covers the three forms of the ending: nothing for no checks, the singular for one and the plural
// from two.
void TestResults::testCaptionNamesTheChecksMade_data()
{
    QTest::addColumn<int>("checks");
    QTest::addColumn<QString>("caption");

    const QString shown = QStringLiteral("Tavelin – UV-Spektrum · Planck-Kurve 25 000 K · Zoom 281 · 16.12.2026");
    QTest::newRow("none, as without the check") << 0 << shown;
    QTest::newRow("one") << 1 << shown + " · 1 Prüfung";
    QTest::newRow("two") << 2 << shown + " · 2 Prüfungen";
}

void TestResults::testCaptionNamesTheChecksMade()
{
    QFETCH(int, checks);
    QFETCH(QString, caption);

    // The scene is filled by hand with a fixed date, so the whole caption can be compared,
    // including the part that otherwise changes daily.
    ResultScene scene;
    scene.settings = {25000, 281};
    scene.checks = checks;
    scene.date = QDate(2026, 12, 16);
    QCOMPARE(ResultPicture::caption(scene), caption);
}

// Makes two checks on one practice star, one that fits and one that matches the maxima. It then
// parses both result codes and tests the order of focus, the spoken text and the saved file.
void TestResults::testAVerdictOnAPracticeStarGivesAResultCode()
{
    // Tavelin's check stays as it was: no code to hand in.
    bool shownForTavelin = true;
    // Starts as true, so the test also fails if the callback should not run.
    useAnswerCheck(*m_form, [&](CheckDialog *dialog) {
        QTest::keyClick(dialog->uncertaintyBox(), Qt::Key_Return);
        shownForTavelin = dialog->resultCodeBox()->isVisible() || dialog->saveResultButton()->isVisible();
    });
    QVERIFY(!shownForTavelin);

    // Its key is 25,830 K, its maxima give 21,990 K.
    const StarCode star = *StarCode::parse("X2WX-FTJ2").code;
    m_form->chartModel()->setStar(ChartStar(star));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("ergebnis.txt"));
    QString before;
    QString after;
    std::vector<bool> focusOrder;
    QString name;
    QString description;
    QString offered;
    bool saved = false;
    useAnswerCheck(*m_form, [&](CheckDialog *dialog) {
        QVERIFY(!dialog->resultCodeBox()->isVisible());
        // Not a multiple of ten on purpose: the code keeps T to 10 K, so 25 895 must come back as
        // 25 900.
        dialog->temperatureBox()->setValue(25895);
        dialog->uncertaintyBox()->setValue(800);
        QTest::keyClick(dialog->uncertaintyBox(), Qt::Key_Return);
        before = dialog->resultCodeBox()->text();
        // Only the temperature changes; the uncertainty of 800 K stays in its box and returns in
        // the second code.
        dialog->temperatureBox()->setValue(21990);
        QTest::keyClick(dialog->temperatureBox(), Qt::Key_Return);
        after = dialog->resultCodeBox()->text();
        // From the verdict on with Tab: the code, the name, the save.
        for (QWidget *next :
             std::initializer_list<QWidget *>{dialog->resultCodeBox(), dialog->nameBox(), dialog->saveResultButton()}) {
            // The dialog's own focus, whether or not its window is the active
            // one while the tests run.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            // Collected and compared after the dialog has closed, so a wrong order of focus does
            // not leave the callback halfway.
            focusOrder.push_back(dialog->focusWidget() == next);
        }
        name = QAccessible::queryAccessibleInterface(dialog->resultCodeBox())->text(QAccessible::Name);
        description = QAccessible::queryAccessibleInterface(dialog->resultCodeBox())->text(QAccessible::Description);
        offered = dialog->suggestedResultFileName();
        QTest::keyClicks(dialog->nameBox(), QStringLiteral("Muster, Anna"));
        saved = dialog->saveResultTo(file);
    });

    // T to 10 K, the verdict, the count of checks, for this star only.
    const ParsedResultCode first = ResultCode::parse(before.toStdString(), star);
    QVERIFY2(first.result, qPrintable(before));
    // The range from 25 095 K to 26 695 K holds the key of 25,830 K, so the verdict is Consistent.
    // The last figure says this was the first check on the star.
    QCOMPARE(*first.result, (ResultCode::Result{25900, 800, AnswerCheck::Verdict::Consistent, 1}));
    const ParsedResultCode second = ResultCode::parse(after.toStdString(), star);
    QVERIFY2(second.result, qPrintable(after));
    QCOMPARE(*second.result, (ResultCode::Result{21990, 800, AnswerCheck::Verdict::MaximaCompared, 2}));
    // The same code read for a different star gives no result, so a code cannot be handed in for
    // another star.
    QVERIFY(!ResultCode::parse(after.toStdString(), *StarCode::parse("K7QF-2MXT").code).result);

    QCOMPARE(focusOrder, std::vector<bool>({true, true, true}));
    QCOMPARE(name, QStringLiteral("Ergebnis-Code für 21\u00a0990\u00a0K ± 800\u00a0K:"));
    // Spelled for a screen reader: the characters apart, the groups by commas.
    QString spelled = after;
    spelled.replace(QLatin1Char('-'), QStringLiteral(", "));
    // Goes from the end to the start, so that an inserted space does not shift the places still to
    // be visited. AB-CD has become AB, CD by now; the space between C and D goes in first, then
    // the one between A and B, giving A B, C D.
    for (qsizetype i = spelled.size() - 1; i > 0; --i) {
        if (spelled[i] != u',' && spelled[i] != u' ' && spelled[i - 1] != u' ')
            spelled.insert(i, QLatin1Char(' '));
    }
    QCOMPARE(description, QStringLiteral("Zeichen für Zeichen: ") + spelled);
    QCOMPARE(offered, QStringLiteral("ergebnis-X2WX-FTJ2.txt"));
    QVERIFY(saved);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The name holds a comma and is expected in quotation marks. Semicolons part the fields, and a
    // line feed ends the line.
    QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("\"Muster, Anna\";X2WX-FTJ2;%1\n").arg(after));
}

// Tries 50 answers, from too precise to too vague, and searches each for the numbers that must
// stay hidden, with and without a group space.
void TestResults::testAnswerNeverTellsTheTemperature()
{
    // Tavelin and a practice star: neither the black body's temperature nor
    // the key is ever written.
    const std::vector<std::pair<ChartStar, QStringList>> stars{
        {ChartStar(), {"25 000", "25000", "24 880", "24880"}},
        {ChartStar(testCode("ZZZZ-ZZZ6")), {"32 650", "32650", "32 400", "32400"}},
    };
    for (const auto &[star, written] : stars)
        for (int temperature : {20000, 24800, 26000, 30000, 33000})
            for (int uncertainty : {100, 1000, 1900, 3000, 8000}) {
                const QString answer = CheckDialog::answer(temperature, uncertainty, star.figures());
                for (const QString &number : written)
                    QVERIFY2(!answer.contains(number), qPrintable(answer));
            }
}

void TestResults::testMissTellsNoSide_data()
{
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("uncertainty");
    QTest::addColumn<QString>("start");
    // Tavelin's key, 24,880 K, 500 K and 4,000 K to either side.
    QTest::newRow("close") << 24380 << 25380 << 300 << "Knapp daneben: ";
    // With 500 K of uncertainty, ranges around 20 880 K and 28 880 K both stop 3,500 K short of
    // the key.
    QTest::newRow("far") << 20880 << 28880 << 500 << "Nicht verträglich: ";
}

// Asks for two answers equally far below and above the key. With the user's own temperature
// replaced by T they must be the same text, or the wording would give away the side.
void TestResults::testMissTellsNoSide()
{
    QFETCH(int, below);
    QFETCH(int, above);
    QFETCH(int, uncertainty);
    QFETCH(QString, start);

    const LessonFigures &figures = ChartStar().figures();
    QString belowAnswer = CheckDialog::answer(below, uncertainty, figures);
    QString aboveAnswer = CheckDialog::answer(above, uncertainty, figures);
    QVERIFY2(belowAnswer.startsWith(start), qPrintable(belowAnswer));
    // The temperature is replaced in the form the program itself writes it, from
    // ChartTexts::kelvin(), so the grouping of the digits fits.
    QCOMPARE(belowAnswer.replace(ChartTexts::kelvin(below), QStringLiteral("T")),
             aboveAnswer.replace(ChartTexts::kelvin(above), QStringLiteral("T")));
}

void TestResults::testCheckRefusesWhatIsNoWholeKelvin_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("typed");

    QTest::newRow("de decimal fraction") << Language::German << "26.900,5";
    QTest::newRow("de wrongly grouped") << Language::German << "2.5000";
    // The comma that groups thousands in English is refused in German, and the last row tests the
    // dot the other way round.
    QTest::newRow("de the English separator") << Language::German << "26,900";
    QTest::newRow("de letters") << Language::German << "warm";
    QTest::newRow("en the German separator") << Language::English << "26.900";
}

// As the temperature box: the box falls back to its value, the answer says
// why in one line repeating the text, and no check is counted.
void TestResults::testCheckRefusesWhatIsNoWholeKelvin()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);

    ProgramLanguage::install(language);
    // The language holds for the whole program and the other tests expect German texts. The guard
    // puts it back even when a check below returns early.
    const auto german = qScopeGuard([] { ProgramLanguage::install(Language::German); });
    CheckDialog::Start start;
    start.temperature = 24000;
    CheckDialog dialog(start);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Counts the checks over both boxes together, so the count has to stay 0 until the valid
    // number at the end.
    QSignalSpy checks(&dialog, &CheckDialog::checked);
    for (QSpinBox *box : {dialog.temperatureBox(), dialog.uncertaintyBox()}) {
        const int before = box->value();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        // Read before Enter, because afterwards the box has gone back to its old value and the
        // refused text is gone.
        const QString shown = box->text(); // with the unit the box keeps
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->value(), before);
        QCOMPARE(dialog.answerLabel()->text(), CheckDialog::refusal(shown));
        QVERIFY(dialog.answerLabel()->text().contains(typed));
        QVERIFY(!dialog.answerLabel()->text().contains(QLatin1Char('\n')));
        // The line repeats what was typed, so it must not be read as markup.
        QCOMPARE(dialog.answerLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(checks.count(), 0);
    }
    // A number typed anew is checked.
    dialog.temperatureBox()->selectAll();
    QTest::keyClicks(dialog.temperatureBox(), QStringLiteral("24000"));
    QTest::keyClick(dialog.temperatureBox(), Qt::Key_Return);
    // Exactly one: the refused entries left no check behind, and a refusal does not block the next
    // valid entry.
    QCOMPARE(checks.count(), 1);
}

void TestResults::testCheckBoxesGroupKelvinAsTheProgramDoes_data()
{
    QTest::addColumn<Language>("language");
    // An empty string means that the value is set by the program instead of being typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    const Language de = Language::German;
    QTest::newRow("de set") << de << QString() << 23450 << "23\u00a0450 K";
    QTest::newRow("de typed with a space") << de << "24 500" << 24500 << "24\u00a0500 K";
    QTest::newRow("de typed with a no-break space") << de << "24\u00a0500" << 24500 << "24\u00a0500 K";
    QTest::newRow("de typed with a dot, as before") << de << "24.500" << 24500 << "24\u00a0500 K";
    QTest::newRow("de typed ungrouped") << de << "24500" << 24500 << "24\u00a0500 K";
    // Every row goes through both boxes, so a value here has to lie in the range of the
    // temperature as well as of the uncertainty.
    QTest::newRow("de one group") << de << "1 000" << 1000 << "1\u00a0000 K";
    const Language en = Language::English;
    QTest::newRow("en set") << en << QString() << 23450 << "23,450 K";
    QTest::newRow("en typed with a comma") << en << "24,500" << 24500 << "24,500 K";
}

void TestResults::testCheckBoxesGroupKelvinAsTheProgramDoes()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);

    ProgramLanguage::install(language);
    const auto german = qScopeGuard([] { ProgramLanguage::install(Language::German); });
    CheckDialog dialog;
    for (QSpinBox *box : {dialog.temperatureBox(), dialog.uncertaintyBox()}) {
        if (typed.isEmpty()) {
            box->setValue(value);
        } else {
            box->selectAll();
            QTest::keyClicks(box, typed);
            // Reads the typed text as leaving the box would, without Enter and so without starting
            // a check.
            box->interpretText();
        }
        QCOMPARE(box->value(), value);
        QCOMPARE(box->text(), shown);
    }
}

// Crosses four places with four texts, 16 rows in all, so a new place or text needs only one entry
// in its list.
void TestResults::testTypedTextShowsAsPlainTextEverywhere_data()
{
    QTest::addColumn<Surface>("surface");
    QTest::addColumn<QString>("typed"); // FIFO stands for a named pipe's path

    const struct
    {
        const char *name;
        Surface surface;
    } surfaces[] = {{"the line under the code", Surface::StarCodeLine},
                    {"the picture's save", Surface::PictureSaveBox},
                    {"the table's save", Surface::TableSaveBox},
                    {"a spoken tool tip", Surface::SpokenToolTip}};
    const struct
    {
        // Read as rich text, the entities would turn into other characters, for example &#x41;
        // into the letter A, and the typed text would no longer be found.
        const char *name;
        const char *text;
    } texts[] = {{"a heading", "<h1>BIG</h1>"},
                 {"an image read from a device", "<img src=\"/dev/zero\">"},
                 {"an image read from a pipe", "<img src=FIFO>"},
                 {"entities", "&lt;b&gt; &amp; &#x41;"}};
    for (const auto &surface : surfaces) {
        for (const auto &text : texts)
            QTest::addRow("%s in %s", text.name, surface.name) << surface.surface << QString::fromUtf8(text.text);
    }
}

void TestResults::testTypedTextShowsAsPlainTextEverywhere()
{
    QFETCH(Surface, surface);
    QFETCH(QString, typed);

    // Read as rich text, the device would be read without end and the pipe
    // would block the window until something writes to it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    // Nothing ever writes to this pipe, so opening it to read would hang the test rather than fail
    // it quietly.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // typed itself is changed, so the search at the end looks for the text with the real path in
    // it.
    typed.replace(QStringLiteral("FIFO"), fifo);
    // The folder does not exist, so the save fails and its message has to repeat the file name.
    const QString missing = folder.filePath(QStringLiteral("fehlt/"));

    QString shown;
    // Starts as a format that fails the last check, so a branch that finds no label or box cannot
    // pass.
    Qt::TextFormat format = Qt::AutoText;
    switch (surface) {
    case Surface::StarCodeLine: {
        StarCodeDialog dialog(m_form.get());
        dialog.findChild<QLineEdit *>()->setText(typed);
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Öffnen"))
                button->click();
        }
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            // isVisibleTo() asks whether the label would show along with its dialog. The dialog is
            // never shown here, so isVisible() would be false for every label.
            if (label->isVisibleTo(&dialog) && label->text().startsWith(QStringLiteral("„"))) {
                shown = label->text();
                format = label->textFormat();
            }
        }
        // Drawing the dialog makes the label lay out its text, which is when an image named in it
        // would be loaded.
        dialog.grab();
        break;
    }
    case Surface::PictureSaveBox:
        shown = closeNextMessageBox([&] { m_results->saveTo(missing + typed + QStringLiteral(".png")); }, &format);
        break;
    case Surface::TableSaveBox: {
        SpectrumTableDialog dialog(ChartStar(), m_form.get());
        shown = closeNextMessageBox([&] { dialog.saveTo(missing + typed + QStringLiteral(".csv")); }, &format);
        break;
    }
    case Surface::SpokenToolTip: {
        ControlAccessibility::showSpokenToolTip(m_form->mapToGlobal(QPoint(100, 100)), typed, m_form->controls().Edit1);
        QLabel *tip = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // The tool tip's class is private to Qt, so its window can only be found by the name
            // of the class.
            if (window->inherits("QTipLabel") && window->isVisible())
                tip = qobject_cast<QLabel *>(window);
        }
        QVERIFY(tip);
        tip->grab();
        // What the tip shows, read as the tip reads its text.
        QTextDocument document;
        // The tip decides by itself whether its text is markup. The same decision is made here, so
        // shown holds what a reader would see, even if the text was escaped for the tip.
        if (Qt::mightBeRichText(tip->text()))
            document.setHtml(tip->text());
        else
            document.setPlainText(tip->text());
        shown = document.toPlainText();
        // The text has already been turned into what is seen, so this only meets the check shared
        // by all branches.
        format = Qt::PlainText;
        // A screen reader must get the text as typed, without any escaping done for the display.
        QCOMPARE(QAccessible::queryAccessibleInterface(tip)->text(QAccessible::Name), typed);
        // The tip is a window of its own and would otherwise still be found when the next row
        // looks for one.
        QToolTip::hideText();
        break;
    }
    }
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(shown.contains(typed), qPrintable(shown));
}

// Makes main() with the QApplication that the window needs. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestResults)
#include "tst_results.moc"
