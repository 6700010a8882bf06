#include "form_record.h"
#include "ui_form_record.h"

#include "app_settings.h"
#include "csvwriter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaType>
#include <QSettings>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace {

// The remaining time and the count of written records refresh at 20 Hz.
constexpr int kStatusIntervalMs = 50;
// Without a countdown the recording still starts from the event loop, after the click returns.
constexpr int kImmediateStartMs = 1;
constexpr int kMsPerSecond = 1000;

const char kSettingsGroup[] = "LOG";
const char kSettingsKey[] = "PATH";
const char kDefaultFileName[] = "data.csv";

// "param.ini" in the working directory, read fresh each time: other windows write it too.
std::unique_ptr<QSettings> openSettings()
{
    auto settings = std::make_unique<QSettings>(QDir::current().filePath(appSettingsPath()),
                                                QSettings::IniFormat);
    settings->sync();
    settings->beginGroup(QLatin1String(kSettingsGroup));
    return settings;
}

// The directory part of a file path. A name without a directory lies in the working
// directory, and a file directly under the root keeps "/" rather than its own name.
QString extractDirectory(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        return path.left(slash);
    if (slash == 0)
        return QStringLiteral("/");
    return QDir::currentPath();
}

void ensureDirectoryExists(const QString& dir)
{
    // A failure shows up as the writer's own "cannot create" report.
    if (!QDir(dir).exists())
        QDir().mkpath(dir);
}

QString formatRemaining(qint64 ms)
{
    // A time of day: 24 hours or more show modulo 24 hours.
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

form_record::form_record(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::form_record>())
{
    // Queued slots with this signature need the typedef's name known to the meta-type system.
    if (QByteArray(QMetaObject::normalizedType("uint32_t")) != "uint")
        QMetaType::registerNormalizedTypedef("uint32_t", QMetaType::fromType<uint32_t>());

    ui->setupUi(this);

    durationTimer = new QTimer(this);
    durationTimer->setObjectName(QStringLiteral("durationTimer"));
    durationTimer->setSingleShot(true);
    countdownTimer = new QTimer(this);
    countdownTimer->setObjectName(QStringLiteral("countdownTimer"));
    countdownTimer->setSingleShot(true);
    statusTimer = new QTimer(this);
    statusTimer->setObjectName(QStringLiteral("statusTimer"));
    statusTimer->setInterval(kStatusIntervalMs);
    connect(durationTimer, &QTimer::timeout, this, &form_record::stop_log, Qt::QueuedConnection);
    connect(countdownTimer, &QTimer::timeout, this, &form_record::start_log, Qt::QueuedConnection);
    connect(statusTimer, &QTimer::timeout, this, &form_record::update_status, Qt::QueuedConnection);

    ui->CBCountDown->setChecked(false);
    on_CBCountDown_stateChanged(Qt::Unchecked);
    setRunningButtons(false);
    retranslateDynamicUi();
}

form_record::~form_record()
{
    stopForShutdown();
}

void form_record::setPrompts(Prompts newPrompts)
{
    prompts = std::move(newPrompts);
}

void form_record::stopForShutdown()
{
    if (writer || writerThread || durationTimer->isActive() || countdownTimer->isActive())
        stop_log();
}

void form_record::imuPackage0x91(const node_data_t& data)
{
    if (recording && writer)
        writer->enqueue91(data);
}

void form_record::imuPackage0x62(const QList<node_data_t>& batch)
{
    if (recording && writer)
        writer->enqueue62(batch);
}

void form_record::imuPackage0x63(const QList<node_data_t>& batch, uint32_t gw_ts_ms)
{
    if (recording && writer)
        writer->enqueue63(batch, gw_ts_ms);
}

void form_record::closeEvent(QCloseEvent* event)
{
    if (durationTimer->isActive() || countdownTimer->isActive() || writer) {
        showInformation(tr("You're still recording data"), tr("Stop before close"));
        stop_log();
    }
    durationTimer->stop();
    countdownTimer->stop();
    statusTimer->stop();
    QWidget::closeEvent(event);
}

void form_record::showEvent(QShowEvent* event)
{
    const QString workingDirectory = QDir::currentPath();
    auto settings = openSettings();
    const QString stored = settings->value(QLatin1String(kSettingsKey)).toString();
    if (!stored.isEmpty())
        savePath = QDir(stored).exists() ? stored : workingDirectory;
    else if (savePath.isEmpty())
        savePath = workingDirectory;  // never the root directory's "/data.csv"
    settings->setValue(QLatin1String(kSettingsKey), savePath);

    ui->LE_dir->setText(defaultTarget());
    ui->LabelFrameCounter->setText(QStringLiteral("0"));
    ui->textBrowser->clear();
    QWidget::showEvent(event);
}

void form_record::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateDynamicUi();
    }
    QWidget::changeEvent(event);
}

void form_record::on_BTNPath_clicked()
{
    const QString caption = tr("Save");
    const QString filter = QStringLiteral("csv (*.csv);;txt (*.txt)");
    const QString name = prompts.saveFileName
        ? prompts.saveFileName(this, caption, savePath, filter)
        : QFileDialog::getSaveFileName(this, caption, savePath, filter);
    if (name.isEmpty()) {
        ui->LE_dir->setText(defaultTarget());
        return;
    }
    savePath = extractDirectory(name);
    storeSavePath();
    ui->LE_dir->setText(name);
}

