// The language manager against fixture manifests in a temporary directory. The fixture catalogues
// are copies of the shipped ones, plus a corrupt one and a stand-in for a missing file.

#include "app_language_manager.h"
#include "shared_qml_engine.h"
#include "test_main_widgets.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QQmlComponent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

const char* const kLanguageKey = "Main/LANGUAGE";

// The shipped catalogues answer these differently, which tells which one is installed.
QString pickerConfirm()
{
    // translate() returns the source text when no installed catalogue answers, so "Confirm" means
    // English or nothing at all. englishOnlyRewording() tells those two apart.
    return QCoreApplication::translate("InitialLanguagePicker", "Confirm");
}
QString englishOnlyRewording()
{
    // The English catalogue answers "Unconnected" without the dots, so getting the source text
    // back unchanged shows that no catalogue is installed.
    return QCoreApplication::translate("form_base", "Unconnected...");
}

// Entry order matters: firstRunPickerAnswer() picks by position, where 2 is KO and 6 is one past
// the end. EN hides an installed family between two missing ones and in another letter case, CN
// has only missing families, and KO has an empty list. The default is CN while fixtureFallback()
// ends at EN, so a fallback that took the manifest's default would be noticed unless the system
// itself recommends CN.
const char* const kFixtureManifest = R"({
    "defaultLanguage": "CN",
    "languages": [
        {"setting": "EN", "displayName": "English", "translationStem": "en",
         "fontFamilies": ["No Such Sans", "dejavu sans mono", "Another Missing Sans"]},
        {"setting": "CN", "displayName": "简体中文", "translationStem": "cn",
         "fontFamilies": ["Missing CJK A", "Missing CJK B"]},
        {"setting": "KO", "displayName": "한국어", "translationStem": "ko", "fontFamilies": []},
        {"setting": "BR", "displayName": "Broken", "translationStem": "broken"},
        {"setting": "XX", "displayName": "Gone", "translationStem": "gone"},
        {"setting": "PT", "displayName": "Partial", "translationStem": "partial_PT"}
    ]
})";

// A directory holding a manifest and the catalogues its entries name.
class Fixture
{
public:
    // Fills the directory in one go, so a manager may be created on path() as soon as the
    // constructor returns. The target file names are the manifest's translationStem values with
    // ".qm" added.
    explicit Fixture(const QByteArray& manifest = kFixtureManifest)
    {
        // A default-constructed QByteArray is null and leaves languages.json out altogether. An
        // empty but non-null array would still write an empty file.
        if (!manifest.isNull())
            write(QStringLiteral("languages.json"), manifest);
        copy(QStringLiteral(":/translations/Pelvora_en_US.qm"), QStringLiteral("en.qm"));
        copy(QStringLiteral(":/translations/Pelvora_cn.qm"), QStringLiteral("cn.qm"));
        copy(QStringLiteral(":/translations/Pelvora_ko_KR.qm"), QStringLiteral("ko.qm"));
        // The file exists and can be opened, but its content is no catalogue. That makes BR fail
        // while loading, whereas XX fails because there is no file.
        write(QStringLiteral("broken.qm"), "not a catalogue");
        // "partial_PT.qm" is missing, but a catalogue with the shorter stem exists.
        copy(QStringLiteral(":/translations/Pelvora_ko_KR.qm"), QStringLiteral("partial.qm"));
    }

