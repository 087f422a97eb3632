#pragma once

#include "platform/core/Component.h"

// A marker on the map: a point of a `Pathway`, the gathering point or the
// heal home of the navigation registry, an assassin's first stop.
class Waypoint : public Engine::Component {};
