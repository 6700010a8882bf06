#pragma once

#include <QString>
#include <QtGlobal>

// The application's own event log, "debug.log" in the working directory. Every line opens the
// file for appending and closes it again, so a crash never loses written lines; writers on any
// thread are serialised by one mutex.
class AppLog
{
public:
    AppLog() = delete;

    // Empties an existing "debug.log" and notes that; called once when the main window is built.
    static void init();
    static void logfile(QtMsgType type, const QString& text);
    static void print(const QString& text);
};
