/*
 * Builds the service settings in two layers: the resource shipped with the game first, then an
 * optional file in the data path written over it. Both pass through Apply into the same object, so
 * their order decides which value wins. A failure is logged and Load still returns an object.
 */
#include "services/VornhillCustomSettings.h"

#include "platform/core/Log.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/Resources.h"

#include <fstream>
#include <sstream>

using namespace Engine;

namespace {

// Writes into the object it is given, so a later text holding only bUseBanners changes that one
// field and leaves the earlier layer's others.
void Apply(VornhillCustomSettings& settings, const std::string& text, const std::string& origin) {
    const JsonReadResult result = JsonRecord::FromJsonOverwrite(text, settings);
    if (!result.validJson) Log::Error("[Vornhill] Settings file " + origin + " could not be read: " + result.error);
    for (const auto& field : result.wrongTypes)
        Log::Warning("[Vornhill] Settings file " + origin + " has a wrong value for " + field);
}

}  // namespace

VornhillCustomSettings VornhillCustomSettings::Load() {
    VornhillCustomSettings settings;
    if (auto authored = Resources::LoadText(kResource))
        Apply(settings, *authored, std::string(kResource));
    else
        Log::Error("[Vornhill] Settings file " + std::string(kResource) + " is missing");
    const auto path = DataPath::Get() / std::string(kOverrideFile);
    // With an error code, is_regular_file reports failure as false instead of throwing, so a
    // missing override is simply skipped.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad())
            Log::Error("[Vornhill] Settings file " + path.string() + " could not be read");
        else
            Apply(settings, text.str(), path.string());
    }
    return settings;
}
