/*
 * Drives a form_record window through its real buttons, check boxes and slots and checks the
 * result in three places: the widgets and log text, the CSV files, and param.ini. init gives a
 * test a fresh window, temporary directory and prompt script, and cleanup destroys the window
 * again. A typical test shows the window, picks a target, starts, feeds samples in through the
 * imuPackage methods, stops, and reads the files back. Samples carry their index as timestamp, so
 * lost, repeated or reordered rows show up as a plain list difference. Waiting is done with the
 * QTRY macros, which keep the event loop running so that timers and queued calls are delivered.
 */
#include "csv_test_files.h"
#include "form_record.h"
#include "test_main_widgets.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace csv_test;

namespace {

// Generous: CI machines are slow and run tests in parallel.
constexpr int kWaitMs = 15000;

// Answers the window's boxes and dialogs the scripted way and remembers what was asked.
struct ScriptedPrompts
{
    struct Question
    {
        QString title;
        QString text;
    };
    QList<Question> boxes;
    QStringList dialogStartDirs;
    QStringList dialogCaptions;
    QStringList dialogFilters;
    QStringList fileAnswers;  // taken in order; an empty answer is a cancelled dialog

    // The callbacks capture this, so the object must keep its address and outlive the window that
    // holds them.
    form_record::Prompts prompts()
    {
        form_record::Prompts p;
        p.information = [this](QWidget*, const QString& title, const QString& text) {
            boxes.append({title, text});
        };
        p.saveFileName = [this](QWidget*, const QString& caption, const QString& dir, const QString& filter) {
            dialogCaptions.append(caption);
            dialogStartDirs.append(dir);
            dialogFilters.append(filter);
            // Running out of answers counts as a cancelled dialog, so an unexpected extra dialog
            // cannot block the test.
            return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        };
        return p;
    }
};

// The index doubles as the row's identity: it becomes the timestamp that recordedTimestamps reads
// back. Dividing by 8 keeps the acceleration exact in a float, for example sample(7) gives 0.875.
node_data_t sample(uint32_t index)
{
    node_data_t node;
    node.id = 1;
    node.timestampMs = index;
    node.acc[0] = float(index) / 8.0f;
    return node;
}

// Reads through a new QSettings object, independent of the window's own. A missing file or key
// gives an empty string.
QString storedPath()
{
    QSettings settings(QDir::current().filePath("param.ini"), QSettings::IniFormat);
    return settings.value("LOG/PATH").toString();
}

// The change is written out at the latest when the local QSettings object is destroyed on return.
void storePath(const QString& path)
{
    QSettings settings(QDir::current().filePath("param.ini"), QSettings::IniFormat);
    settings.setValue("LOG/PATH", path);
}

// The Time(ms) field of every single-node row of the files, in file order.
QList<uint32_t> recordedTimestamps(const QStringList& files)
{
    // A row with no second field, or one that is not a number, yields 0 instead of being dropped,
    // so damaged rows still disturb the comparison.
    QList<uint32_t> result;
    for (const QString& file : files) {
        for (const QByteArray& line : lines(file)) {
            if (!line.startsWith("UnixTimeStamp"))
                result.append(line.split(',').value(1).toUInt());
        }
    }
    return result;
}

// Half-open: range(0, 3) is 0, 1, 2, and from >= to gives an empty list.
QList<uint32_t> range(uint32_t from, uint32_t to)
{
    QList<uint32_t> result;
    for (uint32_t i = from; i < to; ++i)
        result.append(i);
    return result;
}

} // namespace

class FormRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row.
    void init();
    void cleanup();

    void startsIdle();
    void showChoosesTheDirectory_data();
    void showChoosesTheDirectory();
    void choosingATargetStoresItsDirectory();
    void recordsAndCountsWithoutCountdown_data();
    void recordsAndCountsWithoutCountdown();
    void countdownDelaysTheStart();
    void stopDuringCountdownSavesNothing();
    void durationEndsTheRecording();
    void longPeriodShowsModulo24Hours();
    void closeWhileRecordingAsksThenStops();
    void shutdownStopsWithoutAsking();
    void statusQueuedBeforeStopShowsTheWrittenRows();
    void hiddenWindowKeepsRecording();
    void overflowStopsAndKeepsAcceptedRecords();
    void unwritableTargetIsReportedAsFailure();
    void restartWhileAWriterRunsKeepsTheDuration();

