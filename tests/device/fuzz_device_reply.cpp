// Any bytes as the device's information reply, through identification and read-back: no crash,
// an identification that is one row of the table, and read-back values only within their ranges.

#include "fuzz_check.h"
#include "product_profile.h"
#include "product_resolver.h"
#include "settings_command_adapter.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace adapter = settings_command_adapter;

namespace {

// The settings window's address ID field.
constexpr int kMinId = 0;
constexpr int kMaxId = 32;

void checkReadBack(const ProductProfile& profile, const QStringList& lines)
{
    const adapter::InfoReplySettings found = adapter::scanInfoReply(profile, lines, kMinId, kMaxId);
    check(found.id == -1 || (profile.supportsNodeId && found.id >= kMinId && found.id <= kMaxId));
    check(found.mode == -1 || (profile.supportsAttitudeMode && (found.mode == 0 || found.mode == 1)));
    if (!found.odrText.isEmpty()) {
        bool ok = false;
        check(profile.supportsOdr && found.odrText.toInt(&ok) >= 1 && ok);
    }
    for (const QString& line : lines) {
        const QString rate = adapter::parseOdrHzFromInfoLine(profile, line);
        check(rate.isEmpty() || profile.supportedOdrHz.contains(rate));
        int id = -1;
        if (adapter::parseAddressIdFromInfoLine(line, &id))
            check(id >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reply's lines as the settings window takes them from the received bytes.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]"));
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = QString::fromLatin1(bytes).split(lineBreaks, Qt::SkipEmptyParts);

    const DetectedDevice device = product_resolver::resolve(lines);
    check(device.valid == !device.lines.isEmpty());
    check(device.lines.size() <= lines.size());
    check(device.profile == &product_profile::profile(device.key));
    if (device.valid) {
        check(device.modelLine == device.lines.constFirst());
        check(device.key != ProductKey::Unknown);
    }
    if (device.matchedAlias.isEmpty())
        check(!device.valid || product_profile::isFallbackKey(device.key));
    else
        check(device.profile->aliases.contains(device.matchedAlias));

    // The resolved device's read-back, then that of one row of each family: any device may send
    // any text.
    checkReadBack(product_resolver::profileOf(device), lines);
    for (ProductKey family : {ProductKey::UnknownLegacy, ProductKey::UnknownKv50, ProductKey::UnknownGateway62_63})
        checkReadBack(product_profile::profile(family), lines);
    return 0;
}
