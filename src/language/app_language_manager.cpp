/*
 * Picks the interface language at startup, switches it at run time and keeps the choice in an ini
 * file. initialize has to come first: it loads the manifest that the other lookups search, then
 * takes the stored language, the first-run picker's answer or a fallback, in that order. It and
 * setLanguage both go through applyLanguage, which swaps the translator, sets the fonts,
 * retranslates the QML side and announces the change. Until the manifest is loaded the language
 * list is empty and setLanguage returns false.
 */
#include "app_language_manager.h"

#include "app_language_manifest.h"
#include "initial_language_picker_dialog.h"
#include "shared_qml_engine.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

namespace {

const QString kResourceDirectory = QStringLiteral(":/translations");
const QString kManifestFileName = QStringLiteral("languages.json");
const QString kLanguageKey = QStringLiteral("Main/LANGUAGE");
const QString kEnglishSetting = QStringLiteral("EN");

// Every installed family that matches one of the preferred ones, in preference order and spelled
// as the font database spells it; the names compare without case, as font names do.
QStringList installedFamilies(const QStringList& preferred)
{
    const QStringList installed = QFontDatabase::families();
    QStringList found;
    for (const QString& wanted : preferred) {
        for (const QString& family : installed) {
            if (family.compare(wanted, Qt::CaseInsensitive) == 0) {
                // Two preferred names that differ only in case lead to the same installed family,
                // which is listed once.
                if (!found.contains(family))
                    found.append(family);
                break;
            }
        }
    }
    return found;
}

} // namespace

AppLanguageManager::AppLanguageManager(QObject* parent, const QString& directory)
    : QObject(parent)
    , directory_(directory)
{
}

AppLanguageManager::~AppLanguageManager() = default;

// The first call builds the manager but loads nothing; initialize still has to be called on it.
AppLanguageManager* AppLanguageManager::instance()
{
    // Never deleted: receivers may still reach the manager while the application winds down.
    static AppLanguageManager* const manager = [] {
        auto* created = new AppLanguageManager(nullptr, kResourceDirectory);
        // The program's manager asks the first start in the dialog; managers made for tests keep
        // whatever picker the test gives them.
        created->setFirstRunPicker([](const QList<AppLanguageSpec>& languages, const QString& recommended,
                                      int preferredIndex) {
            return InitialLanguagePickerDialog::ask(languages, recommended, preferredIndex);
        });
        return created;
    }();
    return manager;
}

std::unique_ptr<AppLanguageManager> AppLanguageManager::createForTesting(const QString& directory)
{
    return std::unique_ptr<AppLanguageManager>(new AppLanguageManager(nullptr, directory));
}

// Takes effect only if set before initialize, which is where the picker is consulted.
void AppLanguageManager::setFirstRunPicker(FirstRunPicker picker)
{
    firstRunPicker_ = std::move(picker);
}

bool AppLanguageManager::initialize()
{
    if (!loadManifest())
        return false;

    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const QString stored = normalizeSetting(settings.value(kLanguageKey).toString());
    // A stored code that the manifest does not list is handled like a first start.
    if (const AppLanguageSpec* spec = languageForSetting(stored))
        return applyLanguage(*spec, false); // already stored: not rewritten

    const QString recommended = recommendedSetting(QLocale::system());
    // A recommendation missing from the manifest gives -1, which becomes 0, so the picker gets a
    // valid index to preselect.
    const int preferredIndex = qMax(0, indexOfSetting(recommended));
    if (firstRunPicker_) {
        const std::optional<int> chosen = firstRunPicker_(languages, recommended, preferredIndex);
        // An index outside the list counts as no answer.
        if (chosen && *chosen >= 0 && *chosen < languages.size())
            return applyLanguage(languages.at(*chosen), true);
    }
    // Declined, or no answer: use a language for this run but store nothing, so the question
    // comes again at the next start.
    return applyLanguage(*fallbackLanguage(recommended), false);
}

bool AppLanguageManager::setLanguage(const QString& setting)
{
    const AppLanguageSpec* spec = languageForSetting(setting);
    if (!spec)
        return false;
    // For the language already in use only the fonts are applied again; the catalogue is not
    // reloaded and languageChanged is not emitted.
    if (spec->setting == currentSetting) {
        applyCurrentFont(-1);
        return true;
    }
    return applyLanguage(*spec, true);
}

