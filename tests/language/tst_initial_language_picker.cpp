// The first-run language picker: the view on its own in a QQuickView, the dialog that hosts it,
// and the language manager's first start through the dialog. The dialog runs in exec(), so a
// PickerDriver acts on it from a timer inside that event loop, as a user would.

#include "app_language_manager.h"
#include "initial_language_picker_dialog.h"
#include "shared_qml_engine.h"
#include "test_main_widgets.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

// Drives the picker with synthetic mouse and key events and reads the outcome back from QML
// properties, signals and return values. View tests create a PickerView, look items up by
// objectName and act on them directly. Dialog tests create a PickerDriver before the call that
// opens the dialog, since that call blocks and the driver's timers do their work inside it. The
// tests share the QML engine, param.ini, which cleanup() removes, and the display, whose focus and
// pointer can be disturbed from outside, so hover and focus are retried. A warning that names the
// view's file fails the running test.
const char* const kLanguageKey = "Main/LANGUAGE";
const QString kNothingStored = QStringLiteral("<nothing stored>");
// Generous: a dialog that a failing action leaves open is rejected after this, so the suite
// fails instead of hanging in exec().
constexpr int kDriverTimeoutMs = 20000;

// Builds one entry with the three keys the view reads. dialogHostsTheView() checks that the real
// dialog passes the same keys.
QVariantMap option(const QString& label, const QString& code, bool recommended = false)
{
    return {{"label", label}, {"code", code}, {"recommended", recommended}};
}

// Entries of one height: a list view estimates the height of entries it has not created yet from
// the ones it has, and for these the estimate is exact.
QVariantList uniformOptions()
{
    return {option("English", "EN"), option("Deutsch", "DE"), option("Français", "FR"),
            option("Italiano", "IT"), option("Español", "ES")};
}

// The shipped languages as the host passes them, Traditional Chinese recommended.
QVariantList shippedOptions()
{
    return {option("English", "EN"), option("简体中文", "CN"), option("繁體中文", "TC", true),
            option("日本語", "JA"), option("한국어", "KO")};
}

QString storedLanguage()
{
    const QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
    // An absent key reads as the marker and a stored empty value as empty, so "never written"
    // stays recognisable.
    return settings.value(kLanguageKey, kNothingStored).toString();
}

void storeLanguage(const QString& value)
{
    // The destructor writes the value out when the function ends, before a manager is created to
    // read it.
    QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
    settings.setValue(kLanguageKey, value);
}

// Reads by property name, so it works for a rectangle's own colour as well as for a named colour
// of the theme object, such as "accent".
QColor colorOf(const QObject* object, const char* name = "color")
{
    return object->property(name).value<QColor>();
}

QObject* borderOf(const QObject* rectangle)
{
    // A rectangle's border is a grouped property, an object of its own. Its width and colour have
    // to be read through that object.
    return rectangle->property("border").value<QObject*>();
}

QPoint centreOf(const QQuickItem* item)
{
    // Scene coordinates are what the mouse functions of QTest expect for a Quick window. They hold
    // only until the list scrolls or the window is resized, so the point is worked out right
    // before use.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

QQuickItem* entryAt(QQuickItem* list, int index)
{
    QQuickItem* entry = nullptr;
    // A list view creates entries only around its visible part, so the result is null for an entry
    // that has not been created yet.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
    return entry;
}

// Scrolls the list until the whole entry is visible.
QQuickItem* scrollTo(QQuickItem* list, int index)
{
    // The list view's class is not public in C++, so the value of "Contain" is looked up by name
    // in its meta-object. That mode scrolls just far enough to show the entry and not at all if it
    // is already in view. The entry is fetched after the scrolling, which may be what creates it.
    const QMetaEnum modes = list->metaObject()->enumerator(list->metaObject()->indexOfEnumerator("PositionMode"));
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, modes.keyToValue("Contain")));
    return entryAt(list, index);
}

// Selects an entry the way a user does. It returns false if the entry could not be created, so
// callers must check the result or they would go on without a click.
bool clickEntry(QQuickWindow* window, QQuickItem* list, int index)
{
    QQuickItem* entry = scrollTo(list, index);
    if (!entry)
        return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    return true;
}

// The picker view alone, in a window of its own on the shared engine.
class PickerView
{
public:
    PickerView(const QVariantList& options, int preferredIndex, std::optional<int> selectedIndex = std::nullopt,
               QSize size = QSize(660, 760))
        : view(sharedQmlEngine(), nullptr)
    {
        QVariantMap properties{{"languageOptions", options}, {"preferredIndex", preferredIndex}};
        // Left out unless the caller gives a value, so that the view's own starting selection can
        // be tested. Passing -1 is different: it asks explicitly for no selection.
        if (selectedIndex)
            properties.insert("selectedIndex", *selectedIndex);
        // The root item follows the window's size, which is how tests change the layout by
        // resizing the view.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(size);
        // Must come before setSource(), which creates the root object: the view's required
        // properties have to be known at that moment, or creation fails.
        view.setInitialProperties(properties);
        view.setSource(InitialLanguagePickerDialog::defaultSource());
    }

