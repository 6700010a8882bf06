#include "three_d_view_host.h"

#include "shared_qml_engine.h"

#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

ThreeDViewHost::ThreeDViewHost(QObject* backend, const QSize& size)
    : view_(std::make_unique<QQuickView>(sharedQmlEngine(), nullptr))
{
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setColor(QColor(30, 30, 30));
    view_->setInitialProperties({{QStringLiteral("backend"), QVariant::fromValue(backend)}});
    view_->setSource(QUrl(QStringLiteral("qrc:/qml/ThreeDView.qml")));
    view_->resize(size);
}

ThreeDViewHost::~ThreeDViewHost()
{
    // Release the scene graph while the window is still whole: tearing a 3D scene down inside
    // the window's destructor, right after input-driven frames, now and then crashes the
    // renderer of this Qt.
    view_->hide();
    view_->releaseResources();
    QCoreApplication::processEvents();
}

bool ThreeDViewHost::show()
{
    if (view_->status() != QQuickView::Ready)
        return false;
    view_->show();
    return QTest::qWaitForWindowExposed(view_.get(), 10000);
}

QString ThreeDViewHost::errors() const
{
    QStringList texts;
    for (const QQmlError& error : view_->errors())
        texts << error.toString();
    return texts.join(QLatin1Char('\n'));
}

QQuickItem* ThreeDViewHost::root() const
{
    return view_->rootObject();
}

QObject* ThreeDViewHost::find(const char* objectName) const
{
    return root() ? root()->findChild<QObject*>(QString::fromLatin1(objectName)) : nullptr;
}

QPoint ThreeDViewHost::project(const QVector3D& scenePoint) const
{
    // Through the camera itself: the view's own mapping wants a camera assigned to it, and the
    // view uses the scene's only camera without naming it.
    QVector3D normalized;
    QObject* camera = find("cameraNode");
    if (!camera || !QMetaObject::invokeMethod(camera, "mapToViewport", Q_RETURN_ARG(QVector3D, normalized),
                                              Q_ARG(QVector3D, scenePoint)))
        return QPoint(-1, -1);
    return QPoint(int(normalized.x() * float(view_->width())), int(normalized.y() * float(view_->height())));
}

QImage ThreeDViewHost::grab() const
{
    // grabWindow renders the scene as it stands now, bindings included.
    return view_->grabWindow();
}
