/*
 * Lets the user pick a serial port and a baud rate, and leaves them in portName and baudRate for
 * the caller to read once the dialog is accepted. Showing the dialog rebuilds the list from the
 * system's ports plus the paths in an environment variable, and disables OK. Pressing an entry
 * fills the rate box, and the click that follows enables OK; a double click takes the entry at
 * once. The port name is cut back out of the entry's text, so the refresh slot and portNameOfEntry
 * must agree on the colon format.
 */
#include "form_com_select.h"
#include "ui_form_com_select.h"

#include <QEvent>
#include <QFile>
#include <QListWidgetItem>
#include <QSerialPortInfo>
#include <QStyle>

namespace {

// The dialog's buttons carry icons only. Where the program is built without the icon images,
// the style's own icons for the same actions keep the buttons recognisable.
QIcon iconOr(const QString& resource, QStyle* style, QStyle::StandardPixmap fallback)
{
    if (QFile::exists(resource))
        return QIcon(resource);
    return style->standardIcon(fallback);
}

// Splits the variable at ';', trims the pieces and drops blank ones: " /tmp/a ; ;/tmp/b" gives two
// paths. An unset variable reads as an empty string and gives an empty list.
QStringList extraPortPaths()
{
    const QString value = qEnvironmentVariable(form_com_select::kExtraPortsVariable);
    QStringList paths;
    for (const QString& path : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = path.trimmed();
        if (!trimmed.isEmpty())
            paths.append(trimmed);
    }
    return paths;
}

} // namespace

const QStringList& form_com_select::fixedBaudRates()
{
    static const QStringList rates = {QStringLiteral("9600"), QStringLiteral("115200"), QStringLiteral("256000"),
                                      QStringLiteral("460800"), QStringLiteral("921600")};
    return rates;
}

// Splitting always yields at least one part, so first() is valid even for empty text, and text
// without a colon comes back whole.
QString form_com_select::portNameOfEntry(const QString& entryText)
{
    return entryText.split(QLatin1Char(':'), Qt::KeepEmptyParts, Qt::CaseSensitive).first();
}

form_com_select::form_com_select(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::form_com_select)
{
    ui->setupUi(this);
    setButtonIcons();
    ui->BTN_ok->setEnabled(false);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->ListPort->setSelectionMode(QAbstractItemView::SingleSelection);
    // Called by hand so that exactly one of the two rate inputs shows before the check box has
    // ever changed.
    on_CBox_custom_baud_stateChanged(ui->CBox_custom_baud->checkState());
}

form_com_select::~form_com_select()
{
    delete ui;
}

void form_com_select::setButtonIcons()
{
    ui->BTN_reflash->setIcon(iconOr(QStringLiteral(":/images/refreshing.png"), style(), QStyle::SP_BrowserReload));
    ui->BTN_cancel->setIcon(iconOr(QStringLiteral(":/images/cancel.png"), style(), QStyle::SP_DialogCancelButton));
    ui->BTN_ok->setIcon(iconOr(QStringLiteral(":/images/ok.png"), style(), QStyle::SP_DialogOkButton));
}

// The list must show the ports present now: the base class's show handling adds nothing here.
void form_com_select::showEvent(QShowEvent*)
{
    on_BTN_reflash_clicked();
}

// Clearing the list also drops the selection, so OK has to go off with it. The rate box holds just
// a placeholder until a port is pressed.
void form_com_select::on_BTN_reflash_clicked()
{
    ui->BTN_ok->setEnabled(false);
    ui->ListPort->clear();
    ui->CBoxBaudrate->clear();
    ui->CBoxBaudrate->addItem(QStringLiteral("..."));

    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ui->ListPort->addItem(info.portName() + QLatin1Char(':') + info.description());
    for (const QString& path : extraPortPaths())
        ui->ListPort->addItem(path + QLatin1Char(':') + tr("virtual port"));
}

void form_com_select::on_ListPort_itemPressed(QListWidgetItem*)
{
    // A rate the user chose survives pressing another port; the placeholder matches none.
    const QString chosen = ui->CBoxBaudrate->currentText();
    ui->CBoxBaudrate->clear();
    ui->CBoxBaudrate->addItems(fixedBaudRates());
    // The default goes in first and a match then overrides it: "460800" moves the index to 3,
    // while "..." leaves it at 1.
    ui->CBoxBaudrate->setCurrentIndex(kDefaultBaudIndex);
    for (int i = 0; i < ui->CBoxBaudrate->count(); ++i) {
        if (ui->CBoxBaudrate->itemText(i) == chosen)
            ui->CBoxBaudrate->setCurrentIndex(i);
    }
}

void form_com_select::on_ListPort_itemClicked(QListWidgetItem*)
{
    ui->BTN_ok->setEnabled(true);
}

void form_com_select::on_ListPort_itemDoubleClicked(QListWidgetItem*)
{
    on_BTN_ok_clicked();
}

void form_com_select::on_CBox_custom_baud_stateChanged(int state)
{
    // A partially checked box would count as custom too.
    const bool custom = state != Qt::Unchecked;
    ui->CBoxBaudrate->setVisible(!custom);
    ui->SB_custom_baud->setVisible(custom);
}

void form_com_select::on_BTN_ok_clicked()
{
    // Reached only with a current item through the form; anything else has no port to take.
    const QListWidgetItem* item = ui->ListPort->currentItem();
    if (!item)
        return;
    portName = portNameOfEntry(item->text());
    if (ui->CBox_custom_baud->isChecked()) {
        baudRate = ui->SB_custom_baud->value();
    } else {
        bool ok = false;
        const int rate = ui->CBoxBaudrate->currentText().toInt(&ok, 10);
        // Text that does not convert, such as the placeholder, gives 0 rather than keeping the
        // rate of an earlier OK.
        baudRate = ok ? rate : 0;
    }
    // Comes last so that both results are in place when the accepted signal goes out.
    accept();
}

void form_com_select::on_BTN_cancel_clicked()
{
    reject();
}

void form_com_select::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateDynamicUi();
    QDialog::changeEvent(event);
}

void form_com_select::retranslateDynamicUi()
{
    setWindowTitle(tr("Selecting Port"));
    ui->LabelBaud->setText(tr("Baudrate:"));
    ui->CBox_custom_baud->setText(tr("Custom Baudrate"));
    // The buttons get empty texts in every language, which keeps them icon-only.
    ui->BTN_reflash->setText(QString());
    ui->BTN_cancel->setText(QString());
    ui->BTN_ok->setText(QString());
}
