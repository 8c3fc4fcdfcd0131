#include "shownchart.h"

#include "tform1.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTest>

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage shownChart(TForm1 *form)
{
    settle();
    const QPoint origin = form->PaintBox1->mapTo(form, QPoint(0, 0));
    return form->screen()
        ->grabWindow(form->winId(), origin.x(), origin.y(), form->PaintBox1->width(), form->PaintBox1->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage bareChart()
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    return shownChart(&form);
}
