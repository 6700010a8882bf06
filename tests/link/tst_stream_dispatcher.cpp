// The stream dispatcher: the order of its emissions, the selection across frames of different
// sizes, the stream state and its log lines.

#include "decoding_checks.h"
#include "stream_dispatcher.h"
#include "test_main.h"

namespace {

// The families are held as int32_t because frames and data rows carry them as raw integers, which
// lets a row also use a value outside the enum, such as 42.
constexpr int32_t kSingle = int32_t(PacketFormatFamily::SingleNodeDirectStream);
constexpr int32_t kGw62 = int32_t(PacketFormatFamily::GatewayAggregation91Float62);
constexpr int32_t kGw63 = int32_t(PacketFormatFamily::GatewayAggregation93Compact63);
constexpr int32_t kUnknown = int32_t(PacketFormatFamily::Unknown);

// A frame as the decoder would hand it: one node per id, each with values of its own.
DecodedFrame makeFrame(int32_t family, const QByteArray& ids, uint64_t seq = 10, QByteArray tags = QByteArray())
{
    // Values derive from the id so a check can tell nodes apart: id 5 gets acc[0] = 2.5 and
    // timestampMs = 1005. Only the two fixed gateway families get a gateway id, 0x21, which the
    // log lines show as 33, and only the 0x63 family gets a gateway timestamp.
    DecodedFrame f;
    f.seq = seq;
    f.family = family;
    // A frame with nodes but no tags given gets one 0x91 tag. A frame without nodes keeps what the
    // caller passed, so an empty id list yields an inactive stream unless tags are supplied.
    f.tags = tags.isEmpty() && !ids.isEmpty() ? QByteArray(1, char(0x91)) : tags;
    f.gatewayId = family == kGw62 || family == kGw63 ? 0x21 : 0;
    f.gatewayTimestampMs = family == kGw63 ? 123456 : 0;
    f.nodesComplete = family == kGw62 || family == kGw63;
    for (char id : ids) {
        NodeSnapshot n;
        n.id = uint8_t(id);
        // The cast to uint8_t comes first because char may be signed; an id of 128 or more would
        // otherwise turn into a negative acceleration, and a timestamp below 1000.
        n.acc[0] = float(uint8_t(id)) / 2.0f;
        n.timestampMs = 1000u + uint8_t(id);
        n.hasQuaternion = true;
        f.nodes.append(n);
    }
    return f;
}

// Packs small integers into bytes, one per value, so lists can be written as numbers. It serves
// for node ids and for tag bytes alike; values must fit in eight bits, since the cast drops the
// rest.
QByteArray ids(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Records every emission of a dispatcher in order, with what it carried and what the dispatcher
// itself reported at that moment.
class Recorder
{
public:
    // One emission. Fields that the signal does not carry stay empty or zero, so a check must look
    // at the name before it reads nodes or the gateway timestamp.
    struct Event
    {
        QString name;
        QList<node_data_t> nodes;  // the selected or single node alone, or the batch
        uint32_t gatewayTimestampMs = 0;
        StreamSnapshot snapshot;
    };

    // Connects to all five signals through lambdas that run inside the emit, as sender and
    // receiver share a thread, so the list order is the emission order. The lambdas hold this and
    // the dispatcher by reference: create the recorder after the dispatcher, so it is destroyed
    // first, and do not move it.
    explicit Recorder(StreamDispatcher& d)
    {
        // This signal brings its own snapshot, which is stored as sent. The other four handlers
        // ask the dispatcher for its snapshot during the emit, which shows whether the state was
        // updated before the signal went out.
        QObject::connect(&d, &StreamDispatcher::streamSnapshotChanged, &context,
                         [this](const StreamSnapshot& s) { events.append({"snapshot", {}, 0, s}); });
        QObject::connect(&d, &StreamDispatcher::selectedNodeChanged, &context,
                         [this, &d](const node_data_t& n) { events.append({"selected", {n}, 0, d.snapshot()}); });
        QObject::connect(&d, &StreamDispatcher::singleNodeFrame, &context,
                         [this, &d](const node_data_t& n) { events.append({"single", {n}, 0, d.snapshot()}); });
        QObject::connect(&d, &StreamDispatcher::gatewayBatch62, &context,
                         [this, &d](const QList<node_data_t>& n) { events.append({"batch62", n, 0, d.snapshot()}); });
        QObject::connect(&d, &StreamDispatcher::gatewayBatch63, &context,
                         [this, &d](const QList<node_data_t>& n, uint32_t ts) {
                             events.append({"batch63", n, ts, d.snapshot()});
                         });
    }

    QStringList names() const
    {
        QStringList out;
        for (const Event& e : events)
            out.append(e.name);
        return out;
    }

    // Tests clear this list between steps to look at the emissions of one call alone.
    QList<Event> events;

private:
    // Receiver object of the connections. Declared after events, it is destroyed before it, which
    // cuts the connections while the list the lambdas append to still exists.
    QObject context;
};

QByteArray idsOf(const QList<node_data_t>& nodes)
{
    QByteArray out;
    for (const node_data_t& n : nodes)
        out.append(char(n.id));
    return out;
}

// Filters the application log by the start of the line, so a test can ignore lines from other
// calls; the prefix "[" takes every line that opens with a level mark.
QStringList linesStartingWith(const QString& prefix)
{
    QStringList out;
    for (const QString& line : decoding_checks::appLogLines()) {
        if (line.startsWith(prefix))
            out.append(line);
    }
    return out;
}

} // namespace

// Each test builds its own dispatcher, so only the log file is shared between them. As the class
// has Q_OBJECT in a .cpp file, the moc include at the end must stay and must follow the class.
class TestStreamDispatcher : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so log checks
    // never see lines of an earlier row.
    void init() { decoding_checks::clearAppLog(); }

