// The main window against the device emulator (and bare pseudo-terminals) through the real port
// thread, under Xvfb: connecting through the dialog, frames to views and status texts, the
// identification and its retries, port errors and unplugs, a running firmware download, gateway
// streams with their node selector, a language switch on a live link, the shutdown, and a
// screenshot of the live window.

#include "device_emulator.h"
#include "form_base_probe.h"
#include "frame_encoder.h"
#include "product_resolver.h"
#include "sensor_data_panel.h"
#include "test_main_widgets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTranslator>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <set>

// Lets a FrameKind travel through a data column: addColumn and QFETCH pass values by way of Qt's
// meta-type system. The macro specialises a template of Qt's, so it has to stay at global scope,
// outside the anonymous namespace below.
Q_DECLARE_METATYPE(frame_encoder::FrameKind)

namespace {

using namespace mw_test;
using Model = DeviceEmulator::Model;
using frame_encoder::FrameKind;

// Numbers the links within the process, so the first call gives "tty-1" and the second "tty-2".
// Two lines can thus exist at once, which readOutlivedByAReconnectIsDiscarded needs for its pair
// of devices.
QString nextLinkPath()
{
    static int serial = 0;
    return QDir::current().filePath(QStringLiteral("tty-%1").arg(++serial));
}

// An emulator that is configured and started in one step. Tests declare it before the window, so
// C++ destroys the window first and the device outlives the link to it. A failed start is only
// logged, because a constructor has no way to end the test function that called it.
struct Device
{
    explicit Device(Model model, FrameKind kind = FrameKind::Full91, int nodes = 4)
    {
        // Model, frame kind and node count are set before the start, so the line never appears
        // with other settings than the test asked for.
        emulator.setModel(model);
        emulator.setFrameKind(kind);
        emulator.setNodeCount(nodes);
        if (!emulator.start(nextLinkPath()))
            qWarning("emulator did not start");
    }
    QString path() const { return emulator.portName(); }
    DeviceEmulator emulator;
};

// A bare line: a pseudo-terminal whose far end is this test. It records what the program sends
// and answers the information command only when told to; nothing streams unless the test writes.
class BareLine : public QObject
{
public:
    BareLine()
    {
        // Raw mode on the terminal turns off echo and line-ending translation. Without it the
        // terminal itself could send bytes back to their writer, and the "\r\n" of an answer could
        // reach the program altered.
        termios raw{};
        cfmakeraw(&raw);
        char name[128] = {};
        if (::openpty(&master, &slave, name, &raw, nullptr) != 0)
            qFatal("openpty failed");
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        // The system picks the terminal's own name, so the line is offered under a symbolic link
        // with a name from this suite. path() returns that link, and the destructor removes it
        // again.
        link = nextLinkPath();
        QFile::link(QString::fromLocal8Bit(name), link);
        notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
        // The notifier fires in the event loop of the test's thread, the same one that runs the
        // window. Commands are therefore noted and answered while the test waits or processes
        // events, not during a blocking call.
        connect(notifier, &QSocketNotifier::activated, this, [this] { readMaster(); });
        clock.start();
    }
    ~BareLine() override
    {
        // The notifier goes before the descriptors are closed, as it must not keep watching a
        // number that is invalid or already reused. It is a child of this object, and deleting it
        // here also takes it off the child list, so it is not deleted twice.
        delete notifier;
        ::close(master);
        ::close(slave);
        QFile::remove(link);
    }

    QString path() const { return link; }
    QList<qint64> infoTimes;   // ms since the line was made, one per AT+INFO
    int answerFromInfo = -1;   // answer the n-th AT+INFO (1-based) and every later one; -1 never
    QByteArray answer;

    void write(const QByteArray& bytes) { [[maybe_unused]] const ssize_t n = ::write(master, bytes.constData(), bytes.size()); }

private:
    // Collects bytes first and interprets complete lines afterwards. A command may arrive in
    // pieces: "AT+IN" stays in the buffer, and a later "FO\r\n" completes it to a single AT+INFO.
    void readMaster()
    {
        char buffer[4096];
        ssize_t n = 0;
        // The loop relies on the master being non-blocking: once the input is drained, read
        // returns -1 and the loop ends. On a blocking descriptor that last read would halt the
        // event loop, and the window with it.
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            received.append(buffer, int(n));
        qsizetype end = 0;
        while ((end = received.indexOf('\n')) >= 0) {
            // Cutting at the line feed leaves the carriage return on the line; trimmed() removes
            // it, so the comparison below matches commands ended by "\r\n" as well as by "\n".
            const QByteArray line = received.left(end).trimmed();
            received.remove(0, end + 1);
            if (line.toUpper() == "AT+INFO") {
                infoTimes.append(clock.elapsed());
                // The current command is already in the list, so its size is the command's 1-based
                // number. With answerFromInfo = 2 the first AT+INFO gives size 1 and stays
                // unanswered, while the second and later ones get the answer.
                if (answerFromInfo > 0 && infoTimes.size() >= answerFromInfo)
                    write(answer);
            }
        }
    }

