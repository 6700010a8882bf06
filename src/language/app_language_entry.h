#pragma once

#include <QString>
#include <QStringList>

// One interface language as the language manifest describes it.
struct AppLanguageSpec
{
    QString setting;          // trimmed, upper-case code ("EN", "CN", ...): a language's identity
    QString displayName;      // the language's own name, as the language menu shows it
    QString translationStem;  // catalogue file name without extension
    QStringList fontFamilies; // preferred families, most preferred first; may be empty

    QString tsFileName() const { return translationStem + QStringLiteral(".ts"); }
    QString qmFileName() const { return translationStem + QStringLiteral(".qm"); }
    QString qmResourcePath() const { return QStringLiteral(":/translations/%1.qm").arg(translationStem); }
};
