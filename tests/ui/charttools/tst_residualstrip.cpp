#include "chartoverlay.h"
#include "charttools.h"
#include "curveimage.h"
#include "language.h"
#include "pdfpages.h"
#include "resultactions.h"
#include "resultpicture.h"
#include "shownchart.h"
#include "tform1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

// "Abweichung zeigen" in the real window: the residual strip in the upper
// right of the chart and the range mark on the axis, in grabbed pixels, as
// they follow the curve, in the picture of a result and in the chart's
// description.

// Where the strip's trend line stands at one end of the slope, against the
// zero line: the curve's shape tilted (too hot, too cold), shifted, or lying
// on the data.
enum class Trend { Above, OnZero, Below, BeyondBelow };
Q_DECLARE_METATYPE(Trend)
Q_DECLARE_METATYPE(Language)

namespace {

// Written out, not taken from the code: the strip's box, its plot and zero
// row, the range mark's rows and first column, and the colours.
const QRect Box(424, 40, 546, 196);
const QRect Plot(476, 88, 484, 121);
constexpr int ZeroRow = 148;
constexpr int RangeRow = 526;
constexpr int RangeColumn = 494;
const QRgb Blue = qRgb(0, 0, 255);
const QRgb FrameGrey = qRgb(170, 170, 170);
const QRgb RangeBlue = qRgb(31, 78, 121);
const QRgb DotGrey = qRgb(90, 90, 90);
// The strip's columns at 141 and 189 nm: 476 + (wavelength - 140) * 484 / 50.
constexpr int LeftColumn = 485;
constexpr int RightColumn = 949;

// The mean row of the trend line's black middle in a column of the plot, or
// -1 where it does not pass; the zero line's blue and the dots' grey are not
// it.
double trendRow(const QImage &chart, int x)
{
    double sum = 0;
    int count = 0;
    for (int y = Plot.top(); y <= Plot.bottom(); ++y) {
        const QRgb pixel = chart.pixel(x, y);
        if (qRed(pixel) < 50 && qGreen(pixel) < 50 && qBlue(pixel) < 50) {
            sum += y;
            ++count;
        }
    }
    return count == 0 ? -1.0 : sum / count;
}

// The contrast of two colours as WCAG defines it.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb colour) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The darkest pixel within area: the full colour of the letters there.
QRgb darkest(const QImage &chart, const QRect &area)
{
    QRgb found = qRgb(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(chart.pixel(x, y)) < qGray(found))
                found = chart.pixel(x, y) | 0xff000000;
    return found;
}

} // namespace

class TestResidualStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void testStripShowsTheResidualsAndGoesAgain_data();
    void testStripShowsTheResidualsAndGoesAgain();
    void testStripFollowsTheCurveAndNeedsIt();
    void testLettersKeepTheirContrast();
    void testLabelsOfTheOtherToolsKeepClearOfTheStrip();
    void testPictureOfAResultHoldsTheStrip();
    void testPdfKeepsTheFitStatementAsText();
    void testDescriptionSaysHowTheCurveFits_data();
    void testDescriptionSaysHowTheCurveFits();

private:
    void setCurve(const ChartSettings &settings);
    void toggleStrip();

    std::unique_ptr<TForm1> m_form;
    // Made before any window of the test: a window made and gone again
    // leaves no window behind for the handlers.
    QImage m_bare;
};

void TestResidualStrip::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    m_bare = bareChart();
}

void TestResidualStrip::init()
{
    ProgramLanguage::install(Language::German);
    m_form = std::make_unique<TForm1>();
    m_form->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    QVERIFY(m_form->controls().CheckBox1->isChecked());
    settle();
}

void TestResidualStrip::cleanup()
{
    m_form.reset();
}

void TestResidualStrip::setCurve(const ChartSettings &settings)
{
    m_form->controls().ScrollBar1->setValue(settings.temperaturePosition());
    m_form->controls().ScrollBar3->setValue(settings.zoom);
    settle();
}

void TestResidualStrip::toggleStrip()
{
    // By its key, from the curve switch, as a user would.
    m_form->controls().CheckBox1->setFocus();
    QTest::keyClick(m_form->controls().CheckBox1, Qt::Key_4, Qt::ControlModifier);
    settle();
}

void TestResidualStrip::testStripShowsTheResidualsAndGoesAgain_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<Trend>("at141");
    QTest::addColumn<Trend>("at189");

    // The curve too cold falls too gently: the data lie above it at the
    // slope's start and below it at its end; the curve too hot the other way.
    QTest::newRow("25000 K zoom 281, the best fit") << 25000 << 281 << Trend::OnZero << Trend::OnZero;
    QTest::newRow("23000 K zoom 254, too cold") << 23000 << 254 << Trend::Above << Trend::Below;
    QTest::newRow("27000 K zoom 313, too hot") << 27000 << 313 << Trend::Below << Trend::Above;
    QTest::newRow("25000 K zoom 600, far too high") << 25000 << 600 << Trend::BeyondBelow << Trend::BeyondBelow;
}