    void emissionOrder_data();
    void emissionOrder();
    void transportRoleFollowsFamily_data();
    void transportRoleFollowsFamily();
    void selectionClampsAcrossFrames();
    void setSelectedNodeIndex();
    void frameLogLinesForTheFirstFiveFrames();
    void settersSignalAndLogOnlyOnChange_data();
    void settersSignalAndLogOnlyOnChange();
    void clearKeepsLinkConnected();
};

void TestStreamDispatcher::emissionOrder_data()
{
    QTest::addColumn<DecodedFrame>("frame");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("single node") << makeFrame(kSingle, ids({5}))
                                 << QStringList{"selected", "single", "snapshot"};
    // With the family unknown, one decoded node is still enough for the single-node signal; the
    // family alone does not decide it.
    QTest::newRow("separate items, family unknown") << makeFrame(kUnknown, ids({5}))
                                                    << QStringList{"selected", "single", "snapshot"};
    QTest::newRow("0x62 of three") << makeFrame(kGw62, ids({3, 7, 9}))
                                   << QStringList{"selected", "batch62", "snapshot"};
    QTest::newRow("0x63 of two") << makeFrame(kGw63, ids({4, 2})) << QStringList{"selected", "batch63", "snapshot"};
    // No node means no "selected", but the empty batch is still emitted. The 0x62 tag is passed
    // explicitly because makeFrame adds none to a frame without nodes, and the stream counts as
    // active only with a tag.
    QTest::newRow("0x62 of none still sends its batch") << makeFrame(kGw62, QByteArray(), 10, ids({0x62}))
                                                        << QStringList{"batch62", "snapshot"};
    QTest::newRow("0x63 of none still sends its batch") << makeFrame(kGw63, QByteArray(), 10, ids({0x63}))
                                                        << QStringList{"batch63", "snapshot"};
    QTest::newRow("single family without nodes") << makeFrame(kSingle, QByteArray(), 10, ids({0x91}))
                                                 << QStringList{"snapshot"};
    // Neither nodes nor tags: the one row where streamActive is expected to be false, while the
    // snapshot still goes out.
    QTest::newRow("nothing recognised") << makeFrame(kUnknown, QByteArray()) << QStringList{"snapshot"};
}

