// Loaded into the real program by its smoke test (LD_PRELOAD), this plays the user who connects to
// the first port of TAVIK_EXTRA_PORTS and then, as TAVIK_DRIVER_SCENARIO says, starts a recording
// into the working directory ("record", the default) or opens every window that shows a view
// ("views"): it finds the program's windows and widgets by their class and object names and
// clicks them, so the program under test is the unchanged executable. It says what it did on
// standard error.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iterator>

namespace {

constexpr int kPollMs = 50;

QWidget* visibleWindow(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0)
            return widget;
    }
    return nullptr;
}

void say(const char* text)
{
    std::fprintf(stderr, "program driver: %s\n", text);
    std::fflush(stderr);
}

// Each step is tried at every poll until it can be done; an action that opens a modal dialog is
// triggered from a zero timer, so that the poll goes on inside the dialog's loop.
class Driver
{
public:
    void poll()
    {
        switch (step) {
        case Step::OpenPortDialog:
            if (QAction* open = mainAction("action_serial_open"); open && open->isEnabled()) {
                QTimer::singleShot(0, open, &QAction::trigger);
                step = Step::ChoosePort;
            }
            break;
        case Step::ChoosePort:
            if (choosePort()) {
                say("connected");
                step = qEnvironmentVariable("TAVIK_DRIVER_SCENARIO") == QLatin1String("views") ? Step::OpenViews
                                                                                                 : Step::OpenRecorder;
            }
            break;
        case Step::OpenViews:
            // One window per poll, each once its action is enabled; one that stays disabled (the
            // gateway dashboard's, unless the device streams a gateway's batches) is passed by.
            if (nextView < std::size(kViewActions)) {
                QAction* action = mainAction(kViewActions[nextView]);
                if (action && action->isEnabled())
                    action->trigger();
                if (!action || action->isEnabled() || ++waitedPolls > kActionWaitPolls) {
                    ++nextView;
                    waitedPolls = 0;
                }
            } else {
                say("views open");
                step = Step::Done;
            }
            break;
        case Step::OpenRecorder:
            if (QAction* record = mainAction("action_export_data"); record && record->isEnabled()) {
                record->trigger();
                step = Step::StartRecording;
            }
            break;
        case Step::StartRecording:
            if (QWidget* recorder = visibleWindow("form_record")) {
                auto* start = recorder->findChild<QPushButton*>(QStringLiteral("BTNStart"));
                if (start && start->isEnabled()) {
                    start->click();
                    say("recording");
                    step = Step::Done;
                }
            }
            break;
        case Step::Done:
            break;
        }
    }

private:
    enum class Step { OpenPortDialog, ChoosePort, OpenRecorder, StartRecording, OpenViews, Done };

    // Every window with a QML view, and the other windows of the menus that need no answer.
    static constexpr const char* kViewActions[] = {"action_sensor_dashboard", "action_wireless_dashboard",
                                                   "actionFFT_Chart", "action3D_view", "action_export_data",
                                                   "action_firmware_update", "actionAbout"};
    static constexpr int kActionWaitPolls = 60;
    std::size_t nextView = 0;
    int waitedPolls = 0;

    static QAction* mainAction(const char* name)
    {
        QWidget* main = visibleWindow("form_base");
        return main ? main->findChild<QAction*>(QLatin1String(name)) : nullptr;
    }

    static bool choosePort()
    {
        QWidget* dialog = visibleWindow("form_com_select");
        if (!dialog)
            return false;
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListPort"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BTN_ok"));
        const QString port = qEnvironmentVariable("TAVIK_EXTRA_PORTS").section(QLatin1Char(';'), 0, 0);
        if (!list || !ok || port.isEmpty())
            return false;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (!item->text().startsWith(port + QLatin1Char(':')))
                continue;
            // Pressed and clicked as with the mouse: the press fills in the baud rates.
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            if (!ok->isEnabled())
                return false;
            ok->click();
            return true;
        }
        return false;
    }

    Step step = Step::OpenPortDialog;
};

void startDriver()
{
    // Posted: the application object is still being built when this runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto* timer = new QTimer(QCoreApplication::instance());
            auto* driver = new Driver;
            QObject::connect(timer, &QTimer::timeout, [driver] { driver->poll(); });
            QObject::connect(timer, &QObject::destroyed, [driver] { delete driver; });
            timer->start(kPollMs);
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
