#pragma once

#include <QMainWindow>

// Placeholder main window until the real one lands.
class form_base : public QMainWindow
{
    Q_OBJECT
public:
    explicit form_base(QWidget* parent = nullptr);
};
