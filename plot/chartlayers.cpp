#include "chartlayers.h"

#include "bandedcopy.h"
#include "residualstrip.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

QRegion ChartLayer::area(const ChartState &, const ChartPainting::StaticLayout &) const
{
    return QRect(0, 0, CurveMapping::Width, CurveMapping::Height);
}

QRegion ChartLayer::repaint(const ChartState &, const ChartState &, const QRegion &was, const QRegion &is) const
{
    return was + is;
}

namespace {

// "Abweichung zeigen": the data minus the curve, lowest of all, a mark like
// the others that the labels make room for. It follows the curve.
class ResidualLayer final : public ChartLayer
{
public:
    const char *name() const override { return "residuals"; }
    ChartModel::Aspects aspects() const override
    {
        return ChartModel::Residuals | ChartModel::Curve | ChartModel::CurveShown;
    }
    bool isShown(const ChartState &state) const override { return state.residualsShown().has_value(); }
    void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &) const override
    {
        ResidualStrip::paint(painter, state.settings, state.star.spectrum(), state.star.space()->residualBox());
    }
    QRegion area(const ChartState &state, const ChartPainting::StaticLayout &) const override
    {
        return ResidualStrip::area(state.star.space()->residualBox());
    }
    bool changes(const ChartState &before, const ChartState &after) const override
    {
        return before.residualsShown() != after.residualsShown() || !(before.star == after.star);
    }
    QRegion repaint(const ChartState &before, const ChartState &after, const QRegion &was,
                    const QRegion &is) const override
    {
        // While it stays, only the strip changes, never the range mark.
        if (isShown(before) && isShown(after) && before.star == after.star)
            return after.star.space()->residualBox();
        return ChartLayer::repaint(before, after, was, is);
    }
};

// The Wien mark at the curve's maximum: beneath the kept layers, as the one
// mark that moves with the curve; its label keeps clear of theirs.
class WienLayer final : public ChartLayer
{
public:
    const char *name() const override { return "wien"; }
    ChartModel::Aspects aspects() const override
    {
        return ChartModel::Marks | ChartModel::Curve | ChartModel::CurveShown;
    }
    bool isShown(const ChartState &state) const override { return state.wienMarkShown().has_value(); }
    void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &layout) const override
    {
        ChartPainting::paintWienMark(painter, *state.wienMarkShown(), layout);
    }
    QRegion area(const ChartState &state, const ChartPainting::StaticLayout &layout) const override
    {
        return ChartPainting::wienMarkRect(*state.wienMarkShown(), layout);
    }
    bool changes(const ChartState &before, const ChartState &after) const override
    {
        const std::optional<int> was = before.wienMarkShown();
        const std::optional<int> is = after.wienMarkShown();
        // A step of the temperature bar often leaves the mark as it is.
        return was != is && !(was && is && ChartPainting::wienLook(*was) == ChartPainting::wienLook(*is));
    }
};

// Marks at the top of the chart at the Lyman lines and the series limit.
class LymanLayer final : public ChartLayer
{
public:
    const char *name() const override { return "lyman"; }
    ChartModel::Aspects aspects() const override { return ChartModel::Marks; }
    bool isShown(const ChartState &state) const override { return state.lymanMarks; }
    bool isKept() const override { return true; }
    bool changes(const ChartState &before, const ChartState &after) const override
    {
        return before.lymanMarks != after.lymanMarks;
    }
    void paint(QPainter &painter, const ChartState &, const ChartPainting::StaticLayout &) const override
    {
        ChartPainting::paintLymanMarks(painter);
    }
};

// The comparison curves, oldest first, each in its slot's colour.
class PinLayer final : public ChartLayer
{
public:
    const char *name() const override { return "pins"; }
    ChartModel::Aspects aspects() const override { return ChartModel::Pins; }
    bool isShown(const ChartState &state) const override { return !state.pins.empty(); }
    bool isKept() const override { return true; }
    bool changes(const ChartState &before, const ChartState &after) const override { return before.pins != after.pins; }
    void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &) const override
    {
        for (const PinnedCurve &pin : state.pins)
            ChartPainting::paintCurve(painter, pin.settings, CurveMapping::ComparisonCurves[pin.slot]);
    }
};

