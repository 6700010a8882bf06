#pragma once

// Reading back what a recording wrote: the files in a directory and their lines.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

namespace csv_test {

// The recording files in dir, oldest name first (names sort by their time stamp).
inline QStringList recordingFiles(const QString& dir)
{
    QStringList files = QDir(dir).entryList({QStringLiteral("*.csv"), QStringLiteral("*.txt")},
                                            QDir::Files, QDir::Name);
    for (QString& file : files)
        file = QDir(dir).filePath(file);
    return files;
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The lines of a file without their line feeds; a file must end with one.
inline QList<QByteArray> lines(const QString& path)
{
    QList<QByteArray> result = contents(path).split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

inline int fieldCount(const QByteArray& line)
{
    return int(line.count(',')) + 1;
}

} // namespace csv_test
