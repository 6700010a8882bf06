#pragma once

#include "app_language_entry.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTranslator;

// The interface languages: reads the language manifest, installs the chosen language's
// catalogue, gives the application the font family that suits it, retranslates the shared QML
// engine and remembers the choice under Main/LANGUAGE in "param.ini". GUI thread only.
class AppLanguageManager : public QObject
{
    Q_OBJECT

public:
    // The first-run question, asked while no known language is stored. It gets the languages, the
    // code recommended from the system language and that entry's index, and answers the index the
    // user confirmed, or nothing when the user declined or no picker could be shown.
    using FirstRunPicker = std::function<std::optional<int>(
        const QList<AppLanguageSpec>& languages, const QString& recommendedSetting, int preferredIndex)>;

    // The process-wide manager, created on the first call and never destroyed. Its first-run
    // picker is the modal language dialog.
    static AppLanguageManager* instance();

    // Test-only: a private manager reading its manifest and catalogues from `directory` instead of
    // ":/translations", so that each test case starts clean and can use fixtures. It has no
    // first-run picker.
    static std::unique_ptr<AppLanguageManager> createForTesting(const QString& directory);

    ~AppLanguageManager() override;

    // Loads the manifest and applies the stored language, else asks the first-run picker, else
    // falls back to the system's recommended language without storing it. False when the manifest
    // gives no language or the chosen catalogue does not load.
    bool initialize();

    // Switches to the language with this code and stores it. Choosing the current language only
    // re-applies its font. False, with nothing changed, for an unknown code or a catalogue that
    // does not load.
    bool setLanguage(const QString& setting);

    // Makes the current language's font family, and the point size when it is positive, the font
    // of the application and of every existing widget.
    void applyCurrentFont(int pointSize);

    const AppLanguageSpec* languageForSetting(const QString& setting) const;
    const AppLanguageSpec* currentLanguage() const;
    QString resolvedFontFamily() const;
    QString settingsPath() const;

    // The first preferred family that is installed, spelled as the font database spells it; the
    // first preferred one when none is; the application font's family for an empty list.
    static QString chooseFontFamily(const QStringList& preferred);
    static QString normalizeSetting(const QString& setting);

    // The language code suggested by a system locale ("JA", "KO", "CN", "TC", else "EN").
    static QString recommendedSetting(const QLocale& locale);
    // For a Chinese locale: "TC" or "CN" from its language tags, tested in order.
    static QString chineseSettingForTags(const QStringList& tags);

    // Where the first-run picker plugs in; instance() plugs in the language dialog. Without one, a
    // first start behaves as a declined picker.
    void setFirstRunPicker(FirstRunPicker picker);

    // Read directly by the main window; only the manager writes them.
    QList<AppLanguageSpec> languages; // manifest order, filled once
    QString defaultSetting;
    QString currentSetting;           // empty until a language has been applied

signals:
    void languageChanged(const QString& settingValue);

private:
    AppLanguageManager(QObject* parent, const QString& directory);

    bool loadManifest();
    bool applyLanguage(const AppLanguageSpec& spec, bool persist);
    const AppLanguageSpec* fallbackLanguage(const QString& recommended) const;
    int indexOfSetting(const QString& setting) const;
    QString cataloguePath(const AppLanguageSpec& spec) const;

    QString directory_;
    QTranslator* translator_ = nullptr;
    FirstRunPicker firstRunPicker_;
};