    QString path() const { return dir_.path(); }

private:
    void write(const QString& name, const QByteArray& content)
    {
        QFile file(dir_.filePath(name));
        // QVERIFY returns from this function only: the failure is recorded, but the constructor
        // goes on with the remaining files.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void copy(const QString& from, const QString& name)
    {
        // QFile::copy() does not overwrite, so each target name can be used once per fixture. The
        // message names the resource that could not be copied.
        QVERIFY2(QFile::copy(from, dir_.filePath(name)), qPrintable(from));
    }

    // Deletes the directory together with the Fixture, so a manager that still has catalogues to
    // load from it must go first.
    QTemporaryDir dir_;
};

// What param.ini holds under Main/LANGUAGE, kNothingStored when the key is absent.
const QString kNothingStored = QStringLiteral("<nothing stored>");

QString storedLanguage()
{
    const QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
    // The default stands in for an absent key only. A stored empty string comes back empty, which
    // keeps the "empty" and "nothing stored" rows apart.
    return settings.value(kLanguageKey, kNothingStored).toString();
}

void storeLanguage(const QString& value)
{
    // The destructor writes the value to the file at the end of the function, so a manager created
    // afterwards finds it there.
    QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
    settings.setValue(kLanguageKey, value);
}

// The language a start without a usable stored choice falls back to, for the fixture manifest.
QString fixtureFallback()
{
    // Worked out from the machine's own locale, so the tests hold on any system: a Korean one
    // expects KO, while a Japanese one is recommended JA, which the fixture lacks, and so expects
    // EN.
    const QString recommended = AppLanguageManager::recommendedSetting(QLocale::system());
    return QStringList{"EN", "CN", "KO"}.contains(recommended) ? recommended : QStringLiteral("EN");
}

// Covers the three languages whose fixture catalogues load. Any setting other than CN or KO gets
// the English text, so it must not be asked about BR, XX or PT.
QString confirmIn(const QString& setting)
{
    if (setting == QLatin1String("CN"))
        return QStringLiteral("确认");
    if (setting == QLatin1String("KO"))
        return QStringLiteral("확인");
    return QStringLiteral("Confirm");
}

// Records what the catalogue answered at the moment the widget was told the language changed.
class LanguageProbe : public QWidget
{
public:
    using QWidget::QWidget;
    // Tests compare this with a count taken earlier rather than with zero, since starting in
    // English may already have notified the widget.
    int languageChanges = 0;
    QString confirmSeen;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            ++languageChanges;
            confirmSeen = pickerConfirm();
        }
        QWidget::changeEvent(event);
    }
};

} // namespace

// QTest runs the private slots in order of declaration: initTestCase() once, then each test once
// per row of its _data() function, with cleanup() after every row.
class TestAppLanguageManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void initializeAppliesStoredOrFallbackLanguage_data();
    void initializeAppliesStoredOrFallbackLanguage();
    void initializeFailsWithoutUsableManifest_data();
    void initializeFailsWithoutUsableManifest();
    void initializeFailsWhenStoredCatalogueDoesNotLoad();
    void manifestEntriesAreNormalisedAndIncompleteOnesSkipped();
    void firstRunPickerAnswer_data();
    void firstRunPickerAnswer();

    void setLanguageSwitchesCataloguePersistsAndSignalsOnce();
    void setLanguageRefusalChangesNothing_data();
    void setLanguageRefusalChangesNothing();
    void everythingIsInPlaceWhenLanguageChangedArrives();
    void widgetsRetranslateWithTheNewCatalogue();

    void applyCurrentFontSizeAndFamily_data();
    void applyCurrentFontSizeAndFamily();
    void chooseFontFamily_data();
    void chooseFontFamily();

    void recommendedSettingFromLocale_data();
    void recommendedSettingFromLocale();
    void chineseSettingFromTags_data();
    void chineseSettingFromTags();

private:
    // Makes manager_ a manager on the fixture that has applied English, with param.ini saying so.
    bool startInEnglish();

    // The baseline for the font checks, taken before any manager has run and put back after every
    // row.
    QFont originalFont_;
    // Declared before manager_, so that implicit destruction also removes the manager before the
    // directory it works on.
    std::unique_ptr<Fixture> fixture_;
    std::unique_ptr<AppLanguageManager> manager_;
};

void TestAppLanguageManager::initTestCase()
{
    // Registered by the program at start; makes the family independent of the system's fonts.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DroidSansMono.ttf")) >= 0);
    originalFont_ = QApplication::font();
}

// Runs whether the row passed or failed. A param.ini left behind would turn the next row's first
// start into a start with a stored choice, and a font left behind would spoil comparisons with
// originalFont_.
void TestAppLanguageManager::cleanup()
{
    manager_.reset(); // removes its catalogue from the application
    fixture_.reset();
    QFile::remove(QStringLiteral("param.ini"));
    QApplication::setFont(originalFont_);
}

