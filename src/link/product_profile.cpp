#include "product_profile.h"