void TestStreamDispatcher::emissionOrder()
{
    QFETCH(DecodedFrame, frame);
    QFETCH(QStringList, expected);

    StreamDispatcher d;
    Recorder r(d);
    // Every signal is handled before this returns, so the recorder is complete and needs no event
    // loop.
    d.publishFrame(frame);
    // Must pass before the checks below: QCOMPARE leaves the function on a mismatch, so reading
    // the last event, or the first id of a "selected" or "single" event, cannot run on an empty
    // list.
    QCOMPARE(r.names(), expected);

    QByteArray frameIds;
    for (const NodeSnapshot& n : frame.nodes)
        frameIds.append(char(n.id));
    for (const Recorder::Event& e : r.events) {
        // Every receiver already sees the new frame's state.
        QCOMPARE(e.snapshot.frameSeq, frame.seq);
        QCOMPARE(e.snapshot.nodeIds, frameIds);
        if (e.name == "batch62" || e.name == "batch63")
            QCOMPARE(idsOf(e.nodes), frameIds);
        if (e.name == "batch63")
            QCOMPARE(e.gatewayTimestampMs, frame.gatewayTimestampMs);
        // A new dispatcher has index 0 selected, so the node carried is the frame's first one: id
        // 4 for the 0x63 frame of nodes 4 and 2, as the order received counts and not the smallest
        // id.
        if (e.name == "selected" || e.name == "single")
            QCOMPARE(e.nodes.at(0).id, uint8_t(frameIds.at(0)));
    }

    const StreamSnapshot& s = r.events.last().snapshot;
    QCOMPARE(s.streamActive, !frame.tags.isEmpty());
    QCOMPARE(s.packetFormat, frame.packetFamily());
    QCOMPARE(s.nodeIds, frameIds);
    QCOMPARE(s.gatewayId, frame.gatewayId);
    QCOMPARE(s.gatewayTimestampMs, frame.gatewayTimestampMs);
    QCOMPARE(s.hasSelectedNode, !frame.nodes.isEmpty());
    QCOMPARE(d.hasCurrentSelectedNode(), s.hasSelectedNode);
    QCOMPARE(d.currentFrame().nodes.size(), frame.nodes.size());
    QCOMPARE(d.currentNodes().size(), frame.nodes.size());
    if (!frame.nodes.isEmpty()) {
        QCOMPARE(d.currentSelectedNode().id, frame.nodes.at(0).id);
        QCOMPARE(d.currentSelectedNode().acc[0], frame.nodes.at(0).acc[0]);
        QCOMPARE(d.currentSelectedNode().timestampMs, frame.nodes.at(0).timestampMs);
    }
}

void TestStreamDispatcher::transportRoleFollowsFamily_data()
{
    QTest::addColumn<int32_t>("family");
    QTest::addColumn<TransportRole>("expected");

    QTest::newRow("single node") << kSingle << TransportRole::DirectSingleNode;
    QTest::newRow("0x62") << kGw62 << TransportRole::WirelessGateway;
    QTest::newRow("0x63") << kGw63 << TransportRole::WirelessGateway;
    // makeFrame gives this family no gateway id and leaves nodesComplete false, so the row shows
    // that the role follows from the family number alone.
    QTest::newRow("dynamic gateway") << int32_t(PacketFormatFamily::GatewayAggregationDynamic62Or63)
                                     << TransportRole::WirelessGateway;
    QTest::newRow("unknown keeps the role") << kUnknown << TransportRole::RemoteWirelessNode;
    QTest::newRow("out of range keeps the role") << int32_t(42) << TransportRole::RemoteWirelessNode;
}

