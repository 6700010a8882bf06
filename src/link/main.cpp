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
#include <QSocketNotifier>
#include <QSurfaceFormat>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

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

// A session that ends (logout, shutdown, kill) sends SIGTERM or SIGHUP, Ctrl+C in a terminal
// SIGINT. Left to their default these end the process at once: a running recording loses the
// rows still queued and the port is never closed. The handler only writes a byte to a socket
// pair; the GUI thread then shuts the main window down: the recording is stopped with every row
// written, the windows and the port are closed, and the program ends without asking anything,
// because a session manager kills a program that waits for a click.
int g_signalSockets[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
}

void closeOnTerminationSignals(form_base* window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalSockets[1], &byte, 1);
        window->shutdownOnSignal();
        // The program ends even when a dialog or a box of another window is still open: every
        // event loop returns, the innermost first. (A close that waits for a firmware download
        // ends the program later, as the last window closes.)
        if (!window->isVisible())
            QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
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
    // A window redraws as soon as its content changed, not after the platform's idle pause: where
    // nothing paces frames (a software renderer, no vsync) that pause delays every live chart by
    // about a frame. Frames still follow the data, so no more of them are drawn. A value the user
    // set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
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
        closeOnTerminationSignals(&window);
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
