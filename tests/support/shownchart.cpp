/*
 * Takes pictures of the main window as it is currently shown. The capturing functions call settle
 * first, so that pending drawing reaches the window before its pixels are read.
 */
#include "shownchart.h"

#include "tform1.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QScreen>
#include <QTest>

void settle()
{
    // Handling one event can post the next, so a single round might stop before the repaint; three
    // rounds let such follow-up events through.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage shownChart(TForm1 *form)
{
    settle();
    const QPoint origin = form->controls().PaintBox1->mapTo(form, QPoint(0, 0));
    const qreal ratio = form->devicePixelRatioF();
    if (ratio != 1.0) {
        // The offscreen platform cuts its copy of the window to the window's
        // size in logical pixels; its backing store holds every device pixel.
        QPaintDevice *device = form->backingStore()->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return {};
        // From logical to device pixels: at a ratio of 2, a chart of 980 x 580 is cut out as 1960
        // x 1160.
        const QRect area(origin * ratio, form->controls().PaintBox1->size() * ratio);
        return static_cast<QImage *>(device)->copy(area).convertToFormat(QImage::Format_RGB32);
    }
    return form->screen()
        ->grabWindow(form->winId(), origin.x(), origin.y(), form->controls().PaintBox1->width(),
                     form->controls().PaintBox1->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage shownWindow(TForm1 *form)
{
    settle();
    return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Returns a null image if the window does not appear in time.
QImage bareChart()
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    QTest::mouseClick(form.controls().Button3, Qt::LeftButton);
    return shownChart(&form);
}