void form_record::on_BTNStart_clicked()
{
    ui->LabelRemainTime->setText(formatRemaining(qint64(ui->SBLogPeriod->value()) * kMsPerSecond));
    writtenFrames = 0;
    ui->LabelFrameCounter->setText(QStringLiteral("0"));
    const QString path = get_timestamp_file_name(ui->LE_dir->text());
    const QString dir = extractDirectory(path);
    ensureDirectoryExists(dir);
    setRunningButtons(true);

    if (durationTimer->isActive()) {
        showInformation(tr("Wait..."), tr("Already logging!"));
    } else {
        appendLog(tr("->Save path : %1").arg(dir));
        countdownTimer->setInterval(ui->CBCountDown->isChecked() ? ui->SBCountDown->value() * kMsPerSecond
                                                                  : kImmediateStartMs);
        countdownTimer->start();
    }
    statusTimer->start();
}

void form_record::on_BTNStop_clicked()
{
    stop_log();
}

void form_record::on_BTNClear_clicked()
{
    ui->textBrowser->clear();
}

void form_record::on_CBCountDown_stateChanged(int)
{
    const bool ticked = ui->CBCountDown->isChecked();
    ui->label_6->setEnabled(ticked);
    ui->SBCountDown->setEnabled(ticked);
}

void form_record::start_log()
{
    // An old writer goes first: stopping it stops the duration timer, which would otherwise
    // leave the new recording without an end.
    if (writer || writerThread)
        stop_log();

    durationTimer->setInterval(ui->SBLogPeriod->value() * kMsPerSecond);
    durationTimer->start();
    setRunningButtons(true);
    appendLog(tr("->Start logging ......"));

    const QString path = get_timestamp_file_name(ui->LE_dir->text());
    ensureDirectoryExists(extractDirectory(path));

    writerThread = new QThread(this);
    writerThread->setObjectName(QStringLiteral("CsvThread"));
    writer = new CsvWriter(path, nullptr);
    writer->setObjectName(QStringLiteral("CsvWriter"));
    connect(writerThread, &QThread::finished, writer, &QObject::deleteLater);
    connect(writer, &CsvWriter::queueOverflow, this, &form_record::csvQueueOverflow, Qt::QueuedConnection);
    connect(writer, &CsvWriter::writeFailed, this, &form_record::csvWriteFailed, Qt::QueuedConnection);
    // The first file is opened by the constructor, before anything could be connected.
    if (!writer->errorString().isEmpty())
        csvWriteFailed(writer->errorString());
    writer->moveToThread(writerThread);
    writerThread->start(QThread::InheritPriority);

    recording = true;
    if (!statusTimer->isActive())
        statusTimer->start();
}

void form_record::stop_log()
{
    setRunningButtons(false);
    recording = false;
    countdownTimer->stop();

    if (!writer || !writerThread) {
        statusTimer->stop();
        appendLog(tr("->No file is saved! Please check connection."));
        return;
    }

    durationTimer->stop();
    statusTimer->stop();
    // Waits until every accepted record is on disk and the file is closed.
    if (writerThread->isRunning())
        QMetaObject::invokeMethod(writer, &CsvWriter::flushPendingAndClose, Qt::BlockingQueuedConnection);
    else
        writer->flushPendingAndClose();
    // After the flush, so that the count shown is the count of rows in the files; it stays so
    // when a status update queued before the stop runs after the writer is gone.
    writtenFrames = writer->getFrameCtr();
    update_status();
    const unsigned long lost = writer->lostRecordCount();
    const QString error = writer->errorString();

    const bool threadRan = writerThread->isRunning();
    writerThread->quit();
    writerThread->wait();
    if (!threadRan)
        delete writer;  // never started, so its finished signal cannot delete the writer
    writer = nullptr;
    delete writerThread;
    writerThread = nullptr;

    if (lost == 0 && error.isEmpty())
        appendLog(tr("->File has been successfully saved.\n"));
    else
        appendLog(tr("->Recording failed, %1 records were not written: %2\n").arg(lost).arg(error));
}

void form_record::update_status()
{
    qint64 remainingMs = 0;
    if (countdownTimer->isActive())
        remainingMs = countdownTimer->remainingTime();
    else if (durationTimer->isActive())
        remainingMs = durationTimer->remainingTime();
    ui->LabelRemainTime->setText(formatRemaining(qMax<qint64>(remainingMs, 0)));
    ui->LabelFrameCounter->setText(QString::number(writer ? writer->getFrameCtr() : writtenFrames));
}

void form_record::csvQueueOverflow()
{
    if (!recording)
        return;
    appendLog(tr("->Recording stopped: writer queue overflowed. Disk or CPU cannot keep up."));
    stop_log();
}

void form_record::csvWriteFailed(const QString& message)
{
    appendLog(tr("->Cannot write the file: %1").arg(message));
}

void form_record::retranslateDynamicUi()
{
    setWindowTitle(tr("Export CSV"));
}

QString form_record::get_timestamp_file_name(QString name) const
{
    if (name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return name;
    return name + QLatin1String(".csv");
}

QString form_record::defaultTarget() const
{
    const QString dir = savePath.isEmpty() ? QDir::currentPath() : savePath;
    return QDir(dir).filePath(QLatin1String(kDefaultFileName));
}

void form_record::storeSavePath()
{
    openSettings()->setValue(QLatin1String(kSettingsKey), savePath);
}

void form_record::showInformation(const QString& title, const QString& text)
{
    if (prompts.information)
        prompts.information(this, title, text);
    else
        QMessageBox::information(this, title, text, QMessageBox::Ok);
}

void form_record::appendLog(const QString& text)
{
    ui->textBrowser->append(text);
}

void form_record::setRunningButtons(bool running)
{
    ui->BTNStart->setEnabled(!running);
    ui->BTNStop->setEnabled(running);
}
