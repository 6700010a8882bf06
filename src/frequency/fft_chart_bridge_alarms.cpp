// Alarm presets, the alarm state machine (Idle, Latched) over the dominant peak, and the texts the
// view's alarm card shows.

#include "fft_chart_bridge.h"

#include "fft_chart_bridge_p.h"

#include <array>

using fft_bridge::fixed2;

namespace {

// The newest few events are what a user reads at a glance; older ones are history.
constexpr int kMaxAlarmEvents = 5;

// Shared by the code that writes a trigger event and by alarmEventsToVariantList, which recognises
// one by this prefix. Both must use the same constant, or trigger events would no longer be marked
// active.
const QString kTriggerPrefix = QStringLiteral("TRIGGER");

// One row of the preset table: the band and rule name that presetRule copies into an FftAlarmRule,
// plus the zone texts, which are always read from the table. The strings are converted through
// QLatin1String, so they must stay Latin-1.
struct PresetInfo
{
    const char* displayName;
    const char* ruleName;
    double minHz;
    double maxHz;
    // Frequency zones: below boundaries[0], up to boundaries[1], up to boundaries[2], above.
    std::array<double, 3> boundaries;
    // Three boundaries split the axis into four zones, so this array and actions each need four
    // entries in the same order, as both are indexed by the result of zoneIndex.
    std::array<const char*, 4> zones;
    std::array<const char*, 4> actions;
};

// The thresholds are absolute amplitudes in the unit of the spectra; two frames to latch and two
// to clear keep a single noisy batch from raising or ending an alarm.
constexpr double kAlarmThreshold = 1.0;
// Lies below the alarm threshold on purpose: the gap from 0.8 to 1.0 is where an idle alarm shows
// "Watch" and a latched one holds.
constexpr double kWatchThreshold = 0.8;
constexpr int kTriggerFrames = 2;
constexpr int kClearFrames = 2;

const char* const kGeneralAction = "Use cursor A/B to compare the dominant peak with nearby harmonics and band changes.";

// The row position is the preset index. normalizedPresetIndex accepts only 0 to 2, so a new row
// stays unreachable until that function admits its index. The 0.0 upper limit in the General row
// means the band has no upper end.
const PresetInfo kPresets[] = {
    {"General", "Dominant peak alarm", 0.0, 0.0, {3.0, 30.0, 120.0},
     {"Low-frequency drift zone", "Primary motion zone", "Vibration zone", "High-frequency impact zone"},
     {kGeneralAction, kGeneralAction, kGeneralAction, kGeneralAction}},
    {"Industrial", "Industrial vibration", 5.0, 250.0, {10.0, 80.0, 250.0},
     {"Structural / looseness zone", "Rotating equipment zone", "Bearing / gear zone", "Impact / resonance zone"},
     {"Check mounting bolts, frame looseness, and base stiffness.",
      "Compare with shaft speed and inspect imbalance, misalignment, or coupling issues.",
      "Inspect bearings, gears, and resonance paths around the measured axis.",
      "Check for repeated impacts, chatter, looseness, or hard contact."}},
    {"Human", "Human motion", 0.5, 18.0, {0.8, 3.5, 12.0},
     {"Posture / sway zone", "Gait / repetition zone", "Tremor / shake zone", "Impact / abrupt motion zone"},
     {"Review posture, balance, and slow body sway over a longer window.",
      "Compare cadence, stride rhythm, and left/right symmetry.",
      "Observe sustained tremor-like motion and compare different postures or limbs.",
      "Mark abrupt movement, foot strike, or collision-like events and review the raw waveform."}},
};

const PresetInfo& presetInfo(int presetIndex)
{
    return kPresets[fft_bridge::normalizedPresetIndex(presetIndex)];
}

// Each boundary belongs to the higher zone.
int zoneIndex(const PresetInfo& info, double frequency)
{
    // Counts the boundaries at or below the frequency, giving 0 to 3. With the General boundaries
    // 3, 30 and 120, a peak at exactly 30 Hz passes two of them and lands in zone 2, the vibration
    // zone.
    int zone = 0;
    while (zone < int(info.boundaries.size()) && frequency >= info.boundaries[std::size_t(zone)])
        ++zone;
    return zone;
}

bool inBand(const FftAlarmRule& rule, const FftPeakSummary& peak)
{
    // Both band edges are inclusive, and an upper limit of 0 or less leaves the band open at the
    // top. An invalid peak is never in band, so it cannot trigger an alarm and counts towards
    // clearing a latched one.
    return peak.valid && peak.frequency >= rule.minHz && (rule.maxHz <= 0.0 || peak.frequency <= rule.maxHz);
}

struct AlarmPresentation
{
    int32_t severity = 0;
    QString statusLabel;
    QString summary;
    QString headline;
    QString meaning;
    QString recommendedAction;
    QString thresholdSummary;
};

// Describes the band as it can be observed: the upper end is cut to the Nyquist frequency once
// that is known, meaning above 0. A 5 to 250 Hz rule with a Nyquist frequency of 100 Hz is shown
// as 5 to 100 Hz. Only the text is cut; inBand still uses the rule's own limits.
QString formatAlarmBand(const FftAlarmRule& rule, double nyquist)
{
    const double lower = rule.minHz > 0.0 ? rule.minHz : 0.0;
    if (rule.maxHz > 0.0) {
        const double upper = nyquist > 0.0 && nyquist <= rule.maxHz ? nyquist : rule.maxHz;
        return QStringLiteral("%1-%2 Hz").arg(fixed2(lower), fixed2(upper));
    }
    if (nyquist > 0.0)
        return QStringLiteral("%1-%2 Hz").arg(fixed2(lower), fixed2(nyquist));
    if (rule.minHz > 0.0)
        return QStringLiteral("%1 Hz and above").arg(fixed2(rule.minHz));
    return QStringLiteral("All frequencies");
}

// The severity follows the state; the texts follow the peak. So a latched alarm says "Alarm" even
// while its peak has left the band or vanished, and then explains that.
AlarmPresentation buildAlarmPresentation(int preset, const FftAlarmRule& rule, FftAlarmState state,
                                         const FftPeakSummary& peak, double nyquist)
{
    static const QString kStatusLabels[] = {QStringLiteral("Normal"), QStringLiteral("Watch"), QStringLiteral("Alarm")};
    const PresetInfo& info = presetInfo(preset);
    const QString presetName = QLatin1String(info.displayName);
    const bool peakInBand = inBand(rule, peak);

    AlarmPresentation out;
    // Latched is tested first, so a peak that has dropped below the watch level still shows
    // "Alarm" until enough clear frames have passed. The severity also indexes kStatusLabels and
    // must stay within 0 to 2.
    if (state == FftAlarmState::Latched)
        out.severity = 2;
    else if (peakInBand && peak.amplitude >= rule.watchThreshold)
        out.severity = 1;
    out.statusLabel = kStatusLabels[out.severity];
    const QString band = formatAlarmBand(rule, nyquist);
    out.thresholdSummary = QStringLiteral("Band %1 | Watch >= %2 | Alarm >= %3 | %4 frame(s)")
                               .arg(band, fixed2(rule.watchThreshold), fixed2(rule.alarmThreshold),
                                    QString::number(rule.triggerFrames));

    // Leaves early because the axis, frequency and amplitude of an invalid peak mean nothing.
    // Status label and threshold summary are already filled in by now.
    if (!peak.valid) {
        out.summary = QStringLiteral("%1 monitoring: no dominant peak yet.").arg(presetName);
        out.headline = QStringLiteral("%1 monitoring: waiting for data").arg(presetName);
        out.meaning = QStringLiteral("No dominant FFT peak is available yet, so the alarm cannot classify the current motion or vibration.");
        out.recommendedAction = QStringLiteral("Start or resume FFT updates and wait for a stable peak before acting on the alarm.");
        return out;
    }

    const QString peakText = QStringLiteral("%1 Hz on %2 (amp %3)")
                                 .arg(fixed2(peak.frequency), fft_bridge::axisName(peak.axis), fixed2(peak.amplitude));
    // Has to come before the zone lookup: zoneIndex gives a zone for any frequency, so a peak
    // outside the band would otherwise get a zone name and an action.
    if (!peakInBand) {
        out.summary = QStringLiteral("%1 monitoring: %2 is outside the target band.").arg(presetName, peakText);
        out.headline = QStringLiteral("%1 monitoring: dominant peak outside target band").arg(presetName);
        out.meaning = QStringLiteral("The dominant peak %1 is outside the monitored band %2, so this preset stays idle.")
                          .arg(peakText, band);
        out.recommendedAction = QStringLiteral("If this frequency matters for your use case, switch presets or set a custom alarm rule.");
        return out;
    }

    const int zone = zoneIndex(info, peak.frequency);
    const QString zoneName = QLatin1String(info.zones[std::size_t(zone)]);
    const QString zoneLower = zoneName.toLower();
    out.headline = QStringLiteral("%1 %2: %3").arg(presetName, out.statusLabel.toLower(), zoneName);
    switch (out.severity) {
    case 2:
        out.summary = QStringLiteral("%1 alarm: %2 persisted above threshold.").arg(presetName, peakText);
        out.meaning = QStringLiteral("The dominant peak %1 is in the %2 and stayed above the alarm threshold long enough to be treated as a persistent event.")
                          .arg(peakText, zoneLower);
        break;
    case 1:
        out.summary = QStringLiteral("%1 watch: %2 is approaching the alarm threshold.").arg(presetName, peakText);
        out.meaning = QStringLiteral("The dominant peak %1 is in the %2 and is approaching the alarm threshold.")
                          .arg(peakText, zoneLower);
        break;
    default:
        out.summary = QStringLiteral("%1 monitoring: %2 is below the watch level.").arg(presetName, peakText);
        out.meaning = QStringLiteral("The dominant peak %1 is in the %2 and remains below the watch threshold.")
                          .arg(peakText, zoneLower);
        break;
    }
    out.recommendedAction = QLatin1String(info.actions[std::size_t(zone)]);
    return out;
}

} // namespace