private:
    // Looks a child up by its object name, at any depth. A wrong name or type ends the whole
    // program through qFatal, so callers can use the result without a null check; QVERIFY could
    // not be used here because it returns without a value.
    template <typename T>
    T* widget(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    QString log() const { return widget<QTextBrowser>("textBrowser")->toPlainText(); }
    // Says that the start line is in the log, not that a recording is running now: showing the
    // window clears the log while a recording may go on.
    bool isRecording() const { return log().contains("->Start logging ......"); }
    void chooseTarget(const QString& path);
    void startRecording();

    // Members are destroyed in reverse order, so the window goes before the script its callbacks
    // point into and before the directory it writes to. Keep window last.
    std::unique_ptr<QTemporaryDir> dir;
    ScriptedPrompts scripted;
    std::unique_ptr<form_record> window;
};

void FormRecordTest::init()
{
    // Must come before the window is used: a path stored by an earlier test would otherwise decide
    // the directory in this one.
    QFile::remove(QDir::current().filePath("param.ini"));
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Assigned in place, so boxes and answers from the previous test are dropped while the address
    // captured by the callbacks stays the same.
    scripted = ScriptedPrompts();
    window = std::make_unique<form_record>();
    window->setPrompts(scripted.prompts());
}

void FormRecordTest::cleanup()
{
    // The temporary directory stays until the next init replaces it, so the window is gone before
    // its files are removed.
    window.reset();
    // A test that failed half-way must not leave a writer thread behind for the next one.
    QVERIFY(!window);
}

// The answer has to be queued before the click, because click() runs the slot, and with it the
// dialog callback, before it returns. A failed QCOMPARE marks the test as failed but leaves only
// this helper; the calling test carries on.
void FormRecordTest::chooseTarget(const QString& path)
{
    scripted.fileAnswers.append(path);
    widget<QPushButton>("BTNPath")->click();
    QCOMPARE(widget<QLineEdit>("LE_dir")->text(), path);
}

