#include "debugger.h"
