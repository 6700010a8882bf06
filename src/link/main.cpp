#include "form_base.h"
#include "stream_types.h"

#include <QApplication>

int qMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerStreamMetaTypes();
    form_base w;
    w.show();
    return app.exec();
}

int main(int argc, char** argv)
{
    return qMain(argc, argv);
}
