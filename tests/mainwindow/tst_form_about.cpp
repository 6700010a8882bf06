/*
 * Checks the About window's texts, its link to the maker's page and its reaction to a language
 * change. init registers the test object as the QDesktopServices handler for the scheme of the
 * maker's address, so a click on the link ends in openUrl and the openedUrls list instead of a
 * browser. Each test builds its own window and compares that list after its clicks. A small
 * translator plays the catalogue, so the texts can change without a translation file.
 */
#include "form_about.h"

#include "app_version.h"
#include "test_main_widgets.h"

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QTranslator>
#include <QUrl>

namespace {

class AboutTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string means "no translation here" to Qt, which then tries the next translator
        // and at last keeps the source text.
        if (qstrcmp(context, "form_about") != 0)
            return {};
        const QString source = QString::fromUtf8(sourceText);
        if (source == "About")
            return QStringLiteral("Info");
        // The source ends in a colon and the translation in a space; the version is appended
        // directly, which gives "Programmversion: 1.3.6".
        if (source == "Software Version :")
            return QStringLiteral("Programmversion: ");
        if (source == "Website :")
            return QStringLiteral("Webseite :");
        return {};
    }
    // A QTranslator with no loaded file reports itself empty, and installTranslator would then
    // return false and announce no language change.
    bool isEmpty() const override { return false; }
};

} // namespace

// Stands in for the desktop's browser: records every address the window asks to open.
class TestFormAbout : public QObject
{
    Q_OBJECT

public slots:
    void openUrl(const QUrl& url) { openedUrls.append(url); }

private slots:
    void init();
    void cleanup();
    void untranslatedTitleAndVersion();
    void linkOpensConfiguredAddressOncePerClick();
    void languageChangeFollowsCatalogueAndKeepsLink();

private:
    // Null if no child has that name; the callers use the result unchecked, so the names must
    // match the form's object names.
    QLabel* label(const form_about& window, const char* name) const
    {
        return window.findChild<QLabel*>(QString::fromLatin1(name));
    }
    void clickLink(QLabel* web) const
    {
        // The anchor starts at the label's left edge, vertically centred.
        QTest::mouseClick(web, Qt::LeftButton, {}, QPoint(3, web->height() / 2));
    }

    QList<QUrl> openedUrls;
    QUrl makerUrl{app_version::makerUrl()};
};

void TestFormAbout::init()
{
    openedUrls.clear();
    QVERIFY(makerUrl.isValid());
    // The handler is called by method name, so openUrl has to stay a slot.
    QDesktopServices::setUrlHandler(makerUrl.scheme(), this, "openUrl");
}

void TestFormAbout::cleanup()
{
    QDesktopServices::unsetUrlHandler(makerUrl.scheme());
}

void TestFormAbout::untranslatedTitleAndVersion()
{
    form_about window;
    QCOMPARE(app_version::versionText(), QStringLiteral("1.3.6"));
    QCOMPARE(window.windowTitle(), QStringLiteral("About"));
    QCOMPARE(label(window, "Label_Version")->text(), QStringLiteral("Software Version :1.3.6"));
    QCOMPARE(label(window, "label")->text(), QStringLiteral("TAVIK-IMU"));
    QVERIFY(window.isWindow());
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(window.findChild<QListWidget*>("listWidget")->isHidden());
}

void TestFormAbout::linkOpensConfiguredAddressOncePerClick()
{
    form_about window;
    QLabel* web = label(window, "LabelWeb");
    QCOMPARE(web->textFormat(), Qt::RichText);
    QVERIFY(web->text().contains(QStringLiteral("href=\"%1\"").arg(makerUrl.toString())));
    QVERIFY(web->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    QVERIFY(web->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clickLink(web);
    QCOMPARE(openedUrls, QList<QUrl>{makerUrl});
    // The list keeps duplicates, so a click that opened the page twice would show up here.
    clickLink(web);
    QCOMPARE(openedUrls, (QList<QUrl>{makerUrl, makerUrl}));

    // The address opened is the configured one, whatever link text the label reports.
    QMetaObject::invokeMethod(web, "linkActivated", Q_ARG(QString, QStringLiteral("https://elsewhere.invalid/")));
    QCOMPARE(openedUrls.size(), 3);
    QCOMPARE(openedUrls.last(), makerUrl);
}

void TestFormAbout::languageChangeFollowsCatalogueAndKeepsLink()
{
    form_about window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    AboutTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // QApplication posts the language change to its top-level windows, so the new title appears
    // only once the event loop has run.
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("Info"), 5000);
    QCOMPARE(label(window, "Label_Version")->text(), QStringLiteral("Programmversion: 1.3.6"));
    QCOMPARE(label(window, "label_2")->text(), QStringLiteral("Webseite :"));

    QLabel* web = label(window, "LabelWeb");
    QCOMPARE(web->textFormat(), Qt::RichText);
    QCOMPARE(web->text(), QStringLiteral("<a href=\"%1\">%1</a>").arg(makerUrl.toString()));
    clickLink(web);
    QCOMPARE(openedUrls, QList<QUrl>{makerUrl});

    // Back to the source texts, then a bare language-change event: a click still opens the page once.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("About"), 5000);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the texts can be compared without waiting.
    QCoreApplication::sendEvent(&window, &change);
    QCOMPARE(label(window, "Label_Version")->text(), QStringLiteral("Software Version :1.3.6"));
    clickLink(web);
    // One click before the translator was removed and one after; a link connected again at each
    // language change would give more.
    QCOMPARE(openedUrls.size(), 2);
}

TAVIK_TEST_MAIN_WIDGETS(TestFormAbout)
#include "tst_form_about.moc"
