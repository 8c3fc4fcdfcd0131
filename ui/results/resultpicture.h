#pragma once

#include "chartmodel.h"
#include "chartpainting.h"
#include "chartsettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <optional>

class QPainter;

// What the chart shows, for a picture of it: a copy of the chart's state,
// whatever it holds, with what only a picture has. The pointer's guide is no
// part of a picture: its layer is the screen's alone.
struct ResultScene : ChartState
{
    // A chart with the curve on, at the start settings, dated today.
    ResultScene() { curveOn = true; }
    explicit ResultScene(const ChartState &state, int checks = 0)
        : ChartState(state)
        , checks(checks)
    { }

    int checks = 0; // of an answer, for the star shown
    QDate date = QDate::currentDate();
    // The window's layout of the kept layers, where one is at hand: placing
    // the labels is most of a picture's work, and the window has done it
    // already. Used only where it is the layout of this state.
    std::optional<ChartPainting::StaticLayout> layout;
    // And those layers drawn at a device pixel ratio of 1, where at hand.
    QImage staticLayer;

    // What the model holds.
    static ResultScene of(const ChartModel &model, int checks = 0) { return ResultScene(model.state(), checks); }
};

// The one picture of a result that the clipboard, files, the printer and the
// command line all get: the chart as the window shows it, 1:1, with a caption
// strip under it that says what it shows.
class ResultPicture
{
    Q_DECLARE_TR_FUNCTIONS(ResultPicture)

public:
    static constexpr int CaptionHeight = 28;
    static QSize size(); // 980 x 608: the chart and the caption

    // Paints the picture at size() in the painter's coordinates, on any
    // device; on one that keeps lines and text (PDF, printer) the curves and
    // marks stay lines and the text stays text.
    static void paint(QPainter &painter, const ResultScene &scene);
    static QImage render(const ResultScene &scene);

    // The page a PDF file gets and a printer is offered first: A4 landscape,
    // with margins within what every printer reaches.
    static QPageLayout pageLayout();
    // Paints the picture on a page whose printable area, in the painter's
    // coordinates, starts at (0, 0) and has size area: across its width and
    // at its top, or as large as fits on a page too low for that. Curves and
    // marks stay lines, text stays text, the chart is its picture of twice
    // the screen's resolution.
    static void paintOnPage(QPainter &painter, const QSizeF &area, const ResultScene &scene);
    // "Tavelin – UV-Spektrum", "Übungsstern K7QF-2MXT – UV-Spektrum": the
    // title of a PDF file or print job, and the caption's start, for the star
    // of that name (StarPicture::starName).
    static QString documentTitle(const QString &starName = ChartStar().name());

    // The caption's text, as a screen reader or a file name would want it.
    static QString caption(const ResultScene &scene);
    // "tavelin-25000K.png", for a practice star "uebungsstern-K7QF-2MXT-25000K.png"
    static QString suggestedFileName(const ResultScene &scene);

    // Writes the picture to path, as PDF where the name ends in ".pdf" and as
    // PNG otherwise, atomically: on failure nothing is left behind and an old
    // file stays as it was; a replaced file keeps its permissions (and owner,
    // where the user may give it), a symbolic link stays one and its file is
    // written, and what is no regular file (a device, a pipe) is refused.
    // Returns an empty string on success, else a sentence that names the
    // file as path gives it and the reason.
    static QString save(const QString &path, const ResultScene &scene);

    // Why a write failed, for the system's error number, as one sentence in
    // the program's language.
    static QString reason(int error);
};
