/*
 * Runs a table model of a star's spectrum, and the dialog that shows and saves it, through Qt
 * Test. The model is built from a star's spectrum and gets its curve from setCurve(); the curve
 * and difference columns, the curve's heading in the CSV text and the dialog's summary follow that
 * one setting, so the tests that need a curve share 25,000 K and zoom 281 and compare fixed
 * numbers. init() installs German before each test and each data row, and the expected texts rely
 * on it. initTestCase() prepares a full disk that only the saving test uses, and cleanupTestCase()
 * gives it up.
 */
#include "charttools.h"
#include "checkedsave.h"
#include "language.h"
#include "messagebox.h"
#include "resultactions.h"
#include "smalldisk.h"
#include "spectrumtable.h"
#include "spectrumtabledialog.h"
#include "star.h"
#include "tform1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <pwd.h>
#include <unistd.h>

// The spectrum as a table: the model's rows against the star's bins, the
// curve beside them, the CSV text in both languages, its save, and the
// dialog the chart's menu opens beside the window.

Q_DECLARE_METATYPE(Language)

enum class Target { NewFile, Folder, MissingFolder, FullDisk, RefusedName };
// QTest::addColumn() and QFETCH need the type known to Qt's meta-type system. The macro has to
// stand at global scope, which is why the enum is not in the unnamed namespace below.
Q_DECLARE_METATYPE(Target)

namespace {

// Asks for the default display role, so it returns the rounded text a user sees, in the installed
// language. Use model.value() where the unrounded number matters.
QString shown(const SpectrumTableModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// The short piece has 85 bins of 0.2 nm from 93 nm, the long one 385 from 115 nm.
constexpr int ShortBins = 85;
// The last centres follow from the counts: 93.1 + 84 * 0.2 = 109.9 nm and 115.1 + 384 * 0.2 =
// 191.9 nm. Between the pieces lies a gap, so a wavelength cannot be turned into a row by one
// formula across both.
constexpr int LongBins = 385;
constexpr int RowAt150 = ShortBins + 175; // 150.1 nm

} // namespace

// Qt Test calls the private slots by name: initTestCase() and cleanupTestCase() once around
// everything, init() before every test and data row. A slot ending in _data fills the rows for the
// test of the same name, so the two names must be changed together.
class TestSpectrumTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void testRowsAreTheBinsOfTheStar_data();
    void testRowsAreTheBinsOfTheStar();
    void testCurveAndDifferenceFollowTheCurve_data();
    void testCurveAndDifferenceFollowTheCurve();
    void testCurveOffLeavesItsColumnsEmpty();
    void testCsvIsWrittenInTheLanguagesFormat_data();
    void testCsvIsWrittenInTheLanguagesFormat();
    void testSaving_data();
    void testSaving();
    void testMenuOpensTheTableBesideTheWindowAndItFollowsTheCurve();
    void testTheOfferedNameNamesTheStar();
    void testTableIsPlacedBesideTheChart_data();
    void testTableIsPlacedBesideTheChart();
    void testTableIsReadByKeyboardAndScreenReader();
    void testSaveDialogStartsAtHomeAlsoWithoutHOME();

private:
    // Declared before m_disk, because members are destroyed in reverse order: the disk has to be
    // gone before QTemporaryDir removes the folder it lies on.
    QTemporaryDir m_diskFolder;
    std::optional<SmallDisk> m_disk;
    QString m_fullDisk; // empty where it could not be made
    QString m_noFullDisk;
};

// Tries to make the full disk once for all tests. If that fails, m_fullDisk stays empty and
// m_noFullDisk holds the reason, so that only the row needing the disk is skipped and the others
// still run.
void TestSpectrumTable::initTestCase()
{
    // Root writes through any permission, but not past a full disk.
    m_disk.emplace(m_diskFolder.path(), 8, QStringList{m_diskFolder.filePath(QStringLiteral("alt.csv"))});
    m_noFullDisk = m_disk->whyNot();
    if (m_noFullDisk.isEmpty())
        m_fullDisk = m_diskFolder.path();
}

