#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class form_about;
}

// The application's name, its version and a link to the maker's page. Made once by the main
// window and shown on demand; closing only hides it.
class form_about : public QWidget
{
    Q_OBJECT

public:
    explicit form_about(QWidget* parent = nullptr);
    ~form_about() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_LabelWeb_linkActivated(const QString& link);

private:
    void retranslateDynamicUi();
    void showWebLink();

    std::unique_ptr<Ui::form_about> ui;
};
