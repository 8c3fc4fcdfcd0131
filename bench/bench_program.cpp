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

void xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        fail("xdotool failed");
}

void click(QPoint at)
{
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

class Program
{
public:
    // Starts the program and returns once its window is painted.
    Program()
    {
        while (windowPainted()) // the last one's window is still there
            QThread::msleep(1);
        m_process.setProgram(QStringLiteral(TAVELIN_PROGRAM));
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer clock;
        clock.start();
        m_process.start();
        if (!m_process.waitForStarted())
            fail("the program did not start");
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

private:
    QProcess m_process;
    double m_startup = 0;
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
// 1,000, each waited for on the screen, so that the program keeps up and no
// queue of unhandled key events counts as its memory. The first batch warms
// the program up (glyphs, the scroll bar's tool tip, Qt's caches); the growth
// is the resident set after the last batch less that after the first.
void BM_ProgramMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const Program program;
        state.counters["hwm_up_kB"] = static_cast<double>(program.kilobytes("VmHWM"));
        xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId()), "--name",
                 "^Tavelin - Spektrum$", "windowfocus", "--sync"});
        click(ZumProgramm);
        const QImage bare = grabScreen(ChartArea);
        click(CurveSwitch);
        waitForCurve(bare, 10000);
        state.counters["hwm_curve_kB"] = static_cast<double>(program.kilobytes("VmHWM"));
        xdotool({"key", "--delay", "0", "Tab", "Tab", "Tab", "Right"});
        waitForCurve(bare, 10010);

        // Back and forth within the range, so that every key moves the bar.
        int kelvin = 10010;
        for (int sent = 0; sent < KeyRedraws; sent += KeysPerBatch) {
            const bool right = (sent / 2000) % 2 == 0;
            QStringList keys{"key", "--delay", "0"};
            for (int i = 0; i < KeysPerBatch; ++i)
                keys << (right ? QStringLiteral("Right") : QStringLiteral("Left"));
            xdotool(keys);
            kelvin += right ? KeysPerBatch * 10 : -KeysPerBatch * 10;
            waitForCurve(bare, kelvin);
            if (sent == 0) {
                state.counters["hwm_warm_kB"] = static_cast<double>(program.kilobytes("VmHWM"));
                state.counters["rss_warm_kB"] = static_cast<double>(program.kilobytes("VmRSS"));
            }
        }
        state.counters["hwm_20000_kB"] = static_cast<double>(program.kilobytes("VmHWM"));
        state.counters["rss_20000_kB"] = static_cast<double>(program.kilobytes("VmRSS"));
        // Where the resident set lies: the heap and other private memory, the
        // mapped files (libraries, fonts), shared memory (the X server's
        // images of the window).
        state.counters["rss_anon_kB"] = static_cast<double>(program.kilobytes("RssAnon"));
        state.counters["rss_file_kB"] = static_cast<double>(program.kilobytes("RssFile"));
        state.counters["rss_shmem_kB"] = static_cast<double>(program.kilobytes("RssShmem"));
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
        form.controls().ScrollBar1->setFocus();
        long redraws = 0;
        const auto redrawTo = [&](long count) {
            for (; redraws < count; ++redraws) {
                QTest::keyClick(form.controls().ScrollBar1, (redraws / 3000) % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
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
