#pragma once

// Helpers the dashboard suites share: a translator that marks texts, a record of signal order,
// and a way to announce a language switch as the language manager does.

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTranslator>

#include "app_language_manager.h"

#include <utility>

namespace dashboard_test {

// Answers every text of the given translation contexts with `mark` in front, so that a test sees
// which texts went through a lookup in which context.
class MarkingTranslator : public QTranslator
{
public:
    MarkingTranslator(QString mark, QSet<QByteArray> contexts)
        : mark(std::move(mark))
        , contexts(std::move(contexts))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (!contexts.contains(QByteArray(context)))
            return {};
        return mark + QString::fromUtf8(source);
    }

private:
    QString mark;
    QSet<QByteArray> contexts;
};

// What the language manager does after installing a catalogue: every backend re-reads its texts.
inline void announceLanguageSwitch()
{
    emit AppLanguageManager::instance()->languageChanged(QStringLiteral("XX"));
}

// Names of the signals of an object in the order they are emitted.
class SignalLog : public QObject
{
public:
    template<class Sender, class Signal>
    void watch(Sender* sender, Signal signal, const char* name)
    {
        connect(sender, signal, this, [this, name] { events.append(QString::fromLatin1(name)); });
    }
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
};

} // namespace dashboard_test
