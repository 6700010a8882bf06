/*
 * Feeds spectra with a known dominant peak into an FftChartBridge and checks what its alarm
 * reports: severity, latching, texts, zones, the event list, and the effect of changing the preset
 * or the rule. Most checks are table driven, with the _data slots supplying rows that the matching
 * slot replays on a new bridge. The alarm counts successive frames, so each commit depends on the
 * ones before it on that bridge, and adding, dropping or reordering one shifts the later
 * expectations.
 */
#include "fft_chart_bridge.h"
#include "frequency_fixtures.h"
#include "test_main.h"

#include <QtTest>

using namespace spectrum_test;

namespace {

// One committed batch whose dominant peak lies on X at `frequency` with `amplitude` (0: silence),
// and what the alarm says after it.
struct Step
{
    int frequency;
    double amplitude;
    // Also the index into the labels in stateMachine(): 0 Normal, 1 Watch, 2 Alarm.
    int severity;
    bool latched;
};

using Steps = QList<Step>;

// Silence is committed as three empty spectra, not as a peak of height 0, so the bridge sees a
// frame without any peak; `frequency` is ignored then.
void commitStep(FftChartBridge& bridge, int frequency, double amplitude)
{
    if (amplitude > 0.0)
        commitPeak(bridge, 0, frequency, amplitude);
    else
        commit(bridge, {}, {}, {});
}

// Reduces the timeline to its labels, so that one expected list can check both alarmEvents() and
// alarmTimeline().
QStringList timelineLabels(const FftChartBridge& bridge)
{
    QStringList labels;
    for (const QVariant& entry : bridge.alarmTimeline())
        labels.append(entry.toMap().value("label").toString());
    return labels;
}

} // namespace

// Lets addColumn and QFETCH carry Steps inside a QVariant. The macro has to stand at global scope,
// hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(Steps)

class TestFftChartAlarms : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot named X_data before X and then calls X once for each row, so the two
    // names must stay in step.
    void stateMachine_data();
    void stateMachine();
    void texts();
    void thresholdSummary_data();
    void thresholdSummary();
    void zones_data();
    void zones();
    void eventListKeepsNewestFive();
    void presetChange();
    void customRule();
};

void TestFftChartAlarms::stateMachine_data()
{
    // The values streamed into a row must follow the column order and match the column types
    // exactly, or the test aborts at run time.
    QTest::addColumn<int>("preset");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("events"); // newest first, after the last step

    // Two frames at or above 1.0 latch; two frames at or below 0.8 (or out of band, or without a
    // peak) clear; in between a latched alarm holds.
    QTest::newRow("latch, hold, clear")
        << 0 << Steps{{12, 1.2, 1, false}, {12, 1.2, 2, true}, {12, 0.9, 2, true}, {12, 0.5, 2, true}, {12, 0.5, 0, false}}
        << QStringList{"CLEAR", "TRIGGER 12.00Hz / 1.20"};
    // 0.7 is below the lower threshold and sets the count back to zero, so the third frame is a
    // first trigger frame again: severity 1, no latch, no event.
    QTest::newRow("a dip restarts the trigger count")
        << 0 << Steps{{12, 1.2, 1, false}, {12, 0.7, 0, false}, {12, 1.2, 1, false}} << QStringList{};
    // Idle again at 0.8, the watch level shows "Watch".
    QTest::newRow("exactly the thresholds: 1.0 latches, 0.8 does not hold")
        << 0 << Steps{{12, 1.0, 1, false}, {12, 1.0, 2, true}, {12, 0.8, 2, true}, {12, 0.8, 1, false}}
        << QStringList{"CLEAR", "TRIGGER 12.00Hz / 1.00"};
    // After latching, 0.5 is the first clear frame. 0.85 lies between 0.8 and 1.0 and discards it,
    // so two more frames at 0.5 are needed before the alarm clears.
    QTest::newRow("a hold resets the clear count")
        << 0 << Steps{{12, 2, 1, false}, {12, 2, 2, true}, {12, 0.5, 2, true}, {12, 0.85, 2, true}, {12, 0.5, 2, true},
                      {12, 0.5, 0, false}}
        << QStringList{"CLEAR", "TRIGGER 12.00Hz / 2.00"};
    QTest::newRow("losing the peak clears") << 0 << Steps{{40, 5, 1, false}, {40, 5, 2, true}, {0, 0, 2, true}, {0, 0, 0, false}}
                                            << QStringList{"CLEAR", "TRIGGER 40.00Hz / 5.00"};
    // 2 Hz is below the Industrial band, which starts at 5 Hz, so even an amplitude of 3 on three
    // frames in a row leaves the severity at 0.
    QTest::newRow("out of band never triggers")
        << 1 << Steps{{2, 3, 0, false}, {2, 3, 0, false}, {2, 3, 0, false}} << QStringList{};
    // Amplitude 3 is far above the alarm threshold, yet at 2 Hz each frame counts towards
    // clearing. The first of them still reports the latched alarm.
    QTest::newRow("leaving the band clears a latched alarm")
        << 1 << Steps{{20, 3, 1, false}, {20, 3, 2, true}, {2, 3, 2, true}, {2, 3, 0, false}}
        << QStringList{"CLEAR", "TRIGGER 20.00Hz / 3.00"};
    // 18 Hz is the upper limit of the Human band; the next row shows that 19 Hz is already
    // outside.
    QTest::newRow("band edges are inside") << 2 << Steps{{18, 1.5, 1, false}, {18, 1.5, 2, true}} << QStringList{"TRIGGER 18.00Hz / 1.50"};
    QTest::newRow("above the human band") << 2 << Steps{{19, 1.5, 0, false}, {19, 1.5, 0, false}} << QStringList{};
}

