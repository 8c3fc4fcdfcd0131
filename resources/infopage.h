#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

// The information page, carried as rich text in one file per language
// (":/infopage.html" in German, ":/infopage_<code>.html" in every other, such
// as ":/infopage_en.html" in English) and set at the
// size of the information screen's page. Live text instead of a picture of
// text: it stays sharp, can be corrected in one place and is read out by
// screen readers.
namespace InfoPage {

constexpr int Width = 893;
constexpr int Height = 551;
constexpr int SideMargin = 26;
constexpr int TopMargin = 14;
constexpr int TitlePixelSize = 19;

// The page for the default locale's language where the program carries one,
// the German page (the program's language) for any other.
QString resourcePath();

// What the page says of the star shown, where it is not Tavelin: its name in
// the title, the sentence on how finely the eye reads its slope and where
// the maximum of its slope's curve lies against the Lyman alpha trough ("in
// the", or "left of the" for a hot star), all as HTML. Empty parts keep the
// page's own, Tavelin's.
struct StarParts
{
    QString name;
    QString eyeSentence;
    QString troughPlace;

    friend bool operator==(const StarParts &, const StarParts &) = default;
};

// That page's HTML, decoded as UTF-8, with the star's parts put in.
QString html(const StarParts &star = {});

// Fills the document with the page and lays it out at the page's width, with
// the page's fonts and no margin of the document's own.
void setUp(QTextDocument &document, const StarParts &star = {});

// The page drawn black on white into a Width x Height picture, for looking at
// it outside the program.
QImage render();

} // namespace InfoPage
