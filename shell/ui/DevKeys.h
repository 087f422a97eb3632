#pragma once

#include "platform/core/Input.h"

#include <string>

// Developer keys by letter, upper or lower case as the input names them.
namespace DevKeys {
inline bool Released(char letter) {
    const std::string upper(1, letter);
    const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
    return Engine::Input::GetKeyUp(upper) || Engine::Input::GetKeyUp(lower);
}
}  // namespace DevKeys
