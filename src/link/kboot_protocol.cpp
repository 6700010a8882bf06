#include "kboot_protocol.h"