// Waits for the log line with the event loop running, since recording need not have begun when
// click() returns. As in chooseTarget, a timeout here does not end the calling test.
void FormRecordTest::startRecording()
{
    widget<QPushButton>("BTNStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(isRecording(), kWaitMs);
}

void FormRecordTest::startsIdle()
{
    QCOMPARE(window->windowTitle(), QString("Export CSV"));
    QVERIFY(widget<QPushButton>("BTNStart")->isEnabled());
    QVERIFY(!widget<QPushButton>("BTNStop")->isEnabled());
    QVERIFY(!widget<QCheckBox>("CBCountDown")->isChecked());
    QVERIFY(!widget<QLabel>("label_6")->isEnabled());
    QVERIFY(!widget<QSpinBox>("SBCountDown")->isEnabled());
    QCOMPARE(widget<QSpinBox>("SBCountDown")->value(), 3);
    // 3600 seconds is the period that countdownDelaysTheStart relies on when it expects one hour
    // in the label.
    QCOMPARE(widget<QSpinBox>("SBLogPeriod")->value(), 3600);

    widget<QCheckBox>("CBCountDown")->setChecked(true);
    QVERIFY(widget<QLabel>("label_6")->isEnabled());
    QVERIFY(widget<QSpinBox>("SBCountDown")->isEnabled());
}

void FormRecordTest::showChoosesTheDirectory_data()
{
    // A name below the temporary directory; empty means that nothing is written to param.ini.
    // storedExists decides whether that directory is created first.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("storedExists");
    QTest::newRow("nothing stored: working directory, not the root") << QString() << false;
    QTest::newRow("stored directory exists") << QString("kept") << true;
    QTest::newRow("stored directory is gone") << QString("gone") << false;
}

void FormRecordTest::showChoosesTheDirectory()
{
    QFETCH(QString, stored);
    QFETCH(bool, storedExists);
    const QString storedDir = stored.isEmpty() ? QString() : dir->filePath(stored);
    if (storedExists)
        QVERIFY(QDir().mkpath(storedDir));
    if (!stored.isEmpty())
        storePath(storedDir);

    // init built the window before the path was stored, so the value must be picked up when the
    // window is shown, not in its constructor.
    window->show();
    const QString expectedDir = storedExists ? storedDir : QDir::currentPath();
    QCOMPARE(widget<QLineEdit>("LE_dir")->text(), expectedDir + "/data.csv");
    // The fallback also replaces the stored value: after the "gone" row, param.ini holds the
    // working directory.
    QCOMPARE(storedPath(), expectedDir);
    QCOMPARE(widget<QLabel>("LabelFrameCounter")->text(), QString("0"));
}

void FormRecordTest::choosingATargetStoresItsDirectory()
{
    window->show();
    // The test itself does not create "sub"; the stored path is expected to be the parent of the
    // chosen name all the same.
    const QString target = dir->filePath("sub/run.txt");
    chooseTarget(target);
    // Comparing whole lists also checks that exactly one dialog was opened.
    QCOMPARE(scripted.dialogCaptions, QStringList{"Save"});
    QCOMPARE(scripted.dialogStartDirs, QStringList{QDir::currentPath()});
    QCOMPARE(scripted.dialogFilters, QStringList{"csv (*.csv);;txt (*.txt)"});
    QCOMPARE(storedPath(), dir->filePath("sub"));

    // Cancelling falls back to data.csv in the chosen directory; showing again does the same.
    widget<QPushButton>("BTNPath")->click();
    // chooseTarget used up its answer, so the click above was answered as cancelled. The dialog
    // still opened in the directory stored by the first choice.
    QCOMPARE(scripted.dialogStartDirs.last(), dir->filePath("sub"));
    QCOMPARE(widget<QLineEdit>("LE_dir")->text(), dir->filePath("sub/data.csv"));
}

void FormRecordTest::recordsAndCountsWithoutCountdown_data()
{
    QTest::addColumn<QString>("target");
    // The star covers whatever the form puts between base name and suffix; the suffix must keep
    // its case, as in DATA.TXT.
    QTest::addColumn<QString>("filePattern");
    QTest::newRow("csv") << "rec/run.csv" << "run_*.csv";
    QTest::newRow("no suffix gets csv") << "rec/capture" << "capture_*.csv";
    QTest::newRow("txt kept as written") << "rec/DATA.TXT" << "DATA_*.TXT";
}

void FormRecordTest::recordsAndCountsWithoutCountdown()
{
    QFETCH(QString, target);
    QFETCH(QString, filePattern);
    window->show();
    chooseTarget(dir->filePath(target));

    startRecording();
    QVERIFY(log().contains("->Save path : " + dir->filePath("rec")));
    QVERIFY(!widget<QPushButton>("BTNStart")->isEnabled());
    QVERIFY(widget<QPushButton>("BTNStop")->isEnabled());
    QVERIFY(window->findChild<QThread*>("CsvThread"));
    for (uint32_t i = 0; i < 10; ++i)
        window->imuPackage0x91(sample(i));
    // The label follows through status updates, so this waits until the first ten rows have been
    // counted.
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>("LabelFrameCounter")->text(), QString("10"), kWaitMs);

    // A second start while recording only says so.
    QMetaObject::invokeMethod(window.get(), "on_BTNStart_clicked");
    // The slot was invoked directly because click() does nothing on the disabled Start button. In
    // the same thread the call is synchronous, so the box is already recorded here.
    QCOMPARE(scripted.boxes.size(), 1);
    QCOMPARE(scripted.boxes[0].title, QString("Wait..."));
    QCOMPARE(scripted.boxes[0].text, QString("Already logging!"));

    // Two nodes in one package make one row, so with the next call the count goes from 10 to 12,
    // not 13.
    window->imuPackage0x62({sample(10), sample(11)});
    window->imuPackage0x63({sample(12)}, 77);
    widget<QPushButton>("BTNStop")->click();

    // Checked with no waiting: Stop must have drained the queue, closed the file and removed the
    // thread by the time click() returns.
    QVERIFY(log().contains("->File has been successfully saved."));
    QCOMPARE(widget<QLabel>("LabelFrameCounter")->text(), QString("12"));
    QCOMPARE(widget<QLabel>("LabelRemainTime")->text(), QString("00:00:00.000"));
    QVERIFY(widget<QPushButton>("BTNStart")->isEnabled());
    QVERIFY(!widget<QPushButton>("BTNStop")->isEnabled());
    QVERIFY(!window->findChild<QThread*>("CsvThread"));

    const QStringList files = QDir(dir->filePath("rec")).entryList({filePattern}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QList<QByteArray> got = lines(dir->filePath("rec/" + files[0]));
    QList<int> fields;
    for (const QByteArray& line : got)
        fields.append(fieldCount(line));
    // Fifteen lines for twelve counted rows, as each of the three layouts brings a header: 1 + 10
    // lines of 20 fields, 1 + 1 of 273 and 1 + 1 of 274.
    QCOMPARE(fields, (QList<int>{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 273, 273, 274, 274}));
    // Cut to the first ten entries because the rows of the other two layouts follow and are not
    // compared by timestamp.
    QCOMPARE(recordedTimestamps({dir->filePath("rec/" + files[0])}).mid(0, 10), range(0, 10));
    // The last line is the 0x63 row, which begins with the second argument given to
    // imuPackage0x63.
    QVERIFY(got[14].startsWith("77,"));

    // Samples after the stop go nowhere.
    window->imuPackage0x91(sample(99));
    QCOMPARE(lines(dir->filePath("rec/" + files[0])).size(), got.size());
}

void FormRecordTest::countdownDelaysTheStart()
{
    window->show();
    chooseTarget(dir->filePath("count/data.csv"));
    widget<QCheckBox>("CBCountDown")->setChecked(true);
    widget<QSpinBox>("SBCountDown")->setValue(1);
    auto* remain = widget<QLabel>("LabelRemainTime");

    widget<QPushButton>("BTNStart")->click();
    QCOMPARE(remain->text(), QString("01:00:00.000"));  // the period until the first status update
    // With a countdown of 1 second, less than a second left shows that the label has switched from
    // the period to the countdown.
    QTRY_VERIFY_WITH_TIMEOUT(remain->text().startsWith("00:00:00."), kWaitMs);
    QVERIFY(!isRecording());
    window->imuPackage0x91(sample(1000));  // during the countdown: not recorded

    QTRY_VERIFY_WITH_TIMEOUT(isRecording(), kWaitMs);
    // Matches 00:59:50 to 00:59:59, the first ten seconds of a one-hour recording, so the label is
    // now counting down the period.
    QTRY_VERIFY_WITH_TIMEOUT(remain->text().startsWith("00:59:5"), kWaitMs);
    for (uint32_t i = 0; i < 5; ++i)
        window->imuPackage0x91(sample(i));
    widget<QPushButton>("BTNStop")->click();

    // Sample 1000 would appear at the front of this list if the countdown let it through.
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("count"))), range(0, 5));
}

