#include "curveimage.h"
#include "curvemapping.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <optional>

namespace {

// Client-area positions of what the user clicks, with a few pixels' margin
// inside each control.
const QPoint ZumProgramm(512, 632);
const QPoint InfoButton(916, 624);
const QPoint EndeButton(916, 656);
const QPoint CurveSwitch(712, 639);
const QRect ChartArea(8, 8, 980, 580);

QString run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return QStringLiteral("%1 did not finish").arg(program);
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3")
            .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testStartsOnInformationScreenAndZumProgrammShowsBareChart();
    void testTickingTheSwitchDrawsTheCurveOverTheChart();
    void testScrollBarKeysRedrawTheCurve();
    void testCurveFollowsAThumbDrag();
    void testCurveSurvivesWhenTheWindowIsUnmappedAndResized();
    void testInfoAndBackBringsTheSameCurve();
    void testChartMenuOpensByMouseAndByKeyboard();
    void testProgramEnds_data();
    void testProgramEnds();

private:
    QString xdotool(const QStringList &arguments, QByteArray *output = nullptr);
    void click(QPoint inClient);
    void keys(const QStringList &keyNames);
    QImage grabClient(const QRect &rect);
    // Grabs the chart area until it equals expected or time runs out; returns
    // the last difference, empty on success.
    QString waitForChart(const QImage &expected);
    QImage waitForChange(const QImage &before);
    // Grabs rect until it holds at least count pixels of colour or time runs out.
    void waitForColour(const QRect &rect, QRgb colour, int count);
    QImage showBareChart();
    void tickSwitch(const QImage &bare);

    QProcess m_program;
    QString m_window;
    QPoint m_origin;
};

void TestEndToEnd::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QFAIL("needs an X display: run the tests with the README's test command, which starts Xvfb");
    for (const char *tool : {"xdotool", "import"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
}

void TestEndToEnd::init()
{
    m_program.setProgram(QStringLiteral(TAVELIN_PROGRAM));
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start();
    QVERIFY(m_program.waitForStarted());

    QByteArray found;
    QCOMPARE(xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(m_program.processId()), "--name",
                      "^Tavelin - Spektrum$"},
                     &found),
             QString());
    m_window = QString::fromLatin1(found.split('\n').first());
    QByteArray geometry;
    QCOMPARE(xdotool({"getwindowgeometry", "--shell", m_window}, &geometry), QString());
    for (const QByteArray &line : geometry.split('\n')) {
        if (line.startsWith("X="))
            m_origin.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            m_origin.setY(line.mid(2).toInt());
    }
    // Keys go nowhere before the window has been painted and focused.
    const QDeadlineTimer deadline(10000);
    while (grabClient(QRect(30, 300, 1, 1)).pixelColor(0, 0) != QColor(75, 75, 75) && !deadline.hasExpired())
        QThread::msleep(50);
    // Keys sent right after start were now and then lost while the pointer
    // rested over the new window; with the pointer elsewhere and the focus
    // set explicitly, they arrive.
    QCOMPARE(xdotool({"mousemove", "--sync", "0", "0"}), QString());
    QCOMPARE(xdotool({"windowfocus", "--sync", m_window}), QString());
    QThread::msleep(500);
}

void TestEndToEnd::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

QString TestEndToEnd::xdotool(const QStringList &arguments, QByteArray *output)
{
    return run(QStringLiteral("xdotool"), arguments, output);
}

void TestEndToEnd::click(QPoint inClient)
{
    const QPoint at = m_origin + inClient;
    QCOMPARE(xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}),
             QString());
}

void TestEndToEnd::keys(const QStringList &keyNames)
{
    QCOMPARE(xdotool(QStringList{"key", "--delay", "30"} + keyNames), QString());
}

QImage TestEndToEnd::grabClient(const QRect &rect)
{
    const QRect onScreen = rect.translated(m_origin);
    QByteArray ppm;
    const QString failed = run(
        QStringLiteral("import"),
        {"-window", "root", "-crop",
         QStringLiteral("%1x%2+%3+%4").arg(onScreen.width()).arg(onScreen.height()).arg(onScreen.x()).arg(onScreen.y()),
         "ppm:-"},
        &ppm);
    if (!failed.isEmpty())
        qWarning() << failed;
    return QImage::fromData(ppm, "PPM").convertToFormat(QImage::Format_RGB32);
}

