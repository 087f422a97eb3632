#pragma once

#include "platform/render/Color.h"

#include <string>

namespace Engine {

// Draws the UI as it is laid out now into a 540 x 960 off-screen surface and
// saves it as `file` in the folder named by the environment variable
// `folderVariable`, over `background`; nothing when the variable is unset.
// False when the picture could not be made or written.
bool SaveUiScreenshot(const char* folderVariable, const std::string& file, Color background = Color::Black());

}  // namespace Engine
