#pragma once

#include "product_profile.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// What a device information reply resolved to.
struct DetectedDevice
{
    bool valid = false;
    ProductKey key = ProductKey::Unknown;
    QString modelLine;
    QString matchedAlias;
    QString buildLine;
    QString uuidLine;
    QStringList lines;
    const ProductProfile* profile = nullptr;
};

namespace product_resolver {

DetectedDevice resolve(const QList<QString>& replyLines);

// The device's profile, or the default row when nothing was identified.
const ProductProfile& profileOf(const DetectedDevice& device);

} // namespace product_resolver

Q_DECLARE_METATYPE(DetectedDevice)
