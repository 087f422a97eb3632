#pragma once

#include "platform/core/Component.h"

// Base of the unit features that sit beside the AI (alone speed-up, heals).
class AiFeature : public Engine::Component {};
