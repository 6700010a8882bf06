#include "stream_dispatcher.h"