void TestFftChartAlarms::stateMachine()
{
    QFETCH(int, preset);
    QFETCH(Steps, steps);
    QFETCH(QStringList, events);
    FftChartBridge bridge;
    // Selected before the first step, because a preset change drops the alarm state and judges the
    // current peak again.
    bridge.setAlarmPresetIndex(preset);
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        commitStep(bridge, step.frequency, step.amplitude);
        // Names the failing step, counted from 1, since all steps of a row share the same check
        // lines.
        const QString where = QStringLiteral("step %1").arg(i + 1);
        QVERIFY2(bridge.alarmSeverityLevel() == step.severity, qPrintable(where + ": " + bridge.alarmSummary()));
        QVERIFY2(bridge.alarmActive() == step.latched, qPrintable(where));
        QCOMPARE(bridge.alarmState() == FftAlarmState::Latched, step.latched);
        static const char* const labels[] = {"Normal", "Watch", "Alarm"};
        QCOMPARE(bridge.alarmStatusLabel(), QLatin1String(labels[step.severity]));
    }
    // Compared once after the last step, so the lists must hold the whole history of the row,
    // newest first.
    QCOMPARE(bridge.alarmEvents(), events);
    QCOMPARE(timelineLabels(bridge), events);
}

// Takes one bridge through no peak, watch, latched, held and cleared, comparing the wording at
// each stage; a second bridge covers a peak outside the band.
void TestFftChartAlarms::texts()
{
    FftChartBridge bridge;
    // First step without any spectrum.
    commit(bridge, {}, {}, {});
    QCOMPARE(bridge.alarmStatusLabel(), QStringLiteral("Normal"));
    QCOMPARE(bridge.alarmSummary(), QStringLiteral("General monitoring: no dominant peak yet."));
    QCOMPARE(bridge.alarmHeadline(), QStringLiteral("General monitoring: waiting for data"));
    QCOMPARE(bridge.alarmMeaning(), QStringLiteral("No dominant FFT peak is available yet, so the alarm cannot classify the current motion or vibration."));
    QCOMPARE(bridge.alarmRecommendedAction(), QStringLiteral("Start or resume FFT updates and wait for a stable peak before acting on the alarm."));
    QCOMPARE(bridge.alarmThresholdSummary(), QStringLiteral("Band All frequencies | Watch >= 0.80 | Alarm >= 1.00 | 2 frame(s)"));

    // 1.2 is already above the alarm threshold of 1.0, but a single frame only raises the watch
    // level; the alarm texts need the second frame.
    commitPeak(bridge, 0, 12, 1.2);
    QCOMPARE(bridge.alarmSummary(), QStringLiteral("General watch: 12.00 Hz on X (amp 1.20) is approaching the alarm threshold."));
    QCOMPARE(bridge.alarmHeadline(), QStringLiteral("General watch: Primary motion zone"));
    QCOMPARE(bridge.alarmMeaning(), QStringLiteral("The dominant peak 12.00 Hz on X (amp 1.20) is in the primary motion zone and is approaching the alarm threshold."));
    commitPeak(bridge, 0, 12, 1.2);
    QCOMPARE(bridge.alarmSummary(), QStringLiteral("General alarm: 12.00 Hz on X (amp 1.20) persisted above threshold."));
    QCOMPARE(bridge.alarmHeadline(), QStringLiteral("General alarm: Primary motion zone"));
    QCOMPARE(bridge.alarmMeaning(), QStringLiteral("The dominant peak 12.00 Hz on X (amp 1.20) is in the primary motion zone and stayed above the alarm threshold long enough to be treated as a persistent event."));
    QCOMPARE(bridge.alarmRecommendedAction(), QStringLiteral("Use cursor A/B to compare the dominant peak with nearby harmonics and band changes."));
    // First of two clear frames: the text still reports an alarm, but with the current amplitude
    // 0.50 instead of the 1.20 that latched it.
    commitPeak(bridge, 0, 12, 0.5);
    QCOMPARE(bridge.alarmSummary(), QStringLiteral("General alarm: 12.00 Hz on X (amp 0.50) persisted above threshold."));
    commitPeak(bridge, 0, 12, 0.5);
    QCOMPARE(bridge.alarmSummary(), QStringLiteral("General monitoring: 12.00 Hz on X (amp 0.50) is below the watch level."));
    QCOMPARE(bridge.alarmMeaning(), QStringLiteral("The dominant peak 12.00 Hz on X (amp 0.50) is in the primary motion zone and remains below the watch threshold."));
    const QVariantList timeline = bridge.alarmTimeline();
    QCOMPARE(timeline.size(), 2);
    // Whole maps are compared, so an extra key in a timeline entry fails here too. The trigger
    // entry keeps the amplitude at which it latched.
    QCOMPARE(timeline[0].toMap(), (QVariantMap{{"label", "CLEAR"}, {"active", false}}));
    QCOMPARE(timeline[1].toMap(), (QVariantMap{{"label", "TRIGGER 12.00Hz / 1.20"}, {"active", true}}));

    // A peak outside the band: severity 0 although it is above both thresholds.
    FftChartBridge industrial;
    industrial.setAlarmPresetIndex(1);
    commitPeak(industrial, 2, 2, 3.0);
    QCOMPARE(industrial.alarmSeverityLevel(), 0);
    QCOMPARE(industrial.alarmSummary(), QStringLiteral("Industrial monitoring: 2.00 Hz on Z (amp 3.00) is outside the target band."));
    QCOMPARE(industrial.alarmHeadline(), QStringLiteral("Industrial monitoring: dominant peak outside target band"));
    QCOMPARE(industrial.alarmMeaning(), QStringLiteral("The dominant peak 2.00 Hz on Z (amp 3.00) is outside the monitored band 5.00-250.00 Hz, so this preset stays idle."));
    QCOMPARE(industrial.alarmRecommendedAction(), QStringLiteral("If this frequency matters for your use case, switch presets or set a custom alarm rule."));
}

