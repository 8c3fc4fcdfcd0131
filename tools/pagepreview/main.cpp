// Renders the information page as the program shows it, for looking at it.
// Usage: pagepreview <output.png> [language code]   (target "infopage-preview")

#include "infopage.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Any language the locale knows: its page where there is one, else the
    // German page, as the program chooses.
    const QLocale locale(QString::fromLatin1(argc == 3 ? argv[2] : "de"));
    if (argc < 2 || argc > 3 || locale.language() == QLocale::C) {
        std::fprintf(stderr, "usage: %s <output.png> [language code: de, en, ...]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QLocale::setDefault(locale);

    QTextDocument document;
    InfoPage::setUp(document);
    const QSizeF size = document.size();
    std::printf("%s laid out at %.0f x %.0f (room: %d x %d), widest line needs %.0f\n",
                qPrintable(InfoPage::resourcePath()), size.width(), size.height(), InfoPage::Width, InfoPage::Height,
                document.idealWidth());
    if (!InfoPage::render().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return size.height() <= InfoPage::Height ? 0 : 1;
}