void TestStreamDispatcher::transportRoleFollowsFamily()
{
    QFETCH(int32_t, family);
    QFETCH(TransportRole, expected);
    StreamDispatcher d;
    // Starts from a role that no family in the table maps to, so a kept role can be told from one
    // set by the frame. The setter writes a log line itself, hence the log is cleared before the
    // frame.
    d.setTransportRole(TransportRole::RemoteWirelessNode);
    decoding_checks::clearAppLog();
    d.publishFrame(makeFrame(family, ids({1})));
    QCOMPARE(d.snapshot().transportRole, expected);
    // A role taken from a frame is not a setter's change: no line of its own.
    QVERIFY(linesStartingWith("[I]: stream transport_role").isEmpty());
}

void TestStreamDispatcher::selectionClampsAcrossFrames()
{
    StreamDispatcher d;
    Recorder r(d);
    // Six nodes make 5 the last valid index. The next frame has three, so the index drops to 2 and
    // the selection moves from id 15 to id 22.
    d.publishFrame(makeFrame(kGw62, ids({10, 11, 12, 13, 14, 15})));
    d.setSelectedNodeIndex(5);
    QCOMPARE(d.currentSelectedNode().id, uint8_t(15));

    r.events.clear();
    d.publishFrame(makeFrame(kGw62, ids({20, 21, 22})));
    QCOMPARE(d.snapshot().selectedNodeIndex, 2);
    QCOMPARE(r.events.at(0).name, QString("selected"));
    QCOMPARE(r.events.at(0).nodes.at(0).id, uint8_t(22));

    // The reduced index is kept: a longer frame does not bring the old selection back.
    d.publishFrame(makeFrame(kGw62, ids({30, 31, 32, 33, 34, 35})));
    QCOMPARE(d.snapshot().selectedNodeIndex, 2);
    QCOMPARE(d.currentSelectedNode().id, uint8_t(32));

    r.events.clear();
    // Without nodes the index falls to 0 and "selected" is not emitted; currentSelectedNode() then
    // returns a zeroed node, so callers have to ask hasCurrentSelectedNode() to tell it from a
    // real node with id 0.
    d.publishFrame(makeFrame(kSingle, QByteArray(), 11, ids({0x91})));
    QCOMPARE(r.names(), QStringList{"snapshot"});
    QCOMPARE(d.snapshot().selectedNodeIndex, 0);
    QVERIFY(!d.snapshot().hasSelectedNode);
    QVERIFY(!d.hasCurrentSelectedNode());
    QCOMPARE(d.currentSelectedNode().id, uint8_t(0));
    QCOMPARE(d.currentSelectedNode().acc[0], 0.0f);
}

void TestStreamDispatcher::setSelectedNodeIndex()
{
    StreamDispatcher d;
    Recorder r(d);
    // Index 3 is node 43 here and node 53 after the next frame: the selection follows the position
    // in the frame, not the node id.
    d.publishFrame(makeFrame(kGw63, ids({40, 41, 42, 43})));
    d.setSelectedNodeIndex(3);
    d.publishFrame(makeFrame(kGw63, ids({50, 51, 52, 53, 54, 55})));
    decoding_checks::clearAppLog();
    r.events.clear();

    // The stored index does nothing, though the node at it is another one now.
    d.setSelectedNodeIndex(3);
    QVERIFY(r.events.isEmpty());
    QVERIFY(decoding_checks::appLogLines().isEmpty());
    QCOMPARE(d.currentSelectedNode().id, uint8_t(53));

    // A negative request is clamped to 0. That differs from the stored 3, so both signals are sent
    // and node 50 becomes the selection.
    d.setSelectedNodeIndex(-3);
    QCOMPARE(r.names(), (QStringList{"selected", "snapshot"}));
    QCOMPARE(r.events.at(0).nodes.at(0).id, uint8_t(50));
    QCOMPARE(d.snapshot().selectedNodeIndex, 0);

    d.publishFrame(makeFrame(kSingle, QByteArray(), 12, ids({0x91})));
    r.events.clear();
    // The stored index is already 0 and the request of 2 ends at 0 again, yet a snapshot and a log
    // line follow: the request is compared with the stored index before clamping. With no node
    // there is no "selected".
    d.setSelectedNodeIndex(2);
    QCOMPARE(r.names(), QStringList{"snapshot"});
    QCOMPARE(d.snapshot().selectedNodeIndex, 0);

    // The parentheses around a list with several entries are needed because the preprocessor would
    // take the commas inside the braces as separators of macro arguments.
    QCOMPARE(linesStartingWith("[D]: stream selected_node"),
             (QStringList{"[D]: stream selected_node requested=-3 effective=0 current=50",
                          "[D]: stream selected_node requested=2 effective=0 current=none"}));
}