bool AppLanguageManager::loadManifest()
{
    // The list is filled once and then left alone, which keeps the pointers handed out by
    // languageForSetting valid. After a failure it is still empty, so a later call tries again.
    if (!languages.isEmpty())
        return true;

    QFile file(directory_ + QLatin1Char('/') + kManifestFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    AppLanguageManifest manifest = app_language_manifest::parse(file.readAll());
    languages = std::move(manifest.languages);
    defaultSetting = std::move(manifest.defaultSetting);
    return !languages.isEmpty();
}

bool AppLanguageManager::applyLanguage(const AppLanguageSpec& spec, bool persist)
{
    // The new catalogue is loaded before the old one is touched, so a failed load leaves the
    // current language fully in place.
    auto* next = new QTranslator(this);
    // Empty search delimiters and suffix load exactly this file: the default search would fall
    // back to a shorter stem ("x_en_US" to "x_en" to "x") and install another language unasked.
    if (!next->load(cataloguePath(spec), QString(), QStringLiteral(""), QStringLiteral(""))) {
        delete next;
        return false;
    }

    // Qt searches all installed translators, newest first. If the old one stayed, texts missing
    // from the new catalogue would appear in the previous language.
    if (translator_) {
        QCoreApplication::removeTranslator(translator_);
        translator_->deleteLater();
    }
    // Installing sends the language-change event through which the widgets retranslate.
    QCoreApplication::installTranslator(next);
    translator_ = next;
    // Has to be set before applyCurrentFont, which finds the font families through
    // currentLanguage.
    currentSetting = spec.setting;

    applyCurrentFont(-1);
    sharedQmlEngine()->retranslate();

    if (persist) {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(kLanguageKey, spec.setting);
        settings.sync();
    }
    // Sent last, so receivers already see the new translator, font and current language.
    emit languageChanged(spec.setting);
    return true;
}

void AppLanguageManager::applyCurrentFont(int pointSize)
{
    // Starts from the application's present font, so a pointSize of 0 or less, such as the -1
    // passed in this class, keeps the size.
    QFont font = QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    if (const AppLanguageSpec* spec = currentLanguage(); spec && !spec->fontFamilies.isEmpty()) {
        // The chosen family first, then the other installed preferred ones, which Qt tries for
        // the characters the first one lacks before it turns to the system's fallbacks.
        QStringList families = installedFamilies(spec->fontFamilies);
        // With none of them installed, the first preferred name is set anyway and Qt's font
        // matching finds a substitute.
        if (families.isEmpty())
            families.append(spec->fontFamilies.first());
        font.setFamilies(families);
    }

    QApplication::setFont(font);
    // Widgets with a font of their own would not follow the application font, so each one is set
    // directly. This also replaces a size or weight that a widget had chosen for itself.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        widget->setFont(font);
        widget->update();
    }
}

// Returns null for an unknown code. indexOfSetting compares exactly, so the code is normalized
// here first.
const AppLanguageSpec* AppLanguageManager::languageForSetting(const QString& setting) const
{
    const int index = indexOfSetting(normalizeSetting(setting));
    return index < 0 ? nullptr : &languages.at(index);
}

const AppLanguageSpec* AppLanguageManager::currentLanguage() const
{
    return languageForSetting(currentSetting);
}

// Empty as long as no language has been applied.
QString AppLanguageManager::resolvedFontFamily() const
{
    const AppLanguageSpec* spec = currentLanguage();
    return spec ? chooseFontFamily(spec->fontFamilies) : QString();
}

QString AppLanguageManager::settingsPath() const
{
    // A relative name, so the file is looked up in the process's working directory.
    return QStringLiteral("param.ini");
}

QString AppLanguageManager::chooseFontFamily(const QStringList& preferred)
{
    if (preferred.isEmpty())
        return QApplication::font().family();
    const QStringList installed = installedFamilies(preferred);
    // Falls back to the first preferred name as applyCurrentFont does, so both name the same
    // leading family.
    return installed.isEmpty() ? preferred.first() : installed.first();
}

QString AppLanguageManager::normalizeSetting(const QString& setting)
{
    return app_language_manifest::normalizeSetting(setting);
}

// The result may be a code that the manifest lacks; initialize and fallbackLanguage both allow for
// that.
QString AppLanguageManager::recommendedSetting(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Japanese:
        return QStringLiteral("JA");
    case QLocale::Korean:
        return QStringLiteral("KO");
    case QLocale::Chinese:
        // The language alone does not tell traditional from simplified script, so the locale's
        // tags decide below.
        break;
    default:
        return kEnglishSetting;
    }
    QStringList tags{locale.name(), locale.bcp47Name()};
    tags += locale.uiLanguages();
    return chineseSettingForTags(tags);
}

// The first tag that matches either list decides, so the order of tags matters. "zh_Hant_HK"
// becomes "zh-hant-hk" and gives TC through its prefix; a bare "zh" matches nothing and leaves the
// choice to the next tag. With no match at all the result is CN.
QString AppLanguageManager::chineseSettingForTags(const QStringList& tags)
{
    static const QStringList traditional{QStringLiteral("zh-hant"), QStringLiteral("zh-tw"),
                                         QStringLiteral("zh-hk"), QStringLiteral("zh-mo")};
    static const QStringList simplified{QStringLiteral("zh-hans"), QStringLiteral("zh-cn"),
                                        QStringLiteral("zh-sg")};
    const auto startsWithAny = [](const QString& tag, const QStringList& prefixes) {
        for (const QString& prefix : prefixes) {
            if (tag.startsWith(prefix))
                return true;
        }
        return false;
    };
    for (const QString& raw : tags) {
        const QString tag = raw.trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
        if (startsWithAny(tag, traditional))
            return QStringLiteral("TC");
        if (startsWithAny(tag, simplified))
            return QStringLiteral("CN");
    }
    return QStringLiteral("CN");
}

const AppLanguageSpec* AppLanguageManager::fallbackLanguage(const QString& recommended) const
{
    // If the recommendation is "KO" and the manifest has no such entry, English is tried next,
    // then the manifest's own default.
    for (const QString& setting : {recommended, kEnglishSetting, defaultSetting}) {
        if (const AppLanguageSpec* spec = languageForSetting(setting))
            return spec;
    }
    return &languages.first(); // loadManifest guarantees at least one
}

int AppLanguageManager::indexOfSetting(const QString& setting) const
{
    for (int i = 0; i < languages.size(); ++i) {
        if (languages.at(i).setting == setting)
            return i;
    }
    return -1;
}

QString AppLanguageManager::cataloguePath(const AppLanguageSpec& spec) const
{
    return directory_ + QLatin1Char('/') + spec.qmFileName();
}
