#pragma once

#include "stream_types.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class CsvWriter;
class QThread;
class QTimer;

namespace Ui {
class form_record;
}

// The recording window: the user picks the target file, may delay the start, sets how long to
// record, and starts and stops recordings. Each recording gets one CsvWriter on a thread named
// "CsvThread"; the sample slots only hand records to the writer's queue. Hiding the window
// leaves a running recording alone; closing it stops the recording.
class form_record : public QWidget
{
    Q_OBJECT

public:
    // The window's modal questions. Tests replace them with scripted answers so that nothing
    // ever waits in a modal loop; an empty member keeps the standard box or dialog.
    struct Prompts
    {
        std::function<void(QWidget* parent, const QString& title, const QString& text)> information;
        std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter)>
            saveFileName;
    };

    explicit form_record(QWidget* parent = nullptr);
    ~form_record() override;

    void setPrompts(Prompts prompts);
    // Ends a countdown or a recording as Stop does (every accepted row written, the files
    // closed) without asking anything: at the end of a session nobody is there to answer.
    void stopForShutdown();

public slots:
    void imuPackage0x91(const node_data_t& data);
    void imuPackage0x62(const QList<node_data_t>& batch);
    void imuPackage0x63(const QList<node_data_t>& batch, uint32_t gw_ts_ms);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_BTNPath_clicked();
    void on_BTNStart_clicked();
    void on_BTNStop_clicked();
    void on_BTNClear_clicked();
    void on_CBCountDown_stateChanged(int state);

    void start_log();
    void stop_log();
    void update_status();
    void csvQueueOverflow();
    void csvWriteFailed(const QString& message);

private:
    void retranslateDynamicUi();
    QString get_timestamp_file_name(QString name) const;
    QString defaultTarget() const;
    void storeSavePath();
    void showInformation(const QString& title, const QString& text);
    void appendLog(const QString& text);
    void setRunningButtons(bool running);

    std::unique_ptr<Ui::form_record> ui;
    Prompts prompts;
    QTimer* durationTimer = nullptr;
    QTimer* countdownTimer = nullptr;
    QTimer* statusTimer = nullptr;
    QString savePath;
    QThread* writerThread = nullptr;
    CsvWriter* writer = nullptr;
    bool recording = false;
    // The rows the last recording put into its files; shown once its writer is gone.
    unsigned long writtenFrames = 0;
};