namespace fft_bridge {

int normalizedPresetIndex(int index)
{
    // Any other index, negative ones included, falls back to 0, the General preset. This keeps the
    // lookup in kPresets within bounds.
    return index == 1 || index == 2 ? index : 0;
}

QString presetName(int presetIndex)
{
    return QLatin1String(presetInfo(presetIndex).displayName);
}

FftAlarmRule presetRule(int presetIndex)
{
    const PresetInfo& info = presetInfo(presetIndex);
    // The values are positional, and the alarm threshold comes before the watch threshold. Both
    // are doubles, so swapping them would compile without complaint.
    return {QLatin1String(info.ruleName), info.minHz, info.maxHz, kAlarmThreshold, kWatchThreshold,
            kTriggerFrames, kClearFrames};
}

} // namespace fft_bridge

QStringList FftChartBridge::alarmPresetNames() const
{
    QStringList names;
    // Names come out in table order, so a position in this list is the index that
    // setAlarmPresetIndex expects.
    for (const PresetInfo& info : kPresets)
        names.append(QLatin1String(info.displayName));
    return names;
}

QString FftChartBridge::alarmPresetName() const
{
    return fft_bridge::presetName(alarmPresetIndex_);
}

// Rebuilds the peak from the members that updatePeakAnalysis stores, so that function must run
// first for the alarm to see a new spectrum. An amplitude of 0, as in silence, counts as no peak.
FftPeakSummary FftChartBridge::currentAlarmPeak() const
{
    FftPeakSummary peak;
    peak.valid = dominantPeakAmplitude_ > 0.0;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // The axis is stored as text and mapped back to its index here. If no name matches,
        // peak.axis keeps its default.
        if (dominantPeakAxis_ == QLatin1String(fft_bridge::kAxisNames[axis]))
            peak.axis = axis;
    }
    peak.frequency = dominantPeakFrequency_;
    peak.amplitude = dominantPeakAmplitude_;
    return peak;
}

