// Any file at all through the HEX converter: no crash, no read past a record, an image never
// larger than the limit, and never an image together with an error.

#include "hex2bin.h"

#include <QByteArray>
#include <QTextStream>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Small, so that inputs spreading records over the address space hit the limit quickly.
    constexpr qint64 kLimit = 1 << 20;

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextStream stream(bytes);
    const hex2bin::Result result = hex2bin::convertDetailed(stream, kLimit);

    if (result.ok() == result.image.isEmpty())
        __builtin_trap();
    if (result.image.size() > kLimit)
        __builtin_trap();
    if (result.ok() != result.error.isEmpty())
        __builtin_trap();
    if (result.ok() && result.startAddress == hex2bin::kNoStartAddress && result.image.size() > 1)
        __builtin_trap();
    return 0;
}