void FormRecordTest::stopDuringCountdownSavesNothing()
{
    window->show();
    chooseTarget(dir->filePath("none/data.csv"));
    widget<QCheckBox>("CBCountDown")->setChecked(true);
    // Long enough that Stop surely lands inside the countdown.
    widget<QSpinBox>("SBCountDown")->setValue(30);
    widget<QPushButton>("BTNStart")->click();
    window->imuPackage0x91(sample(1));
    widget<QPushButton>("BTNStop")->click();

    QVERIFY(log().contains("->No file is saved! Please check connection."));
    QVERIFY(!log().contains("successfully"));
    QVERIFY(widget<QPushButton>("BTNStart")->isEnabled());
    QVERIFY(recordingFiles(dir->filePath("none")).isEmpty());
    // A timer left running would start a recording later, after the user had stopped.
    QVERIFY(!window->findChild<QTimer*>("countdownTimer")->isActive());
}

void FormRecordTest::durationEndsTheRecording()
{
    window->show();
    chooseTarget(dir->filePath("timed/data.csv"));
    // One second, set before the start. Nothing clicks Stop in this test, so the save message can
    // come only from the period running out.
    widget<QSpinBox>("SBLogPeriod")->setValue(1);
    startRecording();
    window->imuPackage0x91(sample(7));

    QTRY_VERIFY_WITH_TIMEOUT(log().contains("->File has been successfully saved."), kWaitMs);
    QVERIFY(widget<QPushButton>("BTNStart")->isEnabled());
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("timed"))), QList<uint32_t>{7});
}

void FormRecordTest::longPeriodShowsModulo24Hours()
{
    window->show();
    chooseTarget(dir->filePath("long/data.csv"));
    // 90000 s is 25 hours; less 86400 s for a full day leaves 3600 s, shown as 01:00:00.000.
    widget<QSpinBox>("SBLogPeriod")->setValue(90000);
    widget<QPushButton>("BTNStart")->click();
    QCOMPARE(widget<QLabel>("LabelRemainTime")->text(), QString("01:00:00.000"));
    QTRY_VERIFY_WITH_TIMEOUT(isRecording(), kWaitMs);
    // The label alone could not tell 25 hours from one. The timer must hold the full 90,000,000
    // ms, less up to 1000 s of slack, where one hour would be 3,600,000. The recording is left
    // running and ends when cleanup destroys the window.
    QVERIFY(window->findChild<QTimer*>("durationTimer")->remainingTime() > 89000 * 1000);
}

