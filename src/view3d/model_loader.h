#pragma once

#include "qt6_model_asset.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class AttitudeBackend;

// The 3D window's model loading. A choice (a path, a bare sample name or a "qrc:/" URL) is
// resolved and checked, and the backend gets the model only when the scene can draw it; refused,
// the backend keeps the model it shows. A built-in scene, a resource URL or a mesh file is settled
// at once. A user's OBJ file is read on a worker thread (a large one takes seconds) and settled
// later by `finished`, on the GUI thread; a model beyond the limits (vertices, triangles) is
// refused. A newer choice drops the read still under way: it is abandoned and never reported.
// Deleting the loader drops it the same way. Lives on the GUI thread.
class ModelLoader : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Loaded, Refused, Reading };

    ModelLoader(AttitudeBackend* backend, const ObjReadOptions& limits, QObject* parent = nullptr);
    ~ModelLoader() override;

    // Loaded or Refused (the reason in *errorText when not null) for a choice settled at once;
    // Reading for a file read in the background.
    Outcome load(const QString& choice, QString* errorText);

    bool isReading() const { return bool(reading_); }
    // The choice being read, as given to load; empty while none is.
    QString readingChoice() const;

signals:
    // A read started or ended (settled or dropped).
    void readingChanged(bool reading);
    // A background read is settled: the backend shows the model, or keeps its own with `reason`.
    void finished(const QString& choice, bool loaded, const QString& reason);

private:
    struct Read;
    void settle();
    void drop();

    AttitudeBackend* backend_;
    ObjReadOptions limits_;
    std::unique_ptr<Read> reading_;
};
