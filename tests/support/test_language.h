#pragma once

// The interface language of one test, set through the language manager as the language menu sets
// it (catalogue, fonts, the shared QML engine retranslated), and the previous language back when
// the scope ends. The manager is initialised on first use without the first-run picker.

#include "app_language_manager.h"

#include <QString>

#include <optional>

namespace tavik_test {

class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(const QString& setting)
    {
        AppLanguageManager* manager = AppLanguageManager::instance();
        if (manager->currentSetting.isEmpty()) {
            manager->setFirstRunPicker(
                [](const QList<AppLanguageSpec>&, const QString&, int) { return std::optional<int>(); });
            if (!manager->initialize())
                return;
        }
        previous_ = manager->currentSetting;
        ok_ = manager->setLanguage(setting);
    }
    ~InterfaceLanguage()
    {
        if (!previous_.isEmpty())
            AppLanguageManager::instance()->setLanguage(previous_);
    }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // False when the manager could not start or does not know the language.
    bool ok() const { return ok_; }

private:
    QString previous_;
    bool ok_ = false;
};

} // namespace tavik_test
