#include "checkcount.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString key(const QString &starName)
{
    // A name holds no slash, which QSettings would take for a group.
    return QStringLiteral("checks/") + starName;
}

} // namespace

QString CheckCount::settingsPath()
{
    // The program's own folder, named after the executable: "tavelin" for
    // the program, each test program's own in QStandardPaths' test mode.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/checks.ini");
}

int CheckCount::of(const QString &starName)
{
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    return settings.value(key(starName), 0).toInt();
}

int CheckCount::add(const QString &starName)
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    const int count = settings.value(key(starName), 0).toInt() + 1;
    settings.setValue(key(starName), count);
    return count;
}
