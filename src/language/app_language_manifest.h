#pragma once

#include "app_language_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The language manifest's content: the complete entries in file order and the default code.
struct AppLanguageManifest
{
    QList<AppLanguageSpec> languages;
    QString defaultSetting; // the first entry's code when the manifest names none
};

namespace app_language_manifest {

// Reads the manifest's JSON. Text that does not parse, or is not an object, gives no language;
// entries without a code, a name or a catalogue stem are skipped. Needs no widget.
AppLanguageManifest parse(const QByteArray& json);

// A language code as entries and the stored choice are compared: trimmed and upper-case.
QString normalizeSetting(const QString& setting);

} // namespace app_language_manifest
