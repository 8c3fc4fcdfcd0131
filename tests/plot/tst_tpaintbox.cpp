#include "tpaintbox.h"

#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QTest>

// The drawing surface on its own: what it hands out of its canvas, and what
// it shows over the widgets beneath it.

enum class Change { Palette, Moved, Hidden, UnderlayWithAWipeThere, RepaintedWithAWipeThere, RepaintedElsewhere };
Q_DECLARE_METATYPE(Change)

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A widget beneath the box that paints itself in its palette's colour.
class Plain : public QWidget
{
public:
    Plain(QWidget *parent, QRgb colour)
        : QWidget(parent)
    {
        setColour(colour);
    }
    void setColour(QRgb colour)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(colour));
        setPalette(palette);
    }
    // A change of what the widget paints that nothing but its repaint tells.
    void setColourQuietly(QRgb colour)
    {
        m_quiet = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), m_quiet ? QColor::fromRgb(m_quiet) : palette().color(QPalette::Window));
    }

private:
    QRgb m_quiet = 0;
};

// What the box draws between the widgets beneath and its own pixels: its
// area in one colour, or nothing.
class Tint : public TPaintBox::Underlay
{
public:
    void paintUnderlay(QPainter &painter, const QRegion &) override
    {
        if (colour)
            painter.fillRect(area, QColor::fromRgb(colour));
    }

    QRect area;
    QRgb colour = 0;
};

// A white window, green in its left half, the box over all of it, with an
// underlay that shows nothing yet.
struct Scene
{
    Scene()
    {
        window.resize(100, 60);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        beneath = new Plain(&window, Green);
        beneath->setGeometry(0, 0, 50, 60);
        box = new TPaintBox(&window);
        box->setGeometry(0, 0, 100, 60);
        box->setUnderlay(&underlay);
        window.show();
    }
    // What the window's backing store holds, as the screen shows it.
    QImage shown()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return static_cast<QImage *>(window.backingStore()->paintDevice())->convertToFormat(QImage::Format_RGB32);
    }

    Tint underlay; // before the window: the box keeps it to the end
    QWidget window;
    Plain *beneath = nullptr;
    TPaintBox *box = nullptr;
};

} // namespace

class TestTPaintBox : public QObject
{
    Q_OBJECT

private slots:
    void testCanvasTakenEarlierKeepsItsPixels();
    void testBoxShowsTheLayerOverTheWidgetsBeneath_data();
    void testBoxShowsTheLayerOverTheWidgetsBeneath();
    void testChangeBeneathTheBoxIsShown_data();
    void testChangeBeneathTheBoxIsShown();
    void testLabelBeneathShowsItsNewText_data();
    void testLabelBeneathShowsItsNewText();
    void testBurstOfRedrawsShowsTheLast();
    void testEveryColourWrittenIsShownAsWritten();
};

void TestTPaintBox::testCanvasTakenEarlierKeepsItsPixels()
{
    TPaintBox box;
    box.resize(980, 580);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.SetPixel(10, 20, qRgb(0, 0, 255));
    const QImage before = box.canvas();

    // Writes go straight into the box's buffer; a canvas handed out before
    // must not see them, nor the wipe.
    box.SetPixel(11, 20, qRgb(180, 180, 255));
    const QImage between = box.canvas();
    box.Refresh();

    QCOMPARE(before.pixel(10, 20), qRgb(0, 0, 255));
    QCOMPARE(before.pixel(11, 20), 0u);
    QCOMPARE(between.pixel(11, 20), qRgb(180, 180, 255));
    QCOMPARE(box.canvas().pixel(10, 20), 0u);
    QCOMPARE(box.canvas().pixel(11, 20), 0u);
}