// Stores EN first, so the outcome does not depend on the system's locale. It returns a bool
// because a QVERIFY in here would leave only this helper; callers wrap the call in QVERIFY and
// stop the test themselves.
bool TestAppLanguageManager::startInEnglish()
{
    fixture_ = std::make_unique<Fixture>();
    storeLanguage(QStringLiteral("EN"));
    manager_ = AppLanguageManager::createForTesting(fixture_->path());
    return manager_->initialize() && manager_->currentSetting == QLatin1String("EN");
}

void TestAppLanguageManager::initializeAppliesStoredOrFallbackLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // Codes match regardless of case: "ko" applies KO, and the last check of the test expects the
    // file to keep "ko" as written.
    QTest::newRow("stored ko") << "ko" << "KO";
    QTest::newRow("stored CN") << "CN" << "CN";
    QTest::newRow("unknown code") << "FR" << fixtureFallback();
    QTest::newRow("empty") << "" << fixtureFallback();
    QTest::newRow("nothing stored") << kNothingStored << fixtureFallback();
}

void TestAppLanguageManager::initializeAppliesStoredOrFallbackLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    fixture_ = std::make_unique<Fixture>();
    // The marker serves twice: here it means that nothing is written, and at the end it is what
    // storedLanguage() must return.
    if (stored != kNothingStored)
        storeLanguage(stored);
    manager_ = AppLanguageManager::createForTesting(fixture_->path());
    // Attached before initialize(), because the signal is emitted during that call and a later spy
    // would miss it.
    QSignalSpy changed(manager_.get(), &AppLanguageManager::languageChanged);

    QVERIFY(manager_->initialize());
    QCOMPARE(manager_->currentSetting, expected);
    QCOMPARE(pickerConfirm(), confirmIn(expected));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), expected);
    // Neither a stored choice nor the fallback is written back.
    QCOMPARE(storedLanguage(), stored);
}

void TestAppLanguageManager::initializeFailsWithoutUsableManifest_data()
{
    QTest::addColumn<QByteArray>("manifest");

    QTest::newRow("no manifest") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"languages\": [");
    QTest::newRow("JSON array") << QByteArray("[{\"setting\": \"EN\"}]");
    QTest::newRow("languages not an array") << QByteArray(R"({"languages": {"setting": "EN"}})");
    // A missing stem and a blank one count the same, so both entries are dropped and an otherwise
    // well-formed manifest ends up without languages.
    QTest::newRow("no entry has a stem") << QByteArray(R"({"defaultLanguage": "EN", "languages": [
        {"setting": "EN", "displayName": "English"},
        {"setting": "CN", "displayName": "简体中文", "translationStem": "  "}]})");
}

void TestAppLanguageManager::initializeFailsWithoutUsableManifest()
{
    QFETCH(QByteArray, manifest);

    fixture_ = std::make_unique<Fixture>(manifest);
    manager_ = AppLanguageManager::createForTesting(fixture_->path());
    QSignalSpy changed(manager_.get(), &AppLanguageManager::languageChanged);

    // A failed start must leave nothing half applied, so the checks below go through the entries,
    // the current setting, the texts, the font and the signal.
    QVERIFY(!manager_->initialize());
    QVERIFY(manager_->languages.isEmpty());
    QVERIFY(manager_->currentSetting.isEmpty());
    QCOMPARE(pickerConfirm(), QStringLiteral("Confirm"));
    QCOMPARE(QApplication::font(), originalFont_);
    QCOMPARE(changed.count(), 0);
}

