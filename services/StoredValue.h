#pragma once

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

// One preference entry read lazily once and written on every change, stored
// as the decimal text of the value (doubles in shortest round-trip form). A
// stored text that does not convert is logged and reads as the default.
template <class T>
class StoredValue {
public:
    StoredValue(std::string key, T defaultValue) : v1(std::move(key)), _value(defaultValue) {}

    const T& Value() {
        Init();
        return _value;
    }
    void SetValue(T value) {
        _value = value;
        _init = true;
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        if (ec == std::errc()) Engine::PlayerPrefs::SetString(v1, std::string(buffer, end));
    }
    void Init() {
        if (_init) return;
        _init = true;
        if (!Engine::PlayerPrefs::HasKey(v1)) return;
        const std::string text = Engine::PlayerPrefs::GetString(v1);
        T parsed{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (ec == std::errc() && end == text.data() + text.size())
            _value = parsed;
        else
            Engine::Log::Warning("Stored value " + v1 + " is not a number: \"" + text + "\"; using the default");
    }
    const std::string& Key() const { return v1; }

private:
    std::string v1;
    T _value;
    bool _init = false;
};