    bool show()
    {
        // Without a root object the QML did not load. Returning here reports that at once, and
        // callers wrap the call in QVERIFY before they use root().
        if (!view.rootObject())
            return false;
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    QQuickItem* root() const { return view.rootObject(); }
    template <typename T = QQuickItem>
    T* find(const char* name) const
    {
        // Searches the whole tree below the root by objectName and returns null if there is no
        // match. text() uses the result directly, so it needs a name that exists.
        return root()->findChild<T*>(QString::fromLatin1(name));
    }
    // Asked for as a plain QObject, because the tests need no more of it than its properties.
    QObject* theme() const { return find<QObject>("theme"); }
    QQuickItem* list() const { return find("languageList"); }
    QQuickItem* rail() const { return find("scrollRail"); }
    QQuickItem* entry(int index) const { return entryAt(list(), index); }
    QString text(const char* name) const { return find(name)->property("text").toString(); }

    // Public because the mouse functions need the window itself.
    QQuickView view;
};

// Hovers the point until `shown` holds. The real pointer's enter and leave events, which come
// whenever another suite maps a window on the shared display, end a hover at any time, so the
// move is repeated (alternating by a pixel: a move to the same place may be dropped).
bool hoverUntil(QQuickWindow* window, QPoint point, const std::function<bool()>& shown)
{
    int moves = 0;
    return QTest::qWaitFor([&] {
        QTest::mouseMove(window, point + QPoint(++moves % 2, 0));
        return shown();
    }, 5000);
}

// A key press and release delivered straight to an item of the view, whether or not its window
// is active (tests share one display); tells whether the item accepted the press.
bool pressKey(QQuickItem* item, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(item, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(item, &release);
    // sendEvent() returns only after the item has handled the event, so the press already carries
    // the item's verdict.
    return press.isAccepted();
}

// Acts on the picker dialog once it is shown, from inside its exec().
class PickerDriver : public QObject
{
public:
    using Action = std::function<void(InitialLanguagePickerDialog&)>;

    // Create the driver before the call that opens the dialog. The timers start here but fire only
    // while an event loop runs, and the dialog's exec() provides one.
    explicit PickerDriver(Action action)
        : action_(std::move(action))
    {
        connect(&poll_, &QTimer::timeout, this, &PickerDriver::poll);
        poll_.start(10);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, [this] {
            // Does nothing if no picker is open, so timedOut means that a dialog really had to be
            // rejected and not merely that the time has passed.
            if (auto* dialog = openDialog()) {
                timedOut = true;
                dialog->reject();
            }
        });
        watchdog_.start(kDriverTimeoutMs);
    }

    int dialogsSeen = 0;
    bool timedOut = false;

private:
    static InitialLanguagePickerDialog* openDialog()
    {
        // While exec() runs, the dialog is the active modal widget. The visibility check leaves
        // out one that is already closing.
        auto* dialog = qobject_cast<InitialLanguagePickerDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    void poll()
    {
        InitialLanguagePickerDialog* dialog = openDialog();
        // Waits until the view is exposed, since clicks need a laid-out window. A dialog that has
        // been handled is passed over, because the timer keeps firing for as long as the dialog
        // stays open.
        if (!dialog || dialog == handled_ || !dialog->view() || !dialog->view()->isExposed())
            return;
        // Recorded before the action runs. An action may spin the event loop while it waits,
        // poll() is then entered again, and this is what keeps the action from starting twice.
        handled_ = dialog;
        ++dialogsSeen;
        action_(*dialog);
        // A failed check inside the action leaves the dialog open: end it now, not at the watchdog.
        if (QTest::currentTestFailed() && handled_ && handled_->isVisible())
            handled_->reject();
    }

    Action action_;
    QTimer poll_;
    QTimer watchdog_;
    // Becomes null when the dialog is destroyed. That covers an action that closes it, and it
    // keeps a later dialog at the same address from being taken for the old one.
    QPointer<InitialLanguagePickerDialog> handled_;
};

// The first two are meant to give an index, the other three to give no answer.
enum class Answer { ConfirmKorean, ReturnKey, NotNow, Escape, CloseButton };

// Answers the dialog as a user would.
void answer(InitialLanguagePickerDialog& dialog, Answer how)
{
    QQuickView* view = dialog.view();
    QQuickItem* root = view->rootObject();
    switch (how) {
    case Answer::ConfirmKorean:
        // Entry 4 is Korean in the five-language lists used here. If the check fails, only this
        // function returns, and poll() then sees the failure and rejects the dialog.
        QVERIFY(clickEntry(view, root->findChild<QQuickItem*>("languageList"), 4));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          centreOf(root->findChild<QQuickItem*>("primaryButton")));
        break;
    case Answer::ReturnKey:
        pressKey(root, Qt::Key_Return);
        break;
    case Answer::NotNow:
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          centreOf(root->findChild<QQuickItem*>("secondaryButton")));
        break;
    case Answer::Escape:
        pressKey(root, Qt::Key_Escape);
        break;
    case Answer::CloseButton:
        // Closes the widget directly, since the title bar belongs to the window system and cannot
        // be clicked from here.
        dialog.close();
        break;
    }
}

} // namespace

// Lets the enum travel through the test tables. It stands outside the unnamed namespace because
// the macro specialises a Qt template, and it must come before the first addColumn<Answer>().
Q_DECLARE_METATYPE(Answer)

class TestInitialLanguagePicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The view
    void requiredPropertiesMustBeGiven();
    void sizesFollowScaleAndBreakpoint_data();
    void sizesFollowScaleAndBreakpoint();
    void recommendationSummaryAndConfirm_data();
    void recommendationSummaryAndConfirm();
    void keyboard_data();
    void keyboard();
    void clickSelectsAndRestylesEntries();
    void footerButtons();
    void railShowsOnlyWhenContentOverflowsByMoreThanOnePixel();
    void trackPressAtTheEndsScrollsToTheEnds();
    void thumbDragFollowsThePointerWithinTheTrack();
    void textsFollowTheInstalledCatalogue_data();
    void textsFollowTheInstalledCatalogue();

    // The dialog
    void dialogSizes_data();
    void dialogSizes();
    void dialogHostsTheView();
    void dialogAnswer_data();
    void dialogAnswer();
    void viewThatFailsToLoadIsReported();

    // The first start
    void firstStartThroughTheDialog_data();
    void firstStartThroughTheDialog();
    void storedLanguageSkipsTheDialog();
    void processManagerAsksInTheDialog();
};

// Repeated before every row, because the setting lasts only for the test in progress.
void TestInitialLanguagePicker::init()
{
    // Binding loops, reads of missing properties and type errors of the view are faults.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("InitialLanguagePicker\\.qml")));
}

// Removes the stored choice after each row, since a leftover one would keep the dialog from
// opening in the next. The managers are local to the tests and go by themselves.
void TestInitialLanguagePicker::cleanup()
{
    QFile::remove(QStringLiteral("param.ini"));
}

void TestInitialLanguagePicker::requiredPropertiesMustBeGiven()
{
    // The preferred index is 3 and not 0, so the check that the selection starts there cannot pass
    // on a plain default of zero.
    const QVariantMap complete{{"languageOptions", shippedOptions()}, {"preferredIndex", 3}};
    for (const QString& missing : {QStringLiteral("languageOptions"), QStringLiteral("preferredIndex")}) {
        // A new component in each round keeps the error text limited to the property left out in
        // that round.
        QQmlComponent component(sharedQmlEngine(), InitialLanguagePickerDialog::defaultSource());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QVariantMap properties = complete;
        properties.remove(missing);
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        QVERIFY2(!object, qPrintable(missing));
        QVERIFY2(component.errorString().contains(missing), qPrintable(component.errorString()));
    }
    QQmlComponent component(sharedQmlEngine(), InitialLanguagePickerDialog::defaultSource());
    std::unique_ptr<QObject> object(component.createWithInitialProperties(complete));
    QVERIFY(object);
    // Without a value from the host the selection starts at the recommended entry.
    QCOMPARE(object->property("selectedIndex").toInt(), 3);
    QCOMPARE(object->property("implicitWidth").toInt(), 660);
    QCOMPARE(object->property("implicitHeight").toInt(), 760);
}

