#pragma once

#include "app_language_entry.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

class QQuickView;

// The modal "Choose Language" dialog of the first start. Its whole content is the picker view on
// the shared QML engine, fed with the languages and the recommended index as plain properties;
// the view's confirm and cancel signals accept and reject the dialog. GUI thread only.
class InitialLanguagePickerDialog : public QDialog
{
    Q_OBJECT

public:
    // The view's six size properties; a property the view lacks reads as 0.
    struct SizeHints
    {
        int minimumWidth = 0;
        int minimumHeight = 0;
        int preferredWidth = 0;
        int preferredHeight = 0;
        int maximumWidth = 0;
        int maximumHeight = 0;
    };

    struct DialogSizes
    {
        QSize minimum;
        QSize maximum;
        QSize initial;
    };

    static QUrl defaultSource();

    // The first-run question as the language manager asks it: shows the dialog modally and answers
    // the index selected when the user confirmed; nothing when the user declined or closed the
    // dialog, or when the view did not load (its errors go to the Qt log). The caller checks the
    // index against its list.
    static std::optional<int> ask(const QList<AppLanguageSpec>& languages, const QString& recommendedSetting,
                                  int preferredIndex, const QUrl& source = defaultSource());

    // One map per language, in list order: "label", "code" and "recommended" (true only for the
    // language with the recommended code).
    static QVariantList languageOptions(const QList<AppLanguageSpec>& languages, const QString& recommendedSetting);
    static SizeHints sizeHints(const QObject* root);
    // `available` is the primary screen's available area; without a screen the view's preferred
    // size stands in for it.
    static DialogSizes dialogSizes(const SizeHints& hints, const std::optional<QSize>& available);

    // Builds the dialog around a view of `source`; hasView() tells whether the view loaded.
    InitialLanguagePickerDialog(const QVariantList& options, int preferredIndex, const QUrl& source = defaultSource());
    ~InitialLanguagePickerDialog() override;

    bool hasView() const { return view_ != nullptr; }
    QQuickView* view() const { return view_; }
    QObject* rootObject() const;
    // The view's selection; nothing when it cannot be read as an integer.
    std::optional<int> selectedIndex() const;

private:
    static std::optional<QSize> availableScreenSize();

    QQuickView* view_ = nullptr; // owned by its window container, a child of the dialog
};
