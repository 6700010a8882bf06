#include "model_loader.h"

#include "attitude_backend.h"

#include <QPromise>
#include <QThreadPool>

struct ModelLoader::Read
{
    QString choice;
    QUrl source;
    // Shared with the worker, which outlives a dropped read until its current step ends.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    // A child of the loader; deleted later, as it may be the one announcing the end.
    QFutureWatcher<Qt6ModelAsset::Check>* watcher = nullptr;

    ~Read()
    {
        watcher->disconnect();
        watcher->deleteLater();
    }
};

ModelLoader::ModelLoader(AttitudeBackend* backend, const ObjReadOptions& limits, QObject* parent)
    : QObject(parent)
    , backend_(backend)
    , limits_(limits)
{
    limits_.cancelled = nullptr; // each read has its own
}

ModelLoader::~ModelLoader()
{
    // The worker finishes on its own; nothing it finds reaches anyone any more.
    if (reading_)
        reading_->cancelled->store(true);
}

QString ModelLoader::readingChoice() const
{
    return reading_ ? reading_->choice : QString();
}

ModelLoader::Outcome ModelLoader::load(const QString& choice, QString* errorText)
{
    drop();
    QString reason;
    const QUrl source = Qt6ModelAsset::resolveModelSource(choice, &reason);
    if (source.isValid() && Qt6ModelAsset::isUserObjFile(source)) {
        reading_ = std::make_unique<Read>();
        reading_->choice = choice;
        reading_->source = source;
        auto promise = std::make_shared<QPromise<Qt6ModelAsset::Check>>();
        reading_->watcher = new QFutureWatcher<Qt6ModelAsset::Check>(this);
        connect(reading_->watcher, &QFutureWatcherBase::finished, this, &ModelLoader::settle);
        reading_->watcher->setFuture(promise->future());
        ObjReadOptions options = limits_;
        QThreadPool::globalInstance()->start([promise, source, options, cancelled = reading_->cancelled]() mutable {
            options.cancelled = cancelled.get();
            promise->start();
            promise->addResult(Qt6ModelAsset::checkSource(source, options));
            promise->finish();
        });
        emit readingChanged(true);
        return Outcome::Reading;
    }

    const Qt6ModelAsset::Check check = source.isValid() ? Qt6ModelAsset::checkSource(source, ObjReadOptions())
                                                        : Qt6ModelAsset::Check{false, reason, {}};
    if (!check.usable) {
        if (errorText)
            *errorText = check.reason;
        return Outcome::Refused;
    }
    if (backend_)
        backend_->setObjSource(source);
    return Outcome::Loaded;
}

void ModelLoader::settle()
{
    const std::unique_ptr<Read> read = std::move(reading_);
    const QFuture<Qt6ModelAsset::Check> future = read->watcher->future();
    emit readingChanged(false);
    // No result: the worker never ran (the program is ending).
    if (future.resultCount() == 0)
        return;
    const Qt6ModelAsset::Check check = future.result();
    // The scene's geometry takes the mesh still held here.
    if (check.usable && backend_)
        backend_->setObjSource(read->source);
    emit finished(read->choice, check.usable, check.reason);
}

void ModelLoader::drop()
{
    if (!reading_)
        return;
    reading_->cancelled->store(true);
    reading_.reset();
    emit readingChanged(false);
}
