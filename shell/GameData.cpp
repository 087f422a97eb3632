#include "shell/GameData.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/SaverAsset.h"

#include <charconv>
#include <string>

using namespace Engine;

namespace Game {

void Data::Awake() {
    if (!_saver) _saver = &SaverAsset::Get();
    Load();
}

namespace {

// A "Save" stored as a number, as text, so it can be kept under "Save.bad".
std::string NumberText(const PrefValue& value, const char*& kind) {
    char text[32];
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        kind = "a whole number";
        return std::to_string(*i);
    }
    kind = "a number";
    const auto [end, ec] = std::to_chars(text, text + sizeof text, std::get<float>(value));
    return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

void Data::Load() {
    if (const std::optional<PrefValue> stored = PlayerPrefs::Get(kSaveKey);
        stored && !std::holds_alternative<std::string>(*stored)) {
        const char* kind = "";
        const std::string kept = NumberText(*stored, kind);
        Log::Error(std::string("Save is not a text (stored as ") + kind + "); kept as Save.bad", gameObject().Name());
        PlayerPrefs::SetString(kBadSaveKey, kept);
        PlayerPrefs::Save();
    }
    const std::string text = PlayerPrefs::GetString(kSaveKey);
    if (!text.empty()) {
        // Read into a copy so a damaged text changes nothing.
        Saver read = *_saver;
        const JsonReadResult result = JsonRecord::FromJsonOverwrite(text, read);
        if (result.Ok()) {
            *_saver = std::move(read);
        } else {
            if (!result.validJson)
                Log::Error("Save is not valid JSON (" + result.error + "); kept as Save.bad", gameObject().Name());
            for (const auto& field : result.wrongTypes)
                Log::Error("Save field has the wrong type: " + field + "; kept as Save.bad", gameObject().Name());
            // Flushed at once, so no later write of "Save" can outrun the copy.
            PlayerPrefs::SetString(kBadSaveKey, text);
            PlayerPrefs::Save();
        }
    }
    saver = _saver;
    saver->Validate();
    s_consts.Reset(this);
}

bool Data::Save() {
    if (!saver) {
        Log::Warning("No save record to write");
        return false;
    }
    PlayerPrefs::SetString(kSaveKey, JsonRecord::ToJson(*saver));
    return PlayerPrefs::Save();
}

void Data::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void Data::OnApplicationQuit() { Save(); }

void Data::OnDestroy() {
    // A scene load replaces this scene: write first, so the next scene's load
    // finds everything changed since the last write.
    const Runtime& rt = Runtime::Current();
    if (rt.IsUnloading() && !rt.IsQuitting()) Save();
}

}  // namespace Game