void TestAppLanguageManager::initializeFailsWhenStoredCatalogueDoesNotLoad()
{
    // A stored language whose catalogue is broken is not swapped for another one.
    fixture_ = std::make_unique<Fixture>();
    // BR is listed in the manifest, unlike the unknown "FR" that falls back in the rows above. The
    // choice is therefore recognised, and it is the loading that fails.
    storeLanguage(QStringLiteral("BR"));
    manager_ = AppLanguageManager::createForTesting(fixture_->path());

    QVERIFY(!manager_->initialize());
    QVERIFY(manager_->currentSetting.isEmpty());
    QCOMPARE(englishOnlyRewording(), QStringLiteral("Unconnected..."));
    QCOMPARE(storedLanguage(), QStringLiteral("BR"));
}

void TestAppLanguageManager::manifestEntriesAreNormalisedAndIncompleteOnesSkipped()
{
    fixture_ = std::make_unique<Fixture>(R"({"languages": [
        {"setting": " en ", "displayName": " English ", "translationStem": " en ",
         "fontFamilies": [" Sans A ", "", 7, "   ", "Sans B"]},
        {"setting": "NS", "displayName": "No stem"},
        {"setting": "NN", "displayName": 42, "translationStem": "cn"},
        {"setting": "", "displayName": "No code", "translationStem": "cn"},
        "not an object",
        {"setting": "ko", "displayName": "한국어", "translationStem": "ko"},
        {"setting": "EN", "displayName": "English again", "translationStem": "cn"}
    ]})");
    manager_ = AppLanguageManager::createForTesting(fixture_->path());

    QVERIFY(manager_->initialize());
    // Of seven entries three remain: " en ", "ko" and the second EN. Dropped are the one without a
    // stem, the one with a number as displayName, the one with an empty code and the bare string.
    QCOMPARE(manager_->languages.size(), 3);
    const AppLanguageSpec& english = manager_->languages.at(0);
    QCOMPARE(english.setting, QStringLiteral("EN"));
    QCOMPARE(english.displayName, QStringLiteral("English"));
    QCOMPARE(english.translationStem, QStringLiteral("en"));
    // The names are trimmed and keep their order; the empty string, the blank one and the number 7
    // are left out.
    QCOMPARE(english.fontFamilies, QStringList({"Sans A", "Sans B"}));
    QCOMPARE(manager_->languages.at(1).setting, QStringLiteral("KO"));
    QVERIFY(manager_->languages.at(1).fontFamilies.isEmpty());
    // Without "defaultLanguage" the first entry is the default; a duplicate code is kept but the
    // first entry with it answers.
    QCOMPARE(manager_->defaultSetting, QStringLiteral("EN"));
    // The lookup trims and ignores case just as the parsing does, and it returns a pointer that is
    // null for a code not in the list.
    QCOMPARE(manager_->languageForSetting(QStringLiteral(" en\t"))->displayName, QStringLiteral("English"));
    QVERIFY(!manager_->languageForSetting(QStringLiteral("NS")));
}

void TestAppLanguageManager::firstRunPickerAnswer_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("stored");

    QTest::newRow("confirmed Korean") << true << 2 << "KO" << "KO";
    // The index column is not used here, because a declined answer becomes std::nullopt.
    QTest::newRow("declined") << false << 0 << fixtureFallback() << kNothingStored;
    QTest::newRow("confirmed -1") << true << -1 << fixtureFallback() << kNothingStored;
    // The fixture has entries 0 to 5, so 6 is the first index out of range. Like -1, it must count
    // as no answer and store nothing.
    QTest::newRow("confirmed past the end") << true << 6 << fixtureFallback() << kNothingStored;
}