// Frames are numbered from program start, so only the run's first five frames are traced.
void TestStreamDispatcher::frameLogLinesForTheFirstFiveFrames()
{
    StreamDispatcher d;
    d.publishFrame(makeFrame(kSingle, ids({9}), 1));
    d.publishFrame(makeFrame(kUnknown, QByteArray(), 2));
    d.publishFrame(makeFrame(kGw63, ids({7, 8}), 3));
    // Selects the second node, so the frames from 4 on log selected=2, the id at index 1 of 1, 2,
    // 3. Its own log line begins with "stream selected_node" and is not caught by the prefix
    // below.
    d.setSelectedNodeIndex(1);
    for (uint64_t seq = 4; seq <= 8; ++seq)
        d.publishFrame(makeFrame(kGw62, ids({1, 2, 3}), seq));

    // Frames 6 to 8 must leave no line. Frame 2 has an unknown family and so still shows the
    // transport of frame 1; frame 3 shows selected=7 because it was logged before the index
    // changed.
    QCOMPARE(linesStartingWith("[D]: stream frame"),
             (QStringList{
                 "[D]: stream frame seq=1 family=SingleNodeDirectStream nodes=1 selected=9 gwid=0 gw_ts_ms=0 "
                 "transport=DirectSingleNode",
                 "[D]: stream frame seq=2 family=Unknown nodes=0 selected=none gwid=0 gw_ts_ms=0 "
                 "transport=DirectSingleNode",
                 "[D]: stream frame seq=3 family=GatewayAggregation93Compact63 nodes=2 selected=7 gwid=33 "
                 "gw_ts_ms=123456 transport=WirelessGateway",
                 "[D]: stream frame seq=4 family=GatewayAggregation91Float62 nodes=3 selected=2 gwid=33 "
                 "gw_ts_ms=0 transport=WirelessGateway",
                 "[D]: stream frame seq=5 family=GatewayAggregation91Float62 nodes=3 selected=2 gwid=33 "
                 "gw_ts_ms=0 transport=WirelessGateway",
             }));
}

void TestStreamDispatcher::settersSignalAndLogOnlyOnChange_data()
{
    // The number picks the case in both lambdas of the test, set and value; a new setter needs a
    // row here and a case in each.
    QTest::addColumn<int>("setter");
    QTest::addColumn<QStringList>("expectedLines");

    QTest::newRow("link connected") << 0
                                    << QStringList{"[I]: stream link_connected=true",
                                                   "[I]: stream link_connected=false"};
    QTest::newRow("product info ready") << 1
                                        << QStringList{"[I]: stream product_info_ready=true",
                                                       "[I]: stream product_info_ready=false"};
    QTest::newRow("profile resolved") << 2
                                      << QStringList{"[I]: stream product_profile_resolved=true",
                                                     "[I]: stream product_profile_resolved=false"};
    QTest::newRow("transport role") << 3
                                    << QStringList{"[I]: stream transport_role=WirelessGateway",
                                                   "[I]: stream transport_role=Unknown"};
    QTest::newRow("frame rate logs nothing") << 4 << QStringList{};
}