// The pointer's guide with its wavelength, over the other tools; on screen
// only.
class GuideLayer final : public ChartLayer
{
public:
    const char *name() const override { return "guide"; }
    ChartModel::Aspects aspects() const override { return ChartModel::Guide; }
    bool isShown(const ChartState &state) const override { return state.guide.has_value(); }
    bool inPictures() const override { return false; }
    void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &) const override
    {
        ChartPainting::paintGuide(painter, *state.star.space(), *state.guide, state.guideWavelength);
    }
    QRegion area(const ChartState &state, const ChartPainting::StaticLayout &) const override
    {
        return ChartPainting::guideRect(*state.star.space(), *state.guide, state.guideWavelength);
    }
    bool changes(const ChartState &before, const ChartState &after) const override
    {
        // On a new star its label may have to move, off the new picture.
        return before.guide != after.guide || before.guideWavelength != after.guideWavelength
            || (!(before.star == after.star) && after.guide);
    }
};

} // namespace

namespace ChartLayers {

const std::vector<const ChartLayer *> &all()
{
    static const ResidualLayer residuals;
    static const WienLayer wien;
    static const LymanLayer lyman;
    static const PinLayer pins;
    static const GuideLayer guide;
    static const std::vector<const ChartLayer *> layers{&residuals, &wien, &lyman, &pins, &guide};
    return layers;
}

const ChartLayer *named(const char *name)
{
    const std::vector<const ChartLayer *> &layers = all();
    const auto found = std::find_if(layers.begin(), layers.end(),
                                    [name](const ChartLayer *layer) { return std::strcmp(layer->name(), name) == 0; });
    return found == layers.end() ? nullptr : *found;
}

ChartPainting::StaticLayout layout(const ChartState &state)
{
    return ChartPainting::layoutStatic(state.star.space(), state.lymanMarks, state.pins,
                                       state.residualsShown().has_value());
}

bool isLayoutOf(const ChartPainting::StaticLayout &layout, const ChartState &state)
{
    return layout.lymanMarks == state.lymanMarks && layout.pins == state.pins
        && layout.residuals == state.residualsShown().has_value();
}

bool keptShown(const ChartState &state)
{
    const std::vector<const ChartLayer *> &layers = all();
    return std::any_of(layers.begin(), layers.end(),
                       [&state](const ChartLayer *layer) { return layer->isKept() && layer->isShown(state); });
}

void paintKept(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartLayer *layer : all())
        if (layer->isKept() && layer->isShown(state))
            layer->paint(painter, state, layout);
    // The labels over the kept layers, so that a curve crossing a label that
    // found no free place runs under its halo instead of through its letters.
    ChartPainting::paintLabels(painter, layout);
    painter.restore();
}

QImage keptImage(const ChartState &state, const ChartPainting::StaticLayout &layout, qreal ratio)
{
    QImage image(QSize(CurveMapping::Width, CurveMapping::Height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintKept(painter, state, layout);
    return image;
}

void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &layout, const Walk &walk)
{
    bool keptDone = false;
    const std::vector<const ChartLayer *> &layers = all();
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const ChartLayer *layer = layers[index];
        if (walk.picture && !layer->inPictures())
            continue;
        if (layer->isKept()) {
            // The kept layers as one, where the first of them lies.
            if (keptDone || !keptShown(state))
                continue;
            keptDone = true;
            if (walk.kept.isNull())
                paintKept(painter, state, layout);
            else if (walk.area)
                drawInBands(painter, walk.kept, *walk.area);
            else
                painter.drawImage(QPoint(0, 0), walk.kept);
        } else if (layer->isShown(state)
                   && (!walk.area
                       || walk.area->intersects(walk.areas ? (*walk.areas)[index] : layer->area(state, layout)))) {
            layer->paint(painter, state, layout);
        }
    }
}

} // namespace ChartLayers
