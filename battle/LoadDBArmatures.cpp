/*
 * Walks the list in order, giving every set the same two numeric arguments.
 */
#include "battle/LoadDBArmatures.h"

#include "platform/anim/ArmatureFactory.h"

void LoadDBArmatures::Start() {
    for (const std::string& set : _datas) Engine::ArmatureFactory::Shared().LoadDataSet(set, 0.01f, 1.f);
}
