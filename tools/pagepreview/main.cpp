// Renders the information page as the program shows it, for looking at it.
// Usage: pagepreview <output.png>   (target "infopage-preview")

#include "infopage.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QTextDocument document;
    InfoPage::setUp(document);
    const QSizeF size = document.size();
    std::printf("page laid out at %.0f x %.0f (room: %d x %d), widest line needs %.0f\n", size.width(), size.height(),
                InfoPage::Width, InfoPage::Height, document.idealWidth());
    if (!InfoPage::render().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return size.height() <= InfoPage::Height ? 0 : 1;
}