    int master = -1;
    // Kept open for the life of the object. On Linux a master whose last slave descriptor is
    // closed reports an error on reading, so without this one the line would look hung up whenever
    // the program closes the port.
    int slave = -1;
    QString link;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
    QElapsedTimer clock;
};

// The identification lines of a model, resolved into the settings window as its read would.
std::function<QStringList()> readAs(form_base& window, const QStringList& lines, int* calls = nullptr)
{
    // The lines are copied into the closure but the window is held by reference, so the returned
    // function must not be called after the window is gone.
    return [&window, lines, calls] {
        if (calls)
            ++*calls;
        // The outcome goes two ways: the resolved profile is stored in the settings window, and
        // the raw lines are returned to the caller. Both are needed, since tests check the profile
        // through detected() and an empty list stands for a read without a reply.
        FormBaseProbe(window).settings()->detectedDevice = product_resolver::resolve(lines);
        return lines;
    };
}

const QStringList kKv310Lines = {QStringLiteral("KV310"), QStringLiteral("Build: 2024-03-18 10:42:07 FW 1.4.2")};

// A slow erase and late acknowledgements: a download then runs long enough to act during it.
void makeBootloaderSlow(DeviceEmulator& emulator)
{
    // Starts from the present configuration and changes one field, so the emulator's other
    // bootloader settings stay as they are.
    DeviceEmulator::BootloaderConfig config = emulator.bootloaderConfig();
    config.eraseDelayMs = 800;
    emulator.setBootloaderConfig(config);
    emulator.setDataAckDelay(20);
}

// Enters the bootloader and starts a download of 4 KiB in the port thread, as the update dialog does.
bool startDownload(QxUartPort* port)
{
    // Needs a connected link. The blocking call waits for the port's own thread to run
    // connectBootloader, and would deadlock if the port still lived in the calling thread. The
    // download itself is merely queued, and not at all if the bootloader was not entered. True
    // therefore means "requested", so callers wait for downloadInProgress() before they act on it.
    bool entered = false;
    return QMetaObject::invokeMethod(port, "connectBootloader", Qt::BlockingQueuedConnection,
                                     Q_RETURN_ARG(bool, entered))
        && entered
        && QMetaObject::invokeMethod(port, "startDownloadBootloader", Qt::QueuedConnection,
                                     Q_ARG(QByteArray, QByteArray(4096, char(0x5C))), Q_ARG(int, 0), Q_ARG(int, 2));
}

// Two of the values depend on the id, so that nodes of one frame can be told apart: id 7 gives
// acc[0] = 0.07 and eul[0] = 7, whereas acc[2] and quat[0] are 1 for each node.
node_data_t sampleNode(uint8_t id)
{
    node_data_t n;
    n.id = id;
    n.acc[0] = 0.01f * id;
    n.acc[2] = 1.0f;
    n.eul[0] = float(id);
    n.quat[0] = 1.0f;
    return n;
}

// Nodes are appended in the order of the ids given, without sorting. The node-list test depends on
// this when it sends {3, 7, 9} and later {7, 3, 9}.
QByteArray gatewayPayload(const QList<uint8_t>& ids)
{
    QVector<node_data_t> nodes;
    for (uint8_t id : ids)
        nodes.append(sampleNode(id));
    return frame_encoder::item62(1, nodes);
}

QStringList selectorTexts(FormBaseProbe& probe)
{
    auto* selector = probe.child<QComboBox>("CB_node_select");
    QStringList texts;
    for (int i = 0; i < selector->count(); ++i)
        texts << selector->itemText(i);
    return texts;
}

// Every label text of the numeric panel.
QStringList panelTexts(form_base& window)
{
    // The list shows that a value is somewhere on the panel, not which label holds it. Checks on
    // it should use values unlikely to occur twice.
    QStringList texts;
    for (QLabel* label : window.findChild<SensorDataPanel*>()->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Marks every source text of the main window's context, so that a retranslation shows.
class MarkingTranslator : public QTranslator
{
public:
    // Returning a null string tells Qt that this translator has no entry, so texts of other
    // contexts fall through to their source. For the main window "Connect" becomes "~Connect",
    // which shows that the text passed through tr() again after the switch.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "form_base") != 0 || !source || !*source)
            return QString();
        return QStringLiteral("~") + QString::fromUtf8(source);
    }
    // No translation file is loaded, so the base class would report the translator as empty, and
    // Qt announces no language change for an empty one. The window would then never be told to
    // retranslate.
    bool isEmpty() const override { return false; }
};

// Groups 1 and 2 are the sending rate and percentage, 3 and 4 the receiving ones: "T:0.00KB/s(0%)
// R:1.25KB/s(10%)" gives "1.25" for group 3. A text that does not match yields empty captures,
// which convert to 0, so waiting checks simply go on waiting.
const QRegularExpression kStatistics(QStringLiteral(R"(^T:(\d+\.\d\d)KB/s\((\d+)%\) R:(\d+\.\d\d)KB/s\((\d+)%\)$)"));

} // namespace

// Each test builds its own window and its own line, so link state does not carry over between
// tests. The usual order is to script the boxes, connect through the dialog, wait with the QTRY
// macros and stop. Scripting comes before connecting because connecting already runs the first
// identification read, which the optional third argument of scriptBoxes replaces. Window and test
// share one thread, so the window makes progress only while a wait processes events.
class TestFormBaseLink : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so settings stored by one window are not
    // loaded by the next.
    void cleanup() { QFile::remove(QStringLiteral("param.ini")); }

    void connectStreamDisconnectReconnect();
    void viewsRedrawOnlyForANewFrameOrRequest();
    void screenshotShowsTheLiveWindow();
    void identificationRetriesEveryTwoSecondsWhileTheReplyIsEmpty();
    void anyNonEmptyReplyEndsTheRetries();
    void liveStreamWithoutReplyDefersIdentification();
    void readOfAStoppedConnectionChangesNothing();
    void readOutlivedByAReconnectIsDiscarded();
    void failedOpenIsReportedOnceAndNeverConnected_data();
    void failedOpenIsReportedOnceAndNeverConnected();
    void connectedTextNeverOverwritesAStoppedConnection();
    void serialErrorsAreComparedByName();
    void unplugMidStreamEndsInOneBox();
    void closingWaitsForARunningFirmwareDownload();
    void terminationSignalAsksNothingAndWaitsForADownload();
    void gatewayStreamFillsTheNodeSelector_data();
    void gatewayStreamFillsTheNodeSelector();
    void nodeListIsRebuiltOnlyWhenTheIdsChange();
    void languageSwitchRetranslatesTheLiveTexts();
    void shutdownClosesChildWindowsAndStopsThePort();
};

