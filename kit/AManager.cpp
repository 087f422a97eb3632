#include "kit/AManager.h"
