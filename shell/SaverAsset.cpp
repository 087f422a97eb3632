/*
 * Keeps two records: the authored new-game values, read once and constant, and the working asset,
 * which starts as a copy of them. Because they are separate, a save loaded over the asset leaves
 * the authored values intact for Reset.
 */
#include "shell/SaverAsset.h"

#include "platform/core/Log.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/Resources.h"

#include <string>

using namespace Engine;

namespace {

Saver LoadAuthored() {
    Saver authored;
    const std::optional<std::string> text = Resources::LoadText(SaverAsset::kPath);
    if (!text) {
        Log::Error("New-game values not found: " + std::string(SaverAsset::kPath));
        // A missing file is logged and yields the defaults of Saver, so start-up still gets a
        // record.
        return authored;
    }
    const JsonReadResult read = JsonRecord::FromJsonOverwrite(*text, authored);
    if (!read.validJson) {
        Log::Error("New-game values are not valid JSON: " + read.error, SaverAsset::kPath);
        // A fresh record, so nothing from the failed read is kept.
        return Saver{};
    }
    // Wrong types are only logged; the rest of the record is still used.
    for (const auto& field : read.wrongTypes)
        Log::Error("New-game value has the wrong type: " + field, SaverAsset::kPath);
    return authored;
}

Saver& Asset() {
    static Saver asset = SaverAsset::Authored();
    return asset;
}

}  // namespace

const Saver& SaverAsset::Authored() {
    static const Saver authored = LoadAuthored();
    return authored;
}

Saver& SaverAsset::Get() { return Asset(); }

// Assigns into the same object, so references obtained from Get stay valid.
void SaverAsset::Reset() { Asset() = Authored(); }
