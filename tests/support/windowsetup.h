#pragma once

class QString;
class QWidget;

// The set-up that every test of the window in-process starts from, written
// once: the style, the language, the window as the program shows it, and
// the wait until it is drawn.

// Once per test program, before the first window: Qt's Fusion style, which
// draws the controls alike on every machine and desktop theme (the expected
// pictures are taken with it), the program's German, and a settings folder
// of the test's own, without counted checks.
void setUpWindowTests();

// Shows window maximized, as the program does, makes it the active window and
// lets it draw everything; false where it never appeared on the screen.
[[nodiscard]] bool showMaximized(QWidget *window);

// What widget last gave screen readers to speak: the text of the notification
// it holds that is none of its child widgets; empty where there is none.
QString announced(const QWidget *widget);
