// Renders the information page as the program shows it, for looking at it.
// Usage: pagepreview <output.png> [de|en]   (target "infopage-preview")

#include "infopage.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTextDocument>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "de") != 0 && std::strcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: %s <output.png> [de|en]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const bool english = argc == 3 && std::strcmp(argv[2], "en") == 0;
    QLocale::setDefault(QLocale(english ? QLocale::English : QLocale::German));

    QTextDocument document;
    InfoPage::setUp(document);
    const QSizeF size = document.size();
    std::printf("%s page laid out at %.0f x %.0f (room: %d x %d), widest line needs %.0f\n",
                english ? "English" : "German", size.width(), size.height(), InfoPage::Width, InfoPage::Height,
                document.idealWidth());
    if (!InfoPage::render().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return size.height() <= InfoPage::Height ? 0 : 1;
}
