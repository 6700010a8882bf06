#pragma once

// What the measuring programs of the live views share: clocks, memory, the graphics API's name and
// the program's own surface format.

#include <QFile>
#include <QtGlobal>
#include <QSGRendererInterface>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace live_view_measures {

// The program asks every window for this many samples at start-up.
constexpr int kProgramSurfaceSamples = 6;

// Seconds of a POSIX clock: CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID, CLOCK_MONOTONIC.
inline double clockSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Resident set size in MiB, from the kernel's own accounting of this process.
inline double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

inline const char* apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software: return "software";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    case QSGRendererInterface::Vulkan: return "Vulkan";
    default: return "other";
    }
}

// Sets the default surface format and the redraw timing as the program's start-up does, before
// the application object exists, with the sample count of a "--samples N" argument when there is
// one.
inline void applyProgramStartup(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    int samples = kProgramSurfaceSamples;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--samples") == 0)
            samples = std::max(0, std::atoi(argv[i + 1]));
    }
    QSurfaceFormat format;
    format.setSamples(samples);
    QSurfaceFormat::setDefaultFormat(format);
}

} // namespace live_view_measures