// Ends the disk while its folder still exists.
void TestSpectrumTable::cleanupTestCase()
{
    m_disk.reset();
}

// Runs before every data row too, so a row that installs English cannot change the texts the next
// row or test expects.
void TestSpectrumTable::init()
{
    ProgramLanguage::install(Language::German);
}

void TestSpectrumTable::testRowsAreTheBinsOfTheStar_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("wavelength"); // nm, the bin's centre
    QTest::addColumn<double>("value");      // pixels
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<QStringList>("texts"); // as the table shows them, German

    QTest::newRow("first bin, short piece, on the axis")
        << 0 << 93.1 << 0.0 << 1.5000000439 << QStringList{"93,1", "0,00", "1,50"};
    QTest::newRow("last bin of the short piece")
        << ShortBins - 1 << 109.9 << 478.3190869861 << 3.0114098988 << QStringList{"109,9", "478,32", "3,01"};
    // Row 85 follows row 84 directly, though the wavelength jumps from 109.9 to 115.1 nm. An
    // off-by-one in joining the two pieces would show in this row or the one above.
    QTest::newRow("first bin of the long piece")
        << ShortBins << 115.1 << 255.6894908636 << 2.4376749335 << QStringList{"115,1", "255,69", "2,44"};
    QTest::newRow("on the slope") << RowAt150 << 150.1 << 242.2703369838 << 2.3955449352
                                  << QStringList{"150,1", "242,27", "2,40"};
    QTest::newRow("last bin, beyond the chart") << ShortBins + LongBins - 1 << 191.9 << 168.2327343854 << 2.1639238184
                                                << QStringList{"191,9", "168,23", "2,16"};
}

// Compares each number twice: unrounded within 1e-9, and as the German text with a decimal comma.
// No curve is set here, so only the three columns that come from the star itself are read.
void TestSpectrumTable::testRowsAreTheBinsOfTheStar()
{
    QFETCH(int, row);
    QFETCH(double, wavelength);
    QFETCH(double, value);
    QFETCH(double, uncertainty);
    QFETCH(QStringList, texts);

    const SpectrumTableModel model(Star::tavelin().spectrum());
    QCOMPARE(model.rowCount(), ShortBins + LongBins);
    QCOMPARE(model.columnCount(), 5);
    // value() returns an optional that is empty where a cell has no number. These three columns
    // have one in every row tested, so it may be dereferenced directly.
    QVERIFY(qAbs(*model.value(row, SpectrumTableModel::Wavelength) - wavelength) < 1e-9);
    QVERIFY(qAbs(*model.value(row, SpectrumTableModel::Value) - value) < 1e-9);
    QVERIFY(qAbs(*model.value(row, SpectrumTableModel::Uncertainty) - uncertainty) < 1e-9);
    // The extra parentheses are needed: QCOMPARE is a macro, and braces do not keep the
    // preprocessor from splitting its arguments at the commas.
    QCOMPARE((QStringList{shown(model, row, 0), shown(model, row, 1), shown(model, row, 2)}), texts);
}

void TestSpectrumTable::testCurveAndDifferenceFollowTheCurve_data()
{
    QTest::addColumn<int>("row");
    // The shift of 0.1 nm is half a bin, so the curve is taken at the bin's lower edge, not its
    // centre: for the row at 150.1 nm the value belongs to 150.0 nm.
    QTest::addColumn<double>("curve"); // 281 * the normalised Planck value at the wavelength - 0.1 nm
    QTest::addColumn<QString>("curveText");
    QTest::addColumn<QString>("differenceText");

    // The curve of 25,000 K and zoom 281, the best fit, from the lesson's
    // constants: hc/k = 1.9878e-16 / 1.38e-23 nm K, normalised at 2.8978e6 nm K / T.
    QTest::newRow("at the foot of the Lyman alpha trough, the curve above the data")
        << ShortBins << 280.9452838387 << "280,95"
        << "-25,26";
    QTest::newRow("on the slope, the curve within the noise") << RowAt150 << 243.1560127404 << "243,16"
                                                              << "-0,89";
}

