#pragma once

#include <QCoreApplication>
#include <QQmlEngine>

// The one QML engine of every embedded view. Inline, so every translation unit shares the single
// function-local instance; it belongs to the application object and lives until it is destroyed.
inline QQmlEngine* sharedQmlEngine()
{
    static QQmlEngine* const engine = new QQmlEngine(QCoreApplication::instance());
    return engine;
}
