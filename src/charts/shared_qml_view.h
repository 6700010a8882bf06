#pragma once

#include <QColor>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QBoxLayout;
class QQuickView;
class QWidget;

// What a host gives its embedded view: the document, the colour shown where the scene draws
// nothing, the root's initial (required) properties and the text that opens its load warning.
struct SharedQmlViewSetup
{
    QUrl source;
    QColor clearColour;
    QVariantMap initialProperties;
    const char* errorPrefix = ""; // for example "WaveDashboard.qml errors:"
    // Multisampling of the view's surface; below 0 the program's default surface format.
    int surfaceSamples = -1;
};

// A new view on sharedQmlEngine(), without parent window, its root following the view's size,
// loaded from setup.source with the initial properties set first. A document that does not load
// (the view has an error or no root object) is reported as a Qt warning, the prefix followed by
// the view's QML errors; the view is returned all the same and shows only its clear colour.
std::unique_ptr<QQuickView> createSharedQmlView(const SharedQmlViewSetup& setup);

// Wraps the view in a window container (child of host, owner of the view from then on) that
// takes focus by tab and click and grows in both directions, and appends it to layout.
QWidget* embedSharedQmlView(std::unique_ptr<QQuickView> view, QWidget* host, QBoxLayout* layout);
