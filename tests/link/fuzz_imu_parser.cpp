// Any payload a CRC-valid packet may carry, through the decoder and on into the attitude
// conventions that consume its floats. The input is wrapped without a copy, so a read past the
// payload lands outside the fuzzer's exactly-sized buffer and the address sanitizer sees it.

#include "attitude_convention.h"
#include "imu_parser.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One decoder for the whole run, as the program keeps one: its stores and counter carry over.
    static ImuParser parser;

    const QByteArray payload = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedFrame frame = parser.parseFrame(payload);

    // Growth stays bounded by the input: at most one tag per byte, one node per smallest gateway
    // record plus the single assembled node.
    if (frame.tags.size() > payload.size())
        __builtin_trap();
    if (frame.nodes.size() > payload.size() / ImuParser::kGatewayRecordSize + 1)
        __builtin_trap();

    for (const NodeSnapshot& node : frame.nodes) {
        for (OrientationPreset preset : {OrientationPreset::RfuEnu312, OrientationPreset::FluNwuZyx}) {
            const NormalizedAttitude a = attitude_convention::normalizeAttitude(node, preset);
            if (a.valid && (!std::isfinite(a.eulerDeg.x()) || !std::isfinite(a.eulerDeg.y())
                            || !std::isfinite(a.eulerDeg.z())))
                __builtin_trap();
        }
    }
    return 0;
}
