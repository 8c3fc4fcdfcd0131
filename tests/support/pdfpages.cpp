/*
 * Reads PDF files by running the poppler command-line tools and turning their output into short
 * lists or an image. The other functions go through run, which returns a text in either case: the
 * tool's output, or a message with its error. summary and longLines carry that message into their
 * result, so a test comparing the list shows why the tool failed.
 */
#include "pdfpages.h"

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace PdfPages {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList summary(const QString &path)
{
    QStringList lines;
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const auto &[field, name] : {std::pair{"Pages", "pages"}, {"Page size", "size"}, {"Title", "title"}}) {
        // Takes the rest of the line after the field's name, so "Pages:  1" becomes "pages 1". The
        // multiline option lets ^ and $ match at each line of the output. Where the field is
        // missing, the complete output goes into the list instead.
        const QRegularExpression line(QStringLiteral("^%1: +(.*)$").arg(QLatin1String(field)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(info);
        lines << QLatin1String(name) + QLatin1Char(' ') + (match.hasMatch() ? match.captured(1) : info);
    }
    // pdfimages -list: a header of two lines, then page, number, type, width,
    // height and more for each image.
    const QStringList images
        = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'));
    for (const QString &image : images.mid(2)) {
        const QStringList columns = image.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Skips the empty piece after the last line break. In a line starting "1 0 image 1960
        // 1160", entries 3 and 4 are the width and the height.
        if (columns.size() > 4)
            lines << QStringLiteral("image %1 x %2").arg(columns[3], columns[4]);
    }
    return lines;
}

namespace {

// "#008a4b" for cairo's "rgb(0%,54.116821%,29.411316%)": the percentages
// come from the PDF's fractions and miss the exact 8-bit values.
QString rgbName(const QString &percentages)
{
    static const QRegularExpression number(QStringLiteral("[\\d.]+"));
    QList<int> parts;
    // 54.116821 percent of 255 is 137.998, rounded to 138 or 8a; 29.411316 percent gives 74.999,
    // rounded to 75 or 4b. Cutting off the decimals would miss both by one.
    for (const QRegularExpressionMatch &match : number.globalMatch(percentages))
        parts << qRound(match.captured().toDouble() * 255 / 100);
    // Text without exactly three numbers is handed back unchanged, so it shows up in the test's
    // comparison.
    if (parts.size() != 3)
        return percentages;
    return QColor(parts[0], parts[1], parts[2]).name();
}

} // namespace

// Converts the first page to SVG and reads the path elements out of its text, in the order they
// stand there. A colour appears once per matching path, so it can be listed twice.
QStringList longLines(const QString &path, int minimumSegments)
{
    QTemporaryDir folder;
    const QString svgPath = folder.filePath(QStringLiteral("page.svg"));
    const QString failure = run(QStringLiteral("pdftocairo"),
                                {QStringLiteral("-svg"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), path, svgPath});
    QFile svg(svgPath);
    // The SVG goes to a file, so a successful call prints nothing and any text here is a failure
    // message. The result then has one entry, unlike the empty list for a page without long lines.
    if (!failure.isEmpty() || !svg.open(QIODevice::ReadOnly))
        return {failure};
    const QString text = QString::fromUtf8(svg.readAll());

    QStringList colours;
    static const QRegularExpression pathElement(QStringLiteral("<path\\b[^>]*>"));
    static const QRegularExpression stroke(QStringLiteral("stroke:(rgb\\([^)]*\\))"));
    // The word boundary keeps the pattern from matching the end of an id attribute.
    static const QRegularExpression data(QStringLiteral("\\bd=\"([^\"]*)\""));
    for (const QRegularExpressionMatch &element : pathElement.globalMatch(text)) {
        const QString tag = element.captured();
        const QRegularExpressionMatch colour = stroke.match(tag);
        if (!colour.hasMatch())
            continue;
        // Each L in the path data is one straight piece: "M 0 0 L 1 1 L 2 2" counts as 2.
        if (data.match(tag).captured(1).count(QLatin1Char('L')) >= minimumSegments)
            colours << rgbName(colour.captured(1));
    }
    return colours;
}

QImage page(const QString &path, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QStringLiteral("1"), path, prefix});
    // With -singlefile the tool appends just ".png" to the prefix, without a page number. If it
    // wrote no file, the result is a null image.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace PdfPages