void FormRecordTest::closeWhileRecordingAsksThenStops()
{
    window->show();
    chooseTarget(dir->filePath("closing/data.csv"));
    startRecording();
    for (uint32_t i = 0; i < 3; ++i)
        window->imuPackage0x91(sample(i));

    // The scripted box returns at once, so close() comes back with the recording already stopped
    // and the checks below need no wait.
    QVERIFY(window->close());
    QCOMPARE(scripted.boxes.size(), 1);
    QCOMPARE(scripted.boxes[0].title, QString("You're still recording data"));
    QCOMPARE(scripted.boxes[0].text, QString("Stop before close"));
    QVERIFY(!window->isVisible());
    QVERIFY(!window->findChild<QThread*>("CsvThread"));
    QVERIFY(!window->findChild<QTimer*>("statusTimer")->isActive());
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("closing"))), range(0, 3));

    // Closing an idle window asks nothing.
    window->show();
    QVERIFY(window->close());
    QCOMPARE(scripted.boxes.size(), 1);
}

// The end of a session: nobody may be there to answer, so nothing is asked, and every row is
// written as by Stop.
void FormRecordTest::shutdownStopsWithoutAsking()
{
    window->show();
    chooseTarget(dir->filePath("session/data.csv"));
    startRecording();
    for (uint32_t i = 0; i < 3; ++i)
        window->imuPackage0x91(sample(i));
    window->stopForShutdown();
    QVERIFY(scripted.boxes.isEmpty());
    QVERIFY(log().contains("->File has been successfully saved."));
    QVERIFY(!window->findChild<QThread*>("CsvThread"));
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("session"))), range(0, 3));
    // The recording has ended, so this close takes the idle path and asks nothing.
    QVERIFY(window->close());
    QVERIFY(scripted.boxes.isEmpty());

    // During a countdown it ends the countdown, also without a question.
    widget<QCheckBox>("CBCountDown")->setChecked(true);
    widget<QSpinBox>("SBCountDown")->setValue(30);
    window->show();
    widget<QPushButton>("BTNStart")->click();
    window->stopForShutdown();
    QVERIFY(!window->findChild<QTimer*>("countdownTimer")->isActive());
    QVERIFY(window->close());
    QVERIFY(scripted.boxes.isEmpty());
}

// A status update already queued when Stop runs comes after the writer is gone: the count it
// shows is still the rows in the file.
void FormRecordTest::statusQueuedBeforeStopShowsTheWrittenRows()
{
    window->show();
    chooseTarget(dir->filePath("queued/data.csv"));
    startRecording();
    for (uint32_t i = 0; i < 7; ++i)
        window->imuPackage0x91(sample(i));
    // Stays in the event queue during the click below, since click() calls the slot directly and
    // does not return to the event loop.
    QMetaObject::invokeMethod(window.get(), "update_status", Qt::QueuedConnection);
    widget<QPushButton>("BTNStop")->click();
    auto* counter = widget<QLabel>("LabelFrameCounter");
    QCOMPARE(counter->text(), QString("7"));
    // Delivers just the queued calls for this window, now that Stop has finished, without letting
    // timers run in between.
    QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
    QCOMPARE(counter->text(), QString("7"));
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("queued"))), range(0, 7));

    // The next Start counts from zero again.
    widget<QPushButton>("BTNStart")->click();
    QCOMPARE(counter->text(), QString("0"));
    // Invoked directly, so an update during the new recording must not bring back the 7 of the
    // previous one.
    QMetaObject::invokeMethod(window.get(), "update_status");
    QCOMPARE(counter->text(), QString("0"));
}

void FormRecordTest::hiddenWindowKeepsRecording()
{
    window->show();
    chooseTarget(dir->filePath("hidden/data.csv"));
    startRecording();
    window->imuPackage0x91(sample(0));
    // Unlike close(), hide() sends no close event, so there is no question and no stop.
    window->hide();  // what a port disconnect does
    window->imuPackage0x91(sample(1));

    // Showing it again resets the view, not the recording.
    window->show();
    // With the log cleared, isRecording() would be false here although rows are still being
    // written; the disabled Start button shows the real state.
    QVERIFY(log().isEmpty());
    QVERIFY(!widget<QPushButton>("BTNStart")->isEnabled());
    window->imuPackage0x91(sample(2));
    // Three includes sample 1, which arrived while the window was hidden.
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>("LabelFrameCounter")->text(), QString("3"), kWaitMs);
    widget<QPushButton>("BTNStop")->click();
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("hidden"))), range(0, 3));
}

