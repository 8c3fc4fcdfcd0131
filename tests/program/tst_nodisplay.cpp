/*
 * Starts the built program with no usable display and checks that it ends by itself with exit code
 * 2 and a single line on standard error that mentions xvfb-run. The two rows differ in whether
 * DISPLAY is missing or points to a server that does not answer.
 */
#include <QProcess>
#include <QTest>

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void testWithoutDisplaySaysSoInOneLineAndFails_data();
    void testWithoutDisplaySaysSoInOneLineAndFails();
};

void TestNoDisplay::testWithoutDisplaySaysSoInOneLineAndFails_data()
{
    QTest::addColumn<QString>("display");

    QTest::newRow("DISPLAY not set") << QString();
    QTest::newRow("DISPLAY names no server") << ":987";
}

void TestNoDisplay::testWithoutDisplaySaysSoInOneLineAndFails()
{
    QFETCH(QString, display);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With any of these left in place, Qt could find a display or platform other than the one the
    // row describes.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    // A crash would leave a core file behind instead of the line.
    environment.insert("ASAN_OPTIONS", "disable_coredump=1");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAVELIN_PROGRAM), {});

    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    // Splitting empty output also gives one entry, so the count alone does not prove that a line
    // was printed; the search for xvfb-run below does.
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("xvfb-run"), lines.first().constData());
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

// Creates no GUI application, so the test itself can start without a display.
QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
