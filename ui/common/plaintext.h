#pragma once

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

// Texts that repeat what the user typed or named, shown as written. Qt reads
// a text that looks like HTML as rich text wherever its format is left to
// guess (labels, message boxes, tool tips), and laying out rich text loads
// what an image tag names: a device is read without end, a pipe blocks the
// window. Every such text goes through here.
namespace PlainText {

// Sets text on label, which from then on shows every text as plain text.
void show(QLabel *label, const QString &text);

// A modal message box with text as plain text, as QMessageBox::warning()
// and its siblings but for the text's format.
void tell(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);

// text as a tool tip shows it literally: tool tips have no text format to
// set, so a text Qt would take for rich text is escaped into rich text
// that reads as the text itself; any other stays as it is.
QString forToolTip(const QString &text);

} // namespace PlainText
