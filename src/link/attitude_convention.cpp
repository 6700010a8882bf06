#include "attitude_convention.h"