void FftChartBridge::setAlarmPresetIndex(int index)
{
    const int preset = fft_bridge::normalizedPresetIndex(index);
    // Selecting the current preset again changes nothing: latch, counters, events and a rule set
    // through setAlarmRule all stay.
    if (preset == alarmPresetIndex_)
        return;
    alarmPresetIndex_ = preset;
    alarmState_ = FftAlarmState::Idle;
    alarmTriggerCount_ = 0;
    alarmClearCount_ = 0;
    alarmEvents_.clear();
    alarmRule_ = fft_bridge::presetRule(preset);
    emit alarmPresetChanged();
    // Evaluates the stored peak at once so the texts match the new rule. This counts as the first
    // frame: with the counter just reset and two trigger frames required, this call alone cannot
    // latch.
    updateAlarmState(currentAlarmPeak());
}

// Replaces the rule but keeps the preset index, so preset name, zones and recommended actions
// still come from the selected preset. Latch, counters and events restart because they were judged
// by the old rule.
void FftChartBridge::setAlarmRule(const FftAlarmRule& rule)
{
    alarmState_ = FftAlarmState::Idle;
    alarmTriggerCount_ = 0;
    alarmClearCount_ = 0;
    alarmEvents_.clear();
    alarmRule_ = rule;
    updateAlarmState(currentAlarmPeak());
}

