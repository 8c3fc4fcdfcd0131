#pragma once

// Puts the texts that Qt's standard controls show themselves (the context
// menus of the scroll bars, the read-out and the information page, the buttons
// of message boxes) into German, the language of the rest of the window.
// Call once, after the application object exists.
void installGermanStandardTexts();
