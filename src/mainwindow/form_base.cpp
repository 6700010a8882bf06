#include "form_base.h"

form_base::form_base(QWidget* parent)
    : QMainWindow(parent)
{
}
