#pragma once

#include "infopage.h"

#include <QColor>
#include <QTextBrowser>

class QTextCursor;

// The information page on the information screen: live text in the page's
// language that can be read with the keyboard (a caret moves through it in
// reading order, text can be selected and copied), shows a focus mark while it
// has the focus, and is read out by screen readers through
// InfoPageAccessible. The page has no room for the program's keys: H or ?
// speaks them, and only screen readers are told so, in the page's
// description.
class InfoPageView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit InfoPageView(QWidget *parent = nullptr);

    // The page for the star shown: Tavelin's as written, a practice star's
    // with its name and its own figures.
    void showStar(const InfoPage::StarParts &star);

    // The focus mark: a band this wide, this far inside the page's edge, so
    // that the white page surrounds it on both sides.
    static constexpr int FocusMarkInset = 3;
    static constexpr int FocusMarkWidth = 2;
    // The program's keys and what the spoken fit says.
    static QString keysText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    static bool moveToNeighbouringBlock(QTextCursor &cursor, bool down, bool select);
    // Whether the caret's line goes on with a word the line before broke at
    // a soft hyphen.
    static bool continuesBrokenWord(const QTextCursor &cursor);

    InfoPage::StarParts m_star; // Tavelin's: the page as written
};