// Checks the two curve columns as numbers and as texts, with the sign measured minus curve. At
// 150.1 nm that is 242.2703 - 243.1560 = -0.8857, shown as -0,89; a negative difference means the
// curve lies above the data.
void TestSpectrumTable::testCurveAndDifferenceFollowTheCurve()
{
    QFETCH(int, row);
    QFETCH(double, curve);
    QFETCH(QString, curveText);
    QFETCH(QString, differenceText);

    SpectrumTableModel model(Star::tavelin().spectrum());
    // Connected before the first setCurve(), so that it counts every announcement. A new curve
    // must be announced once for all its cells together, not once per row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCurve(ChartSettings{25000, 281});
    QCOMPARE(changed.count(), 1);
    QVERIFY(qAbs(*model.value(row, SpectrumTableModel::Curve) - curve) < 1e-8);
    QVERIFY(
        qAbs(*model.value(row, SpectrumTableModel::Difference) - (*model.value(row, SpectrumTableModel::Value) - curve))
        < 1e-8);
    QCOMPARE(shown(model, row, SpectrumTableModel::Curve), curveText);
    QCOMPARE(shown(model, row, SpectrumTableModel::Difference), differenceText);
    // The window names the curve above the table; the file, which has no
    // such place, in its heading.
    QCOMPARE(model.headerData(SpectrumTableModel::Curve, Qt::Horizontal).toString(), QStringLiteral("Kurve (Pixel)"));
    QVERIFY(model.csv(Language::German).contains(QStringLiteral(";\"Kurve 25000 K, Zoom 281 (Pixel)\";")));

    // The same curve again is no change.
    model.setCurve(ChartSettings{25000, 281});
    QCOMPARE(changed.count(), 1);
}

// Sets a curve first and then takes it away, so the test fails if old values stay behind. Without
// a curve the table shows a dash, a screen reader gets a sentence with the wavelength, and the
// file has empty fields.
void TestSpectrumTable::testCurveOffLeavesItsColumnsEmpty()
{
    SpectrumTableModel model(Star::tavelin().spectrum());
    model.setCurve(ChartSettings{25000, 281});
    model.setCurve(std::nullopt);
    QCOMPARE(model.value(RowAt150, SpectrumTableModel::Curve), std::nullopt);
    QCOMPARE(shown(model, RowAt150, SpectrumTableModel::Curve), QStringLiteral("—"));
    QCOMPARE(shown(model, RowAt150, SpectrumTableModel::Difference), QStringLiteral("—"));
    QCOMPARE(model.data(model.index(RowAt150, SpectrumTableModel::Difference), Qt::AccessibleTextRole).toString(),
             QStringLiteral("keine Kurve bei 150,1 nm"));
    QCOMPARE(model.headerData(SpectrumTableModel::Curve, Qt::Horizontal).toString(), QStringLiteral("Kurve (Pixel)"));
    const QStringList lines = model.csv(Language::German).split(QLatin1Char('\n'));
    // The two semicolons at the end keep the empty curve and difference fields, so the line still
    // has five columns. The dash of the table must not get into the file, where it would be read
    // as text.
    QCOMPARE(lines.value(1), QStringLiteral("\"93,1\";\"0,00\";\"1,50\";;"));
    QCOMPARE(lines.value(RowAt150 + 1), QStringLiteral("\"150,1\";\"242,27\";\"2,40\";;"));
}