void TestInitialLanguagePicker::sizesFollowScaleAndBreakpoint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("uiScale");
    QTest::addColumn<bool>("compact");
    // "objectName.property" (or "objectName.font.pixelSize") to the value it must have.
    QTest::addColumn<QVariantMap>("expected");

    // At this size the scale is 1, so these are the base values that the scaled rows start from.
    QTest::newRow("preferred 660 x 760") << QSize(660, 760) << 1.0 << false
        << QVariantMap{{"theme.outerMargin", 26}, {"theme.optionMinHeight", 112}, {"theme.titleSize", 29},
                       {"theme.buttonHeight", 50}, {"theme.scrollBarWidth", 14},
                       {"upperOrb.width", 251}, {"upperOrb.x", -80}, {"upperOrb.y", -70},
                       {"lowerOrb.width", 211}, {"lowerOrb.x", 495}, {"lowerOrb.y", 532},
                       {"card.x", 26}, {"primaryButton.height", 50}, {"scrollRail.width", 14},
                       {"title.font.pixelSize", 29}};
    // 540 / 660 is about 0.82 and 600 / 760 about 0.79, both under the floor of 0.9. The compact
    // layout also has smaller base values: a button of 50 would come to 45 at this scale, yet 41
    // is expected.
    QTest::newRow("small 540 x 600: raised to 0.9, compact") << QSize(540, 600) << 0.9 << true
        << QVariantMap{{"theme.outerMargin", 14}, {"theme.cardRadius", 23}, {"theme.cardPadding", 14},
                       {"theme.cardGap", 16}, {"theme.optionMinHeight", 94}, {"theme.listInset", 13},
                       {"theme.scrollBarWidth", 13}, {"theme.iconSize", 40}, {"theme.codeBadgeSize", 36},
                       {"theme.titleSize", 22}, {"theme.headingSize", 10}, {"theme.bodySize", 12},
                       {"theme.captionSize", 10}, {"theme.buttonHeight", 41},
                       {"card.x", 14}, {"primaryButton.height", 41}, {"headerBadge.width", 40}};
    // 860 / 660 is about 1.30 and 960 / 760 about 1.26, so the cap of 1.18 applies. An option
    // height of 112 becomes 132.16, checked as 132, and a scroll bar of 14 becomes 16.52, checked
    // as 17.
    QTest::newRow("large 860 x 960: lowered to 1.18") << QSize(860, 960) << 1.18 << false
        << QVariantMap{{"theme.titleSize", 34}, {"theme.optionMinHeight", 132}, {"theme.buttonHeight", 59},
                       {"theme.scrollBarWidth", 17}};
    // This row and the next lie one pixel either side of the breakpoint. Their scales are almost
    // equal, so the jump of the margin from 15 to 24 comes from the compact layout.
    QTest::newRow("width 619 is compact") << QSize(619, 760) << 619.0 / 660 << true
        << QVariantMap{{"theme.outerMargin", 15}, {"theme.titleSize", 23}};
    QTest::newRow("width 620 is not") << QSize(620, 760) << 620.0 / 660 << false
        << QVariantMap{{"theme.outerMargin", 24}, {"theme.titleSize", 27}};
}

void TestInitialLanguagePicker::sizesFollowScaleAndBreakpoint()
{
    QFETCH(QSize, size);
    QFETCH(double, uiScale);
    QFETCH(bool, compact);
    QFETCH(QVariantMap, expected);

    PickerView picker(shippedOptions(), 2, std::nullopt, size);
    QVERIFY(picker.show());
    // The window system may apply the size only after the window is shown, so the values below are
    // read once the root item has it.
    QTRY_COMPARE_WITH_TIMEOUT(picker.root()->size(), QSizeF(size), 5000);

    // QCOMPARE compares doubles with a tolerance, which is why the table can hold quotients such
    // as 619.0 / 660.
    QCOMPARE(picker.root()->property("uiScale").toDouble(), uiScale);
    QCOMPARE(picker.root()->property("compact").toBool(), compact);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // "card.x" splits into an object and a property. "title.font.pixelSize" has a third part,
        // for which the font is read first and its pixel size taken from that.
        const QStringList path = it.key().split(QLatin1Char('.'));
        QObject* object = picker.find<QObject>(qPrintable(path.first()));
        QVERIFY2(object, qPrintable(it.key()));
        QVariant value = object->property(qPrintable(path.at(1)));
        if (path.size() == 3)
            value = value.value<QFont>().pixelSize();
        // Scaled values may be fractions, so they are rounded to whole pixels before the
        // comparison.
        QCOMPARE(qRound(value.toDouble()), it.value().toInt());
    }
    // The line limits of the entries switch with the breakpoint.
    QQuickItem* entry = picker.entry(0);
    QVERIFY(entry);
    QCOMPARE(entry->findChild<QQuickItem*>("optionTitle")->property("maximumLineCount").toInt(), compact ? 2 : 1);
    QCOMPARE(entry->findChild<QQuickItem*>("optionDescription")->property("maximumLineCount").toInt(), compact ? 3 : 2);
}

void TestInitialLanguagePicker::recommendationSummaryAndConfirm_data()
{
    QTest::addColumn<QVariantList>("options");
    QTest::addColumn<int>("preferredIndex");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<QString>("recommendation");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("confirmEnabled");

    QTest::newRow("recommended entry selected") << shippedOptions() << 2 << 2
        << "繁體中文 [TC]" << "Selected: 繁體中文 [TC]" << true;
    // With no valid preferred index the recommendation line names the first entry, while the
    // selection is valid by itself and keeps Confirm enabled.
    QTest::newRow("preferred -1, a valid selection") << shippedOptions() << -1 << 4
        << "English [EN]" << "Selected: 한국어 [KO]" << true;
    // Valid indexes are 0 to 4. Past the end, the summary names the first entry as a stand-by
    // text, but nothing is selected and Confirm stays disabled.
    QTest::newRow("selection past the end") << shippedOptions() << 1 << 5
        << "简体中文 [CN]" << "Selected: English [EN]" << false;
    QTest::newRow("selection -1") << shippedOptions() << 0 << -1
        << "English [EN]" << "Selected: English [EN]" << false;
    // Here "English [EN]" cannot come from the list, which is empty, so the view has to supply it
    // itself.
    QTest::newRow("no languages") << QVariantList() << 0 << 0
        << "English [EN]" << "Selected: English [EN]" << false;
    // Filling placeholders one after another would replace the "%1" inside the label with the next
    // value. The expected text keeps both markers.
    QTest::newRow("markers inside a label are shown as written")
        << QVariantList{option("100%2 Sans %1", "XY")} << 0 << 0
        << "100%2 Sans %1 [XY]" << "Selected: 100%2 Sans %1 [XY]" << true;
}

