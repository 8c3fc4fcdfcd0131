// The program as the user starts it, under an X server: the time until its
// window is painted, and its peak memory once up and after many redraws, read
// from outside. The flat-memory check needs more redraws than keys can be sent
// in reasonable time, so it runs the same window in this process instead.

#include "benchwindow.h"
#include "curveimage.h"
#include "shownchart.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Xvfb runs no window manager, which would maximize the window: it stays where
// the program puts it when not maximized, its client area at this point of a
// screen with room for it (scripts/bench gives Xvfb 1920 x 1440; on a smaller
// one the window would be moved onto it). The places below are the client
// area's.
const QPoint ClientOrigin(161, 261);
// A pixel of the information screen, which the program shows first, tells that
// the window has been painted.
const QPoint PaintedProbe = ClientOrigin + QPoint(30, 300);
const QColor InformationColour(75, 75, 75);
const QPoint ZumProgramm = ClientOrigin + QPoint(512, 632);
const QPoint CurveSwitch = ClientOrigin + QPoint(712, 639);
const QRect ChartArea = QRect(8, 8, 980, 580).translated(ClientOrigin);

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    std::exit(1);
}

QImage grabScreen(const QRect &rect)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool windowPainted()
{
    return grabScreen(QRect(PaintedProbe, QSize(1, 1))).pixelColor(0, 0) == InformationColour;
}

// Returns what xdotool printed.
QByteArray xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        fail("xdotool failed");
    return process.readAllStandardOutput().trimmed();
}

void click(QPoint at)
{
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

class Program
{
public:
    // Starts the program and returns once its window is painted; with
    // minimalWindow, the yardstick instead, once its window is shown.
    explicit Program(bool minimalWindow = false)
    {
        while (windowPainted()) // the last one's window is still there
            QThread::msleep(1);
        m_process.setProgram(QString::fromUtf8(minimalWindow ? TAVELIN_MINIMAL_WINDOW : TAVELIN_PROGRAM));
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer clock;
        clock.start();
        m_process.start();
        if (!m_process.waitForStarted())
            fail("the program did not start");
        if (minimalWindow) {
            m_window = xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(processId()), "--name",
                                "^Minimal"})
                           .split('\n')
                           .constFirst();
            return;
        }
        while (!windowPainted()) {
            if (clock.elapsed() > 20000)
                fail("the program's window was never painted");
            QThread::usleep(500);
        }
        m_startup = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    }
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    double startupSeconds() const { return m_startup; }
    qint64 processId() const { return m_process.processId(); }
    long kilobytes(const char *field) const { return BenchWindow::statusKilobytes(m_process.processId(), field); }
    // The minimal window's, as xdotool names it.
    QString window() const { return QString::fromUtf8(m_window); }

private:
    QProcess m_process;
    double m_startup = 0;
    QByteArray m_window;
};

// Waits until the chart area shows the curve of kelvin; the program works
// through queued keys at its own pace.
void waitForCurve(const QImage &bare, int kelvin)
{
    const QImage expected = withCurve(bare, {kelvin, 419});
    QElapsedTimer clock;
    clock.start();
    QString difference;
    do {
        difference = imageDifference(grabScreen(ChartArea), expected);
        if (difference.isEmpty())
            return;
        QThread::msleep(20);
    } while (clock.elapsed() < 120000);
    std::fprintf(stderr, "the program does not show the curve of %d K: %s\n", kelvin, qPrintable(difference));
    std::exit(1);
}

// Waits until the minimal window's title shows kelvin, as it does once it has
// handled the keys that lead there.
void waitForTitle(const Program &minimal, int kelvin)
{
    const QByteArray expected = "Minimal " + QByteArray::number(kelvin);
    QElapsedTimer clock;
    clock.start();
    QByteArray title;
    do {
        title = xdotool({"getwindowname", minimal.window()});
        if (title == expected)
            return;
        QThread::msleep(20);
    } while (clock.elapsed() < 120000);
    std::fprintf(stderr, "the minimal window says \"%s\" instead of \"%s\"\n", title.constData(), expected.constData());
    std::exit(1);
}

void BM_ProgramStartup(benchmark::State &state)
{
    for (auto _ : state) {
        const Program program;
        state.SetIterationTime(program.startupSeconds());
    }
}

constexpr int KeyRedraws = 20000;
constexpr int KeysPerBatch = 1000;

