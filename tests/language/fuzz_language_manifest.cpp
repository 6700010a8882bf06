// Any file as the language manifest: no crash, and only complete, normalised entries, with a
// default code whenever there is a language.

#include "app_language_manifest.h"
#include "fuzz_check.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

// Normalised means that normalizeSetting leaves the text as it is, so the check needs no rules of
// its own about what a code looks like.
bool normalised(const QString& setting)
{
    return !setting.isEmpty() && setting == app_language_manifest::normalizeSetting(setting);
}

bool trimmedNonEmpty(const QString& text)
{
    return !text.isEmpty() && text == text.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Wraps the input without copying it, so the array is valid only as long as the buffer, which
    // lasts for this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const AppLanguageManifest manifest = app_language_manifest::parse(bytes);

    // An entry needs at least one byte of input, so empty input must yield no language.
    check(manifest.languages.size() <= bytes.size());
    for (const AppLanguageSpec& spec : manifest.languages) {
        check(normalised(spec.setting));
        check(trimmedNonEmpty(spec.displayName));
        check(trimmedNonEmpty(spec.translationStem));
        for (const QString& family : spec.fontFamilies)
            check(trimmedNonEmpty(family));
    }
    // Without languages the default may be empty, but must still be in normal form.
    if (!manifest.languages.isEmpty())
        check(normalised(manifest.defaultSetting));
    else
        check(manifest.defaultSetting == app_language_manifest::normalizeSetting(manifest.defaultSetting));
    return 0;
}