void TestInitialLanguagePicker::recommendationSummaryAndConfirm()
{
    QFETCH(QVariantList, options);
    QFETCH(int, preferredIndex);
    QFETCH(int, selectedIndex);
    QFETCH(QString, recommendation);
    QFETCH(QString, summary);
    QFETCH(bool, confirmEnabled);

    PickerView picker(options, preferredIndex, selectedIndex);
    QVERIFY(picker.show());

    QCOMPARE(picker.text("recommendationLine"), recommendation);
    QCOMPARE(picker.text("selectionSummary"), summary);
    // selectedOption must be null in exactly those rows where Confirm is disabled, so the two
    // cannot drift apart.
    QCOMPARE(picker.root()->property("selectedOption").isNull(), !confirmEnabled);
    QQuickItem* confirm = picker.find("primaryButton");
    QCOMPARE(confirm->isEnabled(), confirmEnabled);
    QCOMPARE(confirm->opacity(), confirmEnabled ? 1.0 : 0.45);
    if (options.isEmpty()) {
        QCOMPARE(picker.list()->property("count").toInt(), 0);
        QVERIFY(!picker.rail()->isVisible());
    }

    // Tags follow the entries' flags, descriptions the selection.
    for (int i = 0; i < options.size(); ++i) {
        // Later entries may not exist until they are scrolled into view, so each one is brought
        // there before its children are read.
        QQuickItem* entry = scrollTo(picker.list(), i);
        QVERIFY(entry);
        // The flag decides, not preferredIndex. In the row with preferred index 1 the
        // recommendation line names CN, while the tag stays on TC, the entry that carries the
        // flag.
        QCOMPARE(entry->findChild<QQuickItem*>("recommendedTag")->isVisible(),
                 options.at(i).toMap().value("recommended").toBool());
        QCOMPARE(entry->findChild<QQuickItem*>("optionDescription")->property("text").toString(),
                 i == selectedIndex ? QStringLiteral("This language will be saved for future launches.")
                                    : QStringLiteral("Use this language for menus, dialogs, and charts."));
    }
}

void TestInitialLanguagePicker::keyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("confirms");
    QTest::addColumn<int>("cancels");

    QTest::newRow("Return with a selection") << int(Qt::Key_Return) << 0 << 1 << true << 1 << 0;
    // The keypad key arrives with KeypadModifier set, so a handler that insisted on no modifiers
    // would miss it.
    QTest::newRow("keypad Enter with a selection") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << true << 1 << 0;
    QTest::newRow("Return without a selection") << int(Qt::Key_Return) << 0 << -1 << false << 0 << 0;
    // Index 9 is past the end and must count as no selection, just like -1.
    QTest::newRow("Enter without a selection") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 9 << false << 0 << 0;
    QTest::newRow("Escape with a selection") << int(Qt::Key_Escape) << 0 << 1 << true << 0 << 1;
    QTest::newRow("Escape without a selection") << int(Qt::Key_Escape) << 0 << -1 << true << 0 << 1;
    // Arrow and Tab keys must come back unaccepted, which shows that the view does not use them at
    // all.
    QTest::newRow("Down does not move the selection") << int(Qt::Key_Down) << 0 << 1 << false << 0 << 0;
    QTest::newRow("Tab does not move the selection") << int(Qt::Key_Tab) << 0 << 1 << false << 0 << 0;
}

void TestInitialLanguagePicker::keyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, selectedIndex);
    QFETCH(bool, accepted);
    QFETCH(int, confirms);
    QFETCH(int, cancels);

    PickerView picker(shippedOptions(), 0, selectedIndex);
    QVERIFY(picker.show());
    // The signals are declared in QML and have no C++ member to point to, so the spies need the
    // string form.
    QSignalSpy confirmed(picker.root(), SIGNAL(confirmRequested()));
    QSignalSpy cancelled(picker.root(), SIGNAL(cancelRequested()));

    // The root item takes the keys whenever the view's window is active.
    QVERIFY(picker.root()->hasFocus());
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QCOMPARE(pressKey(picker.root(), key, mods), accepted);
    QCOMPARE(confirmed.count(), confirms);
    QCOMPARE(cancelled.count(), cancels);
    // Each press answers once.
    pressKey(picker.root(), key, mods);
    // The view only emits and leaves closing to its host, so a second press emits once more. Rows
    // that expect 0 stay at 0.
    QCOMPARE(confirmed.count(), 2 * confirms);
    QCOMPARE(cancelled.count(), 2 * cancels);
    QCOMPARE(picker.root()->property("selectedIndex").toInt(), selectedIndex);
}

