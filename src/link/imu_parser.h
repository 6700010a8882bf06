#pragma once

#include "stream_types.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>

// Turns the payload of one data packet into a DecodedFrame. A payload is a run of tagged items:
// separate quantities of one node, a whole node record, or a gateway batch of many node records.
// Any byte sequence decodes; nothing is read beyond the payload.
class ImuParser : public QObject
{
    Q_OBJECT

public:
    // Item layouts on the wire, sizes with the tag byte.
    static constexpr int kFullRecordSize = 76;      // 0x91 item, and each record of a 0x62 batch
    static constexpr int kCompactRecordSize = 28;   // 0x93 item
    static constexpr int kGatewayRecordSize = 34;   // each record of a 0x63 batch
    static constexpr int kGatewayHeaderSize = 8;    // 0x62 and 0x63

    explicit ImuParser(QObject* parent = nullptr);
    ~ImuParser() override;

    DecodedFrame parseFrame(const QByteArray& payload);

private:
    struct Walk;

    void readTriple(Walk& w, int tag);
    void readFullItem(Walk& w);
    void readCompactItem(Walk& w);
    void readGatewayItem(Walk& w, int tag);

    void applyFullRecord(Walk& w);
    void applyCompactRecord(Walk& w);

    // Frames are numbered from 1 for the life of the program, across reconnects.
    uint64_t sequenceCounter = 1;

    // A cut 0x91 or 0x93 item takes its values from these, so they hold the last complete record
    // of the frame (and the id and quaternion of 0x90 and 0xD1 items); cleared for every frame.
    uint8_t fullRecord[kFullRecordSize] = {};
    uint8_t compactRecord[kCompactRecordSize] = {};
};