// Keys: Tab three times from the curve switch reaches the temperature scroll
// bar; Right and Left then move it one position each. They go in batches of
// 1,000, each waited for (waitForBatch), so that the program keeps up and no
// queue of unhandled key events counts as its memory. The first batch warms
// the program up (glyphs, the scroll bar's tool tip, Qt's caches); the growth
// is the resident set after the last batch less that after the first.
template<class WaitForKelvin>
void sendKeys(benchmark::State &state, const Program &program, const std::string &prefix,
              const WaitForKelvin &waitForKelvin)
{
    const auto record = [&](const char *name, const char *field) {
        state.counters[prefix + name] = static_cast<double>(program.kilobytes(field));
    };
    xdotool({"key", "--delay", "0", "Tab", "Tab", "Tab", "Right"});
    waitForKelvin(10010);

    // Back and forth within the range, so that every key moves the bar.
    int kelvin = 10010;
    for (int sent = 0; sent < KeyRedraws; sent += KeysPerBatch) {
        const bool right = (sent / 2000) % 2 == 0;
        QStringList keys{"key", "--delay", "0"};
        for (int i = 0; i < KeysPerBatch; ++i)
            keys << (right ? QStringLiteral("Right") : QStringLiteral("Left"));
        xdotool(keys);
        kelvin += right ? KeysPerBatch * 10 : -KeysPerBatch * 10;
        waitForKelvin(kelvin);
        if (sent == 0) {
            record("hwm_warm_kB", "VmHWM");
            record("rss_warm_kB", "VmRSS");
        }
    }
    record("hwm_20000_kB", "VmHWM");
    record("rss_20000_kB", "VmRSS");
    // Where the resident set lies: the heap and other private memory, the
    // mapped files (libraries, fonts), shared memory (the X server's images
    // of the window).
    record("rss_anon_kB", "RssAnon");
    record("rss_file_kB", "RssFile");
    record("rss_shmem_kB", "RssShmem");
}

// The program, and before it in the same run the yardstick: a window of the
// same Qt widgets and nothing more (minimalwindow.cpp), given the same clicks
// and keys; its figures are the counters named minimal_.
void BM_ProgramMemory(benchmark::State &state)
{
    for (auto _ : state) {
        {
            const Program minimal(true);
            xdotool({"windowfocus", "--sync", minimal.window()});
            state.counters["minimal_hwm_up_kB"] = static_cast<double>(minimal.kilobytes("VmHWM"));
            click(ZumProgramm);
            click(CurveSwitch);
            sendKeys(state, minimal, "minimal_", [&](int kelvin) { waitForTitle(minimal, kelvin); });
        }
        const Program program;
        state.counters["hwm_up_kB"] = static_cast<double>(program.kilobytes("VmHWM"));
        xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId()), "--name",
                 "^Tavelin - Spektrum$", "windowfocus", "--sync"});
        click(ZumProgramm);
        const QImage bare = grabScreen(ChartArea);
        click(CurveSwitch);
        waitForCurve(bare, 10000);
        state.counters["hwm_curve_kB"] = static_cast<double>(program.kilobytes("VmHWM"));
        sendKeys(state, program, "", [&](int kelvin) { waitForCurve(bare, kelvin); });
    }
}

// The resident set after 1,000 and after 100,000 redraws of one window: what
// each redraw allocates must be given back.
void BM_RedrawMemory(benchmark::State &state)
{
    for (auto _ : state) {
        TForm1 form;
        QImage bare;
        BenchWindow::openWithCurve(&form, &bare);
        form.ScrollBar1->setFocus();
        long redraws = 0;
        const auto redrawTo = [&](long count) {
            for (; redraws < count; ++redraws) {
                QTest::keyClick(form.ScrollBar1, (redraws / 3000) % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
                settle();
            }
        };
        redrawTo(1);
        BenchWindow::checkShownCurve(&form, bare);
        redrawTo(1000);
        state.counters["rss_1000_kB"] = static_cast<double>(BenchWindow::statusKilobytes(0, "VmRSS"));
        redrawTo(100000);
        state.counters["rss_100000_kB"] = static_cast<double>(BenchWindow::statusKilobytes(0, "VmRSS"));
        BenchWindow::checkShownCurve(&form, bare);
    }
}

} // namespace

BENCHMARK(BM_ProgramStartup)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchWindow::runWithApplication(argc, argv);
}
