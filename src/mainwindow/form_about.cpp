#include "form_about.h"
#include "ui_form_about.h"

#include "app_version.h"

#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

form_about::form_about(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::form_about>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    ui->LabelWeb->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                          | Qt::LinksAccessibleByKeyboard);
    // The list only keeps the release history with the program; it is not meant for the window.
    ui->listWidget->hide();
    retranslateDynamicUi();
}

form_about::~form_about() = default;

void form_about::retranslateDynamicUi()
{
    setWindowTitle(tr("About"));
    ui->Label_Version->setText(tr("Software Version :") + app_version::versionText());
    // Set again at every language change, so that the address stays a link whatever the form's
    // retranslation does to the label.
    showWebLink();
}

void form_about::showWebLink()
{
    const QString address = app_version::makerUrl().toHtmlEscaped();
    ui->LabelWeb->setTextFormat(Qt::RichText);
    ui->LabelWeb->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
}

// The configured address, whatever the anchor said: the label's text is never the authority.
void form_about::on_LabelWeb_linkActivated(const QString& /*link*/)
{
    QDesktopServices::openUrl(QUrl(app_version::makerUrl()));
}

void form_about::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateDynamicUi();
    }
    QWidget::changeEvent(event);
}
