#include "starpicture.h"

#include "chartpicture.h"
#include "windowstyle.h"

#include <QFontMetrics>
#include <QMutex>

#include <algorithm>
#include <array>
#include <deque>

namespace {

// A class works on a practice star and Tavelin at a time; each star's
// pictures take 0.6 MB in grey, and 2.3 MB more once the larger one is drawn.
constexpr std::size_t KeptStars = 2;

struct Kept
{
    Star star;
    std::array<QImage, 2> pictures; // at ratio 1 and 2, each once drawn
};

} // namespace

QImage StarPicture::of(const Star &star, int ratio, const Spectrum *spectrum)
{
    const int index = ratio > 1 ? 1 : 0;
    if (star == Star::tavelin()) {
        // Each read when first needed: most screens never need the larger.
        if (index == 0) {
            static const QImage picture(QStringLiteral(":/chart.png"));
            return picture;
        }
        static const QImage doubled(QStringLiteral(":/chart@2x.png"));
        return doubled;
    }
    // Pictures are drawn from the window and from the command line, never
    // from two threads at once today; the lock keeps it so for a caller that
    // would.
    static QMutex lock;
    static std::deque<Kept> kept; // most recent first
    const QMutexLocker locker(&lock);
    const auto found
        = std::find_if(kept.begin(), kept.end(), [&star](const Kept &entry) { return entry.star == star; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
    } else {
        kept.push_front({star, {}});
        if (kept.size() > KeptStars)
            kept.pop_back();
    }
    QImage &picture = kept.front().pictures[index];
    if (picture.isNull())
        picture = ChartPicture::render(spectrum ? *spectrum : star.spectrum(), index + 1);
    return picture;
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