void TestInitialLanguagePicker::clickSelectsAndRestylesEntries()
{
    // No selected index is given, so the selection starts on the preferred entry 2 and the first
    // click has something to move away from.
    PickerView picker(shippedOptions(), 2);
    QVERIFY(picker.show());
    QObject* theme = picker.theme();
    QSignalSpy confirmed(picker.root(), SIGNAL(confirmRequested()));
    QSignalSpy cancelled(picker.root(), SIGNAL(cancelRequested()));
    const QString savedText = QStringLiteral("This language will be saved for future launches.");
    const QString useText = QStringLiteral("Use this language for menus, dialogs, and charts.");

    const auto describe = [&](int index) {
        QQuickItem* entry = picker.entry(index);
        return entry ? entry->findChild<QQuickItem*>("optionDescription")->property("text").toString() : QString();
    };
    // Looks the entry up on every call, because the list may create and drop entries as it
    // scrolls. The entry must exist when this is called.
    const auto badge = [&](int index) { return colorOf(picker.entry(index)->findChild<QObject*>("codeBadge")); };
    const auto tagShown = [&](int index) {
        return picker.entry(index)->findChild<QQuickItem*>("recommendedTag")->isVisible();
    };

    // The list's current index has to follow the view's selection, both at the start and after a
    // click.
    QCOMPARE(picker.list()->property("currentIndex").toInt(), 2);
    QVERIFY(tagShown(2));
    QVERIFY(!tagShown(0));

    QVERIFY(clickEntry(&picker.view, picker.list(), 0));
    QCOMPARE(picker.root()->property("selectedIndex").toInt(), 0);
    QCOMPARE(picker.list()->property("currentIndex").toInt(), 0);
    QCOMPARE(picker.text("selectionSummary"), QStringLiteral("Selected: English [EN]"));
    // Width, badge and texts switch at once; the colours animate to their new values.
    QCOMPARE(borderOf(picker.entry(0))->property("width").toInt(), 2);
    QCOMPARE(borderOf(picker.entry(2))->property("width").toInt(), 1);
    QCOMPARE(badge(0), colorOf(theme, "accent"));
    QCOMPARE(badge(2), colorOf(theme, "buttonSecondary"));
    QCOMPARE(colorOf(picker.entry(0)->findChild<QObject*>("codeText")), colorOf(theme, "textOnAccent"));
    QCOMPARE(describe(0), savedText);
    QCOMPARE(describe(2), useText);
    // The pointer still rests on the clicked entry: selected wins over hovered.
    QTRY_COMPARE_WITH_TIMEOUT(colorOf(picker.entry(0)), colorOf(theme, "panelSelected"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(colorOf(borderOf(picker.entry(0))), colorOf(theme, "borderStrong"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(colorOf(picker.entry(2)), colorOf(theme, "panel"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(colorOf(borderOf(picker.entry(2))), colorOf(theme, "border"), 5000);

    // Hovering an unselected entry.
    QVERIFY(hoverUntil(&picker.view, centreOf(picker.entry(1)), [&] {
        // Both colours must have arrived in the same check, since they are animated and the hover
        // can be lost in between.
        return colorOf(picker.entry(1)) == colorOf(theme, "panelHover")
            && colorOf(borderOf(picker.entry(1))) == colorOf(theme, "accentSoft");
    }));
    QCOMPARE(borderOf(picker.entry(1))->property("width").toInt(), 1);

    // A click on the selected entry changes nothing; no click answers the dialog.
    QVERIFY(clickEntry(&picker.view, picker.list(), 0));
    QCOMPARE(picker.root()->property("selectedIndex").toInt(), 0);
    QCOMPARE(describe(0), savedText);
    QCOMPARE(confirmed.count(), 0);
    QCOMPARE(cancelled.count(), 0);
    // The view's own texts stay as they are: no catalogue changes with the selection.
    QCOMPARE(picker.text("title"), QStringLiteral("Choose Language"));
}

void TestInitialLanguagePicker::footerButtons()
{
    // Starting without a selection leaves Confirm disabled, which the first part of the test
    // needs.
    PickerView picker(shippedOptions(), 0, -1);
    QVERIFY(picker.show());
    QObject* theme = picker.theme();
    QQuickItem* confirm = picker.find("primaryButton");
    QQuickItem* notNow = picker.find("secondaryButton");
    QSignalSpy confirmed(picker.root(), SIGNAL(confirmRequested()));
    QSignalSpy cancelled(picker.root(), SIGNAL(cancelRequested()));

    // Disabled Confirm: no hover, press or click.
    QTest::mouseMove(&picker.view, centreOf(confirm));
    QTest::mousePress(&picker.view, Qt::LeftButton, Qt::NoModifier, centreOf(confirm));
    // The button is held down at this point, yet it must show its plain colour. Once enabled, the
    // same steps give accentHover and accentPressed further down.
    QCOMPARE(colorOf(confirm), colorOf(theme, "accent"));
    QTest::mouseRelease(&picker.view, Qt::LeftButton, Qt::NoModifier, centreOf(confirm));
    QCOMPARE(confirmed.count(), 0);

    QVERIFY(hoverUntil(&picker.view, centreOf(notNow),
                       [&] { return colorOf(notNow) == colorOf(theme, "buttonSecondaryHover"); }));
    // The pressed colour is checked between press and release, because the click itself counts
    // only when the button is released.
    QTest::mousePress(&picker.view, Qt::LeftButton, Qt::NoModifier, centreOf(notNow));
    QCOMPARE(colorOf(notNow), colorOf(theme, "buttonSecondaryPressed"));
    QTest::mouseRelease(&picker.view, Qt::LeftButton, Qt::NoModifier, centreOf(notNow));
    QCOMPARE(cancelled.count(), 1);

    // Selecting an entry is what enables Confirm. The checks that follow would fail if that state
    // were worked out only once, at creation.
    QVERIFY(clickEntry(&picker.view, picker.list(), 3));
    QVERIFY(confirm->isEnabled());
    QCOMPARE(confirm->opacity(), 1.0);
    QVERIFY(hoverUntil(&picker.view, centreOf(confirm),
                       [&] { return colorOf(confirm) == colorOf(theme, "accentHover"); }));
    QTest::mousePress(&picker.view, Qt::LeftButton, Qt::NoModifier, centreOf(confirm));
    QCOMPARE(colorOf(confirm), colorOf(theme, "accentPressed"));
    QTest::mouseRelease(&picker.view, Qt::LeftButton, Qt::NoModifier, centreOf(confirm));
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(cancelled.count(), 1);
}

void TestInitialLanguagePicker::railShowsOnlyWhenContentOverflowsByMoreThanOnePixel()
{
    // At width 540 the scale stays at its floor for every height, so the list's height follows
    // the view's height one to one while the entries keep their sizes. The list is measured
    // while it holds every entry: until then its content height is an estimate.
    constexpr int kTallEnough = 1400;
    PickerView picker(shippedOptions(), 0, std::nullopt, QSize(540, kTallEnough));
    QVERIFY(picker.show());
    QQuickItem* list = picker.list();
    QTRY_VERIFY_WITH_TIMEOUT(list->height() > list->property("contentHeight").toDouble() + 2, 5000);
    QVERIFY(!picker.rail()->isVisible());

    // Negative here: its size is the spare room below the entries in the tall window.
    const int overflow = qRound(list->property("contentHeight").toDouble() - list->height());
    QVERIFY(overflow < 0);
    const auto resizeTo = [&](int extraOverflow) {
        // Takes away the spare room and then the wanted overflow. For instance, with entries of
        // 560 in a list of 900, overflow is -340; asking for 2 gives a window of 1400 - 340 - 2 =
        // 1058, which leaves the list 558 high.
        picker.view.resize(540, kTallEnough + overflow - extraOverflow);
        QTRY_COMPARE_WITH_TIMEOUT(qRound(list->property("contentHeight").toDouble() - list->height()),
                                  extraOverflow, 5000);
    };
    resizeTo(1);
    QVERIFY(!picker.rail()->isVisible());
    resizeTo(2);
    QVERIFY(picker.rail()->isVisible());
    // Going back to 0 after the rail has been shown checks that it also disappears again.
    resizeTo(0);
    QVERIFY(!picker.rail()->isVisible());
    resizeTo(40);
    QVERIFY(picker.rail()->isVisible());
}

void TestInitialLanguagePicker::trackPressAtTheEndsScrollsToTheEnds()
{
    // With entries of equal height contentHeight is exact even while some are not created, and
    // bottomY and the comparisons below rely on that.
    PickerView picker(uniformOptions(), 0);
    QVERIFY(picker.show());
    QQuickItem* list = picker.list();
    QQuickItem* rail = picker.rail();
    QQuickItem* thumb = picker.find("sliderThumb");
    QTRY_VERIFY_WITH_TIMEOUT(rail->isVisible(), 5000);
    // The thumb's y runs from inset to inset + travel while the list's contentY runs from 0 to
    // bottomY. The checks below use this mapping.
    const double inset = rail->property("trackInset").toDouble();
    const double travel = rail->property("thumbTravel").toDouble();
    const double bottomY = list->property("contentHeight").toDouble() - list->height();
    QVERIFY(travel > 0);
    const auto railPoint = [&](double y) { return rail->mapToScene(QPointF(rail->width() / 2, y)).toPoint(); };

    // The last pixel inside the rail lies below the thumb's lowest centre, so the result has to be
    // held at the end and not run past it.
    QTest::mousePress(&picker.view, Qt::LeftButton, Qt::NoModifier, railPoint(rail->height() - 1));
    QCOMPARE(list->property("contentY").toDouble(), bottomY);
    QCOMPARE(thumb->y(), inset + travel);
    // Moving with the button held keeps scrolling.
    QTest::mouseMove(&picker.view, railPoint(0));
    QCOMPARE(list->property("contentY").toDouble(), 0.0);
    QCOMPARE(thumb->y(), inset);
    QTest::mouseRelease(&picker.view, Qt::LeftButton, Qt::NoModifier, railPoint(0));

    // The thumb follows the list when it scrolls by other means.
    list->setProperty("contentY", bottomY / 2);
    // Half the scroll distance gives half the travel, so the mapping is linear and not just right
    // at both ends.
    QCOMPARE(thumb->y(), inset + travel / 2);
}

void TestInitialLanguagePicker::thumbDragFollowsThePointerWithinTheTrack()
{
    PickerView picker(uniformOptions(), 0);
    QVERIFY(picker.show());
    QQuickItem* list = picker.list();
    QQuickItem* rail = picker.rail();
    QQuickItem* thumb = picker.find("sliderThumb");
    QTRY_VERIFY_WITH_TIMEOUT(rail->isVisible(), 5000);
    const double inset = rail->property("trackInset").toDouble();
    const double travel = rail->property("thumbTravel").toDouble();
    const double bottomY = list->property("contentHeight").toDouble() - list->height();
    // The drags below move the thumb by 10 and 20 pixels and expect it to follow exactly, which
    // needs more travel than that.
    QVERIFY(travel > 20);
    QCOMPARE(thumb->y(), inset);

    // The grab point is kept fixed, and every later position is given relative to it.
    const QPoint grab = centreOf(thumb);
    QTest::mousePress(&picker.view, Qt::LeftButton, Qt::NoModifier, grab);
    QVERIFY(rail->property("dragging").toBool());
    QTest::mouseMove(&picker.view, grab + QPoint(0, 10));
    QCOMPARE(thumb->y(), inset + 10);
    // The list scrolls in proportion: with a travel of 200 and a bottomY of 300, a drag of 10
    // gives a contentY of 15.
    QCOMPARE(list->property("contentY").toDouble(), 10 / travel * bottomY);
    // While dragging, a change of the list does not move the thumb.
    list->setProperty("contentY", 0.0);
    // During a drag the pointer owns the thumb. If the list could move it back, the two would work
    // against each other.
    QCOMPARE(thumb->y(), inset + 10);
    // Held within the track.
    QTest::mouseMove(&picker.view, grab + QPoint(0, int(travel) + 200));
    QCOMPARE(thumb->y(), inset + travel);
    QCOMPARE(list->property("contentY").toDouble(), bottomY);
    QTest::mouseMove(&picker.view, grab + QPoint(0, 20));
    // The position follows from the distance to the grab point, not from adding up the moves.
    // Otherwise the overshoot of 200 would leave the thumb out of step with the pointer on the way
    // back.
    QCOMPARE(thumb->y(), inset + 20);

    QTest::mouseRelease(&picker.view, Qt::LeftButton, Qt::NoModifier, grab + QPoint(0, 20));
    QVERIFY(!rail->property("dragging").toBool());
    // Placed again from the list's position.
    list->setProperty("contentY", 0.0);
    // Once the button is released, the thumb takes its place from the list again, so the same
    // change that was ignored before now moves it.
    QCOMPARE(thumb->y(), inset);
}

void TestInitialLanguagePicker::textsFollowTheInstalledCatalogue_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("texts"); // title, summary, Not Now, Confirm, tag

    // Without a catalogue the source texts appear, and they equal the English ones. The language's
    // own name stays in its script in every row, because it comes from the options and is not
    // translated.
    QTest::newRow("no catalogue yet") << QString()
        << QStringList{"Choose Language", "Selected: 繁體中文 [TC]", "Not Now", "Confirm", "Recommended"};
    QTest::newRow("EN") << "EN"
        << QStringList{"Choose Language", "Selected: 繁體中文 [TC]", "Not Now", "Confirm", "Recommended"};
    QTest::newRow("CN") << "CN" << QStringList{"选择语言", "已选择：繁體中文 [TC]", "暂不设置", "确认", "推荐"};
    QTest::newRow("TC") << "TC" << QStringList{"選擇語言", "已選擇：繁體中文 [TC]", "暫不設定", "確認", "推薦"};
    QTest::newRow("JA") << "JA" << QStringList{"言語を選択", "選択中: 繁體中文 [TC]", "後で", "確認", "推奨"};
    QTest::newRow("KO") << "KO" << QStringList{"언어 선택", "선택됨: 繁體中文 [TC]", "나중에", "확인", "추천"};
}

void TestInitialLanguagePicker::textsFollowTheInstalledCatalogue()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, texts);

    // The view is shown before the manager installs a catalogue, so the texts have to change in a
    // live view and not just be right at creation.
    PickerView picker(shippedOptions(), 2);
    QVERIFY(picker.show());
    // Declared after the picker and therefore destroyed first, which takes the catalogue away
    // again before the next row.
    std::unique_ptr<AppLanguageManager> manager;
    if (!setting.isEmpty()) {
        storeLanguage(setting);
        manager = AppLanguageManager::createForTesting(QStringLiteral(":/translations"));
        QVERIFY(manager->initialize());
    }

    const auto buttonText = [&](const char* name) {
        // findChild() without a name returns the first child item, which for these buttons must be
        // the label.
        return picker.find(name)->findChild<QQuickItem*>()->property("text").toString();
    };
    QCOMPARE(picker.text("title"), texts.at(0));
    QCOMPARE(picker.text("selectionSummary"), texts.at(1));
    QCOMPARE(buttonText("secondaryButton"), texts.at(2));
    QCOMPARE(buttonText("primaryButton"), texts.at(3));
    QCOMPARE(picker.entry(2)->findChild<QQuickItem*>("recommendedTag")->findChild<QQuickItem*>()->property("text").toString(),
             texts.at(4));
}

void TestInitialLanguagePicker::dialogSizes_data()
{
    QTest::addColumn<std::optional<QSize>>("available");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("initial");

    // The expected sizes leave 80 pixels free each way. 1040 - 80 is exactly the maximum height of
    // 960, and 1920 - 80 is far above the maximum width of 860.
    QTest::newRow("1920 x 1040") << std::optional<QSize>(QSize(1920, 1040))
                                 << QSize(540, 600) << QSize(860, 960) << QSize(660, 760);
    // 728 - 80 = 648 limits the maximum height, and the preferred 760 comes down to it. The
    // minimum of 600 still fits.
    QTest::newRow("1366 x 728") << std::optional<QSize>(QSize(1366, 728))
                                << QSize(540, 600) << QSize(860, 648) << QSize(660, 648);
    // 800 - 80 = 720 limits the width. 560 - 80 would leave 480, but the height stops at 520, and
    // the minimum height drops from 600 to 520 with it.
    QTest::newRow("800 x 560") << std::optional<QSize>(QSize(800, 560))
                               << QSize(540, 520) << QSize(720, 520) << QSize(660, 520);
    QTest::newRow("640 x 440") << std::optional<QSize>(QSize(640, 440))
                               << QSize(540, 520) << QSize(560, 520) << QSize(560, 520);
    // With no screen to measure, the limit is the preferred size of 660 x 760 less the same 80
    // pixels.
    QTest::newRow("no primary screen") << std::optional<QSize>()
                                       << QSize(540, 600) << QSize(580, 680) << QSize(580, 680);
}

void TestInitialLanguagePicker::dialogSizes()
{
    QFETCH(std::optional<QSize>, available);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, initial);

    // The hints as the shipped view gives them.
    PickerView picker(shippedOptions(), 0);
    // The view is loaded but never shown, since the hints are read from the root object.
    QVERIFY(picker.root());
    const auto sizes = InitialLanguagePickerDialog::dialogSizes(InitialLanguagePickerDialog::sizeHints(picker.root()),
                                                                available);
    QCOMPARE(sizes.minimum, minimum);
    QCOMPARE(sizes.maximum, maximum);
    QCOMPARE(sizes.initial, initial);
}

void TestInitialLanguagePicker::dialogHostsTheView()
{
    const QList<AppLanguageSpec> languages = {
        {"EN", "English", "en", {}}, {"CN", "简体中文", "cn", {}}, {"TC", "繁體中文", "tc", {}},
        {"JA", "日本語", "ja", {}}, {"KO", "한국어", "ko", {}}};
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The numbers are the minimum, preferred and maximum sizes in pairs, the same ones that
    // dialogSizes() reads from the view's hints.
    const auto expectedSizes = InitialLanguagePickerDialog::dialogSizes({540, 600, 660, 760, 860, 960}, screen);

    // These checks run inside the dialog's exec(). A failing one leaves only the lambda, after
    // which the driver rejects the dialog and ask() can return.
    PickerDriver driver([&](InitialLanguagePickerDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Language"));
        QVERIFY(dialog.isModal());
        QVERIFY(!dialog.parent());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.minimumSize(), expectedSizes.minimum);
        QCOMPARE(dialog.maximumSize(), expectedSizes.maximum);
        QCOMPARE(dialog.size(), expectedSizes.initial);

        QQuickView* view = dialog.view();
        QCOMPARE(view->color(), QColor("#edf4fb"));
        QCOMPARE(view->resizeMode(), QQuickView::SizeRootObjectToView);
        QCOMPARE(view->engine(), sharedQmlEngine());
        QObject* root = dialog.rootObject();
        QTRY_COMPARE_WITH_TIMEOUT(root->property("width").toInt(), expectedSizes.initial.width(), 5000);
        QCOMPARE(root->property("preferredIndex").toInt(), 2);
        QCOMPARE(root->property("selectedIndex").toInt(), 2);
        const QVariantList options = root->property("languageOptions").toList();
        QCOMPARE(options.size(), languages.size());
        for (int i = 0; i < options.size(); ++i) {
            const QVariantMap entry = options.at(i).toMap();
            QCOMPARE(entry.value("label").toString(), languages.at(i).displayName);
            QCOMPARE(entry.value("code").toString(), languages.at(i).setting);
            // Entry 2 is TC, the code passed to ask() as the recommended one.
            QCOMPARE(entry.value("recommended").toBool(), i == 2);
        }
        // Whenever the dialog's window takes the keyboard focus, the view gets it, so a user's
        // keys reach the picker without a click. Other suites on the shared display take the
        // focus at any time, so it is asked for again while it is outside the dialog.
        const auto viewGetsTheFocus = [&] {
            return QTest::qWaitFor([&] {
                const QWindow* focused = QGuiApplication::focusWindow();
                // Two conditions are needed: the view's window has the focus, and the root item
                // has it within that window.
                if (focused == view && view->rootObject()->hasActiveFocus())
                    return true;
                // If the dialog's own window has the focus, nothing is done but wait, because
                // handing it on to the view is the very thing being checked.
                if (focused != dialog.windowHandle())
                    dialog.activateWindow();
                return false;
            }, 10000);
        };
        QVERIFY(viewGetsTheFocus());
        // A click on the title bar of the active dialog focuses its own window: the keys stay
        // with the view all the same.
        QSignalSpy focusChanges(qGuiApp, &QGuiApplication::focusWindowChanged);
        QVERIFY(QTest::qWaitFor([&] {
            // Goes through the recorded changes instead of asking for the current focus window,
            // since the dialog's window may hold the focus only for a moment before the view gets
            // it.
            for (const QList<QVariant>& change : focusChanges) {
                if (change.at(0).value<QWindow*>() == dialog.windowHandle())
                    return true;
            }
            dialog.activateWindow();
            return false;
        }, 10000));
        QVERIFY(viewGetsTheFocus());
        // Ends exec(). Without it ask() would block until the watchdog rejected the dialog.
        pressKey(view->rootObject(), Qt::Key_Escape);
    });

    QCOMPARE(InitialLanguagePickerDialog::ask(languages, QStringLiteral("TC"), 2), std::nullopt);
    QCOMPARE(driver.dialogsSeen, 1);
    QVERIFY(!driver.timedOut);
}

void TestInitialLanguagePicker::dialogAnswer_data()
{
    QTest::addColumn<Answer>("how");
    QTest::addColumn<std::optional<int>>("expected");

    QTest::newRow("click Korean, then Confirm") << Answer::ConfirmKorean << std::optional<int>(4);
    // No entry is clicked, so the result is the preferred index 1 that the test passes to ask().
    QTest::newRow("Return confirms the pre-selection") << Answer::ReturnKey << std::optional<int>(1);
    QTest::newRow("Not Now") << Answer::NotNow << std::optional<int>();
    QTest::newRow("Escape") << Answer::Escape << std::optional<int>();
    QTest::newRow("close button") << Answer::CloseButton << std::optional<int>();
}

void TestInitialLanguagePicker::dialogAnswer()
{
    QFETCH(Answer, how);
    QFETCH(std::optional<int>, expected);

    const QList<AppLanguageSpec> languages = {
        {"EN", "English", "en", {}}, {"CN", "简体中文", "cn", {}}, {"TC", "繁體中文", "tc", {}},
        {"JA", "日本語", "ja", {}}, {"KO", "한국어", "ko", {}}};
    // Becomes null when the view is deleted. It would also be null if the driver had never run, so
    // the check of dialogsSeen is needed before the last one.
    QPointer<QQuickView> view;
    PickerDriver driver([&](InitialLanguagePickerDialog& dialog) {
        view = dialog.view();
        answer(dialog, how);
    });

    QCOMPARE(InitialLanguagePickerDialog::ask(languages, QStringLiteral("CN"), 1), expected);
    QCOMPARE(driver.dialogsSeen, 1);
    QVERIFY(!driver.timedOut);
    // The dialog took its view with it.
    QVERIFY(!view);
}

void TestInitialLanguagePicker::viewThatFailsToLoadIsReported()
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("BrokenView.qml")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The host does not set this required property, so the file is valid QML but its object cannot
    // be created.
    broken.write("import QtQuick\nItem { required property string somethingTheHostDoesNotGive }\n");
    broken.close();

    // Accepts any dialog that opens in spite of the failure, so the test would end with
    // dialogsSeen at 1 and not hang.
    PickerDriver driver([](InitialLanguagePickerDialog& dialog) { dialog.accept(); });
    // init() makes warnings that name this file fail the test. This takes the expected one out,
    // and the test fails if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^InitialLanguagePicker\\.qml errors:.*somethingTheHostDoesNotGive")));
    const std::optional<int> answer = InitialLanguagePickerDialog::ask(
        {{"EN", "English", "en", {}}}, QStringLiteral("EN"), 0, QUrl::fromLocalFile(broken.fileName()));

    QCOMPARE(answer, std::nullopt);
    QCOMPARE(driver.dialogsSeen, 0);
}