void TestFormBaseLink::connectStreamDisconnectReconnect()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    connectThroughDialog(window, device.path());
    // Checked without waiting: the first identification read is over by the time
    // connectThroughDialog returns. Later tests count their reads on the same assumption.
    QVERIFY(probe.productInfoKnown());
    QCOMPARE(probe.detected().key, ProductKey::KV310);
    QCOMPARE(probe.transportRole(), TransportRole::DirectSingleNode);
    // The read waited for the port to be open: none of its commands was lost on the way.
    QCOMPARE(device.emulator.receivedCommands().mid(0, 4),
             (QStringList{"AT+EOUT=0", "AT+EOUT=0", "AT+EOUT=0", "AT+INFO"}));
    QVERIFY(!probe.retryTimer()->isActive());
    QVERIFY(!probe.action("action_serial_open")->isEnabled());
    QVERIFY(probe.action("action3D_view")->isEnabled());

    const QString base = device.path() + QStringLiteral(" | 115200 ");
    // The connected text is set with a delay after the connect, kConnectedTextDelayMs, so it has
    // to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(probe.status(), base + QStringLiteral("Connected..."), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe.linkInfo().startsWith(QStringLiteral("[Serial]\nProtocol: 91\nFrameRate: ")), kTimeoutMs);
    // The device sends 100 frames a second; the port counts them each second.
    const QRegularExpression rate(QStringLiteral(R"(FrameRate: (\d+) Hz$)"));
    // Before the first count arrives the pattern captures nothing and the value is 0, which keeps
    // the wait going. The range of 50 to 150 around the nominal 100 leaves room for a counting
    // second that a busy machine cuts short or stretches.
    QTRY_VERIFY_WITH_TIMEOUT(rate.match(probe.linkInfo()).captured(1).toInt() >= 50, kTimeoutMs);
    QVERIFY(rate.match(probe.linkInfo()).captured(1).toInt() <= 150);
    QTRY_VERIFY_WITH_TIMEOUT(kStatistics.match(probe.statistics()).captured(3).toDouble() > 1.0, kTimeoutMs);
    QVERIFY(kStatistics.match(probe.statistics()).captured(4).toInt() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewRefreshes() > 10, kTimeoutMs);

    probe.action("action_serial_stop")->trigger();
    // Read after the stop. Unlike the status and link texts, the statistics are not cleared, and
    // the comparison 100 ms later shows that no late report from the port still changes them.
    const QString lastStatistics = probe.statistics();
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QCOMPARE(probe.linkInfo(), QString());
    // The port has its own thread while connected and must belong to the window's thread again
    // afterwards, since a QObject can be moved only from the thread it lives in and the next
    // connection has to hand it over anew.
    QCOMPARE(probe.port()->thread(), QThread::currentThread());
    QVERIFY(!probe.productInfoKnown());
    QVERIFY(!probe.readTried());
    QVERIFY(probe.action("action_serial_open")->isEnabled());
    QVERIFY(!probe.action("action3D_view")->isEnabled());
    QTest::qWait(100);
    QCOMPARE(probe.statistics(), lastStatistics);

    // A second connection identifies afresh and streams again.
    const quint64 refreshes = probe.viewRefreshes();
    connectThroughDialog(window, device.path());
    QVERIFY(probe.productInfoKnown());
    QTRY_COMPARE_WITH_TIMEOUT(probe.status(), base + QStringLiteral("Connected..."), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewRefreshes() > refreshes + 10, kTimeoutMs);
    probe.action("action_serial_stop")->trigger();
    // value(0) yields an empty Box for an empty list. first() would not do here, because the
    // message may be evaluated even when the check passes.
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
}

void TestFormBaseLink::viewsRedrawOnlyForANewFrameOrRequest()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.show();
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewRefreshes() > 5, kTimeoutMs);

    // The device falls silent: the last frame stays on screen and nothing is redrawn.
    device.emulator.setOutputEnabled(false);
    quint64 seq = 0;
    // A comma expression: note the sequence number, wait 150 ms, compare. Frames already on their
    // way still arrive after the output is switched off, so this repeats until none comes for 150
    // ms. It leaves the last number in seq for the one-frame check further down.
    QTRY_VERIFY_WITH_TIMEOUT((seq = probe.dispatcher()->snapshot().frameSeq, QTest::qWait(150),
                              seq == probe.dispatcher()->snapshot().frameSeq),
                             kTimeoutMs);
    // The view ticks every 20 ms, so 60 ms gives it three ticks to draw the last frame before the
    // redraw count is taken as the idle value.
    QTest::qWait(60);
    const quint64 idle = probe.viewRefreshes();
    QTest::qWait(300);  // fifteen view ticks
    QCOMPARE(probe.viewRefreshes(), idle);

    // Comparing works because the stream is silent: the dispatcher and the labels describe the
    // same frame. With frames coming in, the labels could be one behind.
    const node_data_t shown = probe.dispatcher()->currentSelectedNode();
    const QStringList texts = panelTexts(window);
    QVERIFY(texts.contains(QString::number(shown.acc[0], 'f', 3)));
    QVERIFY(texts.contains(QString::number(shown.quat[0], 'f', 3)));
    QVERIFY(texts.contains(QString::number(shown.timestampMs)));
    QVERIFY(texts.contains(QString::number(shown.temperature, 'f', 1)));
    QVERIFY(probe.linkInfo().startsWith(QStringLiteral("[Serial]")));

    // A refresh request redraws once.
    probe.userPresetChange(OrientationPreset::RfuEnu312);
    // Compared at once, so the request must redraw by itself and not at the next tick. The second
    // comparison after 100 ms shows that no tick draws it again.
    QCOMPARE(probe.viewRefreshes(), idle + 1);
    QTest::qWait(100);
    QCOMPARE(probe.viewRefreshes(), idle + 1);

    // One new frame, one redraw.
    device.emulator.sendFrames(1);
    QTRY_VERIFY_WITH_TIMEOUT(probe.dispatcher()->snapshot().frameSeq != seq, kTimeoutMs);
    // One redraw for the preset request and one for the new frame make idle + 2. A third would
    // mean that the tick redraws a frame it has already shown.
    QTRY_COMPARE_WITH_TIMEOUT(probe.viewRefreshes(), idle + 2, kTimeoutMs);
    QTest::qWait(100);
    QCOMPARE(probe.viewRefreshes(), idle + 2);
    probe.action("action_serial_stop")->trigger();
}

