// Snapshot texts of FftChartBridge: the whole state as JSON, the spectra as CSV, and the reading of
// a JSON snapshot's identifying fields. Strings in, strings out: no file is touched here.

#include "fft_chart_bridge.h"

#include "fft_chart_bridge_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtDebug>

#include <climits>
#include <cmath>

namespace {

// Four spectra of 4096 points take well under a megabyte; a text many times that size is not a
// snapshot, and parsing it would only cost memory.
constexpr qsizetype kMaxSnapshotChars = 16 * 1024 * 1024;

// Not finite numbers have no JSON form; they are written as null.
QJsonValue number(double value)
{
    // An explicit Null keeps the key in the surrounding object; an undefined value would make
    // QJsonObject drop it.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// Keeps the order of the list, with the point's x under "f" and its y under "a". An empty list
// becomes an empty array, so the key that holds it is still written.
QJsonArray pointsToJson(const QList<QPointF>& points)
{
    QJsonArray array;
    for (const QPointF& p : points)
        array.append(QJsonObject{{QStringLiteral("f"), number(p.x())}, {QStringLiteral("a"), number(p.y())}});
    return array;
}

// No conversion takes place: a missing key, a null and a number all come back as an empty string.
// The caller therefore can't tell a missing field from one stored empty.
QString stringField(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Only a whole number within the 32-bit range counts; "512", 512.5 and 1e10 read as 0.
int integerField(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // JSON has a single number type, so this test lets 512 through as well as 512.5; the fraction
    // is sorted out below.
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    // Must come before the cast, because converting a double outside the range of int is undefined
    // behaviour. 2147483647 passes, while 2147483648 gives 0.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(INT_MIN) || d > double(INT_MAX))
        return 0;
    return int(d);
}

} // namespace

// Built from the current members without changing them. importSnapshotJson looks up some of these
// keys by the same spelling and nesting, so a key renamed or moved on one side alone reads back as
// empty or 0. QJsonObject sorts its keys, so the text doesn't follow the order of the lists below.
QString FftChartBridge::exportSnapshotJson() const
{
    // fftSize, sampleRate and windowName are read back from inside this object, not from the root.
    const QJsonObject meta{
        {QStringLiteral("fftSize"), fftSize_},
        {QStringLiteral("sampleRate"), sampleRate_},
        {QStringLiteral("frequencyResolution"), number(frequencyResolution_)},
        {QStringLiteral("nyquistFrequency"), number(nyquistFrequency_)},
        {QStringLiteral("windowName"), windowName_},
    };
    const QJsonObject dominantPeak{
        {QStringLiteral("axis"), dominantPeakAxis_},
        {QStringLiteral("frequency"), number(dominantPeakFrequency_)},
        {QStringLiteral("amplitude"), number(dominantPeakAmplitude_)},
    };
    QJsonArray bands;
    for (const FftBandPower& band : bandPowerList_) {
        bands.append(QJsonObject{
            {QStringLiteral("name"), band.name},
            {QStringLiteral("power"), number(band.power)},
            {QStringLiteral("rmsEquivalent"), number(band.rmsEquivalent)},
            {QStringLiteral("rising"), band.rising},
        });
    }
    const QJsonObject telemetry{
        {QStringLiteral("confidenceScore"), number(confidenceScore_)},
        {QStringLiteral("lastLatencyMs"), number(lastLatencyMs_)},
        {QStringLiteral("averageLatencyMs"), number(averageLatencyMs_)},
        {QStringLiteral("maxLatencyMs"), number(maxLatencyMs_)},
        {QStringLiteral("droppedBatches"), droppedBatches_},
        {QStringLiteral("clippingCount"), clippingCount_},
        {QStringLiteral("healthSummary"), healthSummary_},
    };

    const QJsonObject root{
        {QStringLiteral("version"), versionString()},
        {QStringLiteral("profileHash"), profileHash_},
        {QStringLiteral("chartTitle"), chartTitle_},
        {QStringLiteral("meta"), meta},
        {QStringLiteral("dominantPeak"), dominantPeak},
        {QStringLiteral("harmonicSummary"), harmonicSummary_},
        {QStringLiteral("bandSummary"), bandSummary_},
        {QStringLiteral("coherenceSummary"), coherenceSummary_},
        {QStringLiteral("alarmPreset"), alarmPresetName()},
        {QStringLiteral("alarmStatusLabel"), alarmStatusLabel_},
        {QStringLiteral("alarmHeadline"), alarmHeadline_},
        {QStringLiteral("alarmMeaning"), alarmMeaning_},
        {QStringLiteral("alarmRecommendedAction"), alarmRecommendedAction_},
        {QStringLiteral("alarmThresholdSummary"), alarmThresholdSummary_},
        {QStringLiteral("alarmSummary"), alarmSummary_},
        {QStringLiteral("alarmActive"), alarmActive_},
        {QStringLiteral("alarmTimeline"), QJsonArray::fromStringList(alarmEvents_)},
        {QStringLiteral("telemetry"), telemetry},
        {QStringLiteral("xAxis"), pointsToJson(axisPoints_[0])},
        {QStringLiteral("yAxis"), pointsToJson(axisPoints_[1])},
        {QStringLiteral("zAxis"), pointsToJson(axisPoints_[2])},
        {QStringLiteral("resultant"), pointsToJson(resultantPoints_)},
        {QStringLiteral("showResultant"), showResultant_},
        {QStringLiteral("coherenceEnabled"), coherenceEnabled_},
        {QStringLiteral("bands"), bands},
    };
    // toJson produces UTF-8 bytes, so they are decoded as UTF-8; translated titles and summaries
    // keep their non-ASCII characters.
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Rows are joined by index, not by frequency. The frequency column comes from the X spectrum
// alone, so a row is meaningful only while all four lists share the same frequency steps.
QString FftChartBridge::exportSnapshotCsv() const
{
    const QList<QPointF>& xs = axisPoints_[0];
    const QList<QPointF>& ys = axisPoints_[1];
    const QList<QPointF>& zs = axisPoints_[2];
    // The shortest list sets the row count, which keeps every index below valid in all four. With
    // 2048 points per axis and no resultant, n is 0 and the header line is returned alone.
    const qsizetype n = std::min({xs.size(), ys.size(), zs.size(), resultantPoints_.size()});
    QString csv = QStringLiteral("frequency,xAmplitude,yAmplitude,zAmplitude,resultantAmplitude\n");
    // About 60 characters a line.
    csv.reserve(csv.size() + n * 64);
    // QString::number ignores the locale and writes a decimal point, so a value can't introduce an
    // extra comma. Values that are not finite appear here as text such as "nan", unlike the null
    // of the JSON form.
    const auto field = [](double value) { return QString::number(value, 'f', 6); };
    for (qsizetype i = 0; i < n; ++i) {
        csv += field(xs[i].x()) + QLatin1Char(',') + field(xs[i].y()) + QLatin1Char(',') + field(ys[i].y())
            + QLatin1Char(',') + field(zs[i].y()) + QLatin1Char(',') + field(resultantPoints_[i].y())
            + QLatin1Char('\n');
    }
    return csv;
}

// Only reads: the bridge keeps its state. A rejected text gives an empty map, whereas an accepted
// one gives a map with all its keys, unusable fields being empty or 0.
QVariantMap FftChartBridge::importSnapshotJson(QString jsonText) const
{
    // Checked before toUtf8 makes a second copy of the text. The limit is 16777216 UTF-16 units,
    // and a text of exactly that length is still parsed.
    if (jsonText.size() > kMaxSnapshotChars) {
        qWarning("Spectrum snapshot rejected: %lld characters, more than a snapshot can hold.",
                  static_cast<long long>(jsonText.size()));
        return {};
    }
    QJsonParseError error;
    // The parser works on the UTF-8 copy, so the offset in the warning below counts bytes and can
    // exceed the character position.
    const QJsonDocument document = QJsonDocument::fromJson(jsonText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning("Spectrum snapshot is not valid JSON: %s at offset %d.",
                  qPrintable(error.errorString()), error.offset);
        return {};
    }
    // A top-level array such as [] parses without error but has no fields to look up.
    if (!document.isObject()) {
        qWarning("Spectrum snapshot is not a JSON object.");
        return {};
    }

    const QJsonObject root = document.object();
    const QJsonValue metaValue = root.value(QLatin1String("meta"));
    // A missing or wrongly typed "meta" doesn't reject the snapshot: the sizes read as 0 and the
    // window name as empty.
    const QJsonObject meta = metaValue.isObject() ? metaValue.toObject() : QJsonObject();
    return {
        {QStringLiteral("version"), stringField(root, "version")},
        {QStringLiteral("profileHash"), stringField(root, "profileHash")},
        {QStringLiteral("fftSize"), integerField(meta, "fftSize")},
        {QStringLiteral("sampleRate"), integerField(meta, "sampleRate")},
        {QStringLiteral("windowName"), stringField(meta, "windowName")},
        {QStringLiteral("bandSummary"), stringField(root, "bandSummary")},
        {QStringLiteral("coherenceSummary"), stringField(root, "coherenceSummary")},
        {QStringLiteral("alarmPreset"), stringField(root, "alarmPreset")},
        {QStringLiteral("alarmSummary"), stringField(root, "alarmSummary")},
    };
}
