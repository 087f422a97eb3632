#pragma once

#include "kit_extras/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace WickerTools {

// A burst of reward icons: one icon per unit of the item's amount (10
// without an item, at most 12), made one after another from the icon
// template, each flying to the destination. The last icon destroys this
// container after its own landing; destroying the container first cancels
// the icons not made yet.
class UIResVFXBunchAsync : public Engine::Component {
public:
    static constexpr int kDefaultIcons = 10;
    static constexpr int kMaxIcons = 12;

    std::string ResVFXAsyncAddressablePath;

    // done (when given) runs once every icon has been made.
    Engine::RoutineHandle Init(const Wicker::Item* Item, std::string IconPath, Engine::Transform* Destination,
                               Engine::Vector3 StartPos, float Scale, std::function<void()> done = {});
    static int IconCount(const Wicker::Item* item);

private:
    Engine::Routine CreateIcons(int n, std::string iconPath, Engine::Ref<Engine::GameObject> destination,
                                Engine::Vector3 startPos, float scale, std::function<void()> done);
};

}  // namespace WickerTools
