#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

// A stat widget of the building windows: shows a formatter's lines in its
// text slots, one line a slot; empty lines and lines past the last slot are
// not shown.
class BuildingParamInfo : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> param1, param2, param3;
    std::vector<Engine::Ref<Engine::TextLabel>> paramTexts;

    void Init(const std::string& s1, const std::string& s2, const std::string& s3);
    void Init(const std::vector<std::string>& lines);
};
