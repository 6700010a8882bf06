#pragma once

#include <QString>

// What the program says about itself. The numbers come from the project version and the address
// from the TAVIK_MAKER_URL cache variable; the build passes both through the tavik_app_info target,
// so the version lives in one place only.
#if !defined(TAVIK_VERSION_MAJOR) || !defined(TAVIK_VERSION_MINOR) || !defined(TAVIK_VERSION_PATCH) \
    || !defined(TAVIK_MAKER_URL)
#error "Link the tavik_app_info target to get the version and the maker's address"
#endif

namespace app_version {

inline constexpr int kMajor = TAVIK_VERSION_MAJOR;
inline constexpr int kMinor = TAVIK_VERSION_MINOR;
inline constexpr int kPatch = TAVIK_VERSION_PATCH;

// "1.3.6": the about window shows it as is, the main window's title prefixes a "V".
inline QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kPatch);
}

// The maker's web page, opened from the about window and the main window's menu.
inline QString makerUrl()
{
    return QStringLiteral(TAVIK_MAKER_URL);
}

} // namespace app_version
