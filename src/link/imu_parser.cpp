#include "imu_parser.h"
