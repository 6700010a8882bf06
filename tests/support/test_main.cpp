/*
 * Moves the process into a temporary directory and points XDG_RUNTIME_DIR inside it, so it must be
 * constructed before the application object reads either. The destructor steps out first, then the
 * member dir_ removes the tree.
 */
#include "test_main.h"

#include <QDir>

#include <cstdlib>

namespace tavik_test {

TestEnvironment::TestEnvironment()
    : dir_(QDir::tempPath() + QStringLiteral("/tavik-test-XXXXXX"))
{
    if (!dir_.isValid())
        qFatal("cannot create a temporary working directory");
    if (qEnvironmentVariableIsSet("TAVIK_KEEP_TEST_DIR")) {
        dir_.setAutoRemove(false);
        fprintf(stderr, "test working directory: %s\n", qPrintable(dir_.path()));
    }
    const QString runtimeDir = dir_.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtimeDir);
    // The XDG rules want a runtime directory that only its owner can enter.
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    QDir::setCurrent(dir_.path());
}

TestEnvironment::~TestEnvironment()
{
    // Leave the directory before it is removed.
    QDir::setCurrent(QDir::tempPath());
}

} // namespace tavik_test