void TestSpectrumTable::testCsvIsWrittenInTheLanguagesFormat_data()
{
    QTest::addColumn<Language>("installed"); // the program's language while writing
    QTest::addColumn<Language>("language");  // the file's
    QTest::addColumn<QStringList>("lines");  // the header, the first two bins, the bin at 150.1 nm

    // A field with a comma is quoted in either language: spreadsheets that
    // split on commas and semicolons at once still read "93,1" whole.
    const QStringList german{
        "Wellenlänge (nm);Messwert (Pixel);Unsicherheit (Pixel);\"Kurve 25000 K, Zoom 281 (Pixel)\";Messwert − "
        "Kurve (Pixel)",
        R"("93,1";"0,00";"1,50";"247,14";"-247,14")", R"("93,3";"0,00";"1,50";"247,78";"-247,78")",
        R"("150,1";"242,27";"2,40";"243,16";"-0,89")"};
    const QStringList english{
        "Wavelength (nm),Measured value (pixels),Uncertainty (pixels),\"Curve 25000 K, zoom 281 (pixels)\",Measured "
        "− curve (pixels)",
        "93.1,0.00,1.50,247.14,-247.14", "93.3,0.00,1.50,247.78,-247.78", "150.1,242.27,2.40,243.16,-0.89"};
    // The four rows cover each pair of program and file language. The two mixed ones make sure
    // that separators, decimal signs and headings come from csv()'s argument and not from the
    // language installed.
    QTest::newRow("German") << Language::German << Language::German << german;
    QTest::newRow("English") << Language::English << Language::English << english;
    QTest::newRow("English while the program speaks German") << Language::German << Language::English << english;
    QTest::newRow("German while the program speaks English") << Language::English << Language::German << german;
}

// Compares the heading, the first two bins and the bin at 150.1 nm as whole lines, so separators,
// quoting and rounding are all covered at once.
void TestSpectrumTable::testCsvIsWrittenInTheLanguagesFormat()
{
    QFETCH(Language, installed);
    QFETCH(Language, language);
    QFETCH(QStringList, lines);

    ProgramLanguage::install(installed);
    SpectrumTableModel model(Star::tavelin().spectrum());
    model.setCurve(ChartSettings{25000, 281});
    const QString csv = model.csv(language);
    QVERIFY(csv.endsWith(QLatin1Char('\n')));
    const QStringList written = csv.split(QLatin1Char('\n'));
    // That is 1 + 85 + 385 + 1 = 472 parts. Checking the size first also keeps the indexes below
    // within the list.
    QCOMPARE(written.size(), 1 + ShortBins + LongBins + 1); // and the empty rest after the last line feed
    QCOMPARE((QStringList{written[0], written[1], written[2], written[RowAt150 + 1]}), lines);
}

void TestSpectrumTable::testSaving_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("fileName");
    // For a refused name this is the whole message, otherwise only its second sentence. A %1 in it
    // stands for the test's folder, which is known only when the test runs.
    QTest::addColumn<QString>("reason"); // empty for a save that succeeds

    QTest::newRow("new file") << Target::NewFile << "messwerte.csv" << QString();
    QTest::newRow("a folder of that name") << Target::Folder << "ordner.csv"
                                           << "Dort steht ein Ordner.";
    QTest::newRow("folder that does not exist") << Target::MissingFolder << "fehlt/messwerte.csv"
                                                << "Den Ordner „%1/fehlt“ gibt es nicht.";
    QTest::newRow("a name that is no CSV's") << Target::RefusedName << "messwerte.txt"
                                             << "Die Datei „%1/messwerte.txt“ muss auf .csv enden.";
    QTest::newRow("a hidden name") << Target::RefusedName << ".csv"
                                   << "Der Name „%1/.csv“ beginnt mit einem Punkt: Die Datei wäre versteckt.";
    QTest::newRow("full disk, old file kept") << Target::FullDisk << "alt.csv"
                                              << "Auf dem Datenträger ist kein Platz mehr.";
}

