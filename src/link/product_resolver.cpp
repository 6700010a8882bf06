/*
 * Turns the text lines of a device information reply into a DetectedDevice that points at a row of
 * the product table. resolve() cleans the lines, picks out the model, build and UUID lines, then
 * looks for a known alias. Only when no alias matches does fallbackKey() choose one of the generic
 * rows from hints in those lines, so it relies on modelLine and uuidLine being filled first.
 */
#include "product_resolver.h"

namespace product_resolver {

namespace {

QString firstLineContaining(const QStringList& lines, QLatin1String word)
{
    for (const QString& line : lines) {
        if (line.contains(word, Qt::CaseInsensitive))
            return line;
    }
    return QString();
}

// The longest matching alias wins, so a gateway's "KV310GW" beats the module's "KV310" on a line
// holding both; among equal lengths the earlier row and alias keep the match.
bool matchAlias(const QStringList& normalizedLines, DetectedDevice& device)
{
    const ProductProfile* winner = nullptr;
    QString winnerAlias;
    qsizetype winnerLength = 0;
    for (const ProductProfile* row : product_profile::allProfiles()) {
        if (product_profile::isFallbackKey(row->key))
            continue;
        for (const QString& alias : row->aliases) {
            const QString normalized = product_profile::normalizeAlias(alias);
            // An empty string is contained in any line, so a blank alias would match whatever the
            // device sent.
            if (normalized.isEmpty())
                continue;
            bool found = false;
            for (const QString& line : normalizedLines) {
                if (line.contains(normalized)) {
                    found = true;
                    break;
                }
            }
            if (found && (!winner || normalized.size() > winnerLength)) {
                winner = row;
                winnerAlias = alias;
                winnerLength = normalized.size();
            }
        }
    }
    if (!winner)
        return false;
    device.key = winner->key;
    device.profile = winner;
    device.matchedAlias = winnerAlias;
    return true;
}

ProductKey fallbackKey(const DetectedDevice& device)
{
    const QString model = device.modelLine.toUpper();
    // Tested first because gateway hints outrank the rest: a model line "QX999 GW" ends here
    // although it also starts with "QX".
    if (model.contains(QLatin1String("GW")) || model.contains(QLatin1String("GATEWAY")))
        return ProductKey::UnknownGateway62_63;
    if (!device.uuidLine.isEmpty())  // the first line that mentions UUID, so any line does
        return ProductKey::UnknownKv50;
    if (model.startsWith(QLatin1String("QX")) || model.contains(QLatin1String("KV50")))
        return ProductKey::UnknownKv50;
    return ProductKey::UnknownLegacy;
}

} // namespace

DetectedDevice resolve(const QList<QString>& replyLines)
{
    DetectedDevice device;
    for (const QString& raw : replyLines) {
        const QString line = raw.simplified();
        if (!line.isEmpty())
            device.lines.append(line);
    }
    device.valid = !device.lines.isEmpty();
    if (!device.valid) {
        device.key = ProductKey::Unknown;
        device.profile = &product_profile::profile(ProductKey::Unknown);
        return device;
    }

    device.modelLine = device.lines.constFirst();
    device.buildLine = firstLineContaining(device.lines, QLatin1String("build"));
    device.uuidLine = firstLineContaining(device.lines, QLatin1String("UUID"));

    // Both sides of the comparison go through normalizeAlias(), which lets the search be
    // case-sensitive. The normalized copies serve matching alone; device.lines keeps the readable
    // text.
    QStringList normalizedLines;
    normalizedLines.reserve(device.lines.size());
    for (const QString& line : std::as_const(device.lines))
        normalizedLines.append(product_profile::normalizeAlias(line));

    // On failure matchAlias() leaves the device untouched, so key and profile are both set here.
    if (!matchAlias(normalizedLines, device)) {
        device.key = fallbackKey(device);
        device.profile = &product_profile::profile(device.key);
    }
    return device;
}

const ProductProfile& profileOf(const DetectedDevice& device)
{
    // resolve() sets the pointer on each path; it is null in a default-constructed device.
    return device.profile ? *device.profile : product_profile::profile(ProductKey::Unknown);
}

} // namespace product_resolver
