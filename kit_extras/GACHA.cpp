/*
 * Turns box ids into reward items. The config holds the authored boxes and builds its lookup table
 * in OnEnable. Init copies the config's lists into the component and prepares the boxes for
 * drawing, so it comes before opening: lookups there search these copies, not the config. Opening
 * a multi box goes through OpenBox for its entries and joins the results.
 */
#include "kit_extras/GACHA.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace WickerTools {

void GachaConfigSO::OnEnable() {
    if (boxes.empty()) {
        Engine::Log::Error("GACHA boxes config is empty!");
        return;
    }
    m_dataTable = std::make_unique<std::map<std::string, BoxData, std::less<>>>();
    // emplace keeps the first box of a repeated id. The table holds copies, so later edits to
    // boxes don't reach Get until OnEnable runs again.
    for (const BoxData& box : boxes)
        if (!m_dataTable->emplace(box.id, box).second) Engine::Log::Error("Unable to adddd box data! " + box.id);
}

const BoxData* GachaConfigSO::Get(std::string_view boxId) const {
    if (!m_dataTable) return nullptr;
    auto it = m_dataTable->find(boxId);
    return it == m_dataTable->end() ? nullptr : &it->second;
}

const GachaMultiBox* GachaConfigSO::GetMultiBox(std::string_view boxId) const {
    if (boxId.empty()) return nullptr;
    for (const GachaMultiBox& m : multiBoxes)
        if (m.id == boxId) return &m;
    return nullptr;
}

// Reads the authored list, not the table, so it doesn't depend on OnEnable. A null config leaves
// both lists empty. Pointers from an earlier GetMultiBox are invalid afterwards.
void GACHA::Init(const GachaConfigSO* config) {
    boxes.clear();
    multiBoxes.clear();
    if (!config) return;
    for (const BoxData& data : config->boxes) {
        GachaBox box;
        box.InitBoxWithData(data);
        boxes.push_back(std::move(box));
    }
    multiBoxes = config->multiBoxes;
}

const GachaBox* GACHA::Find(std::string_view boxId) const {
    for (const GachaBox& box : boxes)
        if (box.id == boxId) return &box;
    return nullptr;
}

std::optional<std::vector<Wicker::Item>> GACHA::OpenBox(std::string_view boxId, int amount) const {
    const GachaBox* box = Find(boxId);
    if (!box) return std::nullopt;
    return box->OpenBox(amount);
}

std::vector<Wicker::Item> GACHA::OpenMultiBox(std::string_view boxId) const {
    std::vector<Wicker::Item> out;
    const GachaMultiBox* multi = GetMultiBox(boxId);
    if (!multi) return out;
    for (const Wicker::Item& entry : multi->boxes) {
        // The upper bound is exclusive: amount 1 and max 3 open the box once or twice. Entries
        // naming an unknown box are skipped.
        const int n = Engine::Random::Range(entry.amount, entry.max);
        if (auto rewards = OpenBox(entry.id, n)) out.insert(out.end(), rewards->begin(), rewards->end());
    }
    return out;
}

const GachaMultiBox* GACHA::GetMultiBox(std::string_view boxId) const {
    if (boxId.empty()) return nullptr;
    for (const GachaMultiBox& m : multiBoxes)
        if (m.id == boxId) return &m;
    return nullptr;
}

std::optional<std::vector<Wicker::Item>> GACHA::GetPossibleReward(std::string_view boxId) const {
    const GachaBox* box = Find(boxId);
    if (!box) return std::nullopt;
    return box->GetPossibleRewards();
}

}  // namespace WickerTools