void TestAppLanguageManager::firstRunPickerAnswer()
{
    QFETCH(bool, confirmed);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(QString, stored);
    const std::optional<int> answer = confirmed ? std::optional<int>(index) : std::nullopt;

    fixture_ = std::make_unique<Fixture>();
    manager_ = AppLanguageManager::createForTesting(fixture_->path());
    int asked = 0;
    QString recommendedAsked;
    int preferredAsked = -2;
    manager_->setFirstRunPicker([&](const QList<AppLanguageSpec>& languages, const QString& recommended,
                                    int preferredIndex) {
        ++asked;
        recommendedAsked = recommended;
        preferredAsked = preferredIndex;
        // Answers only when it is handed all six entries. A shorter list turns into a decline, and
        // the Korean row then fails on the stored value.
        return languages.size() == 6 ? answer : std::nullopt;
    });

    QVERIFY(manager_->initialize());
    QCOMPARE(asked, 1);
    QCOMPARE(recommendedAsked, AppLanguageManager::recommendedSetting(QLocale::system()));
    const AppLanguageSpec* recommended = manager_->languageForSetting(recommendedAsked);
    // languageForSetting() points into the languages list, so subtracting the start of the list
    // gives the index: 2 on a Korean system. A recommendation missing from the manifest, such as
    // JA, must be passed as index 0.
    QCOMPARE(preferredAsked, recommended ? int(recommended - manager_->languages.constData()) : 0);
    QCOMPARE(manager_->currentSetting, expected);
    QCOMPARE(storedLanguage(), stored);

    // A stored known language is applied without asking.
    manager_.reset();
    storeLanguage(QStringLiteral("CN"));
    manager_ = AppLanguageManager::createForTesting(fixture_->path());
    manager_->setFirstRunPicker([&](const QList<AppLanguageSpec>&, const QString&, int) {
        ++asked;
        return std::optional<int>(0);
    });
    QVERIFY(manager_->initialize());
    QCOMPARE(asked, 1);
    QCOMPARE(manager_->currentSetting, QStringLiteral("CN"));
}

