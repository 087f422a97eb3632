#pragma once

#include "platform/anim/ArmatureDataSet.h"
#include "platform/anim/ArmatureFigure.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class ArmatureComponent;
class GameObject;

// The shared armature factory: named data sets loaded from
// data/armatures/<name>.json (or given as text), and the figures built from
// them by armature name. A name is looked up in the data set given, or in
// every loaded set in load order when none is given. An unknown name logs
// one line (once per name) and gives an empty figure.
class ArmatureFactory {
public:
    static ArmatureFactory& Shared();

    // True when the set is (or already was) loaded; scales apply to figures
    // built from it afterwards.
    bool LoadDataSet(std::string_view name, float armatureScale = 0.01f, float textureScale = 1.f);
    bool LoadDataSetText(std::string_view name, std::string_view json, float armatureScale = 0.01f,
                         float textureScale = 1.f);
    bool HasDataSet(std::string_view name) const;
    void Clear();

    std::shared_ptr<const ArmatureFigure> Figure(std::string_view armatureName, std::string_view dataSet = {});

    // Adds an armature of that name to `target` (a new object named after the
    // armature when null). Never null.
    ArmatureComponent* BuildArmatureComponent(std::string_view armatureName, std::string_view dataSet = {},
                                              GameObject* target = nullptr);

private:
    struct Loaded {
        std::shared_ptr<ArmatureDataSet> set;
    };
    std::shared_ptr<const ArmatureFigure> Make(std::string_view armatureName, std::string_view dataSet);

    std::vector<std::pair<std::string, Loaded>> sets_;
    ArmatureFileCache files_;  // included files are read once
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const ArmatureFigure>> figures_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace Engine
