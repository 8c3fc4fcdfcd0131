// Draws the program icon in every size into a folder.
// Usage: icongen <folder>   (target "icons" writes resources/icons)

#include "programicon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

// Saves one PNG per size and stops at the first failure, leaving earlier files in place; exits
// with 2 on wrong usage, 1 on failure.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Must precede the application object, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        for (int size : ProgramIcon::Sizes) {
            const QString path = folder.filePath(QStringLiteral("tavelin-%1.png").arg(size));
            if (!ProgramIcon::render(size).save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    } catch (const std::exception &error) {
        // A missing font surfaces only at size 48, after 16 and 32 are saved.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
