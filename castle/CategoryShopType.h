#pragma once

// The shop's categories live with the window framework; castle code that
// opens the shop at one includes them from here as well.
#include "shell/ui/CategoryShopType.h"
