#include "app_language_manager.h"
#include "debugger.h"
#include "form_base.h"
#include "stream_types.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QSurfaceFormat>

// Adds one font file to the application's font database, with log messages.
void loadApplicationFontFile(const QString& path, bool quietIfMissing);

namespace {

// Multisampling for the QML and 3D views; it must be the default before any of them exists.
constexpr int kSurfaceSamples = 6;

void loadFontsBesideExecutable()
{
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!fonts.exists())
        return;
    const QStringList filters = {
        QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc"), QStringLiteral("*.otc")};
    const QFileInfoList files = fonts.entryInfoList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        loadApplicationFontFile(file.absoluteFilePath(), true);
}

} // namespace

void loadApplicationFontFile(const QString& path, bool quietIfMissing)
{
    if (!path.startsWith(QStringLiteral(":/")) && !QFileInfo(path).isFile()) {
        if (!quietIfMissing)
            qWarning() << "Application font file not found:" << path;
        return;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        qWarning() << "Failed to load application font:" << path;
        return;
    }
    qInfo() << "Loaded application font:" << path << QFontDatabase::applicationFontFamilies(id);
}

int qMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    qt_message_log::open();
    registerStreamMetaTypes();

    QSurfaceFormat format;
    format.setSamples(kSurfaceSamples);
    QSurfaceFormat::setDefaultFormat(format);

    app.setWindowIcon(QIcon(QStringLiteral(":/images/mainicon.png")));

    loadFontsBesideExecutable();
    loadApplicationFontFile(QStringLiteral(":/fonts/DroidSansMono.ttf"), false);
    loadApplicationFontFile(QStringLiteral(":/fonts/Monaco.ttf"), false);

    if (!AppLanguageManager::instance()->initialize())
        qWarning() << "Failed to initialize application language manager";

    int exitCode = 0;
    {
        form_base window;
        window.show();
        exitCode = app.exec();
        // Messages of the window's destruction go to Qt's default output.
        qt_message_log::close();
    }
    return exitCode;
}

int main(int argc, char** argv)
{
    return qMain(argc, argv);
}