void TestFftChartAlarms::thresholdSummary_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<double>("nyquist");
    QTest::addColumn<QString>("band");
    // A known Nyquist frequency caps the band: Industrial's 250 Hz becomes 50 Hz here, while
    // Human's 18 Hz is lower and stays. General has no upper limit of its own and takes Nyquist
    // itself.
    QTest::newRow("general at 50 Hz") << 0 << 50.0 << "0.00-50.00 Hz";
    QTest::newRow("industrial at 50 Hz") << 1 << 50.0 << "5.00-50.00 Hz";
    QTest::newRow("human at 50 Hz") << 2 << 50.0 << "0.50-18.00 Hz";
    // A Nyquist frequency of 0 means unknown, so the limits of the rule are shown uncapped.
    QTest::newRow("general, no Nyquist") << 0 << 0.0 << "All frequencies";
    QTest::newRow("industrial, no Nyquist") << 1 << 0.0 << "5.00-250.00 Hz";
    QTest::newRow("industrial at 500 Hz") << 1 << 500.0 << "5.00-250.00 Hz";
}

void TestFftChartAlarms::thresholdSummary()
{
    QFETCH(int, preset);
    QFETCH(double, nyquist);
    QFETCH(QString, band);
    FftChartBridge bridge;
    FftFrameMeta meta;
    meta.nyquistFrequency = nyquist;
    bridge.setFrameMeta(meta);
    bridge.setAlarmPresetIndex(preset);
    commit(bridge, {}, {}, {});
    QCOMPARE(bridge.alarmThresholdSummary(), QStringLiteral("Band %1 | Watch >= 0.80 | Alarm >= 1.00 | 2 frame(s)").arg(band));
}

