/*
 * Turns two developer key releases into adding or clearing children of the content.
 */
#include "shell/ui/GroupEquip.h"

#if WICKER_DEV_TOOLS

#include "platform/core/Runtime.h"
#include "shell/ui/DevKeys.h"

void GroupEquip::Add() {
    if (auto* content = _content.Get()) Engine::Runtime::Current().Instantiate(_itemPrefab, &content->transform());
}

void GroupEquip::RemoveAll() {
    auto* content = _content.Get();
    if (!content) return;
    for (auto& child : content->transform().Children()) Engine::Object::Destroy(child.get());
}

// Z is handled before X, so when both are released in one frame the add runs first.
void GroupEquip::Update() {
    if (DevKeys::Released('Z')) Add();
    if (DevKeys::Released('X')) RemoveAll();
}

#endif