QString TestEndToEnd::waitForChart(const QImage &expected)
{
    QString difference;
    const QDeadlineTimer deadline(5000);
    do {
        difference = imageDifference(grabClient(ChartArea), expected);
        if (difference.isEmpty())
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return difference;
}

QImage TestEndToEnd::waitForChange(const QImage &before)
{
    QImage now;
    const QDeadlineTimer deadline(5000);
    do {
        QThread::msleep(100);
        now = grabClient(ChartArea);
    } while (now == before && !deadline.hasExpired());
    // Let a repaint in progress finish before the picture is judged.
    QThread::msleep(200);
    return grabClient(ChartArea);
}

QImage TestEndToEnd::showBareChart()
{
    const QImage information = grabClient(ChartArea);
    click(ZumProgramm);
    return waitForChange(information);
}

void TestEndToEnd::tickSwitch(const QImage &bare)
{
    click(CurveSwitch);
    QCOMPARE(waitForChart(withCurve(bare, {10000, 419})), QString());
}

void TestEndToEnd::testStartsOnInformationScreenAndZumProgrammShowsBareChart()
{
    const QImage information = grabClient(ChartArea);
    // The information screen's own colour shows left of the page it carries.
    QCOMPARE(information.pixelColor(30, 300), QColor(75, 75, 75));
    QVERIFY(!hasCurveColour(information));

    // The page: white paper with dark type, over most of the covered chart.
    const QImage page = information.copy(QRect(48, 32, 893, 551));
    int white = 0;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const int grey = qGray(page.pixel(x, y));
            white += grey == 255;
            dark += grey < 64;
        }
    QVERIFY2(white > page.width() * page.height() * 3 / 4, qPrintable(QString::number(white)));
    QVERIFY2(dark > 5000, qPrintable(QString::number(dark)));

    // The bare chart is the carried picture 1:1, under the title label.
    const QImage bare = showBareChart();
    QVERIFY(!hasCurveColour(bare));
    QImage chart = QImage(QStringLiteral(":/chart.png")).convertToFormat(QImage::Format_RGB32);
    QImage shownOutsideTitle = bare;
    const QRect title(16, 16, 184, 20);
    for (QImage *image : {&chart, &shownOutsideTitle})
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                image->setPixel(x, y, qRgb(255, 255, 255));
    QCOMPARE(imageDifference(shownOutsideTitle, chart), QString());
}

void TestEndToEnd::testTickingTheSwitchDrawsTheCurveOverTheChart()
{
    const QImage bare = showBareChart();
    tickSwitch(bare);
    click(CurveSwitch);
    QCOMPARE(waitForChart(bare), QString());
}

void TestEndToEnd::testScrollBarKeysRedrawTheCurve()
{
    const QImage bare = showBareChart();
    tickSwitch(bare);

    // The switch has the focus after the click; the zoom bar follows it.
    keys({"Tab", "End"});
    QCOMPARE(waitForChart(withCurve(bare, {10000, 1200})), QString());
    keys({"Home", "Right", "Right"});
    QCOMPARE(waitForChart(withCurve(bare, {10000, 2})), QString());
    keys({"Tab", "Tab", "End"});
    QCOMPARE(waitForChart(withCurve(bare, {40000, 2})), QString());
    keys({"Left", "Page_Up"});
    QCOMPARE(waitForChart(withCurve(bare, {39980, 2})), QString());
    keys({"shift+Tab", "shift+Tab", "Page_Down"});
    QCOMPARE(waitForChart(withCurve(bare, {39980, 3})), QString());
}

void TestEndToEnd::testCurveFollowsAThumbDrag()
{
    const QImage bare = showBareChart();
    tickSwitch(bare);

    // The thumb sits at the left end of the temperature bar (x 32 to 401).
    const QPoint thumb = m_origin + QPoint(32 + 20, 650);
    QCOMPARE(xdotool({"mousemove", "--sync", QString::number(thumb.x()), QString::number(thumb.y()), "mousedown", "1"}),
             QString());
    // The position of the curve on screen: exactly one temperature's curve,
    // higher than the one before, or none while a repaint is under way.
    const auto shownPosition = [&bare](const QImage &shown, int above) -> std::optional<int> {
        for (int position = above + 1; position <= 4000; ++position) {
            bool candidate = true;
            CurveMapping::forEachPoint(
                PlanckCurve(ChartSettings::fromPositions(position, 419).temperature()), 419, [&](int x, int y) {
                    if (candidate && shown.valid(x, y) && shown.pixel(x, y) != CurveMapping::CentreColour
                        && shown.pixel(x, y) != CurveMapping::EdgeColour)
                        candidate = false;
                });
            if (candidate
                && imageDifference(shown, withCurve(bare, ChartSettings::fromPositions(position, 419))).isEmpty())
                return position;
        }
        return std::nullopt;
    };
    int previous = 1000;
    for (int step = 1; step <= 3; ++step) {
        QCOMPARE(xdotool({"mousemove", "--sync", QString::number(thumb.x() + 60 * step), QString::number(thumb.y())}),
                 QString());
        std::optional<int> matching;
        const QDeadlineTimer deadline(5000);
        while (!matching && !deadline.hasExpired()) {
            QThread::msleep(100);
            matching = shownPosition(grabClient(ChartArea), previous);
        }
        QVERIFY2(matching, qPrintable(QStringLiteral("no temperature's curve after step %1").arg(step)));
        previous = *matching;
    }
    QCOMPARE(xdotool({"mouseup", "1"}), QString());
}