void TestFftChartAlarms::zones_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("action");
    // Each boundary belongs to the higher zone.
    QTest::newRow("general 2 Hz") << 0 << 2 << "Low-frequency drift zone" << "Use cursor A/B to compare the dominant peak with nearby harmonics and band changes.";
    // An empty action means that zones() does not check the recommendation for this row.
    QTest::newRow("general 3 Hz") << 0 << 3 << "Primary motion zone" << "";
    QTest::newRow("general 30 Hz") << 0 << 30 << "Vibration zone" << "";
    QTest::newRow("general 120 Hz") << 0 << 120 << "High-frequency impact zone" << "";
    QTest::newRow("industrial 9 Hz") << 1 << 9 << "Structural / looseness zone" << "Check mounting bolts, frame looseness, and base stiffness.";
    QTest::newRow("industrial 10 Hz") << 1 << 10 << "Rotating equipment zone" << "Compare with shaft speed and inspect imbalance, misalignment, or coupling issues.";
    QTest::newRow("industrial 80 Hz") << 1 << 80 << "Bearing / gear zone" << "Inspect bearings, gears, and resonance paths around the measured axis.";
    // 250 Hz is both the start of this zone and the upper edge of the Industrial band, so it is
    // still classified instead of reported as outside.
    QTest::newRow("industrial 250 Hz") << 1 << 250 << "Impact / resonance zone" << "Check for repeated impacts, chatter, looseness, or hard contact.";
    QTest::newRow("human 1 Hz") << 2 << 1 << "Gait / repetition zone" << "Compare cadence, stride rhythm, and left/right symmetry.";
    QTest::newRow("human 4 Hz") << 2 << 4 << "Tremor / shake zone" << "Observe sustained tremor-like motion and compare different postures or limbs.";
    QTest::newRow("human 12 Hz") << 2 << 12 << "Impact / abrupt motion zone" << "Mark abrupt movement, foot strike, or collision-like events and review the raw waveform.";
}

void TestFftChartAlarms::zones()
{
    QFETCH(int, preset);
    QFETCH(int, frequency);
    QFETCH(QString, zone);
    QFETCH(QString, action);
    FftChartBridge bridge;
    bridge.setAlarmPresetIndex(preset);
    // 0.5 is below the watch threshold of 0.8, which is why each headline is expected to say
    // "normal".
    commitPeak(bridge, 1, frequency, 0.5);
    QCOMPARE(bridge.alarmHeadline(), QStringLiteral("%1 normal: %2").arg(bridge.alarmPresetName(), zone));
    // The meaning text uses the zone name in lower case, in the middle of a sentence.
    QVERIFY(bridge.alarmMeaning().contains(QStringLiteral(" is in the %1 ").arg(zone.toLower())));
    if (!action.isEmpty())
        QCOMPARE(bridge.alarmRecommendedAction(), action);
}

