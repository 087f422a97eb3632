#pragma once

#include "platform/storage/PrefStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The static preference front that game code calls. It acts on the installed
// store; until one is installed (and after Install(nullptr)) it acts on a
// store kept in memory, whose Save() succeeds without writing anything. The
// caller that installs a store owns it and keeps it alive while installed.
class PlayerPrefs {
public:
    // Returns the store installed before.
    static PrefStore* Install(PrefStore* store);
    static PrefStore& Current();

    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static std::optional<PrefValue> Get(std::string_view key) { return Current().Get(key); }
    static void SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static bool Save() { return Current().Save(); }
};

}  // namespace Engine
