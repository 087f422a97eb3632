#pragma once

#include "kit_extras/GachaBox.h"
#include "platform/core/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// The authored boxes and multi boxes of a game, boxes indexed by id when enabled.
class GachaConfigSO {
public:
    std::vector<GachaMultiBox> multiBoxes;
    std::vector<BoxData> boxes;

    void OnEnable();
    const BoxData* Get(std::string_view boxId) const;
    const GachaMultiBox* GetMultiBox(std::string_view boxId) const;

private:
    std::unique_ptr<std::map<std::string, BoxData, std::less<>>> m_dataTable;
};

// Weighted draws: turns a box id into reward items by cumulative integer weights.
class GACHA : public Engine::Component {
public:
    std::vector<GachaMultiBox> multiBoxes;
    std::vector<GachaBox> boxes;

    void Init(const GachaConfigSO* config);
    // None when no box has that id.
    std::optional<std::vector<Wicker::Item>> OpenBox(std::string_view boxId, int amount) const;
    std::vector<Wicker::Item> OpenMultiBox(std::string_view boxId) const;
    const GachaMultiBox* GetMultiBox(std::string_view boxId) const;
    std::optional<std::vector<Wicker::Item>> GetPossibleReward(std::string_view boxId) const;

private:
    const GachaBox* Find(std::string_view boxId) const;
};

}  // namespace WickerTools
