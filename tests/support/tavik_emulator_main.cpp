// tavik-emulator: the device emulator as a program, for trying the application without a device.
//   tavik-emulator --link <path> [--kind 91|93|62|63|items] [--nodes N] [--rate HZ]
//                  [--model legacy|kv50|gateway|unknown|silent] [--bad-crc-every K] ...
// Prints "PORT <slave path>" once the pty is open, streams until SIGINT or SIGTERM, then removes
// the link.

#include "device_emulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Both ends stay at file scope because a signal handler gets nothing but the signal number. They
// are -1 until main() opens the pipe; index 0 is the read end the event loop watches, index 1 the
// write end for onSignal().
int signalPipe[2] = {-1, -1};

// Shared by SIGINT and SIGTERM. The byte makes the read end readable, so quitNotifier fires and
// the quit runs as normal code in the event loop.
void onSignal(int)
{
    // The value does not matter, and neither does a failed write on a full pipe: the bytes already
    // in it will wake the loop.
    const char c = 1;
    // Only async-signal-safe work here: wake the event loop through the pipe.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// Matches without regard to case. On an unknown word *kind keeps its value, so the default chosen
// by the caller survives.
bool parseKind(const QString& text, frame_encoder::FrameKind* kind)
{
    using frame_encoder::FrameKind;
    static const QHash<QString, FrameKind> kinds = {
        {"91", FrameKind::Full91},     {"93", FrameKind::Compact93}, {"62", FrameKind::Gateway62},
        {"63", FrameKind::Gateway63}, {"items", FrameKind::Items},
    };
    const auto it = kinds.find(text.toLower());
    if (it == kinds.end())
        return false;
    *kind = it.value();
    return true;
}

// Same contract as parseKind(): case is ignored, and *model changes only on a match.
bool parseModel(const QString& text, DeviceEmulator::Model* model)
{
    static const QHash<QString, DeviceEmulator::Model> models = {
        {"legacy", DeviceEmulator::Model::Legacy},   {"kv50", DeviceEmulator::Model::Kv50},
        {"gateway", DeviceEmulator::Model::Gateway}, {"unknown", DeviceEmulator::Model::Unknown},
        {"silent", DeviceEmulator::Model::Silent},
    };
    const auto it = models.find(text.toLower());
    if (it == models.end())
        return false;
    *model = it.value();
    return true;
}

// An option that was not given counts as success and leaves *value alone, so the initial values in
// main() are the defaults. Both limits are allowed: with 1 to 5000, 5000 passes and 5001 prints
// the message and fails.
bool parseInt(const QCommandLineParser& parser, const QString& name, int min, int max, int* value)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // toInt() takes the whole text or nothing, so "12x" is refused and not read as 12.
    const int v = parser.value(name).toInt(&ok);
    if (!ok || v < min || v > max) {
        std::fprintf(stderr, "tavik-emulator: --%s wants a number from %d to %d\n", qPrintable(name), min, max);
        return false;
    }
    *value = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavik-emulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated IMU device on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOptions({
        {"link", "Create a symlink to the pty slave at <path>.", "path"},
        {"kind", "Frame kind: 91, 93, 62, 63 or items (default 91; 62 for a gateway).", "kind"},
        {"nodes", "Nodes per gateway batch (default 4).", "n"},
        {"rate", "Output rate in Hz (default 100).", "hz"},
        {"model", "legacy, kv50, gateway, unknown or silent (default legacy).", "model"},
        {"model-line", "Model line of the information reply.", "text"},
        {"id", "Address ID (default 1).", "id"},
        {"gateway-id", "Gateway id in batch headers (default 1).", "id"},
        {"bad-crc-every", "Corrupt the CRC of every K-th frame.", "k"},
        {"garbage", "Garbage bytes before every frame.", "bytes"},
        {"chunk", "Write in pieces of at most this many bytes.", "bytes"},
        {"nonfinite-every", "NaN and inf in every K-th frame.", "k"},
    });
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // options from the list above.
    parser.process(app);

    DeviceEmulator emulator;
    DeviceEmulator::Model model = DeviceEmulator::Model::Legacy;
    if (parser.isSet("model") && !parseModel(parser.value("model"), &model)) {
        std::fprintf(stderr, "tavik-emulator: unknown model '%s'\n", qPrintable(parser.value("model")));
        return 2;
    }
    // The model has to be parsed first, because the default kind depends on it: a gateway sends
    // 0x62 batches, the others 0x91 frames. An explicit --kind replaces either default.
    frame_encoder::FrameKind kind =
        model == DeviceEmulator::Model::Gateway ? frame_encoder::FrameKind::Gateway62 : frame_encoder::FrameKind::Full91;
    if (parser.isSet("kind") && !parseKind(parser.value("kind"), &kind)) {
        std::fprintf(stderr, "tavik-emulator: unknown kind '%s'\n", qPrintable(parser.value("kind")));
        return 2;
    }
    DeviceEmulator::Settings settings;
    int nodes = 4, gatewayId = 1, badCrc = 0, garbage = 0, chunk = 0, nonFinite = 0;
    // The chain stops at the first bad option, so one message is printed. Usage errors exit with
    // 2, failures of the system calls or the pty with 1.
    if (!parseInt(parser, "rate", 1, 5000, &settings.rateHz) || !parseInt(parser, "id", 0, 255, &settings.id)
        || !parseInt(parser, "nodes", 0, 255, &nodes) || !parseInt(parser, "gateway-id", 0, 255, &gatewayId)
        || !parseInt(parser, "bad-crc-every", 0, 1000000, &badCrc)
        || !parseInt(parser, "garbage", 0, 4096, &garbage) || !parseInt(parser, "chunk", 0, 4096, &chunk)
        || !parseInt(parser, "nonfinite-every", 0, 1000000, &nonFinite))
        return 2;

    emulator.setModel(model);
    if (parser.isSet("model-line"))
        emulator.setModelLine(parser.value("model-line"));
    emulator.setFrameKind(kind);
    emulator.setSettings(settings);
    emulator.setNodeCount(nodes);
    // The cast loses nothing: parseInt() has already held the value to 0 to 255.
    emulator.setGatewayId(static_cast<uint8_t>(gatewayId));
    emulator.setBadCrcEvery(badCrc);
    emulator.setGarbageBetweenFrames(garbage);
    emulator.setWriteChunking(chunk, 1, true);
    emulator.setNonFiniteEvery(nonFinite);
    emulator.setSentRecordLimit(0);  // nobody reads the record here: keep memory flat for long runs

    // The pipe must be open before the handlers are installed, or an early signal would write to
    // descriptor -1. O_NONBLOCK keeps the handler from ever blocking on a full pipe.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("tavik-emulator: pipe");
        return 1;
    }
    // The byte is never read back, since the first activation already ends the event loop.
    QSocketNotifier quitNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);

    // Comes after the handlers, so a signal during start-up is kept in the pipe and ends the loop
    // as soon as it runs.
    if (!emulator.start(parser.value("link"))) {
        std::fprintf(stderr, "tavik-emulator: cannot open a pseudo-terminal%s%s\n",
                     parser.isSet("link") ? " or create the link " : "", qPrintable(parser.value("link")));
        return 1;
    }
    // Into a pipe stdout is fully buffered; without the flush a script waiting for the PORT line
    // would get it only at exit.
    std::printf("PORT %s\n", qPrintable(emulator.slavePath()));
    std::fflush(stdout);

    const int rc = app.exec();
    // Reached by way of the event loop, so the clean-up runs as ordinary code and not inside the
    // signal handler.
    emulator.stop();
    return rc;
}
