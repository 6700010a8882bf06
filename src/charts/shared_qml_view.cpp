/*
 * Builds a view on the shared engine and then places it in a widget layout, in two steps so that
 * the caller can keep a plain pointer in between.
 */
#include "shared_qml_view.h"

#include "shared_qml_engine.h"

#include <QBoxLayout>
#include <QDebug>
#include <QQuickView>
#include <QSurfaceFormat>
#include <QWidget>

std::unique_ptr<QQuickView> createSharedQmlView(const SharedQmlViewSetup& setup)
{
    auto view = std::make_unique<QQuickView>(sharedQmlEngine(), nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(setup.clearColour);
    // A negative count keeps the view's default format; zero is applied as a real setting. The
    // format has to be set before the native window is created.
    if (setup.surfaceSamples >= 0) {
        QSurfaceFormat format = view->format();
        format.setSamples(setup.surfaceSamples);
        view->setFormat(format);
    }
    // Before the source, so that the root's required properties are filled when it is created.
    view->setInitialProperties(setup.initialProperties);
    view->setSource(setup.source);
    // A failed load is only logged; the caller still gets a view, not null.
    if (view->status() == QQuickView::Error || !view->rootObject())
        qWarning() << setup.errorPrefix << view->errors();
    return view;
}

QWidget* embedSharedQmlView(std::unique_ptr<QQuickView> view, QWidget* host, QBoxLayout* layout)
{
    // The container takes ownership of the window, hence release().
    QWidget* container = QWidget::createWindowContainer(view.release(), host);
    container->setFocusPolicy(Qt::StrongFocus);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(container);
    return container;
}