void TestFormBaseLink::screenshotShowsTheLiveWindow()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.resize(790, 845);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.status().endsWith(QStringLiteral("Connected...")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe.linkInfo().contains(QStringLiteral("FrameRate: ")), kTimeoutMs);
    // The last of the waits that put live values into the labels. A picture taken earlier could
    // show placeholders and still be saved without an error.
    QTRY_VERIFY_WITH_TIMEOUT(kStatistics.match(probe.statistics()).captured(3).toDouble() > 1.0, kTimeoutMs);
    QTest::qWait(100);

    const QImage shot = window.grab().toImage();
    QVERIFY(!shot.isNull());
    const QString dir = qEnvironmentVariable("TAVIK_SCREENSHOT_DIR", QDir::currentPath());
    const QString file = QDir(dir).filePath(QStringLiteral("main_window_live.png"));
    QVERIFY(shot.save(file));
    qInfo("screenshot: %s", qPrintable(file));

    // The indicator's area is drawn (sky, ground, scales: many colours), not an empty box.
    auto* indicatorBox = probe.child<QWidget>("GB_ADI");
    // The picture is measured in device pixels but the widget in logical ones, so both corner and
    // size are scaled. At a ratio of 2, a box of 300 by 200 at (10, 20) is found at (20, 40) with
    // 600 by 400 pixels.
    const QRect area(indicatorBox->mapTo(&window, QPoint(0, 0)) * shot.devicePixelRatio(),
                     indicatorBox->size() * shot.devicePixelRatio());
    std::set<QRgb> colours;
    // Every third pixel in both directions, about one in nine, is enough to count distinct colours
    // and keeps the loop short.
    for (int y = area.top(); y < area.bottom(); y += 3)
        for (int x = area.left(); x < area.right(); x += 3)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));
    probe.action("action_serial_stop")->trigger();
}