void FormRecordTest::overflowStopsAndKeepsAcceptedRecords()
{
    window->show();
    chooseTarget(dir->filePath("flood/data.csv"));
    startRecording();

    // Hold the writer's thread so that nothing drains while the records arrive.
    auto* thread = window->findChild<QThread*>("CsvThread");
    QVERIFY(thread);
    // Both start at zero. The lambda uses them by reference from the writer's thread, so nothing
    // between posting it and release.release() may return early: the thread would stay blocked on
    // semaphores that no longer exist.
    QSemaphore held, release;
    auto* blocker = new QObject;
    blocker->moveToThread(thread);
    // The blocker has no parent, as moveToThread requires, so it is deleted through its own thread
    // when that finishes.
    connect(thread, &QThread::finished, blocker, &QObject::deleteLater);
    QMetaObject::invokeMethod(blocker, [&] {
        held.release();
        release.acquire();
    }, Qt::QueuedConnection);
    // Returns once the writer's thread is inside the lambda; before that, it could still drain
    // records and the overflow point would vary.
    held.acquire();
    for (uint32_t i = 0; i < 600; ++i)
        window->imuPackage0x91(sample(i));
    release.release();

    // Comes after the release, because stopping needs the writer's thread to run again and write
    // what it had accepted.
    QTRY_VERIFY_WITH_TIMEOUT(
        log().contains("->Recording stopped: writer queue overflowed. Disk or CPU cannot keep up."), kWaitMs);
    QVERIFY(widget<QPushButton>("BTNStart")->isEnabled());
    QVERIFY(log().contains("->File has been successfully saved."));
    // Of 600 records the first 512, numbered 0 to 511, fit the queue and must reach the file; the
    // other 88 must not.
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("flood"))), range(0, 512));
    QCOMPARE(widget<QLabel>("LabelFrameCounter")->text(), QString("512"));
}

void FormRecordTest::unwritableTargetIsReportedAsFailure()
{
    // A regular file where the directory should be: neither the directory nor the file can be made.
    QFile blocking(dir->filePath("blocked"));
    QVERIFY(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    window->show();
    chooseTarget(dir->filePath("blocked/data.csv"));
    // Passes even though no file can be created: the start line is logged and the recording counts
    // as running, so the samples below are accepted and then reported as lost.
    startRecording();
    QVERIFY(log().contains("->Cannot write the file: "));
    for (uint32_t i = 0; i < 3; ++i)
        window->imuPackage0x91(sample(i));
    widget<QPushButton>("BTNStop")->click();

    QVERIFY(!log().contains("successfully"));
    QVERIFY2(log().contains("->Recording failed, 3 records were not written: "), qPrintable(log()));
    // The counter shows rows written, not samples received: three arrived and none reached a file.
    QCOMPARE(widget<QLabel>("LabelFrameCounter")->text(), QString("0"));
}

void FormRecordTest::restartWhileAWriterRunsKeepsTheDuration()
{
    window->show();
    chooseTarget(dir->filePath("twice/data.csv"));
    widget<QSpinBox>("SBLogPeriod")->setValue(1);
    // A countdown's timeout can still be queued when a recording already runs.
    QMetaObject::invokeMethod(window.get(), "start_log");
    // start_log was invoked directly, skipping the button and the countdown. This sample belongs
    // to the first recording, the next one to the second.
    window->imuPackage0x91(sample(0));
    QMetaObject::invokeMethod(window.get(), "start_log");
    window->imuPackage0x91(sample(1));

    // Ending the first recording must not leave the second without its time limit; otherwise it
    // would run on and the second save message would never come.
    QVERIFY(window->findChild<QTimer*>("durationTimer")->isActive());
    QVERIFY(!widget<QPushButton>("BTNStart")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(log().count("->File has been successfully saved."), 2, kWaitMs);
    QVERIFY(widget<QPushButton>("BTNStart")->isEnabled());
    // Read across the files found, in order: sample 0 from the first recording and sample 1 from
    // the second, with neither lost in the restart.
    QCOMPARE(recordedTimestamps(recordingFiles(dir->filePath("twice"))), range(0, 2));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class.
TAVIK_TEST_MAIN_WIDGETS(FormRecordTest)
#include "tst_form_record.moc"