void TestFftChartAlarms::eventListKeepsNewestFive()
{
    FftChartBridge bridge;
    const int amplitudes[] = {2, 3, 4};
    // Each cycle latches with two frames and clears with two, adding a TRIGGER and a CLEAR. The
    // amplitude differs per cycle so that the labels show which trigger was dropped.
    for (int cycle : amplitudes) {
        commitPeak(bridge, 0, 12, cycle);
        commitPeak(bridge, 0, 12, cycle);
        commitPeak(bridge, 0, 12, 0.1);
        commitPeak(bridge, 0, 12, 0.1);
    }
    // Six events; the first trigger is gone.
    QCOMPARE(bridge.alarmEvents(), (QStringList{"CLEAR", "TRIGGER 12.00Hz / 4.00", "CLEAR", "TRIGGER 12.00Hz / 3.00", "CLEAR"}));
    QCOMPARE(bridge.alarmTimeline().size(), 5);
    QCOMPARE(bridge.alarmTimeline()[1].toMap().value("active").toBool(), true);
}

void TestFftChartAlarms::presetChange()
{
    FftChartBridge bridge;
    SignalLog log(bridge);
    bridge.setAlarmPresetIndex(7); // counts as General, which it already is
    bridge.setAlarmPresetIndex(-1);
    // An index out of range that resolves to the current preset must not emit any signal.
    QVERIFY(log.names.isEmpty());

    commitPeak(bridge, 0, 12, 2);
    commitPeak(bridge, 0, 12, 2);
    QVERIFY(bridge.alarmActive());
    log.clear();
    bridge.setAlarmPresetIndex(2);
    // The preset signal has to come before the state signal; later signals are not checked.
    QCOMPARE(log.names.mid(0, 2), (QStringList{"alarmPresetChanged", "alarmStateChanged"}));
    QCOMPARE(bridge.alarmPresetIndex(), 2);
    QCOMPARE(bridge.alarmPresetName(), QStringLiteral("Human"));
    QCOMPARE(bridge.alarmRule().name, QStringLiteral("Human motion"));
    QVERIFY(!bridge.alarmActive());
    // The latched alarm is dropped together with its history, without a CLEAR entry.
    QVERIFY(bridge.alarmTimeline().isEmpty());
    // The same peak, judged afresh under the new preset: 12 Hz is in the human band, and counts as
    // the first trigger frame.
    QCOMPARE(bridge.alarmTriggerCount(), 1);
    QCOMPARE(bridge.alarmSeverityLevel(), 1);
    QCOMPARE(bridge.alarmHeadline(), QStringLiteral("Human watch: Impact / abrupt motion zone"));
}

void TestFftChartAlarms::customRule()
{
    FftChartBridge bridge;
    commitPeak(bridge, 0, 30, 2);
    // The order is name, lower and upper band limit, alarm threshold, watch threshold, trigger
    // frames, clear frames. The alarm threshold comes before the watch threshold, and an upper
    // limit of 0 leaves the band open. Swapped numbers would still compile.
    FftAlarmRule rule{QStringLiteral("Custom"), 5.0, 0.0, 3.0, 2.5, 1, 3};
    SignalLog log(bridge);
    bridge.setAlarmRule(rule);
    QCOMPARE(log.count("alarmPresetChanged"), 0);
    // A custom rule leaves the selected preset index as it was.
    QCOMPARE(bridge.alarmPresetIndex(), 0);
    QCOMPARE(bridge.alarmThresholdSummary(), QStringLiteral("Band 5.00 Hz and above | Watch >= 2.50 | Alarm >= 3.00 | 1 frame(s)"));
    // No commit in between: the amplitude of 2 that General rates as watch is below the new watch
    // level of 2.5.
    QCOMPARE(bridge.alarmSeverityLevel(), 0);
    // One frame latches; three clear.
    commitPeak(bridge, 0, 30, 3);
    QVERIFY(bridge.alarmActive());
    // Two frames would clear a preset alarm; this rule asks for three, so the alarm must survive
    // the second.
    commitPeak(bridge, 0, 30, 1);
    commitPeak(bridge, 0, 30, 1);
    QVERIFY(bridge.alarmActive());
    commitPeak(bridge, 0, 30, 1);
    QVERIFY(!bridge.alarmActive());
}

TAVIK_TEST_MAIN_CORE(TestFftChartAlarms)
#include "tst_fft_chart_alarms.moc"
