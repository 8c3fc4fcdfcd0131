#include "infopage.h"

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace InfoPage {

QString resourcePath()
{
    // "en_US", then "en": a page for a country where one differs.
    const QString name = QLocale().name();
    for (const QString &code : {name, name.section(QLatin1Char('_'), 0, 0)}) {
        QString path = QStringLiteral(":/infopage_%1.html").arg(code);
        if (QFile::exists(path))
            return path;
    }
    return QStringLiteral(":/infopage.html");
}

QString html(const StarParts &star)
{
    QFile file(resourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Qt's importer would end the last paragraph in a space for the line
    // break after </html>.
    QString page = QString::fromUtf8(file.readAll()).trimmed();
    // Between comments, taken out again whatever is put in: Qt's importer
    // would drop the space after one, and Tavelin's page is laid out
    // exactly as it was written.
    const auto replace = [&page](const char *part, const QString &by) {
        const QString open = QStringLiteral("<!--%1-->").arg(QLatin1String(part));
        const QString close = QStringLiteral("<!--/%1-->").arg(QLatin1String(part));
        const qsizetype from = page.indexOf(open);
        const qsizetype to = page.indexOf(close, from);
        if (from < 0 || to < 0)
            return;
        const QString kept = by.isEmpty() ? page.mid(from + open.size(), to - from - open.size()) : by;
        page.replace(from, to + close.size() - from, kept);
    };
    replace("star", star.name);
    replace("eye", star.eyeSentence);
    replace("trough", star.troughPlace);
    return page;
}

void setUp(QTextDocument &document, const StarParts &star)
{
    // The stylesheet names its fonts; this only catches text it leaves out.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(15);
    // Set explicitly, so that a widget showing the page does not pass on a
    // bold or italic font of its own.
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    document.setDefaultFont(font);
    document.setHtml(html(star));
    // Qt's importer sizes a heading relative to the default font (a size
    // adjustment that outranks any pixel size) and drops the stylesheet's size
    // for it, so the title gets its size here.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QTextCursor heading(block);
        QTextCharFormat format = block.charFormat();
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        format.setProperty(QTextFormat::FontPixelSize, TitlePixelSize);
        heading.setBlockCharFormat(format);
        heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        heading.setCharFormat(format);
    }
    document.clearUndoRedoStacks();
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