void TestInitialLanguagePicker::firstStartThroughTheDialog_data()
{
    QTest::addColumn<Answer>("how");
    QTest::addColumn<QString>("applied"); // empty: the system's recommended language
    QTest::addColumn<QString>("stored");

    QTest::newRow("Korean confirmed") << Answer::ConfirmKorean << "KO" << "KO";
    QTest::newRow("Not Now") << Answer::NotNow << QString() << kNothingStored;
    QTest::newRow("Escape") << Answer::Escape << QString() << kNothingStored;
    QTest::newRow("close button") << Answer::CloseButton << QString() << kNothingStored;
}

void TestInitialLanguagePicker::firstStartThroughTheDialog()
{
    QFETCH(Answer, how);
    QFETCH(QString, applied);
    QFETCH(QString, stored);
    const QString recommended = AppLanguageManager::recommendedSetting(QLocale::system());
    if (applied.isEmpty())
        applied = recommended;

    // Plays one complete start: a new manager, its picker and a driver for the dialog. All three
    // are gone on return, so a second call begins without the first one's catalogue. The results
    // are copied into a tuple because the manager does not outlive the lambda.
    const auto firstStart = [&](Answer answerWith, int* preferredShown) {
        auto manager = AppLanguageManager::createForTesting(QStringLiteral(":/translations"));
        manager->setFirstRunPicker([](const QList<AppLanguageSpec>& languages, const QString& code, int index) {
            return InitialLanguagePickerDialog::ask(languages, code, index);
        });
        // Must exist before initialize(), which opens the dialog and returns only after it has
        // been answered.
        PickerDriver driver([&](InitialLanguagePickerDialog& dialog) {
            *preferredShown = dialog.rootObject()->property("preferredIndex").toInt();
            answer(dialog, answerWith);
        });
        const bool initialized = manager->initialize();
        return std::make_tuple(initialized, manager->currentSetting, driver.dialogsSeen, driver.timedOut);
    };

    int preferredShown = -2;
    const auto [initialized, current, seen, timedOut] = firstStart(how, &preferredShown);
    QVERIFY(initialized);
    QCOMPARE(seen, 1);
    QVERIFY(!timedOut);
    QCOMPARE(current, applied);
    QCOMPARE(storedLanguage(), stored);
    const QStringList shipped{"EN", "CN", "TC", "JA", "KO"};
    // indexOf() gives -1 for a code that is not shipped, and qMax() turns that into 0, the first
    // entry. A Japanese system expects 3.
    QCOMPARE(preferredShown, qMax(0, int(shipped.indexOf(recommended))));

    // Nothing stored: the next start asks again.
    if (stored == kNothingStored) {
        const auto [again, currentAgain, seenAgain, timedOutAgain] = firstStart(Answer::Escape, &preferredShown);
        QVERIFY(again);
        QCOMPARE(seenAgain, 1);
        QVERIFY(!timedOutAgain);
        QCOMPARE(currentAgain, applied);
        QCOMPARE(storedLanguage(), kNothingStored);
    }
}

