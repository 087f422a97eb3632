#pragma once

#include "platform/ui/Image.h"

#include <string>
#include <vector>

// One hero class as the class pickers show it: the class text a hero record's
// rank takes, its description, its colour (six hex digits, no "#") and icon.
class ClassData {
public:
    ClassData(std::string name, std::string description, std::string hexColor, Engine::Sprite icon)
        : _name(std::move(name)),
          _description(std::move(description)),
          _hexColor(std::move(hexColor)),
          _iconClass(std::move(icon)) {}
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    const std::string& HexColor() const { return _hexColor; }
    const Engine::Sprite& IconClass() const { return _iconClass; }

private:
    std::string _name, _description, _hexColor;
    Engine::Sprite _iconClass;
};

// The authored list of hero classes of the training and class-change window.
class HeroClassData {
public:
    std::vector<ClassData> _classDatas;
    const std::vector<ClassData>& ClassDatas() const { return _classDatas; }

    // "Warrior" and "Archer".
    static const HeroClassData& Authored() {
        static const HeroClassData data{{
            {"Warrior", "strong in close combat, with many hit points", "FF744F", "heads/war/icon"},
            {"Archer", "strikes from afar with a bow", "AAFF4F", "heads/arc/icon"},
        }};
        return data;
    }
};