void TestStreamDispatcher::settersSignalAndLogOnlyOnChange()
{
    QFETCH(int, setter);
    QFETCH(QStringList, expectedLines);

    StreamDispatcher d;
    Recorder r(d);
    // Maps each setter to an off and an on value. Off has to equal the dispatcher's initial value,
    // Unknown for the role and 0 for the rate, or the first call of the test would already count
    // as a change.
    auto set = [&](bool on) {
        switch (setter) {
        case 0: d.setLinkConnected(on); break;
        case 1: d.setProductInfoReady(on); break;
        case 2: d.setProductProfileResolved(on); break;
        case 3: d.setTransportRole(on ? TransportRole::WirelessGateway : TransportRole::Unknown); break;
        case 4: d.setMeasuredFrameRate(on ? 200 : 0); break;
        }
    };
    auto value = [&](const StreamSnapshot& s) -> bool {
        switch (setter) {
        case 0: return s.linkConnected;
        case 1: return s.productInfoReady;
        case 2: return s.productProfileResolved;
        case 3: return s.transportRole == TransportRole::WirelessGateway;
        default: return s.measuredFrameRate == 200;
        }
    };

    set(false);  // the initial value: no change
    QVERIFY(r.events.isEmpty());
    set(true);
    set(true);
    // Two calls with the same value give one snapshot, so the second was dropped as no change.
    QCOMPARE(r.names(), QStringList{"snapshot"});
    QVERIFY(value(r.events.last().snapshot));
    set(false);
    QCOMPARE(r.names(), (QStringList{"snapshot", "snapshot"}));
    QVERIFY(!value(d.snapshot()));
    // Compares every line with a level mark, not just the setter's own, so an extra line fails
    // too. The rows with lines expect two, for on and off; the frame rate row expects none.
    QCOMPARE(linesStartingWith("["), expectedLines);
}

void TestStreamDispatcher::clearKeepsLinkConnected()
{
    StreamDispatcher d;
    d.setLinkConnected(true);
    d.setProductInfoReady(true);
    d.setProductProfileResolved(true);
    d.setMeasuredFrameRate(100);
    // Together with the setters above and the index below, this moves the checked fields off their
    // defaults, so a field that clear() forgot would show.
    d.publishFrame(makeFrame(kGw63, ids({1, 2, 3}), 4));
    d.setSelectedNodeIndex(2);
    decoding_checks::clearAppLog();

    // Created only now, so the setup's emissions are not recorded and the single snapshot can only
    // come from clear().
    Recorder r(d);
    d.clear();
    QCOMPARE(r.names(), QStringList{"snapshot"});

    const StreamSnapshot& s = d.snapshot();
    QVERIFY(s.linkConnected);
    QVERIFY(!s.streamActive);
    QVERIFY(!s.productInfoReady);
    QVERIFY(!s.productProfileResolved);
    QCOMPARE(s.transportRole, TransportRole::Unknown);
    QCOMPARE(s.packetFormat, PacketFormatFamily::Unknown);
    QCOMPARE(s.selectedNodeIndex, 0);
    QVERIFY(s.nodeIds.isEmpty());
    QCOMPARE(s.measuredFrameRate, 0u);
    QCOMPARE(s.frameSeq, uint64_t(0));
    QCOMPARE(s.gatewayId, uint8_t(0));
    QCOMPARE(s.gatewayTimestampMs, 0u);
    QVERIFY(!s.hasSelectedNode);
    QCOMPARE(d.currentFrame().family, kUnknown);
    QVERIFY(d.currentFrame().nodes.isEmpty());
    QVERIFY(d.currentNodes().isEmpty());
    QVERIFY(!d.hasCurrentSelectedNode());
    QCOMPARE(d.currentSelectedNode().id, uint8_t(0));
    QCOMPARE(decoding_checks::appLogLines(), QStringList{"[I]: stream clear link_connected=true"});

    // The second round shows that clear() keeps the link state as it is, false as well as true.
    // The setter logs a line of its own first, so only the last line is compared.
    d.setLinkConnected(false);
    d.clear();
    QVERIFY(!d.snapshot().linkConnected);
    QCOMPARE(decoding_checks::appLogLines().last(), QString("[I]: stream clear link_connected=false"));
}

TAVIK_TEST_MAIN_CORE(TestStreamDispatcher)
#include "tst_stream_dispatcher.moc"