void TestInitialLanguagePicker::storedLanguageSkipsTheDialog()
{
    // Stored in lower case to show that the code is recognised as KO and that the file keeps the
    // spelling it had.
    storeLanguage(QStringLiteral("ko"));
    auto manager = AppLanguageManager::createForTesting(QStringLiteral(":/translations"));
    manager->setFirstRunPicker([](const QList<AppLanguageSpec>& languages, const QString& code, int index) {
        return InitialLanguagePickerDialog::ask(languages, code, index);
    });
    // If a dialog opened after all, this would close it and count it, so the test would fail and
    // not block.
    PickerDriver driver([](InitialLanguagePickerDialog& dialog) { dialog.reject(); });

    QVERIFY(manager->initialize());
    QCoreApplication::processEvents();
    QCOMPARE(driver.dialogsSeen, 0);
    QCOMPARE(manager->currentSetting, QStringLiteral("KO"));
    QCOMPARE(storedLanguage(), QStringLiteral("ko"));
}

void TestInitialLanguagePicker::processManagerAsksInTheDialog()
{
    // Start-up calls instance()->initialize() and nothing else: the dialog must come from there.
    // Last in the suite, because the process-wide manager keeps its catalogue installed.
    PickerDriver driver([](InitialLanguagePickerDialog& dialog) { answer(dialog, Answer::Escape); });

    // Relies on cleanup() having removed param.ini after the previous test, since with a stored
    // language there would be no dialog to count.
    QVERIFY(AppLanguageManager::instance()->initialize());
    QCOMPARE(driver.dialogsSeen, 1);
    QVERIFY(!driver.timedOut);
    // Escape is no choice: the system's recommendation is applied, and nothing is stored.
    QCOMPARE(AppLanguageManager::instance()->currentSetting,
             AppLanguageManager::recommendedSetting(QLocale::system()));
    QCOMPARE(storedLanguage(), kNothingStored);
}

TAVIK_TEST_MAIN_WIDGETS(TestInitialLanguagePicker)

#include "tst_initial_language_picker.moc"