void TestAppLanguageManager::setLanguageSwitchesCataloguePersistsAndSignalsOnce()
{
    QVERIFY(startInEnglish());
    QCOMPARE(englishOnlyRewording(), QStringLiteral("Unconnected"));
    QSignalSpy changed(manager_.get(), &AppLanguageManager::languageChanged);

    QVERIFY(manager_->setLanguage(QStringLiteral(" cn ")));
    QCOMPARE(manager_->currentSetting, QStringLiteral("CN"));
    QCOMPARE(manager_->currentLanguage()->displayName, QStringLiteral("简体中文"));
    QCOMPARE(pickerConfirm(), QStringLiteral("确认"));
    // The English catalogue is gone, not merely shadowed: the Chinese catalogue answers.
    QCOMPARE(englishOnlyRewording(), QStringLiteral("未连接"));
    QCOMPARE(storedLanguage(), QStringLiteral("CN"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("CN"));
    // None of Chinese's families is installed: the first one is asked for all the same.
    QCOMPARE(QApplication::font().family(), QStringLiteral("Missing CJK A"));

    // Choosing the current language again re-applies its font and nothing else.
    QFile::remove(QStringLiteral("param.ini"));
    // With param.ini deleted and the font put back, a second write or a skipped font change would
    // show in the checks below.
    QApplication::setFont(originalFont_);
    QVERIFY(manager_->setLanguage(QStringLiteral("cn")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(storedLanguage(), kNothingStored);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Missing CJK A"));

    QVERIFY(manager_->setLanguage(QStringLiteral("KO")));
    // Two signals for three calls: the switches to CN and KO count, the repeated "cn" does not.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(pickerConfirm(), QStringLiteral("확인"));
    QCOMPARE(storedLanguage(), QStringLiteral("KO"));
}

void TestAppLanguageManager::setLanguageRefusalChangesNothing_data()
{
    QTest::addColumn<QString>("setting");

    // The first two rows fail because the code is not in the manifest. The other three name listed
    // entries and fail only when the catalogue is loaded.
    QTest::newRow("unknown code") << "FR";
    QTest::newRow("empty code") << "";
    QTest::newRow("corrupt catalogue") << "BR";
    QTest::newRow("missing catalogue") << "XX";
    // QTranslator::load() tries shorter names when a file is missing, so "partial_PT" could end up
    // loading "partial", which holds Korean here. The row expects that substitute to be refused.
    QTest::newRow("missing catalogue, shorter stem present") << "PT";
}

void TestAppLanguageManager::setLanguageRefusalChangesNothing()
{
    QFETCH(QString, setting);

    QVERIFY(startInEnglish());
    // Taken after the start in English, which has already changed the font, so originalFont_ would
    // be the wrong value to compare with.
    const QFont fontBefore = QApplication::font();
    QSignalSpy changed(manager_.get(), &AppLanguageManager::languageChanged);
    LanguageProbe probe;
    // Delivers change events still queued from the start in English, so they count towards the
    // baseline and not towards the refused switch.
    QCoreApplication::sendPostedEvents();
    const int changesBefore = probe.languageChanges;

    QVERIFY(!manager_->setLanguage(setting));
    QCoreApplication::sendPostedEvents();

    QCOMPARE(manager_->currentSetting, QStringLiteral("EN"));
    QCOMPARE(englishOnlyRewording(), QStringLiteral("Unconnected"));
    QCOMPARE(pickerConfirm(), QStringLiteral("Confirm"));
    QCOMPARE(storedLanguage(), QStringLiteral("EN"));
    QCOMPARE(QApplication::font(), fontBefore);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(probe.languageChanges, changesBefore);
}

void TestAppLanguageManager::everythingIsInPlaceWhenLanguageChangedArrives()
{
    // Receivers rebuild their texts in the signal: the catalogue, the font and the QML engine's
    // texts must all be switched by then.
    QVERIFY(startInEnglish());
    QQmlComponent component(sharedQmlEngine());
    // qsTr() takes its context from the file name in the URL. Naming the probe
    // InitialLanguagePicker.qml makes it look up the same entry as pickerConfirm().
    component.setData("import QtQuick\nItem { property string title: qsTr(\"Confirm\") }",
                      QUrl(QStringLiteral("qrc:/probe/InitialLanguagePicker.qml")));
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("title").toString(), QStringLiteral("Confirm"));

    QString confirmInReceiver, titleInReceiver, familyInReceiver;
    // The receiver lives in the same thread, so the lambda runs inside setLanguage(). It captures
    // the state at the moment of the signal, not the state after the call has returned.
    connect(manager_.get(), &AppLanguageManager::languageChanged, this, [&] {
        confirmInReceiver = pickerConfirm();
        titleInReceiver = view->property("title").toString();
        familyInReceiver = QApplication::font().family();
    });
    QVERIFY(manager_->setLanguage(QStringLiteral("KO")));

    QCOMPARE(confirmInReceiver, QStringLiteral("확인"));
    QCOMPARE(titleInReceiver, QStringLiteral("확인"));
    // Korean lists no family: the font keeps the one it had.
    QCOMPARE(familyInReceiver, QStringLiteral("DejaVu Sans Mono"));
}

void TestAppLanguageManager::widgetsRetranslateWithTheNewCatalogue()
{
    QVERIFY(startInEnglish());
    QWidget window;
    // Covers two ways a widget can miss the news: as a child inside a shown window, and as a
    // top-level window that is never shown.
    auto* child = new LanguageProbe(&window);
    LanguageProbe hiddenWindow;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::sendPostedEvents();
    const int childBefore = child->languageChanges;
    const int hiddenBefore = hiddenWindow.languageChanges;

    QVERIFY(manager_->setLanguage(QStringLiteral("CN")));

    // Waits, because the change may reach widgets as a posted event. More than one notification is
    // allowed, and confirmSeen holds the answer from the latest.
    QTRY_VERIFY_WITH_TIMEOUT(child->languageChanges > childBefore, 5000);
    QCOMPARE(child->confirmSeen, QStringLiteral("确认"));
    QTRY_VERIFY_WITH_TIMEOUT(hiddenWindow.languageChanges > hiddenBefore, 5000);
    QCOMPARE(hiddenWindow.confirmSeen, QStringLiteral("确认"));
}

void TestAppLanguageManager::applyCurrentFontSizeAndFamily_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("expectedSize");

    QTest::newRow("12 points") << 12 << 12;
    // 7 is the size the test sets beforehand, so only a positive argument replaces it.
    QTest::newRow("0 keeps the size") << 0 << 7;
    QTest::newRow("-1 keeps the size") << -1 << 7;
}

void TestAppLanguageManager::applyCurrentFontSizeAndFamily()
{
    QFETCH(int, pointSize);
    QFETCH(int, expectedSize);

    QVERIFY(startInEnglish());
    QWidget widget;
    auto* child = new QWidget(&widget);
    QFont start = originalFont_;
    start.setPointSize(7);
    start.setFamily(QStringLiteral("Sans"));
    QApplication::setFont(start);
    // A widget with a font of its own does not simply follow QApplication::setFont(). The child
    // therefore shows whether applyCurrentFont() reaches such widgets too.
    child->setFont(start);

    manager_->applyCurrentFont(pointSize);

    // "No Such Sans" is listed first but not installed; the installed family keeps the
    // database's spelling, not the manifest's.
    for (const QFont& font : {QApplication::font(), widget.font(), child->font()}) {
        QCOMPARE(font.pointSize(), expectedSize);
        QCOMPARE(font.family(), QStringLiteral("DejaVu Sans Mono"));
    }
    QCOMPARE(manager_->resolvedFontFamily(), QStringLiteral("DejaVu Sans Mono"));
}

void TestAppLanguageManager::chooseFontFamily_data()
{
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("expected");

    // Matching ignores case, and the result is the font database's spelling. With nothing
    // installed, the next row expects the first name back unchanged.
    QTest::newRow("first installed wins") << QStringList{"Missing A", "DEJAVU SANS MONO", "Missing B"}
                                          << "DejaVu Sans Mono";
    QTest::newRow("none installed") << QStringList{"Missing A", "Missing B"} << "Missing A";
}

void TestAppLanguageManager::chooseFontFamily()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, expected);

    QCOMPARE(AppLanguageManager::chooseFontFamily(preferred), expected);
    // An empty list means no preference, so the family already in use is returned.
    QCOMPARE(AppLanguageManager::chooseFontFamily({}), QApplication::font().family());
}

