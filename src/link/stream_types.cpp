/*
 * Makes the stream's value types, and the serial port's error code, known to Qt at run time.
 */
#include "stream_types.h"

#include "attitude_convention.h"
#include "product_resolver.h"

#include <QSerialPort>

void registerStreamMetaTypes()
{
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
    qRegisterMetaType<node_data_t>("node_data_t");
    // The explicit name lets this spelling be found by its text.
    qRegisterMetaType<QVector<node_data_t>>("QVector<node_data_t>");
    qRegisterMetaType<NodeSnapshot>();
    qRegisterMetaType<DecodedFrame>();
    qRegisterMetaType<StreamSnapshot>();
    qRegisterMetaType<DetectedDevice>();
    qRegisterMetaType<NormalizedAttitude>();
    qRegisterMetaType<OrientationPreset>();
}