void TestResidualStrip::testStripShowsTheResidualsAndGoesAgain()
{
    QFETCH(int, kelvin);
    QFETCH(int, zoom);
    QFETCH(Trend, at141);
    QFETCH(Trend, at189);

    setCurve({kelvin, zoom});
    const QImage before = shownChart(m_form.get());
    QVERIFY(!m_form->chartTools()->residualsAction()->isChecked());
    toggleStrip();
    QVERIFY(m_form->chartTools()->residualsAction()->isChecked());
    const QImage shown = shownChart(m_form.get());

    // The box's frame and the zero line, the curve's blue, across the plot,
    // beneath the live curve where that passes.
    QCOMPARE(shown.pixel(Box.left(), Box.top()), FrameGrey);
    QCOMPARE(shown.pixel(Box.right(), Box.bottom()), FrameGrey);
    for (int x = Plot.left(); x <= Plot.right(); ++x)
        QVERIFY2(shown.pixel(x, ZeroRow)
                     == (before.pixel(x, ZeroRow) == qRgb(255, 255, 255) ? Blue : before.pixel(x, ZeroRow)),
                 qPrintable(QString::number(x)));
    // The range mark: a bar of two rows from 140 nm to the chart's edge, and
    // its end at 140 nm reaching down towards the axis.
    for (int x = RangeColumn; x < 980; ++x) {
        QCOMPARE(shown.pixel(x, RangeRow), RangeBlue);
        QCOMPARE(shown.pixel(x, RangeRow + 1), RangeBlue);
    }
    QCOMPARE(shown.pixel(RangeColumn, RangeRow + 5), RangeBlue);
    QCOMPARE(shown.pixel(RangeColumn - 1, RangeRow), before.pixel(RangeColumn - 1, RangeRow));
    QCOMPARE(shown.pixel(RangeColumn, RangeRow - 1), before.pixel(RangeColumn, RangeRow - 1));

    // The trend through the residuals, its height in strip pixels from the
    // zero row (a residual of 1 chart pixel is 5 of them).
    const auto check = [&shown](int x, Trend trend) {
        const double row = trendRow(shown, x);
        const QString where = QStringLiteral("column %1: trend at row %2").arg(x).arg(row);
        switch (trend) {
        case Trend::Above:
            QVERIFY2(row >= 0 && row < ZeroRow - 20, qPrintable(where));
            break;
        case Trend::OnZero:
            QVERIFY2(row >= 0 && std::abs(row - ZeroRow) < 8, qPrintable(where));
            break;
        case Trend::Below:
            QVERIFY2(row > ZeroRow + 20, qPrintable(where));
            break;
        case Trend::BeyondBelow: {
            // Beyond the plot: no line, and every residual held at its foot.
            QVERIFY2(row < 0, qPrintable(where));
            for (int y = Plot.top(); y < Plot.bottom() - 1; ++y)
                QVERIFY2(shown.pixel(x, y) != DotGrey, qPrintable(where + QStringLiteral(", a dot at %1").arg(y)));
            break;
        }
        }
    };
    check(LeftColumn, at141);
    check(RightColumn, at189);

    // Nothing changes outside the strip and the mark: the live curve, the
    // chart and its title stay as they were.
    QImage outside = shown;
    QImage expected = before;
    const QRect strip(Box);
    const QRect mark(RangeColumn, 500, 980 - RangeColumn, 32);
    for (QImage *image : {&outside, &expected})
        for (const QRect &area : {strip, mark})
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= std::min(area.right(), 979); ++x)
                    image->setPixel(x, y, 0);
    QCOMPARE(imageDifference(outside, expected), QString());

    // Off again, the chart is as before, to the pixel.
    toggleStrip();
    QCOMPARE(imageDifference(shownChart(m_form.get()), before), QString());
}

void TestResidualStrip::testStripFollowsTheCurveAndNeedsIt()
{
    setCurve({25000, 281});
    const QImage curveOnly = shownChart(m_form.get());
    toggleStrip();
    const QImage best = shownChart(m_form.get());
    setCurve({23000, 254});
    const QImage cold = shownChart(m_form.get());
    QVERIFY(cold.copy(Box) != best.copy(Box));
    setCurve({25000, 281});
    QCOMPARE(imageDifference(shownChart(m_form.get()), best), QString());

    // Data minus a curve that is not there is nothing: with the curve off the
    // strip goes with it, and comes back with it.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    settle();
    QVERIFY(!m_form->chartTools()->overlay()->painted().residualsShown());
    QCOMPARE(imageDifference(shownChart(m_form.get()), m_bare), QString());
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    QCOMPARE(imageDifference(shownChart(m_form.get()), best), QString());
    toggleStrip();
    QCOMPARE(imageDifference(shownChart(m_form.get()), curveOnly), QString());
}

