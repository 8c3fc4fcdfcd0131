#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

// The information page, carried as rich text (":/infopage.html") and set at
// the size of the information screen's picture. Live text instead of a
// picture of text: it stays sharp and can be corrected in one place.
namespace InfoPage {

constexpr int Width = 893;
constexpr int Height = 551;
constexpr int SideMargin = 26;
constexpr int TopMargin = 14;

// The page's HTML, decoded as UTF-8.
QString html();

// Fills the document with the page and lays it out at the page's width, with
// the page's fonts and no margin of the document's own.
void setUp(QTextDocument &document);

// The page drawn black on white into a Width x Height picture, for a control
// that shows a picture 1:1.
QImage render();

} // namespace InfoPage
