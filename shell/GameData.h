#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/Saver.h"

#include <string>

namespace Game {

// The save's scene component, one in every scene. When created it loads the
// stored "Save" over the save asset and publishes the record as `saver`; it
// writes the record back (and flushes the store) when the app goes to the
// background, when it quits and before its scene is replaced by another.
// A stored text that cannot be read is kept under "Save.bad" and the record
// stays as it was.
class Data : public Engine::Component {
public:
    static constexpr const char* kSaveKey = "Save";
    static constexpr const char* kBadSaveKey = "Save.bad";

    // The save asset; the shared SaverAsset when not set before Awake.
    Saver* _saver = nullptr;

    // The published record; every subsystem reaches the save through it.
    static inline Saver* saver = nullptr;
    // The component that loaded last.
    static Data* consts() { return s_consts.Get(); }

    // Stores the published record under "Save" and flushes the store; false
    // (nothing written) without a record or when the flush failed.
    static bool Save();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Load();

    static inline Engine::Ref<Data> s_consts;
};

}  // namespace Game
