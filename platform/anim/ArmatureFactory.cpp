/*
 * Turns armature names into shared figures. Data sets are read from JSON and kept in load order; a
 * figure request is answered from a cache keyed by data set and armature name, and otherwise built
 * by taking the first set whose rules match and choosing a look for each slot. Loading a set drops
 * the cached figures it could change, so the order of loads decides what a lookup without a data
 * set finds.
 */
#include "platform/anim/ArmatureFactory.h"

#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace Engine {
namespace {

std::optional<std::string> LoadFile(std::string_view name) {
    return Resources::LoadText("armatures/" + std::string(name) + ".json");
}

}  // namespace

ArmatureFactory& ArmatureFactory::Shared() {
    static ArmatureFactory factory;
    return factory;
}

bool ArmatureFactory::HasDataSet(std::string_view name) const {
    for (auto& [n, l] : sets_)
        if (n == name) return true;
    return false;
}

bool ArmatureFactory::LoadDataSet(std::string_view name, float armatureScale, float textureScale) {
    if (HasDataSet(name)) return true;
    auto text = LoadFile(name);
    if (!text) {
        Log::Error("Armature data set not found: " + std::string(name));
        return false;
    }
    return LoadDataSetText(name, *text, armatureScale, textureScale);
}

// Replaces a set of the same name, unlike LoadDataSet, which returns early when the name is
// already loaded. A failed parse returns before anything is erased, so the earlier set and its
// figures stay in use.
bool ArmatureFactory::LoadDataSetText(std::string_view name, std::string_view json, float armatureScale,
                                      float textureScale) {
    auto set = std::make_shared<ArmatureDataSet>();
    set->name = std::string(name);
    set->armatureScale = armatureScale;
    set->textureScale = textureScale;
    if (!set->Parse(json, "armatures/" + std::string(name) + ".json", LoadFile, 0, &files_)) return false;
    std::erase_if(sets_, [&](auto& s) { return s.first == name; });
    // Figures cached under the empty data set name go too, because they were looked up across all
    // sets and the new set may now answer them, including names that found nothing before.
    std::erase_if(figures_, [&](auto& f) { return f.first.first == name || f.first.first.empty(); });
    sets_.emplace_back(std::string(name), Loaded{std::move(set)});
    return true;
}

void ArmatureFactory::Clear() {
    sets_.clear();
    files_.Clear();
    figures_.clear();
    reported_.clear();
}

// Empty figures are cached as well, so an unknown name is searched for only once until a load or
// Clear drops its entry.
std::shared_ptr<const ArmatureFigure> ArmatureFactory::Figure(std::string_view armatureName, std::string_view dataSet) {
    const auto key = std::make_pair(std::string(dataSet), std::string(armatureName));
    if (auto it = figures_.find(key); it != figures_.end()) return it->second;
    auto figure = Make(armatureName, dataSet);
    figures_.emplace(key, figure);
    return figure;
}

std::shared_ptr<const ArmatureFigure> ArmatureFactory::Make(std::string_view armatureName, std::string_view dataSet) {
    auto figure = std::make_shared<ArmatureFigure>();
    figure->name = std::string(armatureName);
    figure->dataSet = std::string(dataSet);
    std::map<std::string, int, std::less<>> captures;
    for (auto& [setName, loaded] : sets_) {
        if (!dataSet.empty() && setName != dataSet) continue;
        const ArmatureDataSet& set = *loaded.set;
        const ArmatureRuleDef* rule = set.Match(armatureName, captures);
        if (!rule) continue;
        // The skeleton and slot parts below are raw pointers into this set; sharing ownership
        // keeps them valid after the factory replaces or clears it.
        figure->set = loaded.set;
        figure->skeleton = set.FindSkeleton(rule->skeleton);
        figure->unitScale = set.armatureScale * rule->scale;
        figure->textureScale = set.textureScale;
        figure->tint = rule->tint;
        for (const ArmatureSlotDef& slot : figure->skeleton->slots) {
            // Later choices win: the slot's own variant, then the number captured from the name,
            // then the rule's fixed look for the family.
            int variant = slot.variant;
            if (auto c = captures.find(slot.index); !slot.index.empty() && c != captures.end()) variant = c->second;
            if (auto v = rule->variants.find(slot.family); v != rule->variants.end()) variant = v->second;
            const ArmaturePartDef* part = nullptr;
            if (auto looks = set.parts.find(slot.family); looks != set.parts.end() && !looks->second.empty()) {
                // Looks are numbered from 1 and repeat past the last one.
                const int n = static_cast<int>(looks->second.size());
                // Adding n before the second % keeps the index from going negative. With 3 looks,
                // variant 4 gives index 0 and variant 0 gives index 2.
                part = &looks->second[static_cast<size_t>(((variant - 1) % n + n) % n)];
            }
            figure->slotParts.push_back(part);
        }
        figure->ComputeBounds();
        return figure;
    }
    const std::string key = std::string(dataSet) + "/" + std::string(armatureName);
    if (reported_.insert(key).second)
        Log::Warning("Armature not found: " + std::string(armatureName) +
                     (dataSet.empty() ? std::string() : " in data set " + std::string(dataSet)));
    return figure;
}

ArmatureComponent* ArmatureFactory::BuildArmatureComponent(std::string_view armatureName, std::string_view dataSet,
                                                           GameObject* target) {
    GameObject* go = target ? target : GameObject::Create(std::string(armatureName));
    auto* armature = go->AddComponent<ArmatureComponent>();
    armature->SetFigure(Figure(armatureName, dataSet));
    return armature;
}

}  // namespace Engine
