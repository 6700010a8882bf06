#include "product_resolver.h"
