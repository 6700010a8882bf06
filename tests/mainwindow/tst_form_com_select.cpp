// The port dialog: the list rebuilt at every opening (system ports, then the extra paths), the
// rate that survives pressing another port, the custom rate, OK only after a click, and Cancel
// that keeps the earlier results.

#include "form_com_select.h"
#include "test_main_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

// Bounds the wait in execWith for the dialog to become visible, in milliseconds.
constexpr int kTimeoutMs = 10000;

// Drives the dialog from outside by looking its widgets up by object name on each call. The names
// are the contract: if one changes in the form, findChild returns null and the helpers dereference
// it. The methods can be const because only the reference is, not the dialog behind it.
struct DialogHand
{
    explicit DialogHand(form_com_select& d)
        : dialog(d)
    {
    }

    QListWidget* list() const { return dialog.findChild<QListWidget*>(QStringLiteral("ListPort")); }
    QComboBox* rates() const { return dialog.findChild<QComboBox*>(QStringLiteral("CBoxBaudrate")); }
    QSpinBox* spin() const { return dialog.findChild<QSpinBox*>(QStringLiteral("SB_custom_baud")); }
    QCheckBox* custom() const { return dialog.findChild<QCheckBox*>(QStringLiteral("CBox_custom_baud")); }
    QPushButton* button(const char* name) const { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Entries read "path:description", so the colon is part of the search: "/tmp/tavik-a" finds
    // "/tmp/tavik-a:virtual port" but would not find "/tmp/tavik-ab:virtual port". Returns null
    // when no entry matches, and the first match when there are several.
    QListWidgetItem* item(const QString& path) const
    {
        const QList<QListWidgetItem*> found = list()->findItems(path + QLatin1Char(':'), Qt::MatchStartsWith);
        return found.isEmpty() ? nullptr : found.first();
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    // Sends only the press, without the release that would complete a click. The event goes to the
    // viewport because visualItemRect gives viewport coordinates. A failed QVERIFY2 leaves this
    // helper only, so the calling test function runs on after the failure is recorded.
    void press(const QString& path) const
    {
        QListWidgetItem* entry = item(path);
        QVERIFY2(entry, qPrintable(path));
        QTest::mousePress(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualItemRect(entry).center());
    }
    // Press and release together, at the same point that press uses.
    void click(const QString& path) const
    {
        QListWidgetItem* entry = item(path);
        QVERIFY2(entry, qPrintable(path));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualItemRect(entry).center());
    }
    // Shows the dialog without a modal loop, so the test function keeps control. The wait matters
    // because item rectangles and mouse events need a window that is really on the screen.
    void open() const
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    form_com_select& dialog;
};

// Joins the paths with semicolons, for example "/tmp/tavik-a;/tmp/tavik-b", and changes the
// environment of the whole test process. Call it before the dialog opens.
void setExtraPorts(const QStringList& paths)
{
    qputenv(form_com_select::kExtraPortsVariable, paths.join(QLatin1Char(';')).toLocal8Bit());
}

// Runs the dialog modally; `act` answers it from inside its loop.
int execWith(form_com_select& dialog, std::function<void(DialogHand&)> act)
{
    // exec() blocks, so the timer is queued first and fires inside the dialog's own loop. A failed
    // check in `act` returns from `act` only; the reject that follows then ends exec() instead of
    // leaving the test hanging. When `act` has already closed the dialog, the visibility check
    // skips that reject and the result stands.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        DialogHand hand(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), kTimeoutMs);
        act(hand);
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

} // namespace

class TestFormComSelect : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so the port list that one
    // test sets does not leak into the next.
    void init() { setExtraPorts({QStringLiteral("/tmp/tavik-a"), QStringLiteral("/tmp/tavik-b")}); }

