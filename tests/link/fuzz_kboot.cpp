// Any byte stream, in any chunking, with the client emptying the frame buffer between chunks:
// no crash, no read outside a buffer, bounded memory, and only payloads the framing allows.
//
// Input: byte 0 picks the chunk sizes and byte 1 how often the buffer is emptied; the rest is
// the stream.

#include "fuzz_check.h"
#include "kboot_protocol.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t chunkLimit = static_cast<size_t>(data[0]) + 1;
    const unsigned emptyEvery = data[1];
    data += 2;
    size -= 2;

    KbootProtocol kboot;
    QObject::connect(&kboot, &KbootProtocol::kbootRecv, [](const QByteArray& payload) {
        check(payload.size() <= KbootProtocol::kMaxPayloadLength);
    });

    size_t offset = 0;
    unsigned chunkIndex = 0;
    while (offset < size) {
        // Chunk lengths vary with the data itself, so one input walks many boundaries.
        const size_t length = 1 + (data[offset] + chunkIndex) % chunkLimit;
        const size_t take = length < size - offset ? length : size - offset;
        kboot.serial_read(QByteArray(reinterpret_cast<const char*>(data + offset), static_cast<qsizetype>(take)));
        offset += take;
        ++chunkIndex;

        check(kboot.decodeState() >= KbootProtocol::Hunting && kboot.decodeState() <= KbootProtocol::Collecting);
        check(kboot.frameBuffer().size() <= KbootProtocol::kHuntKeepLimit + KbootProtocol::kMaxPacketLength);
        if (emptyEvery != 0 && chunkIndex % emptyEvery == 0) {
            // What the client does before each send, in the middle of whatever packet was being read.
            kboot.serial_send_and_wait_resp(QByteArray(), 0);
            check(kboot.frameBuffer().isEmpty());
        }
    }
    kboot.clear();
    check(kboot.frameBuffer().isEmpty() && kboot.decodeState() == KbootProtocol::Hunting);
    return 0;
}
