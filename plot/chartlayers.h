#pragma once

#include "chartmodel.h"
#include "chartpainting.h"

#include <QImage>
#include <QRegion>

#include <optional>
#include <vector>

class QPainter;

// One tool's picture on the chart, between the chart picture and the live
// curve: what it shows of the chart's state, whether it shows anything, how
// it paints and what that may touch. A layer has no state of its own; it
// paints the state it is given, the model's on screen and a copy of it in a
// picture of a result. Layers paint in the chart's coordinates (980 x 580)
// on any device: pixels on a screen or in an image, lines and text in PDF and
// on paper.
class ChartLayer
{
public:
    ChartLayer() = default;
    ChartLayer(const ChartLayer &) = delete;
    ChartLayer &operator=(const ChartLayer &) = delete;
    virtual ~ChartLayer() = default;

    // What the tool is called in code and tests, "wien", "lyman", ...
    virtual const char *name() const = 0;
    // The model's aspects it shows: a change of others, the star's aside,
    // leaves its picture as it is.
    virtual ChartModel::Aspects aspects() const = 0;
    virtual bool isShown(const ChartState &state) const = 0;
    // Whether a picture of a result (copy, file, print) shows it: the
    // pointer's guide belongs to the screen alone.
    virtual bool inPictures() const { return true; }
    // Whether it stays put while the live curve moves: then it is laid out
    // with the others that do (ChartLayers::layout places their labels, which
    // lie over all of them), and the screen draws them once into a layer of
    // its own that it copies on each repaint. The kept layers follow each
    // other in the list.
    virtual bool isKept() const { return false; }

    // layout: the labels placed for state (ChartLayers::layout), which the
    // layers that move keep clear of.
    virtual void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &layout) const = 0;
    // What paint() may touch, for a layer that moves; the whole chart where
    // it is not known closer.
    virtual QRegion area(const ChartState &state, const ChartPainting::StaticLayout &layout) const;
    // Whether its picture changes when the chart goes from before to after
    // with the same layout. Asked of the layers that move; a kept layer's
    // change is a new layout, and the whole chart is painted again.
    virtual bool changes(const ChartState &before, const ChartState &after) const = 0;
    // What must be painted again then, given its area() before and after
    // (empty where it is not shown): where it was and where it is, unless it
    // knows less.
    virtual QRegion repaint(const ChartState &before, const ChartState &after, const QRegion &was,
                            const QRegion &is) const;
};

// The chart's tools as one ordered list, from the bottom up: the residual
// strip, the Wien mark, the Lyman marks, the comparison curves and the
// pointer's guide. The screen (ChartOverlay) and every picture of a result
// (ResultPicture: the clipboard, PNG, PDF, the printer, the command line)
// walk this one list, so a tool shown on the one is shown on the other.
// A new tool is one more ChartLayer here, a switch in the model and its
// entry in the chart's menu.
namespace ChartLayers {

const std::vector<const ChartLayer *> &all();
// The layer of that name, or none.
const ChartLayer *named(const char *name);

// The kept layers' labels placed for state, with the room the residual
// strip takes where it is shown.
ChartPainting::StaticLayout layout(const ChartState &state);
// Whether layout is the one layout() makes for state.
bool isLayoutOf(const ChartPainting::StaticLayout &layout, const ChartState &state);

// Whether any kept layer shows something.
bool keptShown(const ChartState &state);
// The kept layers painted in their order, their labels over all of them.
void paintKept(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &layout);
// The same in a transparent layer of the chart's size at a device pixel
// ratio, drawn once and then laid over the chart as it is.
QImage keptImage(const ChartState &state, const ChartPainting::StaticLayout &layout, qreal ratio);

// How a walk paints.
struct Walk
{
    // Only the layers that pictures of a result show.
    bool picture = false;
    // The kept layers already drawn by keptImage() at the painter's ratio;
    // null: they are painted.
    QImage kept;
    // Only what touches this area, and of the kept image only this; none:
    // all of the chart.
    std::optional<QRegion> area;
    // Each layer's area() for state, in the list's order, where known
    // already; none: asked of the layers.
    const std::vector<QRegion> *areas = nullptr;
};
// Paints every layer state shows, from the bottom up.
void paint(QPainter &painter, const ChartState &state, const ChartPainting::StaticLayout &layout, const Walk &walk);

} // namespace ChartLayers