// Saves through the dialog's saveTo() and checks the result, the message and the folder
// afterwards. A successful save shows no message and writes exactly the model's German CSV; a
// failed one says why and leaves the folder as it was.
void TestSpectrumTable::testSaving()
{
    QFETCH(Target, target);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);

    if (target == Target::FullDisk && m_fullDisk.isEmpty())
        QSKIP(qPrintable(m_noFullDisk));
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir folder(target == Target::FullDisk ? m_fullDisk : temporary.path());
    const QString path = folder.filePath(fileName);
    if (target == Target::Folder)
        QVERIFY(folder.mkdir(fileName));
    // Taken after mkdir(), so the folder standing in the way belongs to the expected state. Hidden
    // entries are listed as well, so that a temporary file left behind by a failed save is
    // noticed.
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // The braces matter: with round brackets the line would declare a function instead of a
    // dialog.
    SpectrumTableDialog dialog{ChartStar()};
    dialog.setCurve(ChartSettings{25000, 281});
    bool saved = false;
    // The save runs inside this call, which also closes the box, so the result is kept in a
    // variable outside the lambda. The message is empty if no box came up.
    const QString message = closeNextMessageBox([&] { saved = dialog.saveTo(path); });

    QCOMPARE(saved, reason.isEmpty());
    if (reason.isEmpty()) {
        QCOMPARE(message, QString());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), dialog.model()->csv(Language::German));
        return;
    }
    // A name refused is said as --table says it, before any file is looked at.
    if (target == Target::RefusedName)
        QCOMPARE(message, reason.arg(folder.path()));
    else
        QCOMPARE(message,
                 QStringLiteral("Die Tabelle konnte nicht als „%1“ gespeichert werden. %2")
                     .arg(path, reason.contains(QLatin1String("%1")) ? reason.arg(folder.path()) : reason));
    // Compares names only. That the old file also kept its contents is checked separately below.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    if (target == Target::FullDisk) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
}

// Follows one table dialog from the menu's shortcut through changes of the curve to closing and
// reopening. The form has to be exposed and active first, since shortcuts and focus work only in
// an active window.
void TestSpectrumTable::testMenuOpensTheTableBesideTheWindowAndItFollowsTheCurve()
{
    TForm1 form;
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(form.controls().Button3, Qt::LeftButton);

    QAction *entry = form.chartTools()->menuEntry(u"table");
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Messwerte als Tabelle …"));
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

    // From the temperature box too, where the focus is after typing.
    form.controls().Edit1->setFocus();
    // The key goes to the input box and not to the window, so the test fails if the box keeps
    // Ctrl+T for itself.
    QTest::keyClick(form.controls().Edit1, Qt::Key_T, Qt::ControlModifier);
    SpectrumTableDialog *dialog = form.resultActions()->tableDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->model()->curve(), std::nullopt); // the curve is off at start
    QVERIFY(dialog->summary()->text().startsWith(QStringLiteral("Keine Planck-Kurve:")));
    // Placed by the chart as the rule below says: on this screen, 1,280
    // pixels wide, neither side of the maximized window's chart has room, so
    // it stands over the wavelengths short of the slope, at most reaching
    // into the slope by what its width leaves no choice about.
    const QRect chart(form.controls().Image1->mapToGlobal(QPoint(0, 0)), form.controls().Image1->size());
    // The same wavelength lies at another offset in the placement test below, because
    // placeBeside() is given the position and does not work it out from the chart.
    const int slopeStart = chart.left() + 494; // 140 nm
    const QRect screen = form.screen()->availableGeometry();
    QCOMPARE(dialog->pos(),
             SpectrumTableDialog::placeBeside(dialog->frameGeometry().size(), chart, slopeStart, screen));
    // QRect::right() is left + width - 1. A dialog pushed to the screen's edge therefore ends one
    // pixel before the second limit: 700 wide from 0, it ends at 699. One that fits before the
    // slope has to stay left of the first limit.
    QVERIFY(dialog->frameGeometry().right() < std::max(slopeStart, screen.left() + dialog->frameGeometry().width()));

    // Beside it, the window's curve goes on and moves; the table follows.
    QTest::mouseClick(form.controls().CheckBox1, Qt::LeftButton);
    // This scroll bar counts in steps of 10 K, so 2500 stands for 25,000 K, while the other one
    // holds the zoom itself.
    form.controls().ScrollBar1->setValue(2500);
    form.controls().ScrollBar3->setValue(281);
    QCOMPARE(dialog->model()->curve(), (ChartSettings{25000, 281}));
    QCOMPARE(shown(*dialog->model(), RowAt150, SpectrumTableModel::Curve), QStringLiteral("243,16"));
    QVERIFY(dialog->summary()->text().startsWith(QStringLiteral("Planck-Kurve 25\u00a0000\u00a0K, Zoom 281.")));
    QTest::mouseClick(form.controls().CheckBox1, Qt::LeftButton);
    QCOMPARE(dialog->model()->curve(), std::nullopt);

    // Closed and opened again: the same table, not a second one.
    dialog->close();
    entry->trigger();
    // The pointer must be the same as before, so closing may hide the dialog but not delete it.
    QCOMPARE(form.resultActions()->tableDialog(), dialog);
    QTRY_VERIFY(dialog->isVisible());
}