void TestAppLanguageManager::recommendedSettingFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ja_JP") << QLocale("ja_JP") << "JA";
    QTest::newRow("ko_KR") << QLocale("ko_KR") << "KO";
    // A language without an entry of its own gets EN, and so does the C locale in the next row.
    QTest::newRow("de_DE") << QLocale("de_DE") << "EN";
    QTest::newRow("C") << QLocale::c() << "EN";
    // Chinese is split by territory: Taiwan, Hong Kong and Macao give TC, mainland China and
    // Singapore give CN.
    QTest::newRow("zh_TW") << QLocale("zh_TW") << "TC";
    QTest::newRow("zh_HK") << QLocale("zh_HK") << "TC";
    QTest::newRow("zh_MO") << QLocale("zh_MO") << "TC";
    QTest::newRow("zh_CN") << QLocale("zh_CN") << "CN";
    QTest::newRow("zh_SG") << QLocale("zh_SG") << "CN";
}

void TestAppLanguageManager::recommendedSettingFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);

    QCOMPARE(AppLanguageManager::recommendedSetting(locale), expected);
}

void TestAppLanguageManager::chineseSettingFromTags_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("expected");

    // The territory US decides nothing, so the first tag is passed over and the Hant script in the
    // second one gives TC.
    QTest::newRow("other territory, Hant script") << QStringList{"zh_US", "zh-Hant-US"} << "TC";
    QTest::newRow("spacing, case and underscores") << QStringList{"  ZH_hant_US "} << "TC";
    // zh_US matches nothing, then zh-SG gives CN before zh-TW is looked at. When no tag matches,
    // as in the next row, CN is the result as well.
    QTest::newRow("first matching tag wins") << QStringList{"zh_US", "zh-SG", "zh-TW"} << "CN";
    QTest::newRow("no tag matches") << QStringList{"zh_US", "zh-US", "zh"} << "CN";
}

void TestAppLanguageManager::chineseSettingFromTags()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, expected);

    QCOMPARE(AppLanguageManager::chineseSettingForTags(tags), expected);
}

TAVIK_TEST_MAIN_WIDGETS(TestAppLanguageManager)

#include "tst_app_language_manager.moc"
