#pragma once

#include <QSettings>
#include <QString>

// Every setting of the program lives in "param.ini" in the working directory it was started in.
inline QString appSettingsPath()
{
    return QStringLiteral("param.ini");
}

inline QSettings appSettings()
{
    return QSettings(appSettingsPath(), QSettings::IniFormat);
}