// The built-in star goes by its name, a practice star by its code, so tables of different stars do
// not offer the same file name. The umlaut is written as ue, which keeps the name in ASCII.
void TestSpectrumTable::testTheOfferedNameNamesTheStar()
{
    QCOMPARE(SpectrumTableDialog::suggestedFileName(ChartStar()), QStringLiteral("tavelin-spektrum.csv"));
    QCOMPARE(SpectrumTableDialog::suggestedFileName(ChartStar(*StarCode::parse("K7QF-2MXT").code)),
             QStringLiteral("uebungsstern-K7QF-2MXT-spektrum.csv"));
}

// Checks the roles, names and headings that Qt's accessibility interfaces report, then walks
// through the dialog by key presses alone. The focus must be in the table from the start, because
// the later steps build on the current cell.
void TestSpectrumTable::testTableIsReadByKeyboardAndScreenReader()
{
    SpectrumTableDialog dialog{ChartStar()};
    dialog.setCurve(ChartSettings{25000, 281});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    // Activation and focus arrive through the event loop, so this waits instead of comparing at
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), dialog.table());

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog.table());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Messwerte von Tavelin"));
    // The summary above the table is read as the dialog's text, not again as
    // the table's description.
    QCOMPARE(table->text(QAccessible::Description), QString());
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), ShortBins + LongBins);
    // A cell is read with its value and its column's heading.
    QAccessibleInterface *cell = cells->cellAt(RowAt150, SpectrumTableModel::Difference);
    QVERIFY(cell && cell->tableCellInterface());
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("-0,89 bei 150,1 nm"));
    QCOMPARE(cells->cellAt(RowAt150, SpectrumTableModel::Wavelength)->text(QAccessible::Name),
             QStringLiteral("150,1 nm"));
    const QList<QAccessibleInterface *> headings = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headings.size(), 1);
    QCOMPARE(headings.constFirst()->text(QAccessible::Name), QStringLiteral("Messwert − Kurve (Pixel)"));

    // The arrow keys move through the cells; Tab goes on to the buttons, in
    // reading order, and Escape closes.
    QTest::keyClick(dialog.table(), Qt::Key_Down);
    QTest::keyClick(dialog.table(), Qt::Key_Right);
    // Down and Right lead from (0, 0) to (1, 1), so the top left cell has to be current before the
    // first key press.
    QCOMPARE(dialog.table()->currentIndex(), dialog.model()->index(1, 1));
    QTest::keyClick(dialog.table(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(dialog.table()->currentIndex().row(), ShortBins + LongBins - 1);
    // A QTableView uses Tab to move between its cells by default. Reaching the button with one
    // press needs that turned off, or keyboard users would have to pass through all 470 rows.
    QTest::keyClick(dialog.table(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.saveButton());
    QCOMPARE(dialog.saveButton()->text(), QStringLiteral("&Speichern …"));
    QTest::keyClick(dialog.saveButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.closeButton());
    QTest::keyClick(dialog.closeButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.table());
    QTest::keyClick(dialog.table(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// Takes HOME away and expects the file dialog to start in the home folder from the system's user
// database, or in the current folder if that one does not exist.
void TestSpectrumTable::testSaveDialogStartsAtHomeAlsoWithoutHOME()
{
    const QByteArray home = qgetenv("HOME");
    // A failed QVERIFY or QCOMPARE returns from the function at once; the guard puts HOME back on
    // that path too. It refers to home, which must therefore be declared before it.
    const auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
    qunsetenv("HOME");
    const passwd *user = ::getpwuid(::getuid());
    QVERIFY(user);
    const QString expected
        = QDir(QFile::decodeName(user->pw_dir)).exists() ? QFile::decodeName(user->pw_dir) : QDir::currentPath();

    QFileDialog dialog;
    CheckedSave::setUpDialog(dialog, QStandardPaths::DocumentsLocation, QStringLiteral("tavelin-spektrum.csv"));
    QCOMPARE(dialog.directory().absolutePath(), QDir(expected).absolutePath());
    // Without HOME, QDir::homePath() gives the root folder. That is accepted only for a user whose
    // home really is the root.
    QVERIFY(dialog.directory().absolutePath() != QLatin1String("/") || expected == QLatin1String("/"));
}

void TestSpectrumTable::testTableIsPlacedBesideTheChart_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("chart");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("placed");

    // The chart's 140 nm at 600 pixels right of its left edge.
    QTest::newRow("room on the right") << QSize(400, 500) << QRect(0, 0, 980, 580) << QRect(0, 0, 1920, 1080)
                                       << QPoint(980, 0);
    // On the right the table would end at 1780 + 400 = 2180, past the screen's 1920. On the left
    // it starts at 800 - 400 = 400 and fits.
    QTest::newRow("room only on the left")
        << QSize(400, 500) << QRect(800, 100, 980, 580) << QRect(0, 0, 1920, 1080) << QPoint(400, 100);
    // Right needs 980 + 500 = 1480 of 1280 pixels, and left has none. The table then ends where
    // the slope starts: 600 - 500 = 100.
    QTest::newRow("no room: over the wavelengths short of the slope")
        << QSize(500, 600) << QRect(0, 30, 980, 580) << QRect(0, 0, 1280, 1024) << QPoint(100, 30);
    // Here 600 - 700 = -100 would lie off the screen, so the left edge is held at 0 and the table
    // covers part of the slope.
    QTest::newRow("wider than the chart short of the slope: at the screen's edge")
        << QSize(700, 600) << QRect(0, 30, 980, 580) << QRect(0, 0, 1280, 1024) << QPoint(0, 30);
    // From the chart's top the table would reach 100 + 1000 = 1100, so it moves up to 1024 - 1000
    // = 24.
    QTest::newRow("taller than the room below the chart's top")
        << QSize(400, 1000) << QRect(0, 100, 980, 580) << QRect(0, 0, 1920, 1024) << QPoint(980, 24);
    // Coordinates are global: 1920 + 980 = 2900, and the screen ends at 3840. Measuring against a
    // width of 1920 alone would find no room here.
    QTest::newRow("a second screen to the right")
        << QSize(400, 500) << QRect(1920, 0, 980, 580) << QRect(1920, 0, 1920, 1080) << QPoint(2900, 0);
}

// placeBeside() is called with plain rectangles, so screens of other sizes can be tried without a
// window.
void TestSpectrumTable::testTableIsPlacedBesideTheChart()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, chart);
    QFETCH(QRect, screen);
    QFETCH(QPoint, placed);

    QCOMPARE(SpectrumTableDialog::placeBeside(frame, chart, chart.left() + 600, screen), placed);
}

// Provides main() with an application object. The include after it is needed because a class with
// Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestSpectrumTable)
#include "tst_spectrumtable.moc"