    void everyOpeningShowsThePortsPresentThen();
    void okNeedsAClickAndEveryRefreshTakesItBack();
    void chosenRateSurvivesPressingAnotherPort();
    void customRateOverridesTheList();
    void okTakesTheTextBeforeTheFirstColon_data();
    void okTakesTheTextBeforeTheFirstColon();
    void okAndDoubleClickAcceptWithThePickedPort();
    void cancelKeepsTheEarlierResults();
};

void TestFormComSelect::everyOpeningShowsThePortsPresentThen()
{
    form_com_select dialog;
    DialogHand hand(dialog);
    hand.open();
    QVERIFY(hand.texts().contains(QStringLiteral("/tmp/tavik-a:virtual port")));
    QVERIFY(hand.texts().contains(QStringLiteral("/tmp/tavik-b:virtual port")));
    // The system's own ports come first, the extra paths after them, in their order.
    QCOMPARE(hand.texts().mid(hand.texts().size() - 2),
             QStringList({QStringLiteral("/tmp/tavik-a:virtual port"), QStringLiteral("/tmp/tavik-b:virtual port")}));
    QCOMPARE(hand.rates()->count(), 1);
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("..."));

    // The press replaces the "..." placeholder with a rate; without it, the check for "..." after
    // the second opening would pass even if nothing had been reset.
    hand.press(QStringLiteral("/tmp/tavik-a"));
    dialog.hide();
    setExtraPorts({QStringLiteral("/tmp/tavik-c")});
    hand.open();
    // The list is replaced and not added to: a path gone from the variable must vanish.
    QVERIFY(!hand.item(QStringLiteral("/tmp/tavik-a")));
    QVERIFY(hand.item(QStringLiteral("/tmp/tavik-c")));
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("..."));
    QVERIFY(!hand.button("BTN_ok")->isEnabled());
}

void TestFormComSelect::okNeedsAClickAndEveryRefreshTakesItBack()
{
    form_com_select dialog;
    DialogHand hand(dialog);
    hand.open();
    QVERIFY(!hand.button("BTN_ok")->isEnabled());
    // A press alone (the button released elsewhere) is no choice yet.
    hand.press(QStringLiteral("/tmp/tavik-b"));
    QVERIFY(!hand.button("BTN_ok")->isEnabled());
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("115200"));
    // The same entry again, now with the release: this is what enables OK.
    hand.click(QStringLiteral("/tmp/tavik-b"));
    QVERIFY(hand.button("BTN_ok")->isEnabled());

    QTest::mouseClick(hand.button("BTN_reflash"), Qt::LeftButton);
    QVERIFY(!hand.button("BTN_ok")->isEnabled());
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("..."));
}

void TestFormComSelect::chosenRateSurvivesPressingAnotherPort()
{
    form_com_select dialog;
    DialogHand hand(dialog);
    hand.open();
    QCOMPARE(hand.rates()->count(), 1);
    hand.click(QStringLiteral("/tmp/tavik-a"));
    // The rates are filled in by the press on a port: one placeholder before, five entries after.
    QCOMPARE(hand.rates()->count(), 5);
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("115200"));
    // Differs from the default 115200, so a press that reset the rate would show.
    hand.rates()->setCurrentText(QStringLiteral("921600"));
    hand.click(QStringLiteral("/tmp/tavik-b"));
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("921600"));

    // A new opening starts from the placeholder, so the first press offers the default again.
    dialog.hide();
    hand.open();
    hand.click(QStringLiteral("/tmp/tavik-b"));
    QCOMPARE(hand.rates()->currentText(), QStringLiteral("115200"));
}

