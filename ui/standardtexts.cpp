#include "standardtexts.h"

#include <QCoreApplication>
#include <QTranslator>

void installGermanStandardTexts()
{
    // Owned by the application, which keeps using it until it ends.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/translations/qtbase_de.qm")))
        QCoreApplication::installTranslator(translator);
}