void TestTPaintBox::testBoxShowsTheLayerOverTheWidgetsBeneath_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("written"); // premultiplied; 0 for nothing written
    QTest::addColumn<bool>("wiped");
    QTest::addColumn<QRgb>("seen");

    QTest::newRow("opaque over the widget beneath") << QPoint(10, 10) << Blue << false << Blue;
    QTest::newRow("opaque over the window's background") << QPoint(70, 10) << Blue << false << Blue;
    QTest::newRow("nothing over the widget beneath") << QPoint(10, 30) << 0u << false << Green;
    QTest::newRow("nothing over the window's background") << QPoint(70, 30) << 0u << false << White;
    QTest::newRow("wiped out over the widget beneath") << QPoint(49, 30) << Blue << true << Green;
    // Half of red over white, as Qt blends: 128 + 255 * 127 / 255.
    QTest::newRow("half transparent over the window's background")
        << QPoint(50, 30) << qRgba(128, 0, 0, 128) << false << qRgb(255, 127, 127);
}

void TestTPaintBox::testBoxShowsTheLayerOverTheWidgetsBeneath()
{
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, written);
    QFETCH(bool, wiped);
    QFETCH(QRgb, seen);

    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.shown();
    // Written after the first paint: what changes is repainted on its own.
    if (written != 0)
        scene.box->SetPixel(pixel.x(), pixel.y(), written);
    scene.box->SetPixel(5, 55, Blue);
    if (wiped)
        scene.box->Refresh();
    const QImage shown = scene.shown();

    QCOMPARE(shown.pixel(pixel), seen);
    QCOMPARE(shown.pixel(pixel + QPoint(0, 1)), pixel.x() < 50 ? Green : White);
    QCOMPARE(shown.pixel(5, 55), wiped ? Green : Blue);
}

void TestTPaintBox::testChangeBeneathTheBoxIsShown_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QRect>("red"); // in the window, white elsewhere

    QTest::newRow("palette of the widget beneath") << Change::Palette << QRect(0, 0, 50, 60);
    QTest::newRow("widget beneath moved") << Change::Moved << QRect(30, 0, 50, 60);
    QTest::newRow("widget beneath hidden") << Change::Hidden << QRect();
    // The box repaints the wiped pixel for its own layer in the same pass; it
    // must not show it from what lay beneath before.
    QTest::newRow("underlay changed, with a wipe there") << Change::UnderlayWithAWipeThere << QRect(0, 0, 50, 60);
    // Told nothing but what the widget's own repaint covers.
    QTest::newRow("widget beneath repainted, with a wipe there")
        << Change::RepaintedWithAWipeThere << QRect(0, 0, 50, 60);
    QTest::newRow("widget beneath repainted, away from the layer") << Change::RepaintedElsewhere << QRect(0, 0, 50, 60);
}

void TestTPaintBox::testChangeBeneathTheBoxIsShown()
{
    QFETCH(Change, change);
    QFETCH(QRect, red);

    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.box->SetPixel(20, 20, Blue);
    QCOMPARE(scene.shown().pixel(20, 20), Blue);

    switch (change) {
    case Change::Palette:
        scene.beneath->setColour(Red);
        break;
    case Change::Moved:
        scene.beneath->setColour(Red);
        scene.beneath->move(30, 0);
        break;
    case Change::UnderlayWithAWipeThere:
        scene.underlay.area = QRect(0, 0, 50, 60);
        scene.underlay.colour = Red;
        scene.box->underlayChanged(scene.underlay.area);
        scene.box->Refresh();
        break;
    case Change::Hidden:
        scene.beneath->hide();
        break;
    case Change::RepaintedElsewhere:
        scene.beneath->setColourQuietly(Red);
        break;
    case Change::RepaintedWithAWipeThere:
        scene.beneath->setColourQuietly(Red);
        scene.box->Refresh();
        break;
    }
    const QImage shown = scene.shown();

    const bool wiped = change == Change::UnderlayWithAWipeThere || change == Change::RepaintedWithAWipeThere;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (wiped || x != 20 || y != 20)
                QCOMPARE(shown.pixel(x, y), red.contains(x, y) ? Red : White);
    QCOMPARE(shown.pixel(20, 20), wiped ? Red : Blue);
}