void TestFormComSelect::customRateOverridesTheList()
{
    form_com_select dialog;
    const int result = execWith(dialog, [](DialogHand& hand) {
        QVERIFY(hand.rates()->isVisible());
        QVERIFY(!hand.spin()->isVisible());
        hand.custom()->setChecked(true);
        QVERIFY(!hand.rates()->isVisible());
        QVERIFY(hand.spin()->isVisible());
        // The spin box clamps to its maximum, so 2000000 becomes 1000000, and that value is the
        // one expected as the result below.
        hand.spin()->setValue(2000000);
        QCOMPARE(hand.spin()->value(), 1000000);
        hand.click(QStringLiteral("/tmp/tavik-a"));
        // The hidden list gets a different rate on purpose: a result of 9600 would mean the list
        // had won over the spin box.
        hand.rates()->setCurrentText(QStringLiteral("9600"));
        QTest::mouseClick(hand.button("BTN_ok"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.baudRate, 1000000);
    QCOMPARE(dialog.portName, QStringLiteral("/tmp/tavik-a"));
}

void TestFormComSelect::okTakesTheTextBeforeTheFirstColon_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("port");
    QTest::newRow("description") << "COM7:USB Serial Device" << "COM7";
    QTest::newRow("empty description") << "COM7:" << "COM7";
    QTest::newRow("virtual port") << "/tmp/emu/ttyIMU0:virtual port" << "/tmp/emu/ttyIMU0";
    // Tells the first colon from the last: cutting at the last one would give "ttyUSB0:Dongle".
    QTest::newRow("colon in description") << "ttyUSB0:Dongle: rev 2" << "ttyUSB0";
}

void TestFormComSelect::okTakesTheTextBeforeTheFirstColon()
{
    QFETCH(QString, entry);
    QFETCH(QString, port);
    // Called on the class, with no dialog opened, so these entries need no such ports on the
    // machine.
    QCOMPARE(form_com_select::portNameOfEntry(entry), port);
}

void TestFormComSelect::okAndDoubleClickAcceptWithThePickedPort()
{
    form_com_select dialog;
    int result = execWith(dialog, [](DialogHand& hand) {
        hand.click(QStringLiteral("/tmp/tavik-b"));
        hand.rates()->setCurrentText(QStringLiteral("460800"));
        QTest::mouseClick(hand.button("BTN_ok"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.portName, QStringLiteral("/tmp/tavik-b"));
    QCOMPARE(dialog.baudRate, 460800);

    // The same dialog runs again, with no rate chosen this time. The 115200 expected below shows
    // that 460800 from the first run did not carry over.
    result = execWith(dialog, [](DialogHand& hand) {
        QListWidgetItem* entry = hand.item(QStringLiteral("/tmp/tavik-a"));
        QVERIFY(entry);
        // A user's double click: a first click, then the second press arriving as a double click.
        const QPoint at = hand.list()->visualItemRect(entry).center();
        QTest::mouseClick(hand.list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(hand.list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.portName, QStringLiteral("/tmp/tavik-a"));
    QCOMPARE(dialog.baudRate, 115200);
}

void TestFormComSelect::cancelKeepsTheEarlierResults()
{
    form_com_select dialog;
    // Before any accepted run the results are an empty name and a rate of 0.
    QCOMPARE(dialog.portName, QString());
    QCOMPARE(dialog.baudRate, 0);
    int result = execWith(dialog, [](DialogHand& hand) {
        hand.click(QStringLiteral("/tmp/tavik-a"));
        hand.rates()->setCurrentText(QStringLiteral("256000"));
        QTest::mouseClick(hand.button("BTN_ok"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));

    result = execWith(dialog, [](DialogHand& hand) {
        // Port and rate both differ from the accepted ones, so writing either before OK would be
        // caught.
        hand.click(QStringLiteral("/tmp/tavik-b"));
        hand.rates()->setCurrentText(QStringLiteral("9600"));
        QTest::mouseClick(hand.button("BTN_cancel"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dialog.portName, QStringLiteral("/tmp/tavik-a"));
    QCOMPARE(dialog.baudRate, 256000);

    // Closing the window is a cancel too.
    result = execWith(dialog, [](DialogHand& hand) { hand.dialog.close(); });
    // close() has hidden the dialog by the time execWith looks, so its fallback reject does not
    // run and this result comes from the closing itself.
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dialog.portName, QStringLiteral("/tmp/tavik-a"));
}

TAVIK_TEST_MAIN_WIDGETS(TestFormComSelect)
#include "tst_form_com_select.moc"
