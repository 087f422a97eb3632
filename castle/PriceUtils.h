#pragma once

// The amount texts moved down to the shell, where the hero windows read them too.
#include "shell/PriceUtils.h"
