// The shipped manifest and catalogues as the program embeds them: every language switches to its
// own catalogue, the English catalogue carries its rewordings, the other catalogues the terms an
// engineer of their language expects, and on this platform each language's font covers its script.

#include "app_language_manager.h"
#include "test_main_widgets.h"

#include <QFontDatabase>
#include <QTranslator>

// Qt Test runs initTestCase first, and the slots after it all read the one shared
// AppLanguageManager it fills, so nothing here works before initialize() has succeeded. Each _data
// slot builds a table whose rows are fed one at a time to the slot of the same name. The switching
// test goes through the manager and the application-wide translation lookup, so it changes global
// state. The wording tests instead load a catalogue into a local QTranslator, using the resource
// path from the manifest, which keeps them independent of the language left active. The font test
// compares the manager's choice with what the font database reports.
class TestLanguageCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shippedManifest();
    void everyLanguageSwitchesToItsCatalogue_data();
    void everyLanguageSwitchesToItsCatalogue();
    void englishRewordings_data();
    void englishRewordings();
    void termsOfTheTrade_data();
    void termsOfTheTrade();
    void fontCoversTheLanguagesScript_data();
    void fontCoversTheLanguagesScript();

private:
    // Borrowed from instance(); the fixture never deletes it.
    AppLanguageManager* manager_ = nullptr;
};

void TestLanguageCatalogues::initTestCase()
{
    // The second call must return the same pointer, because the tests rely on the state that
    // initialize() leaves in this one object. A failure here makes Qt Test skip the remaining
    // slots.
    manager_ = AppLanguageManager::instance();
    QCOMPARE(AppLanguageManager::instance(), manager_);
    QVERIFY(manager_->initialize());
}

void TestLanguageCatalogues::shippedManifest()
{
    QStringList settings, stems;
    for (const AppLanguageSpec& spec : manager_->languages) {
        settings << spec.setting;
        stems << spec.translationStem;
        // The setting is the failure message, so the log names the language that has no font
        // families.
        QVERIFY2(!spec.fontFamilies.isEmpty(), qPrintable(spec.setting));
    }
    // QStringList equality is ordered: swapping JA and KO in the manifest fails here even though
    // the same five entries are present. Settings and stems were collected in the same pass, so
    // equal positions belong to one language.
    QCOMPARE(settings, QStringList({"EN", "CN", "TC", "JA", "KO"}));
    QCOMPARE(stems, QStringList({"Pelvora_en_US", "Pelvora_cn", "Pelvora_tc", "Pelvora_ja_JP", "Pelvora_ko_KR"}));
    QCOMPARE(manager_->defaultSetting, QStringLiteral("CN"));
    QCOMPARE(manager_->languageForSetting("KO")->displayName, QStringLiteral("한국어"));
}

void TestLanguageCatalogues::everyLanguageSwitchesToItsCatalogue_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary");

    // The expected summaries keep %1 and %2 because the lookup returns the raw text, before any
    // arg() call fills it in.
    QTest::newRow("EN") << "EN" << "Choose Language" << "Selected: %1 [%2]";
    QTest::newRow("CN") << "CN" << "选择语言" << "已选择：%1 [%2]";
    QTest::newRow("TC") << "TC" << "選擇語言" << "已選擇：%1 [%2]";
    QTest::newRow("JA") << "JA" << "言語を選択" << "選択中: %1 [%2]";
    QTest::newRow("KO") << "KO" << "언어 선택" << "선택됨: %1 [%2]";
}

void TestLanguageCatalogues::everyLanguageSwitchesToItsCatalogue()
{
    QFETCH(QString, setting);
    QFETCH(QString, title);
    QFETCH(QString, summary);

    QVERIFY(manager_->setLanguage(setting));
    QCOMPARE(manager_->currentSetting, setting);
    // This static lookup asks the translators installed in the application, so it shows that
    // setLanguage() took effect and not merely that it returned true.
    QCOMPARE(QCoreApplication::translate("InitialLanguagePicker", "Choose Language"), title);
    QCOMPARE(QCoreApplication::translate("InitialLanguagePicker", "Selected: %1 [%2]"), summary);
    // The English entry reads the same in every language, so a user can recognise it whichever
    // catalogue is active.
    QCOMPARE(QCoreApplication::translate("InitialLanguagePicker", "English [EN]"), QStringLiteral("English [EN]"));
}

