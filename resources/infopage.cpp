#include "infopage.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace InfoPage {

QString html()
{
    QFile file(QStringLiteral(":/infopage.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void setUp(QTextDocument &document)
{
    // The stylesheet names its fonts; this only catches text it leaves out.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(15);
    // Set explicitly, so that a widget showing the page does not pass on a
    // bold or italic font of its own.
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    document.setDefaultFont(font);
    document.setHtml(html());
    // Qt's rich text has no page margins of its own; the root frame carries
    // them, so that the rules and columns keep their places on the page.
    QTextFrameFormat page = document.rootFrame()->frameFormat();
    page.setMargin(0);
    page.setTopMargin(TopMargin);
    page.setLeftMargin(SideMargin);
    page.setRightMargin(SideMargin);
    document.rootFrame()->setFrameFormat(page);
    document.setTextWidth(Width);
}

QImage render()
{
    QTextDocument document;
    setUp(document);
    QImage page(Width, Height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    document.drawContents(&painter, QRectF(0, 0, Width, Height));
    return page;
}

} // namespace InfoPage