void TestTPaintBox::testLabelBeneathShowsItsNewText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("written"); // a pixel of the layer over the label in the same handler

    QTest::newRow("longer text") << "Ta"
                                 << "Tavelin Spektrum" << false;
    QTest::newRow("shorter text") << "Tavelin Spektrum"
                                  << "Ta" << false;
    QTest::newRow("no text left") << "Tavelin Spektrum" << QString() << false;
    QTest::newRow("text of the same length") << "10000 K"
                                             << "40000 K" << false;
    // The box repaints that pixel for its own layer in the same pass; the
    // label's new text around it must not come from the picture before.
    QTest::newRow("longer text, the layer written over it") << "Ta"
                                                            << "Tavelin Spektrum" << true;
}

void TestTPaintBox::testLabelBeneathShowsItsNewText()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, written);

    Scene scene;
    // Of a fixed size, so that its new text asks for no new layout: it only
    // repaints itself.
    auto *label = new QLabel(before, &scene.window);
    label->setGeometry(0, 0, 100, 30);
    label->setFixedSize(label->size());
    label->stackUnder(scene.box);
    label->show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.box->SetPixel(90, 50, Blue);
    const QImage shownBefore = scene.shown();

    label->setText(after);
    if (written)
        scene.box->SetPixel(60, 10, Blue);
    const QImage shown = scene.shown();

    // The label as it paints itself over what lies beneath it: the green
    // widget on the left, the white window on the right.
    QImage expected(label->size(), QImage::Format_RGB32);
    expected.fill(White);
    {
        QPainter painter(&expected);
        painter.fillRect(0, 0, 50, 30, QColor::fromRgb(Green));
    }
    label->render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
    if (written)
        expected.setPixel(60, 10, Blue);
    QVERIFY(shownBefore.copy(label->geometry()) != expected);
    QCOMPARE(shown.copy(label->geometry()), expected);
    QCOMPARE(shown.pixel(90, 50), Blue);
}

void TestTPaintBox::testBurstOfRedrawsShowsTheLast()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.shown();
    // Forty wipes and redraws of two thirds of the box, with no event loop in
    // between, as a burst of keys gives them: far more wiped places than the
    // box keeps before it shows the changes on its own.
    constexpr int Redraws = 40;
    const auto written = [](int x, int y, int redraw) { return (x + y + redraw) % 3 != 0; };
    for (int redraw = 0; redraw < Redraws; ++redraw) {
        scene.box->Refresh();
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if (written(x, y, redraw))
                    scene.box->SetPixel(x, y, redraw % 2 == 0 ? Blue : Red);
    }
    const QImage shown = scene.shown();

    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            QCOMPARE(shown.pixel(x, y), written(x, y, Redraws - 1) ? Red : x < 50 ? Green : White);
}

void TestTPaintBox::testEveryColourWrittenIsShownAsWritten()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.shown();
    // More colours than the box keeps in its table of colours, twice over,
    // and pixels written again in another colour: each pixel shows the
    // colour it was given last.
    const auto colour = [](int x, int y, int round) { return qRgb(x * 2 + round, y * 4, 200 - round); };
    for (int round = 0; round < 2; ++round) {
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                scene.box->SetPixel(x, y, colour(x, y, round));
        const QImage shown = scene.shown();
        const QImage canvas = scene.box->canvas();
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QRgb expected = y < 50 ? colour(x, y, round) : x < 50 ? Green : White;
                QCOMPARE(shown.pixel(x, y), expected);
                QCOMPARE(canvas.pixel(x, y), y < 50 ? expected : 0u);
            }
        }
    }
    scene.box->Refresh();
    const QImage shown = scene.shown();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            QCOMPARE(shown.pixel(x, y), x < 50 ? Green : White);
    QImage nothing(scene.box->size(), QImage::Format_ARGB32_Premultiplied);
    nothing.fill(Qt::transparent);
    QCOMPARE(scene.box->canvas(), nothing);
}

QTEST_MAIN(TestTPaintBox)
#include "tst_tpaintbox.moc"
