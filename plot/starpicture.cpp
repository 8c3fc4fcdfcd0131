#include "starpicture.h"

#include "chartpicture.h"
#include "windowstyle.h"

#include <QFontMetrics>
#include <QMutex>

#include <algorithm>
#include <deque>
#include <utility>

namespace {

// A class works on a handful of codes; each pair of pictures takes about 2.8
// MB in grey.
constexpr std::size_t KeptStars = 4;

} // namespace

StarPicture StarPicture::of(const Star &star)
{
    if (star == Star::tavelin()) {
        static const StarPicture shipped{QImage(QStringLiteral(":/chart.png")),
                                         QImage(QStringLiteral(":/chart@2x.png"))};
        return shipped;
    }
    // Pictures are drawn from the window and from the command line, never
    // from two threads at once today; the lock keeps it so for a caller that
    // would.
    static QMutex lock;
    static std::deque<std::pair<Star, StarPicture>> kept; // most recent first
    const QMutexLocker locker(&lock);
    const auto found
        = std::find_if(kept.begin(), kept.end(), [&star](const auto &entry) { return entry.first == star; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().second;
    }
    const Spectrum spectrum = star.spectrum();
    kept.emplace_front(star, StarPicture{ChartPicture::render(spectrum, 1), ChartPicture::render(spectrum, 2)});
    if (kept.size() > KeptStars)
        kept.pop_back();
    return kept.front().second;
}

QString StarPicture::starName(const std::optional<StarCode> &code)
{
    if (!code)
        return QStringLiteral("Tavelin");
    //: A practice star, named by its code.
    return tr("Übungsstern %1").arg(QString::fromStdString(code->text()));
}

QString StarPicture::chartTitle(const std::optional<StarCode> &code)
{
    // Tavelin's title is the stored form's, in its translation.
    if (!code)
        return QCoreApplication::translate("TForm1", "UV-Spektrum von Tavelin");
    return tr("UV-Spektrum von %1").arg(starName(code));
}

QRect StarPicture::titleRect(const std::optional<StarCode> &code)
{
    QRect rect = WindowStyle::TitleRect;
    if (!code)
        return rect;
    // A practice star's title stays on one line, its white reaching beyond
    // the letters as far as Tavelin's does.
    const QFontMetrics metrics(WindowStyle::titleFont());
    const int margin = rect.width() - metrics.horizontalAdvance(chartTitle(std::nullopt));
    rect.setWidth(std::max(rect.width(), metrics.horizontalAdvance(chartTitle(code)) + std::max(margin, 4)));
    return rect;
}
