// What converting a firmware file costs: the HEX converter over files of 16-byte records (the
// common tool default) with a type-04 record at every 64 KiB, as a linker's output has them.
// Items are records; bytes are image bytes.
//
//   bench_device --benchmark_min_time=2

#include "hex2bin.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecordBytes = 16;
// The low 16 bits are zero, so 64 KiB steps of the image offset coincide with changes of the upper
// address half.
constexpr quint32 kFlashBase = 0x08000000;

// Builds the record in binary, so that the checksum can run over the raw bytes, and turns it into
// text last. The length field is one byte, so data may hold at most 255 bytes.
QByteArray hexRecord(quint8 type, quint16 address, const QByteArray& data)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    // The checksum is the two's complement of the byte sum, which makes a whole record add up to 0
    // modulo 256. For type 4 with data 08 00 the sum is 02 + 04 + 08 = 0E, giving F2 and the line
    // :020000040800F2.
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    bytes.append(char(quint8(0x100 - sum)));
    return ':' + bytes.toHex().toUpper() + "\r\n";
}

// Emits whole records only, so imageBytes has to be a multiple of kRecordBytes for the size check
// in BM_ConvertHex to hold.
QByteArray hexFile(int imageBytes)
{
    QByteArray out;
    for (int offset = 0; offset < imageBytes; offset += kRecordBytes) {
        const quint32 address = kFlashBase + quint32(offset);
        if (offset == 0 || (address & 0xFFFF) == 0) {
            QByteArray upper;
            upper.append(char(address >> 24)).append(char((address >> 16) & 0xFF));
            out += hexRecord(4, 0, upper);
        }
        QByteArray data(kRecordBytes, Qt::Uninitialized);
        for (int i = 0; i < kRecordBytes; ++i)
            data[i] = char((offset + i * 31) & 0xFF);
        out += hexRecord(0, quint16(address & 0xFFFF), data);
    }
    out += ":00000001FF\r\n";
    return out;
}

void BM_ConvertHex(benchmark::State& state)
{
    const int imageBytes = int(state.range(0));
    const QByteArray file = hexFile(imageBytes);
    for (auto _ : state) {
        // Conversion consumes the stream, so each pass needs a fresh one; its construction is part
        // of the measured time.
        QTextStream stream(file);
        const QByteArray image = hex2bin::convert(stream);
        if (image.size() != imageBytes)
            state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(image.constData());
    }
    // Counts data records only: 64 KiB gives 4096 items, without the address and end records.
    state.SetItemsProcessed(state.iterations() * (imageBytes / kRecordBytes));
    state.SetBytesProcessed(state.iterations() * imageBytes);
}
BENCHMARK(BM_ConvertHex)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
