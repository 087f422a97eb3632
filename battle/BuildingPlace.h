#pragma once

#include "platform/core/Component.h"

// An empty tower place of the older tower-defence flow; a marker only.
class BuildingPlace : public Engine::Component {};
