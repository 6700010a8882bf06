/*
 * Turns the manifest's bytes into language entries in one pass, relying on Qt's JSON lookups to
 * answer empty values instead of failing. Bad input therefore shortens the result and raises no
 * error.
 */
#include "app_language_manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app_language_manifest {

namespace {

QString jsonString(const QJsonObject& object, const QString& key)
{
    // A missing key or a non-string value, such as the number 12, gives an empty text.
    return object.value(key).toString().trimmed();
}

} // namespace

AppLanguageManifest parse(const QByteArray& json)
{
    AppLanguageManifest manifest;
    // A document that does not parse reads as an empty object and so yields no language.
    const QJsonObject root = QJsonDocument::fromJson(json).object();

    manifest.defaultSetting = normalizeSetting(root.value(QStringLiteral("defaultLanguage")).toString());
    const QJsonArray entries = root.value(QStringLiteral("languages")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        AppLanguageSpec spec;
        spec.setting = normalizeSetting(entry.value(QStringLiteral("setting")).toString());
        spec.displayName = jsonString(entry, QStringLiteral("displayName"));
        spec.translationStem = jsonString(entry, QStringLiteral("translationStem"));
        const QJsonArray families = entry.value(QStringLiteral("fontFamilies")).toArray();
        for (const QJsonValue& family : families) {
            const QString name = family.toString().trimmed();
            if (!name.isEmpty())
                spec.fontFamilies.append(name);
        }
        // Font families may stay empty, and a repeated code is kept as a second entry.
        if (!spec.setting.isEmpty() && !spec.displayName.isEmpty() && !spec.translationStem.isEmpty())
            manifest.languages.append(spec);
    }

    // Must follow the loop: when the file's first entry was skipped, the first accepted one
    // supplies the default.
    if (manifest.defaultSetting.isEmpty() && !manifest.languages.isEmpty())
        manifest.defaultSetting = manifest.languages.first().setting;
    return manifest;
}

QString normalizeSetting(const QString& setting)
{
    // toUpper() ignores the system locale, so " vi " becomes "VI" under Turkish settings too.
    return setting.trimmed().toUpper();
}

} // namespace app_language_manifest