void TestLanguageCatalogues::englishRewordings_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");

    // Columns are context, source text and expected English text. The source is a lookup key and
    // must match exactly, misspellings included: correcting "Tempertaure" here would make the
    // lookup miss.
    const char* const rows[][3] = {
        {"SensorDataPanel", "Tempertaure[°C]:", "Temperature[°C]:"},
        {"SensorDataPanel", "TimeStamp :", "Timestamp :"},
        {"form_base", "BaseForm", "Pelvora"},
        {"form_base", "Protocol:", "Protocol"},
        {"form_base", "Simplified Chinese", "简体中文"},
        {"form_base", "Unconnected...", "Unconnected"},
        {"form_com_select", "Baudrate:", "Baudrate :"},
        {"form_record", "Control", "Control Panel"},
        {"form_record", "Export CSV", "Export Data"},
        {"form_record", "Log for", "Log for :"},
        {"form_record", "Start after", "Start after :"},
        {"form_record", "Stop before close", "Stop recording and leave ?"},
        {"form_record", "You're still recording data", "You're still recording data,"},
        {"form_settings", "Save && Apply", "Save && Apply"},  // one visible ampersand on the button
        {"form_threed", "Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.",
         "Mouse control:Left(rotate)/Wheel(zoom)/1 cm for a cell."},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s: %s", row[0], row[1]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                                                << QString::fromUtf8(row[2]);
    }
}

void TestLanguageCatalogues::englishRewordings()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    QTranslator english;
    QVERIFY(english.load(manager_->languageForSetting("EN")->qmResourcePath()));
    // QTranslator::translate() returns a null string for a missing entry, whereas
    // QCoreApplication::translate() falls back to the source. So the "Save && Apply" row, whose
    // text is unchanged, still passes only if the catalogue contains that entry.
    QCOMPARE(english.translate(context.toUtf8(), source.toUtf8()), shown);
}

void TestLanguageCatalogues::termsOfTheTrade_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");

    // Columns are setting, context, source and expected text.
    const char* const rows[][4] = {
        {"JA", "form_settings", "Hotkeys", "クイックコマンド"},
        {"JA", "form_fftchart", "Rectangular", "矩形窓"},
        {"JA", "form_fftchart", "Hann", "ハン窓"},
        {"JA", "form_threed", "Rotation:", "回転プリセット:"},
        {"KO", "form_fftchart", "Rectangular", "사각 윈도우"},
        {"KO", "form_fftchart", "Hann", "한(Hann) 윈도우"},
        {"KO", "form_threed", "Open 3D asset", "3D 모델 열기"},
        {"KO", "form_threed", "3D Assets (*.obj *.mesh)", "3D 모델 (*.obj *.mesh)"},
        {"CN", "form_threed", "3D Viewer", "3D 查看器"},
        {"CN", "form_threed", "Rotation:", "旋转预设："},
        {"CN", "form_threed", "Capture the current live pose as Home to compare mounting bias and installation offsets.",
         "将当前实时姿态设为基准，用于比较安装误差和安装角偏移。"},
        {"TC", "form_base", "FrameRate:", "幀率："},
    };
    for (const auto& row : rows) {
        // The setting is part of the row name because the same source recurs across languages: "JA
        // form_fftchart: Hann" and "KO form_fftchart: Hann" stay distinct.
        QTest::addRow("%s %s: %s", row[0], row[1], row[2])
            << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]) << QString::fromUtf8(row[2])
            << QString::fromUtf8(row[3]);
    }
}

// Terms chosen over a literal rendering: a catalogue refresh that loses one shows here.
void TestLanguageCatalogues::termsOfTheTrade()
{
    QFETCH(QString, setting);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    // Never installed in the application, so only the catalogue of this row's language can answer.
    QTranslator catalogue;
    QVERIFY(catalogue.load(manager_->languageForSetting(setting)->qmResourcePath()));
    QCOMPARE(catalogue.translate(context.toUtf8(), source.toUtf8()), shown);
}

void TestLanguageCatalogues::fontCoversTheLanguagesScript_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QFontDatabase::WritingSystem>("script");

    QTest::newRow("EN") << "EN" << QFontDatabase::Latin;
    QTest::newRow("CN") << "CN" << QFontDatabase::SimplifiedChinese;
    QTest::newRow("TC") << "TC" << QFontDatabase::TraditionalChinese;
    QTest::newRow("JA") << "JA" << QFontDatabase::Japanese;
    QTest::newRow("KO") << "KO" << QFontDatabase::Korean;
}

void TestLanguageCatalogues::fontCoversTheLanguagesScript()
{
    QFETCH(QString, setting);
    QFETCH(QFontDatabase::WritingSystem, script);

    // QSKIP ends only the current row, so a machine without Korean fonts still checks the other
    // scripts.
    if (QFontDatabase::families(script).isEmpty())
        QSKIP("no font for this script is installed (Debian: fonts-noto-cjk, fonts-dejavu-core)");
    const QString family = AppLanguageManager::chooseFontFamily(manager_->languageForSetting(setting)->fontFamilies);
    // Membership in the script's own family list is required, so a chosen family that exists but
    // lacks the script fails, and the message names it.
    QVERIFY2(QFontDatabase::families(script).contains(family), qPrintable(family));
}

// The class uses Q_OBJECT inside a .cpp, so its moc output has to be included here, after the
// class definition.
TAVIK_TEST_MAIN_WIDGETS(TestLanguageCatalogues)

#include "tst_language_catalogues.moc"