void TestFormBaseLink::identificationRetriesEveryTwoSecondsWhileTheReplyIsEmpty()
{
    // This line neither answers nor streams. Both matter: an answer would end the retries, and a
    // frame stream would suspend them.
    BareLine line;
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    connectThroughDialog(window, line.path());
    QVERIFY(probe.linkUp());
    QVERIFY(probe.retryTimer()->isActive());
    QCOMPARE(probe.retryTimer()->interval(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(probe.status(), line.path() + QStringLiteral(" | 115200 Connected... | Product info pending..."),
                              kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(line.infoTimes.size() >= 3, kTimeoutMs);
    // The gap is taken at the arrival of AT+INFO, which follows other commands of the same read,
    // so it can differ somewhat from the timer's 2000 ms. Half a second of slack covers that.
    // There is no upper bound, since a slow machine may stretch the gap.
    for (int i = 1; i < line.infoTimes.size(); ++i)
        QVERIFY2(line.infoTimes[i] - line.infoTimes[i - 1] >= 1500, qPrintable(QString::number(line.infoTimes[i] - line.infoTimes[i - 1])));
    QVERIFY(!probe.productInfoKnown());
    QCOMPARE(probe.linkInfo(), QStringLiteral("Building connection..."));
    probe.action("action_serial_stop")->trigger();

    // After the stop no read is made any more.
    const int reads = line.infoTimes.size();
    // Longer than the retry interval of 2000 ms, so a timer left running would have made at least
    // one more read by now.
    QTest::qWait(2500);
    QCOMPARE(line.infoTimes.size(), reads);
    QVERIFY(boxes.isEmpty());
}

void TestFormBaseLink::anyNonEmptyReplyEndsTheRetries()
{
    BareLine line;
    // A model no alias names: a fallback row, which ends the retries all the same.
    line.answerFromInfo = 2;
    line.answer = "MT-900 Sensor\r\nBuild: 2022-01-10 12:00:00 FW 0.9.1\r\n";
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    connectThroughDialog(window, line.path());
    // The first read found no answer, because the line replies from the second AT+INFO on. What
    // follows is therefore the work of the retry timer and not of the connect.
    QVERIFY(!probe.productInfoKnown());
    QTRY_VERIFY_WITH_TIMEOUT(probe.productInfoKnown(), kTimeoutMs);
    QVERIFY(!probe.retryTimer()->isActive());
    QVERIFY(product_profile::isFallbackKey(probe.detected().key));
    QTRY_COMPARE_WITH_TIMEOUT(probe.status(),
                              line.path() + QStringLiteral(" | 115200 Connected... | Using fallback product profile."),
                              kTimeoutMs);
    QCOMPARE(probe.linkInfo(), QStringLiteral("Connected.\nNo frame stream detected."));
    const int reads = line.infoTimes.size();
    // One read from the connect and one retry. The count must still be 2 after a further wait
    // longer than the interval.
    QCOMPARE(reads, 2);
    QTest::qWait(2500);
    QCOMPARE(line.infoTimes.size(), reads);
    probe.action("action_serial_stop")->trigger();
}

void TestFormBaseLink::liveStreamWithoutReplyDefersIdentification()
{
    // Streams, stops when told, never answers; the read switches its output on again.
    Device device(Model::Silent);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    connectThroughDialog(window, device.path());
    QVERIFY(!probe.productInfoKnown());
    QTRY_VERIFY_WITH_TIMEOUT(probe.deferred(), kTimeoutMs);
    QVERIFY(!probe.retryTimer()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(probe.status(),
                              device.path() + QStringLiteral(" | 115200 Connected... | Product info deferred during live stream."),
                              kTimeoutMs);
    // Counted after the deferral and compared with itself later, because the number of reads made
    // before the stream is noticed is not fixed.
    const int infoCommands = device.emulator.receivedCommands().filter(QStringLiteral("AT+INFO")).size();
    QTest::qWait(2500);
    QCOMPARE(device.emulator.receivedCommands().filter(QStringLiteral("AT+INFO")).size(), infoCommands);
    QCOMPARE(appLogCount(QStringLiteral("product-info auto retry suspended due to active frame stream")), 1);
    probe.action("action_serial_stop")->trigger();
}

void TestFormBaseLink::readOfAStoppedConnectionChangesNothing()
{
    Device device(Model::Legacy);
    // Without frames the retries cannot be suspended by a live stream, so a timer found inactive
    // below was ended by the stop itself.
    device.emulator.setOutputEnabled(false);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    int calls = 0;
    const auto identify = readAs(window, kKv310Lines);
    // The user stops the link while the read still waits for its reply; the reply comes anyway.
    scriptBoxes(window, &boxes, [&] {
        ++calls;
        // Runs inside the read, so the connection ends while its own identification is still on
        // the call stack. The function then returns a valid KV310 reply, which the window has to
        // discard although it is not empty.
        probe.action("action_serial_stop")->trigger();
        return identify();
    });
    connectThroughDialog(window, device.path());
    QCOMPARE(calls, 1);
    QVERIFY(!probe.linkUp());
    QVERIFY(!probe.productInfoKnown());
    QVERIFY(!probe.retryTimer()->isActive());
    QVERIFY(!probe.dispatcher()->snapshot().productInfoReady);
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QTest::qWait(2500);
    QCOMPARE(calls, 1);
    QCOMPARE(appLogCount(QStringLiteral("product-info read of an ended connection discarded.")), 1);
    QVERIFY(boxes.isEmpty());
}

void TestFormBaseLink::readOutlivedByAReconnectIsDiscarded()
{
    Device first(Model::Legacy);
    Device second(Model::Kv50);
    first.emulator.setOutputEnabled(false);
    second.emulator.setOutputEnabled(false);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    int calls = 0;
    const QStringList kv50Lines = {QStringLiteral("QX210"), QStringLiteral("Build: 2024-05-02 16:20:11 FW 2.0.3")};
    scriptBoxes(window, &boxes, [&]() -> QStringList {
        if (++calls == 1) {
            // Inside the first read: stop, then connect to another device.
            probe.action("action_serial_stop")->trigger();
            // Offers the second device in the port dialog. This and the prepared answer come
            // before the trigger, since the open action brings up the dialog that uses them.
            qputenv(form_com_select::kExtraPortsVariable, second.path().toLocal8Bit());
            answerPortDialog(probe.portDialog(), second.path());
            probe.action("action_serial_open")->trigger();
            // Waits in a nested event loop inside the first read, so the second connection is
            // really up when the outdated reply is returned.
            if (!QTest::qWaitFor([&] { return probe.portOpenConfirmed(); }, kTimeoutMs))
                qWarning("second port not reported open");
            // By now a link is up again, so asking whether the window is connected would not
            // expose this reply as outdated. The window has to tell which connection the read was
            // started for.
            return readAs(window, kKv310Lines)();
        }
        return readAs(window, kv50Lines)();
    });
    connectThroughDialog(window, first.path());
    // The first read answered for a link that is gone: the new device is not taken for a KV310.
    // Its own identification comes with the next retry, since a read was running when it connected.
    QTRY_VERIFY_WITH_TIMEOUT(probe.productInfoKnown(), kTimeoutMs);
    QVERIFY(probe.linkUp());
    QCOMPARE(calls, 2);
    // readAs had put the KV310 into the settings window during the first read. The QX210 here
    // shows that the second read replaced it.
    QCOMPARE(probe.detected().key, ProductKey::QX210);
    QCOMPARE(appLogCount(QStringLiteral("product-info read of an ended connection discarded.")), 1);
    QCOMPARE(appLogCount(QStringLiteral("product-info resolved model=\"KV310\"")), 0);
    QVERIFY(!probe.retryTimer()->isActive());
    probe.action("action_serial_stop")->trigger();
    QVERIFY(boxes.isEmpty());
}

void TestFormBaseLink::failedOpenIsReportedOnceAndNeverConnected_data()
{
    QTest::addColumn<QString>("path");
    // Not a terminal: the driver refuses its settings, which fails the open with the error that is
    // otherwise ignored.
    QTest::newRow("settings refused") << QStringLiteral("/dev/null");
    QTest::newRow("no such device") << QDir::current().filePath(QStringLiteral("no-such-tty"));
}

void TestFormBaseLink::failedOpenIsReportedOnceAndNeverConnected()
{
    QFETCH(QString, path);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    QStringList statusSeen;
    QTimer sampler;
    // Samples the status each millisecond and keeps the changes, because a "Connected..." that
    // appears briefly and is then replaced would escape a check of the final text.
    connect(&sampler, &QTimer::timeout, this, [&] {
        if (statusSeen.isEmpty() || statusSeen.last() != probe.status())
            statusSeen << probe.status();
    });
    sampler.start(1);
    const int readsBefore = appLogCount(QStringLiteral("product-info read started."));

    connectThroughDialog(window, path);
    QTRY_VERIFY_WITH_TIMEOUT(!probe.linkUp(), kTimeoutMs);
    // Long enough for a retry of the identification to fire if the failed open had left its timer
    // running.
    QTest::qWait(2500);
    sampler.stop();

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, QStringLiteral("Open Serial Port Error."));
    QCOMPARE(boxes.first().title, QString());
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QVERIFY(!probe.retryTimer()->isActive());
    QVERIFY(probe.action("action_serial_open")->isEnabled());
    QCOMPARE(appLogCount(QStringLiteral("product-info read started.")), readsBefore);
    // The comparison is case-sensitive, so "Unconnected..." with its small "c" does not count as
    // containing "Connected...".
    for (const QString& text : statusSeen)
        QVERIFY2(!text.contains(QStringLiteral("Connected...")), qPrintable(text));
}

void TestFormBaseLink::connectedTextNeverOverwritesAStoppedConnection()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    // An identification that returns nothing at once, so that connecting and stopping can both fit
    // within the delay of the connected text.
    scriptBoxes(window, &boxes, [] { return QStringList(); });
    QElapsedTimer clock;
    clock.start();
    connectThroughDialog(window, device.path());
    probe.action("action_serial_stop")->trigger();
    // The clock started before the connect, so it can only overstate the time passed. Beyond the
    // delay the text may rightly have been shown before the stop, and the test would prove
    // nothing.
    if (clock.elapsed() >= form_base::kConnectedTextDelayMs)
        QSKIP("the machine took longer than the delay to connect and stop");
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QTest::qWait(form_base::kConnectedTextDelayMs * 2);
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
}

void TestFormBaseLink::serialErrorsAreComparedByName()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes, readAs(window, kKv310Lines));
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.portOpenConfirmed(), kTimeoutMs);

    // UnsupportedOperationError is 7 in Qt 6; 10 is NotOpenError, a real failure.
    QCOMPARE(int(QSerialPort::UnsupportedOperationError), 7);
    // Emitted from the window's own thread, not the port's. A slot connected in the default way
    // then runs before emit returns, which is why the NotOpenError below is checked without a
    // wait.
    emit probe.port()->errorOccurred(QSerialPort::UnsupportedOperationError);
    QTest::qWait(100);
    QVERIFY(probe.linkUp());
    QVERIFY(boxes.isEmpty());

    const int warnings = appLogCount(QStringLiteral("failed to open serial port."));
    emit probe.port()->errorOccurred(QSerialPort::NotOpenError);
    QVERIFY(!probe.linkUp());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(appLogCount(QStringLiteral("failed to open serial port.")), warnings + 1);
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));

    // Later errors of the link that is already down say nothing new.
    emit probe.port()->errorOccurred(QSerialPort::ResourceError);
    emit probe.port()->errorOccurred(QSerialPort::ReadError);
    QCOMPARE(boxes.size(), 1);
}

