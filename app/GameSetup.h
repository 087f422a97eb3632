#pragma once

#include "app/Runner.h"

// The game's composition root: scenes, templates and the frame's drawing.
GameSetup MakeGameSetup();
