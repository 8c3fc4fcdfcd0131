/*
 * Fixes the text format before any text arrives, or escapes the text where no format can be set.
 */
#include "plaintext.h"

#include <QLabel>
#include <QTextDocument>

namespace PlainText {

void show(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void tell(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // Built with an empty text, so the real one arrives only after the format is set.
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

QString forToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace PlainText
