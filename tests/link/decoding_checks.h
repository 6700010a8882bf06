/*
 * Each comparison returns an empty string for equality or a text naming the first field that
 * differs, so one result serves as both verdict and failure message. Frames are compared from the
 * outside in: header fields and node count first, then each node through its flags down to its
 * floats. The two macros at the end turn a non-empty text into a test failure. The log helpers
 * work on a relative path, so reading and clearing reach the same log only while the working
 * directory stays the same.
 */
#pragma once

// Exact comparisons of decoded samples and frames, and the application log as lines, shared by
// the decoding tests. Floats are compared bit-for-value (NaN equal to NaN, +0 equal to -0): the
// decoder must reproduce the device's single-precision arithmetic, not come close to it.

#include "stream_types.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

#include <cmath>

namespace decoding_checks {

// NaN is unequal to itself, so the second clause is what lets two NaNs match; their bit patterns
// are not compared.
inline bool sameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Both arrays must hold at least count elements; a single float is passed by address with a count
// of 1.
inline QString floatsDiffer(const char* name, const float* actual, const float* expected, int count)
{
    for (int k = 0; k < count; ++k) {
        if (!sameFloat(actual[k], expected[k])) {
            // Nine significant digits tell any two floats apart: 0.1f prints as 0.100000001 and
            // the next float up as 0.100000009.
            return QStringLiteral("%1[%2]: %3, expected %4")
                .arg(QLatin1String(name))
                .arg(k)
                .arg(double(actual[k]), 0, 'g', 9)
                .arg(double(expected[k]), 0, 'g', 9);
        }
    }
    return QString();
}

// Empty when equal, else the first field that differs.
inline QString sampleDifference(const node_data_t& a, const node_data_t& e)
{
    if (a.id != e.id)
        return QStringLiteral("id: %1, expected %2").arg(a.id).arg(e.id);
    if (a.timestampMs != e.timestampMs)
        return QStringLiteral("timestampMs: %1, expected %2").arg(a.timestampMs).arg(e.timestampMs);
    QString d;
    // Each step overwrites d and the chain stops at the first non-empty text, so d holds the first
    // mismatch in the order listed. The reserved fields count as well.
    if (!(d = floatsDiffer("temperature", &a.temperature, &e.temperature, 1)).isEmpty()
        || !(d = floatsDiffer("reserved0", &a.reserved0, &e.reserved0, 1)).isEmpty()
        || !(d = floatsDiffer("acc", a.acc, e.acc, 3)).isEmpty()
        || !(d = floatsDiffer("gyr", a.gyr, e.gyr, 3)).isEmpty()
        || !(d = floatsDiffer("mag", a.mag, e.mag, 3)).isEmpty()
        || !(d = floatsDiffer("prs", &a.prs, &e.prs, 1)).isEmpty()
        || !(d = floatsDiffer("eul", a.eul, e.eul, 3)).isEmpty()
        || !(d = floatsDiffer("quat", a.quat, e.quat, 4)).isEmpty()
        || !(d = floatsDiffer("reserved1", a.reserved1, e.reserved1, 6)).isEmpty())
        return d;
    return QString();
}

// The flags come before the floats, and their messages give only the actual value because the
// expected one is its opposite.
inline QString nodeDifference(const NodeSnapshot& a, const NodeSnapshot& e)
{
    if (a.hasQuaternion != e.hasQuaternion)
        return QStringLiteral("hasQuaternion: %1").arg(a.hasQuaternion);
    if (a.hasEuler != e.hasEuler)
        return QStringLiteral("hasEuler: %1").arg(a.hasEuler);
    return sampleDifference(a, e);
}

// Every field but seq.
inline QString frameDifference(const DecodedFrame& a, const DecodedFrame& e)
{
    if (a.tags != e.tags)
        return QStringLiteral("tags: %1, expected %2")
            .arg(QString::fromLatin1(a.tags.toHex(' ')), QString::fromLatin1(e.tags.toHex(' ')));
    if (a.family != e.family)
        return QStringLiteral("family: %1, expected %2").arg(a.family).arg(e.family);
    if (a.gatewayId != e.gatewayId)
        return QStringLiteral("gatewayId: %1, expected %2").arg(a.gatewayId).arg(e.gatewayId);
    if (a.gatewayTimestampMs != e.gatewayTimestampMs)
        return QStringLiteral("gatewayTimestampMs: %1, expected %2").arg(a.gatewayTimestampMs).arg(e.gatewayTimestampMs);
    if (a.nodesComplete != e.nodesComplete)
        return QStringLiteral("nodesComplete: %1").arg(a.nodesComplete);
    if (a.hasQuaternion != e.hasQuaternion)
        return QStringLiteral("frame hasQuaternion: %1").arg(a.hasQuaternion);
    if (a.hasEuler != e.hasEuler)
        return QStringLiteral("frame hasEuler: %1").arg(a.hasEuler);
    // The sizes must match before the loop, which uses a's length to index both lists.
    if (a.nodes.size() != e.nodes.size())
        return QStringLiteral("nodes: %1, expected %2").arg(a.nodes.size()).arg(e.nodes.size());
    for (qsizetype k = 0; k < a.nodes.size(); ++k) {
        const QString d = nodeDifference(a.nodes.at(k), e.nodes.at(k));
        if (!d.isEmpty())
            return QStringLiteral("node %1: %2").arg(k).arg(d);
    }
    return QString();
}

// The lines of "debug.log" in the working directory, each without its time stamp: "[I]: text".
inline QStringList appLogLines()
{
    QFile file(QStringLiteral("debug.log"));
    // A log that cannot be opened reads as one with no lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QList<QByteArray> raw = file.readAll().split('\n');
    for (QByteArray line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The newline that ends the last line leaves an empty piece after the split; blank lines
        // are dropped with it.
        if (line.isEmpty())
            continue;
        // The cut falls after the first ") ", so "(12:00) [I]: ready" becomes "[I]: ready" and a
        // later ") " in the text survives. A line without the mark is kept whole.
        const qsizetype stampEnd = line.indexOf(") ");
        lines.append(QString::fromUtf8(stampEnd >= 0 ? line.mid(stampEnd + 2) : line));
    }
    return lines;
}

inline void clearAppLog()
{
    QFile::remove(QStringLiteral("debug.log"));
}

} // namespace decoding_checks

// QFAIL returns from the enclosing function, so the macro belongs in a void function, and inside a
// helper it ends only that helper. The loop wrapper makes it a single statement that fits an
// unbraced if.
#define COMPARE_NODE(actual, expected)                                          \
    do {                                                                        \
        const QString difference_ = decoding_checks::nodeDifference(actual, expected); \
        if (!difference_.isEmpty())                                             \
            QFAIL(qPrintable(difference_));                                     \
    } while (false)

#define COMPARE_FRAME(actual, expected)                                          \
    do {                                                                         \
        const QString difference_ = decoding_checks::frameDifference(actual, expected); \
        if (!difference_.isEmpty())                                              \
            QFAIL(qPrintable(difference_));                                      \
    } while (false)
