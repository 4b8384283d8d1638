// The shop as the app binds it; its interface is the one that games see.
#pragma once

#include "host/shop_service.h"  // IWYU pragma: export
