// Any text as a spectrum snapshot to import: no crash, and either nothing or the nine identifying
// fields, each of its own type. The backend's state does not move.

#include "fft_chart_bridge.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

// Every rejected text is logged; the log would slow the run down to its own output.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    static FftChartBridge bridge;
    static const QString before = bridge.exportSnapshotJson();

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariantMap fields = bridge.importSnapshotJson(QString::fromUtf8(bytes));

    if (!fields.isEmpty()) {
        check(fields.size() == 9);
        for (const char* key : {"version", "profileHash", "windowName", "bandSummary", "coherenceSummary",
                                "alarmPreset", "alarmSummary"})
            check(fields.value(QLatin1String(key)).typeId() == QMetaType::QString);
        for (const char* key : {"fftSize", "sampleRate"})
            check(fields.value(QLatin1String(key)).typeId() == QMetaType::Int);
    }
    check(bridge.exportSnapshotJson() == before);
    return 0;
}