void TestFormBaseLink::unplugMidStreamEndsInOneBox()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewRefreshes() > 5, kTimeoutMs);

    device.emulator.hangUp();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, kTimeoutMs);
    QCOMPARE(boxes.first().text, QStringLiteral("Open Serial Port Error."));
    // One lost line can raise several errors in succession. The extra second gives later ones time
    // to arrive and open a second box.
    QTest::qWait(1000);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QCOMPARE(probe.port()->thread(), QThread::currentThread());
    QVERIFY(!probe.viewTimer()->isActive());
}

void TestFormBaseLink::closingWaitsForARunningFirmwareDownload()
{
    Device device(Model::Legacy);
    makeBootloaderSlow(device.emulator);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes, readAs(window, kKv310Lines));
    window.show();
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.portOpenConfirmed(), kTimeoutMs);

    QVERIFY(startDownload(probe.port()));
    QTRY_VERIFY_WITH_TIMEOUT(probe.port()->downloadInProgress(), kTimeoutMs);

    // Neither the stop nor closing the window cuts the download off; both say why.
    probe.action("action_serial_stop")->trigger();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("firmware download is running")));
    QVERIFY(probe.linkUp());
    QVERIFY(probe.viewTimer()->isActive());
    QVERIFY(probe.status().contains(QStringLiteral("Connected...")));
    // close() returns false when the window refuses its close event, so this checks the refusal
    // itself and the next line its visible result.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(boxes.size(), 2);

    // A port error now is acted on when the download is over: one box, then the link is down.
    emit probe.port()->errorOccurred(QSerialPort::ResourceError);
    // The error is held back: no third box and no disconnect yet. The three boxes counted below
    // are the refused stop, the refused close and this error.
    QCOMPARE(boxes.size(), 2);
    QVERIFY(probe.linkUp());
    QTRY_VERIFY_WITH_TIMEOUT(!probe.port()->downloadInProgress(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!probe.linkUp(), kTimeoutMs);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.last().text, QStringLiteral("Open Serial Port Error."));
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QVERIFY(window.close());
}

// At the end of a session nobody answers a box: the recording stops without its question, a
// download that runs is waited for without one, and the window closes once it is over.
void TestFormBaseLink::terminationSignalAsksNothingAndWaitsForADownload()
{
    Device device(Model::Legacy);
    makeBootloaderSlow(device.emulator);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes, readAs(window, kKv310Lines));
    window.show();
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewRefreshes() > 3, kTimeoutMs);

    QStringList recorderBoxes;
    form_record::Prompts prompts;
    prompts.information = [&](QWidget*, const QString& title, const QString&) { recorderBoxes << title; };
    probe.record()->setPrompts(prompts);
    // The recording's name is not known in advance, so the files already present are listed and
    // later taken off the new listing. Exactly one must remain.
    const QStringList recordingsBefore = QDir().entryList({QStringLiteral("data_*.csv")}, QDir::Files);
    probe.action("action_export_data")->trigger();
    QTest::mouseClick(probe.record()->findChild<QPushButton*>(QStringLiteral("BTNStart")), Qt::LeftButton);
    auto* counter = probe.record()->findChild<QLabel*>(QStringLiteral("LabelFrameCounter"));
    // At least one frame has to be counted before the shutdown, otherwise the row comparison could
    // pass with an empty recording.
    QTRY_VERIFY_WITH_TIMEOUT(counter->text().toInt() > 0, kTimeoutMs);

    QVERIFY(startDownload(probe.port()));
    QTRY_VERIFY_WITH_TIMEOUT(probe.port()->downloadInProgress(), kTimeoutMs);

    window.shutdownOnSignal();
    QVERIFY(recorderBoxes.isEmpty());
    // The recorder's thread must be gone as soon as shutdownOnSignal returns, although the window
    // stays open for the download. From here on the counter and the file no longer change.
    QVERIFY(!probe.record()->findChild<QThread*>(QStringLiteral("CsvThread")));
    const int rows = counter->text().toInt();
    QStringList files = QDir().entryList({QStringLiteral("data_*.csv")}, QDir::Files);
    for (const QString& earlier : recordingsBefore)
        files.removeAll(earlier);
    QCOMPARE(files.size(), 1);
    QFile file(files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One line for the header and one for each counted frame: a counter of 12 needs 13 line feeds.
    // A lower number would mean that rows were lost when the recording was stopped.
    QCOMPARE(int(file.readAll().count('\n')), 1 + rows);
    QVERIFY(window.isVisible());
    QVERIFY(probe.linkUp());
    QVERIFY(boxes.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kTimeoutMs);
    QVERIFY(!probe.linkUp());
    QVERIFY(!probe.port()->isOpen());
    QVERIFY(boxes.isEmpty());
    QVERIFY(recorderBoxes.isEmpty());
    QVERIFY(file.remove());
}

