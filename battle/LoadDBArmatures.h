#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

// Loads the level's skeletal data sets into the shared armature factory when
// the level starts, so heroes and monsters can be built by armature name.
class LoadDBArmatures : public Engine::Component {
public:
    std::vector<std::string> _datas;

    void Start() override;
};
