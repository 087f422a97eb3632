/*
 * Ties a temporary folder to the process-wide data path and preference store. The base class makes
 * the folder first and removes it last, so it outlasts the store.
 */
#include "tests/support/TempDataFolder.h"

#include "platform/storage/DataPath.h"
#include "platform/storage/PlayerPrefs.h"

#include <stdexcept>

namespace Testing {

TempDataFolder::TempDataFolder() : TempFolder("data") {
    Engine::DataPath::Set(Path());
    ReopenPrefs();
}

TempDataFolder::~TempDataFolder() {
    // The installed store is a raw pointer, so it is withdrawn before its owner destroys it.
    Engine::PlayerPrefs::Install(nullptr);
    prefs_.reset();
    Engine::DataPath::Set({});
}

std::unique_ptr<Engine::PrefStore> TempDataFolder::OnDisk() const { return Engine::PrefStore::Open(Path()); }

void TempDataFolder::ReopenPrefs() {
    Engine::PlayerPrefs::Install(nullptr);
    prefs_.reset();
    prefs_ = Engine::PrefStore::Open(Path());
    if (!prefs_) throw std::runtime_error("cannot open a preference store in " + Path().string());
    Engine::PlayerPrefs::Install(prefs_.get());
}

}  // namespace Testing
