/*
 * Stores float and colour values by property name, where a setter inserts or overwrites and a
 * getter returns the caller's fallback for a name that was not set.
 */
#pragma once

#include "platform/render/Color.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Named shader parameters of a UI graphic ("_GrayscaleAmount", "_FillAmount",
// colours). Shared by every graphic that holds the same pointer.
class Material {
public:
    explicit Material(std::string name = "Default UI Material") : name_(std::move(name)) {}

    static std::shared_ptr<Material> Create(std::string name = "Default UI Material") {
        return std::make_shared<Material>(std::move(name));
    }

    const std::string& name() const { return name_; }
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float GetFloat(std::string_view property, float fallback = 0) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    // Tells a stored value from a fallback: GetFloat returns 0 both for a property set to 0 and,
    // by default, for a missing one.
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    Color GetColor(std::string_view property, Color fallback = Color::White()) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? fallback : it->second;
    }

private:
    std::string name_;
    // The transparent comparator lets find take a string_view without building a std::string
    // first.
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace Engine
