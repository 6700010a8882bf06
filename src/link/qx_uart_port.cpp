#include "qx_uart_port.h"