void TestResidualStrip::testLettersKeepTheirContrast()
{
    setCurve({25000, 281});
    toggleStrip();
    const QImage shown = shownChart(m_form.get());
    const QRgb white = qRgb(255, 255, 255);
    // The fit statement, the scale, the legend and the range mark's label.
    const QList<QRect> texts{QRect(430, 44, 520, 36), QRect(426, 90, 46, 16), QRect(476, 212, 480, 18),
                             QRect(499, 508, 90, 16)};
    for (const QRect &text : texts) {
        const QRgb letters = darkest(shown, text);
        QVERIFY2(contrast(letters, white) >= 4.5,
                 qPrintable(QStringLiteral("%1,%2: #%3 on white")
                                .arg(text.left())
                                .arg(text.top())
                                .arg(letters & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
}

void TestResidualStrip::testLabelsOfTheOtherToolsKeepClearOfTheStrip()
{
    // A cool curve high up peaks beneath the strip, where its label would
    // otherwise go.
    setCurve({15000, 900});
    m_form->chartTools()->pinAction()->trigger();
    setCurve({25000, 281});
    m_form->chartTools()->wienAction()->trigger();
    toggleStrip();
    const ChartPainting::StaticLayout &layout = m_form->chartTools()->overlay()->staticLayout();
    QCOMPARE(layout.labels.size(), std::size_t(1));
    const QRectF label = layout.labels.front().box;
    QVERIFY(!label.isEmpty());
    QVERIFY2(
        !label.intersects(QRectF(Box)),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())));
}

void TestResidualStrip::testPictureOfAResultHoldsTheStrip()
{
    setCurve({23000, 254});
    m_form->chartTools()->lymanAction()->trigger();
    toggleStrip();
    const ResultScene scene = m_form->resultActions()->scene();
    QVERIFY(scene.residuals);
    QCOMPARE(imageDifference(ResultPicture::render(scene).copy(0, 0, 980, 580), shownChart(m_form.get())), QString());

    // Without the curve the picture has no strip, as the window has none.
    ResultScene noCurve = scene;
    noCurve.curveOn = false;
    ResultScene neither = noCurve;
    neither.residuals = false;
    QCOMPARE(ResultPicture::render(noCurve), ResultPicture::render(neither));
}

void TestResidualStrip::testPdfKeepsTheFitStatementAsText()
{
    setCurve({25000, 281});
    toggleStrip();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("abweichung.pdf"));
    QCOMPARE(ResultPicture::save(path, m_form->resultActions()->scene()), QString());
    const QString text = PdfPages::run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    for (const QString &part :
         {QStringLiteral("Anpassung 140–190 nm: Kurve 0,3 % zu hoch, fällt 0,2 % zu steil ab, Güte 1,0"),
          QStringLiteral("Abfall 140–190 nm"), QStringLiteral("Messwert − Kurve")})
        QVERIFY2(text.contains(part), qPrintable(text));
}

void TestResidualStrip::testDescriptionSaysHowTheCurveFits_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QString>("ending"); // of what changes

    QTest::newRow("de, the best fit")
        << Language::German << 25000 << 281 << false
        << QStringLiteral("Zoom 281. Anpassung 140–190 nm: Kurve 0,3\u00a0% zu hoch, fällt 0,2\u00a0% zu steil ab, "
                          "Güte 1,0 (1 = so gut, wie das Rauschen erlaubt). Zoom senken, kühler. Im Rauschen (Güte bis "
                          "1,5).");
    QTest::newRow("de, too cold, with the strip")
        << Language::German << 23000 << 254 << true
        << QStringLiteral(
               "Zoom 254. Anpassung 140–190 nm: Kurve 0,5\u00a0% zu hoch, fällt 8,6\u00a0% zu flach ab, "
               "Güte 2,5 (1 = so gut, wie das Rauschen erlaubt). Zoom senken, wärmer. Die Abweichung von den Daten ist "
               "eingeblendet.");
    QTest::newRow("en, too hot")
        << Language::English << 27000 << 313 << false
        << QStringLiteral("zoom 313. Fit 140–190 nm: curve 0.4% too low, falls 7.5% too steeply, quality 2.2 (1 = as "
                          "good as the noise allows). Raise the zoom, cooler.");
    QTest::newRow("en, far too high, with the strip")
        << Language::English << 25000 << 600 << true
        << QStringLiteral(
               "zoom 600. Fit 140–190 nm: curve 114.2% too high, falls 0.2% too steeply, quality 106.5 (1 "
               "= as good as the noise allows). Lower the zoom, cooler. The deviation from the data is shown.");
}

void TestResidualStrip::testDescriptionSaysHowTheCurveFits()
{
    QFETCH(Language, language);
    QFETCH(int, kelvin);
    QFETCH(int, zoom);
    QFETCH(bool, strip);
    QFETCH(QString, ending);

    if (language != Language::German) {
        cleanup();
        ProgramLanguage::install(language);
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    }
    setCurve({kelvin, zoom});
    if (strip)
        toggleStrip();
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(m_form->controls().PaintBox1);
    const QString description = chart->text(QAccessible::Description);
    // What changes comes first; the spectrum, which stays, after.
    QVERIFY2(description.contains(ending + QStringLiteral(" Das UV-Spektrum"))
                 || description.contains(ending + QStringLiteral(" The UV spectrum")),
             qPrintable(description));

    // Without the curve there is nothing to fit.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    QVERIFY(!chart->text(QAccessible::Description).contains(QStringLiteral("140–190 nm")));
}

QTEST_MAIN(TestResidualStrip)
#include "tst_residualstrip.moc"
