/*
 * Starts the built program as a child process with no display it can reach, then checks that it
 * ends normally with code 2, prints exactly one German line on standard error and leaves standard
 * output empty. Each data row pairs a DISPLAY value with the way the message has to write it.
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
    QTest::addColumn<QString>("shown"); // how the line names it

    QTest::newRow("DISPLAY not set") << QString() << "nicht gesetzt";
    QTest::newRow("DISPLAY names no server") << ":987"
                                             << ":987";
    QTest::newRow("DISPLAY with a line break") << ":98\n7"
                                               << ":98\\n7";
}

void TestNoDisplay::testWithoutDisplaySaysSoInOneLineAndFails()
{
    QFETCH(QString, display);
    QFETCH(QString, shown);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values could lead the child to a real display, choose another Qt platform or
    // outrank the LANG set below, so they go first.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    // An empty value leaves DISPLAY unset, which is the first row's case.
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    // A crash would leave a core file behind instead of the line.
    environment.insert("ASAN_OPTIONS", "disable_coredump=1");
    environment.insert("LANG", "de_DE.UTF-8");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAVELIN_PROGRAM), {});

    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    // Without trimming, the final line break would count as a second, empty line. A line break
    // printed raw from ":98\n7" would also make two.
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QCOMPARE(QString::fromUtf8(lines.first()),
             QStringLiteral("tavelin: Keine Anzeige erreichbar (DISPLAY=%1), das Fenster kann nicht erscheinen. Ohne "
                            "Bildschirm starten mit: xvfb-run -a tavelin")
                 .arg(shown));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