void TestFormBaseLink::gatewayStreamFillsTheNodeSelector_data()
{
    QTest::addColumn<FrameKind>("kind");
    QTest::addColumn<int>("nodes");
    QTest::newRow("0x62, 4 nodes") << FrameKind::Gateway62 << 4;
    QTest::newRow("0x63, 25 nodes") << FrameKind::Gateway63 << 25;
}

void TestFormBaseLink::gatewayStreamFillsTheNodeSelector()
{
    QFETCH(FrameKind, kind);
    QFETCH(int, nodes);
    Device device(Model::Gateway, kind, nodes);
    device.emulator.setGatewayId(5);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.show();
    connectThroughDialog(window, device.path());
    QVERIFY(probe.productInfoKnown());
    QCOMPARE(probe.transportRole(), TransportRole::WirelessGateway);

    auto* selector = probe.child<QComboBox>("CB_node_select");
    QTRY_COMPARE_WITH_TIMEOUT(selector->count(), nodes, kTimeoutMs);
    const QByteArray ids = probe.dispatcher()->snapshot().nodeIds;
    QCOMPARE(ids.size(), nodes);
    QStringList expected;
    // The ids are stored as char, which is signed on common platforms. Without the cast an id of
    // 200 would appear as -56.
    for (char id : ids)
        expected << QStringLiteral("Node ID:%1").arg(uint8_t(id));
    QCOMPARE(selectorTexts(probe), expected);
    QCOMPARE(probe.child<QLabel>("label_dongle_info")->text(),
             QStringLiteral("[Wireless]\nDONGLE ID:5\nTOTAL OF NODE:%1").arg(nodes));
    QVERIFY(probe.child<QWidget>("GB_wireless")->isVisible());
    auto* charts = probe.child<QMenu>("menuCharts");
    QAction* gatewayEntry = charts->actions().at(1);
    QVERIFY(gatewayEntry->isEnabled());

    // The user picks the third node: the single-node views follow it, and it stays picked.
    selector->setCurrentIndex(2);
    QCOMPARE(probe.dispatcher()->snapshot().selectedNodeIndex, 2);
    // The selected index changes at once, but the node's data is waited for, as it may come with a
    // later frame.
    QTRY_COMPARE_WITH_TIMEOUT(probe.dispatcher()->currentSelectedNode().id, uint8_t(ids.at(2)), kTimeoutMs);
    const QString idText = QString::number(uint8_t(ids.at(2)));
    QTRY_VERIFY_WITH_TIMEOUT(panelTexts(window).contains(idText), kTimeoutMs);
    // Further frames arrive during this time. Updating the list for them must not throw the user's
    // choice back to the first node.
    QTest::qWait(200);
    QCOMPARE(selector->currentIndex(), 2);
    QCOMPARE(probe.dispatcher()->snapshot().selectedNodeIndex, 2);

    // A single-node stream takes the gateway controls away but leaves the node list.
    device.emulator.setFrameKind(FrameKind::Full91);
    QTRY_VERIFY_WITH_TIMEOUT(probe.child<QWidget>("GB_wireless")->isHidden(), kTimeoutMs);
    QVERIFY(!gatewayEntry->isEnabled());
    QCOMPARE(probe.child<QLabel>("label_dongle_info")->text(), QString());
    QCOMPARE(selector->count(), nodes);
    probe.action("action_serial_stop")->trigger();
    QVERIFY(boxes.isEmpty());
}

void TestFormBaseLink::nodeListIsRebuiltOnlyWhenTheIdsChange()
{
    Device device(Model::Gateway, FrameKind::Gateway62, 3);
    // With the emulator's own stream off, the frames sent by hand below are the only ones, and the
    // order of the ids is under the test's control.
    device.emulator.setOutputEnabled(false);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes, [] { return QStringList(); });
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.portOpenConfirmed(), kTimeoutMs);
    auto* selector = probe.child<QComboBox>("CB_node_select");
    QCOMPARE(selectorTexts(probe), QStringList{QStringLiteral("No Node")});

    auto send = [&](const QList<uint8_t>& ids) {
        // Taken before sending, so that a changed number proves the frame has passed through the
        // dispatcher. The selector is then compared without a further wait.
        const uint64_t seq = probe.dispatcher()->snapshot().frameSeq;
        device.emulator.sendPayload(gatewayPayload(ids));
        QTRY_VERIFY_WITH_TIMEOUT(probe.dispatcher()->snapshot().frameSeq != seq, kTimeoutMs);
    };
    send({3, 7, 9});
    QCOMPARE(selectorTexts(probe), (QStringList{"Node ID:3", "Node ID:7", "Node ID:9"}));
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(probe.dispatcher()->currentSelectedNode().id, uint8_t(3));

    selector->setCurrentIndex(2);
    send({3, 7, 9});
    // The same ids in the same order leave the list alone. A rebuild would have set the index back
    // to 0, as the next frame shows.
    QCOMPARE(selector->currentIndex(), 2);
    QCOMPARE(probe.dispatcher()->currentSelectedNode().id, uint8_t(9));

    send({7, 3, 9});
    QCOMPARE(selectorTexts(probe), (QStringList{"Node ID:7", "Node ID:3", "Node ID:9"}));
    // A changed order counts as a change even though the set of ids is the same, because the index
    // stands for a position in the frame. The choice returns to the first entry, now node 7.
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(probe.dispatcher()->currentSelectedNode().id, uint8_t(7));
    QCOMPARE(probe.nodeIds(), (QList<int>{7, 3, 9}));
    probe.action("action_serial_stop")->trigger();
}

