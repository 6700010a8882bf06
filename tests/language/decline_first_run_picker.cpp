// Linked into suites that initialise the process-wide language manager from a clean working
// directory, where nothing is stored and the first start would wait at the modal language dialog
// for a user: the first-run question is answered as declined, so initialize() takes the fallback.

#include "app_language_manager.h"

#include <QCoreApplication>

namespace {

void declineFirstRunPicker()
{
    AppLanguageManager::instance()->setFirstRunPicker({});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(declineFirstRunPicker)