QVariantList FftChartBridge::alarmEventsToVariantList() const
{
    QVariantList list;
    list.reserve(alarmEvents_.size());
    for (const QString& event : alarmEvents_) {
        list.append(QVariantMap{
            {QStringLiteral("label"), event},
            {QStringLiteral("active"), event.startsWith(kTriggerPrefix)},
        });
    }
    return list;
}

// Advances the state machine by one frame, then publishes the result. With the preset rules,
// amplitudes 1.1, 1.2, 0.9, 0.8, 0.7 in band give: count 1, latched with a TRIGGER event, held,
// clear count 1, then idle with a CLEAR event.
void FftChartBridge::updateAlarmState(const FftPeakSummary& peak)
{
    const bool peakInBand = inBand(alarmRule_, peak);
    const double amplitude = peak.amplitude;
    bool eventAdded = false;
    const auto addEvent = [&](const QString& text) {
        // Newest first, so trimming from the end drops the oldest event.
        alarmEvents_.prepend(text);
        while (alarmEvents_.size() > kMaxAlarmEvents)
            alarmEvents_.removeLast();
        eventAdded = true;
    };

    if (alarmState_ == FftAlarmState::Idle) {
        if (peakInBand && amplitude >= alarmRule_.alarmThreshold) {
            alarmClearCount_ = 0;
            if (++alarmTriggerCount_ >= alarmRule_.triggerFrames) {
                alarmState_ = FftAlarmState::Latched;
                alarmTriggerCount_ = 0;
                addEvent(QStringLiteral("%1 %2Hz / %3").arg(kTriggerPrefix, fixed2(peak.frequency), fixed2(amplitude)));
            }
        } else {
            // One frame below the threshold or out of band restarts the count, so the trigger
            // frames must be consecutive.
            alarmTriggerCount_ = 0;
            alarmClearCount_ = 0;
        }
    } else if (peakInBand && amplitude > alarmRule_.watchThreshold) {
        // Between the watch and the alarm threshold a latched alarm holds: hysteresis.
        alarmTriggerCount_ = 0;
        // A frame above the watch level cancels a clear in progress, so clear frames must be
        // consecutive too. The comparison is strict: an amplitude exactly at the watch threshold
        // counts towards clearing.
        alarmClearCount_ = 0;
    } else {
        alarmTriggerCount_ = 0;
        if (++alarmClearCount_ >= alarmRule_.clearFrames) {
            alarmState_ = FftAlarmState::Idle;
            alarmClearCount_ = 0;
            addEvent(QStringLiteral("CLEAR"));
        }
    }

    // Built after the transition, so the texts describe the state this frame led to, not the one
    // before it.
    const AlarmPresentation p = buildAlarmPresentation(alarmPresetIndex_, alarmRule_, alarmState_, peak, nyquistFrequency_);
    const bool active = alarmState_ == FftAlarmState::Latched;
    const QVariantList timeline = alarmEventsToVariantList();
    // Without a new event or a changed value, nothing is stored or signalled, which spares
    // listeners an update for every identical frame.
    if (!eventAdded && p.severity == alarmSeverityLevel_ && p.statusLabel == alarmStatusLabel_
        && p.headline == alarmHeadline_ && p.meaning == alarmMeaning_ && p.recommendedAction == alarmRecommendedAction_
        && p.thresholdSummary == alarmThresholdSummary_ && p.summary == alarmSummary_ && active == alarmActive_
        && timeline == alarmTimeline_)
        return;
    // All members are stored before the signal goes out, so a directly connected slot reads one
    // consistent set.
    alarmSeverityLevel_ = p.severity;
    alarmStatusLabel_ = p.statusLabel;
    alarmHeadline_ = p.headline;
    alarmMeaning_ = p.meaning;
    alarmRecommendedAction_ = p.recommendedAction;
    alarmThresholdSummary_ = p.thresholdSummary;
    alarmSummary_ = p.summary;
    alarmActive_ = active;
    alarmTimeline_ = timeline;
    emit alarmStateChanged();
    updateProfileHash();
}