void TestFormBaseLink::languageSwitchRetranslatesTheLiveTexts()
{
    Device device(Model::Gateway, FrameKind::Gateway63, 4);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.show();
    connectThroughDialog(window, device.path());
    auto* selector = probe.child<QComboBox>("CB_node_select");
    QTRY_COMPARE_WITH_TIMEOUT(selector->count(), 4, kTimeoutMs);
    selector->setCurrentIndex(1);
    const QStringList nodeTexts = selectorTexts(probe);

    MarkingTranslator marking;
    // The language change reaches the windows as a posted event.
    QCoreApplication::installTranslator(&marking);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("~TAVIK-IMU V1.3.6"), kTimeoutMs);
    QCOMPARE(selector->count(), 4);
    // The entries are translated again without losing the choice. Clearing and refilling the list
    // on a language change would have to restore the index.
    QCOMPARE(selector->currentIndex(), 1);
    QCOMPARE(selectorTexts(probe).first(), QStringLiteral("~") + nodeTexts.first());
    QVERIFY(probe.child<QLabel>("label_dongle_info")->text().contains(QStringLiteral("~DONGLE ID:")));
    QVERIFY(probe.status().contains(QStringLiteral("~Connected...")));
    QVERIFY(probe.linkInfo().contains(QStringLiteral("~Protocol:")));
    QVERIFY(probe.child<QMenu>("menuConnect")->title() == QStringLiteral("~Connect"));

    // On an idle link the statistics do not change; the form's text must not stay in their place.
    device.emulator.setOutputEnabled(false);
    QTRY_COMPARE_WITH_TIMEOUT(probe.statistics(), QStringLiteral("T:0.00KB/s(0%) R:0.00KB/s(0%)"), kTimeoutMs);
    // Taking the translator out is a second language change, so this also covers the way back. The
    // statistics must survive it on an idle link, where no new figures would put them right.
    QCoreApplication::removeTranslator(&marking);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("TAVIK-IMU V1.3.6"), kTimeoutMs);
    QCOMPARE(probe.statistics(), QStringLiteral("T:0.00KB/s(0%) R:0.00KB/s(0%)"));
    QCOMPARE(selectorTexts(probe), nodeTexts);
    probe.action("action_serial_stop")->trigger();
    QVERIFY(boxes.isEmpty());
}

void TestFormBaseLink::shutdownClosesChildWindowsAndStopsThePort()
{
    Device device(Model::Legacy);
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes, readAs(window, kKv310Lines));
    window.show();
    connectThroughDialog(window, device.path());
    QTRY_VERIFY_WITH_TIMEOUT(probe.viewRefreshes() > 3, kTimeoutMs);
    // Opens several child windows, the recorder among them, so that closing the main window has
    // something to close besides itself.
    for (const char* name : {"action3D_view", "actionFFT_Chart", "actionAbout", "action_export_data"})
        probe.action(name)->trigger();
    QWidget* threed = probe.threed();
    QTRY_VERIFY_WITH_TIMEOUT(threed->isVisible(), kTimeoutMs);

    // A recording runs; its window's close handling must stop it while the link still delivers.
    QStringList recorderNotes;
    bool linkUpWhenRecordingStopped = false;
    form_record::Prompts prompts;
    prompts.information = [&](QWidget*, const QString& title, const QString&) {
        recorderNotes << title;
        // Noted at the very moment the recorder reports that it is stopping. After close() the
        // link is down in either case, so the order of the two steps could no longer be seen.
        linkUpWhenRecordingStopped = probe.linkUp();
    };
    probe.record()->setPrompts(prompts);
    QTest::mouseClick(probe.record()->findChild<QPushButton*>(QStringLiteral("BTNStart")), Qt::LeftButton);
    // The recorder's thread must exist before the close. Without a running recording no prompt
    // would come, and the order of the shutdown would go untested.
    QTRY_VERIFY_WITH_TIMEOUT(probe.record()->findChild<QThread*>(QStringLiteral("CsvThread")), kTimeoutMs);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(window.close());
    // The port thread gets 5 s to end before it is terminated.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!threed->isVisible());
    QVERIFY(!probe.record()->isVisible());
    // Exactly one prompt: the recorder reports the interrupted recording once, even though the
    // shutdown involves both its window and the main window.
    QCOMPARE(recorderNotes, QStringList{QStringLiteral("You're still recording data")});
    QVERIFY(linkUpWhenRecordingStopped);
    QVERIFY(!probe.record()->findChild<QThread*>(QStringLiteral("CsvThread")));
    QCOMPARE(probe.port()->thread(), QThread::currentThread());
    QVERIFY(!probe.port()->isOpen());
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QVERIFY(boxes.isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here by the file's own name. Renaming the file means changing that include too.
TAVIK_TEST_MAIN_WIDGETS(TestFormBaseLink)
#include "tst_form_base_link.moc"
