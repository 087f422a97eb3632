#pragma once

#if WICKER_DEV_TOOLS

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

// Developer aid: Z adds a copy of the item template under the content, X
// removes every child of the content.
class GroupEquip : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _content;
    std::string _itemPrefab;

    void Add();
    void RemoveAll();
    void Update() override;
};

#endif