void TestEndToEnd::testCurveSurvivesWhenTheWindowIsUnmappedAndResized()
{
    const QImage bare = showBareChart();
    tickSwitch(bare);
    const QImage curve = withCurve(bare, {10000, 419});

    QCOMPARE(xdotool({"windowunmap", "--sync", m_window}), QString());
    QCOMPARE(xdotool({"windowmap", "--sync", m_window}), QString());
    QCOMPARE(waitForChart(curve), QString());
    QCOMPARE(xdotool({"windowsize", "--sync", m_window, "1100", "900"}), QString());
    QCOMPARE(waitForChart(curve), QString());
}

void TestEndToEnd::testInfoAndBackBringsTheSameCurve()
{
    const QImage bare = showBareChart();
    tickSwitch(bare);
    const QImage curve = withCurve(bare, {10000, 419});

    click(InfoButton);
    const QImage information = waitForChange(curve);
    QVERIFY(!hasCurveColour(information));
    QCOMPARE(information.pixelColor(30, 300), QColor(75, 75, 75));
    click(ZumProgramm);
    QCOMPARE(waitForChart(curve), QString());
}

namespace {

// How many pixels of a colour a picture holds.
int countColour(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000) == colour;
    return count;
}

} // namespace

void TestEndToEnd::waitForColour(const QRect &rect, QRgb colour, int count)
{
    const QDeadlineTimer deadline(5000);
    while (countColour(grabClient(rect), colour) < count && !deadline.hasExpired())
        QThread::msleep(100);
}

void TestEndToEnd::testChartMenuOpensByMouseAndByKeyboard()
{
    const QImage bare = showBareChart();
    tickSwitch(bare);
    const QImage curve = withCurve(bare, {10000, 419});

    // A right click opens the menu at the pointer; its third entry marks the
    // Lyman lines at the top of the chart.
    const QRect lymanMarks(8 + 10, 8 + 44, 320, 20);
    const QRgb lymanColour = qRgb(0, 100, 130);
    QCOMPARE(countColour(grabClient(lymanMarks), lymanColour), 0);
    const QPoint onChart = m_origin + QPoint(500, 300);
    QCOMPARE(xdotool({"mousemove", "--sync", QString::number(onChart.x()), QString::number(onChart.y()), "click", "3"}),
             QString());
    QVERIFY(!waitForChange(curve).isNull());
    keys({"Down", "Down", "Down", "Return"});
    waitForColour(lymanMarks, lymanColour, 40);
    QVERIFY(countColour(grabClient(lymanMarks), lymanColour) >= 40);

    // The Menu key opens it as well, on its first entry; the second one marks
    // the curve's maximum, which lies beyond the right edge at 10 000 K: an
    // arrow there.
    QCOMPARE(xdotool({"mousemove", "--sync", "0", "0"}), QString());
    const QRect rightEdge(8 + 900, 8 + 450, 80, 50);
    const QRgb wienColour = qRgb(178, 34, 52);
    QCOMPARE(countColour(grabClient(rightEdge), wienColour), 0);
    keys({"Menu"});
    QThread::msleep(500);
    keys({"Down", "Return"});
    waitForColour(rightEdge, wienColour, 40);
    QVERIFY(countColour(grabClient(rightEdge), wienColour) >= 40);
    // The live curve lies over the marks as it did without them.
    const QImage shown = grabClient(ChartArea);
    for (int y = 0; y < curve.height(); ++y)
        for (int x = 0; x < curve.width(); ++x)
            if (curve.pixel(x, y) != bare.pixel(x, y))
                QCOMPARE(shown.pixel(x, y), curve.pixel(x, y));
}

void TestEndToEnd::testProgramEnds_data()
{
    QTest::addColumn<bool>("fromKeyboard");

    QTest::newRow("Ende clicked on the chart screen") << false;
    QTest::newRow("Ctrl+Q on the information screen") << true;
}

void TestEndToEnd::testProgramEnds()
{
    QFETCH(bool, fromKeyboard);

    if (fromKeyboard) {
        // Tab and Enter at start stay on the information screen: the covered
        // "Ende" is out of reach.
        keys({"Tab", "Return"});
        QVERIFY(!m_program.waitForFinished(1000));
        keys({"ctrl+q"});
    } else {
        showBareChart();
        click(EndeButton);
    }
    QVERIFY(m_program.waitForFinished(5000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
