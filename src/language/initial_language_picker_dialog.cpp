#include "initial_language_picker_dialog.h"

#include "shared_qml_view.h"

#include <QColor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace {

// Shown before any catalogue is installed, so the title is a fixed text.
const QString kWindowTitle = QStringLiteral("Choose Language");
// The view's canvas colour: no flash of another colour before the first frame.
const QColor kClearColour(QStringLiteral("#edf4fb"));

// Room left around the dialog on the screen for its frame and the desktop's panels.
constexpr int kScreenMargin = 80;
// The least the size caps come down to on a small screen, so that the list keeps a usable height
// even when the dialog then reaches past the screen's edge.
constexpr int kLeastCapWidth = 420;
constexpr int kLeastCapHeight = 520;

int intProperty(const QObject* object, const char* name)
{
    return object ? object->property(name).toInt() : 0;
}

} // namespace

QUrl InitialLanguagePickerDialog::defaultSource()
{
    return QUrl(QStringLiteral("qrc:/qml/InitialLanguagePicker.qml"));
}

std::optional<int> InitialLanguagePickerDialog::ask(const QList<AppLanguageSpec>& languages,
                                                    const QString& recommendedSetting, int preferredIndex,
                                                    const QUrl& source)
{
    InitialLanguagePickerDialog dialog(languageOptions(languages, recommendedSetting), preferredIndex, source);
    if (!dialog.hasView())
        return std::nullopt;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedIndex(); // read while the view still exists
}

QVariantList InitialLanguagePickerDialog::languageOptions(const QList<AppLanguageSpec>& languages,
                                                          const QString& recommendedSetting)
{
    QVariantList options;
    options.reserve(languages.size());
    for (const AppLanguageSpec& spec : languages) {
        options.append(QVariantMap{
            {QStringLiteral("label"), spec.displayName},
            {QStringLiteral("code"), spec.setting},
            {QStringLiteral("recommended"), spec.setting == recommendedSetting},
        });
    }
    return options;
}

InitialLanguagePickerDialog::SizeHints InitialLanguagePickerDialog::sizeHints(const QObject* root)
{
    SizeHints hints;
    hints.minimumWidth = intProperty(root, "minimumDialogWidth");
    hints.minimumHeight = intProperty(root, "minimumDialogHeight");
    hints.preferredWidth = intProperty(root, "preferredDialogWidth");
    hints.preferredHeight = intProperty(root, "preferredDialogHeight");
    hints.maximumWidth = intProperty(root, "maximumDialogWidth");
    hints.maximumHeight = intProperty(root, "maximumDialogHeight");
    return hints;
}

InitialLanguagePickerDialog::DialogSizes InitialLanguagePickerDialog::dialogSizes(const SizeHints& hints,
                                                                                  const std::optional<QSize>& available)
{
    const QSize area = available.value_or(QSize(hints.preferredWidth, hints.preferredHeight));
    const int capWidth = std::min(std::max(area.width() - kScreenMargin, kLeastCapWidth), hints.maximumWidth);
    const int capHeight = std::min(std::max(area.height() - kScreenMargin, kLeastCapHeight), hints.maximumHeight);

    DialogSizes sizes;
    sizes.minimum = QSize(std::min(hints.minimumWidth, capWidth), std::min(hints.minimumHeight, capHeight));
    sizes.maximum = QSize(capWidth, capHeight);
    sizes.initial = QSize(std::max(std::min(hints.preferredWidth, capWidth), sizes.minimum.width()),
                          std::max(std::min(hints.preferredHeight, capHeight), sizes.minimum.height()));
    return sizes;
}

InitialLanguagePickerDialog::InitialLanguagePickerDialog(const QVariantList& options, int preferredIndex,
                                                         const QUrl& source)
    : QDialog(nullptr)
{
    setWindowTitle(kWindowTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto view = createSharedQmlView({
        source,
        kClearColour,
        {
            {QStringLiteral("languageOptions"), options},
            {QStringLiteral("preferredIndex"), preferredIndex},
            {QStringLiteral("selectedIndex"), preferredIndex},
        },
        "InitialLanguagePicker.qml errors:",
    });
    // Already reported; the view goes and the caller falls back without a dialog.
    QObject* root = view->rootObject();
    if (view->status() == QQuickView::Error || !root)
        return;

    connect(root, SIGNAL(confirmRequested()), this, SLOT(accept()));
    connect(root, SIGNAL(cancelRequested()), this, SLOT(reject()));

    view_ = view.get();
    embedSharedQmlView(std::move(view), this, layout);
    // The view is the dialog's only content, so the keyboard focus belongs to it. The container
    // passes the focus on only when it gains it itself; when the window system focuses the
    // dialog's own window after that, the view would lose Return and Escape until a click.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        if (focused && focused == windowHandle() && view_)
            view_->requestActivate();
    });

    const DialogSizes sizes = dialogSizes(sizeHints(root), availableScreenSize());
    setMinimumSize(sizes.minimum);
    setMaximumSize(sizes.maximum);
    resize(sizes.initial);
}

InitialLanguagePickerDialog::~InitialLanguagePickerDialog() = default;

QObject* InitialLanguagePickerDialog::rootObject() const
{
    return view_ ? view_->rootObject() : nullptr;
}

std::optional<int> InitialLanguagePickerDialog::selectedIndex() const
{
    const QObject* root = rootObject();
    if (!root)
        return std::nullopt;
    bool ok = false;
    const int index = root->property("selectedIndex").toInt(&ok);
    return ok ? std::optional<int>(index) : std::nullopt;
}

std::optional<QSize> InitialLanguagePickerDialog::availableScreenSize()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size();
    return std::nullopt;
}
