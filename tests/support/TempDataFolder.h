#pragma once

#include "platform/storage/PrefStore.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace Testing {

// A temporary folder that is the game's data path, with a preference store
// opened in it and installed, as the runner does at start; both are undone
// when the object goes.
class TempDataFolder : public TempFolder {
public:
    TempDataFolder();
    ~TempDataFolder();

    Engine::PrefStore& Prefs() { return *prefs_; }
    // A second store on the same file: what a later start would read.
    std::unique_ptr<Engine::PrefStore> OnDisk() const;
    // Closes the installed store and opens and installs it again, as a
    // restart does.
    void ReopenPrefs();

private:
    std::unique_ptr<Engine::PrefStore> prefs_;
};

}  // namespace Testing
