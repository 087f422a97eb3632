/*
 * Small independent helpers for number ranges, text, web addresses and loading the configuration
 * template. The fixed address functions go through OpenURL, which passes accepted addresses to one
 * replaceable opener shared by the program.
 */
#include "kit/Utils.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace WickerTools {
namespace {

Utils::UrlOpener& Opener() {
    // Built on first use, so it is ready even if called while other static objects are being set
    // up.
    static Utils::UrlOpener opener;
    return opener;
}

}  // namespace

float Utils::Remap(float Value, float AOld, float BOld, float ANew, float BNew) {
    // AOld and BOld must differ, since their difference is the divisor. Values outside the old
    // range are extended, not clamped: 15 from 0..10 to 0..100 gives 150.
    return (Value - AOld) / (BOld - AOld) * (BNew - ANew) + ANew;
}

float Utils::Remap(float Value, Engine::Vector2 From, Engine::Vector2 To, bool bClamped) {
    float result = To.x + (Value - From.x) / (From.y - From.x) * (To.y - To.x);
    if (bClamped) {
        // To.x is taken as the lower bound, so clamping needs To in ascending order.
        if (result < To.x) result = To.x;
        if (result > To.y) result = To.y;
    }
    return result;
}

std::string Utils::RemoveAllWhitespacesAndNewLines(std::string_view InString) {
    std::string out;
    out.reserve(InString.size());
    // Tabs and other blanks are kept.
    for (char c : InString)
        if (c != '\n' && c != '\r' && c != ' ') out.push_back(c);
    return out;
}

std::optional<std::u16string> Utils::XorEncryption(std::u16string_view EncryptMe, int Key) {
    if (EncryptMe.empty()) return std::nullopt;
    // Only the low 16 bits of the key count, so -1 acts as 0xFFFF. Applying the same key again
    // restores the text.
    const auto key = static_cast<char16_t>(static_cast<unsigned>(Key) & 0xFFFFu);
    std::u16string out(EncryptMe);
    for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ key);
    return out;
}

void Utils::OpenURL(std::string_view url, std::string_view) {
    // The prefixes are matched exactly, so upper-case schemes are refused as well.
    const bool web = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
    if (!web) {
        Engine::Log::Warning("Refused to open address: " + std::string(url));
        return;
    }
    // Calling an empty std::function throws, so without an opener the address is just logged.
    if (Opener())
        Opener()(std::string(url));
    else
        Engine::Log::Info("OpenURL: " + std::string(url));
}

void Utils::OpenGameStoreUrl() { OpenURL("market://details?id=" + std::string(kApplicationIdentifier)); }
void Utils::OpenTermsAndPrivacyUrl() { OpenURL(kTermsAndPrivacyUrl); }
void Utils::OpenCommunityUrl() { OpenURL(kCommunityUrl); }
void Utils::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

Engine::Routine Utils::LoadConfigPrefab(Engine::Ref<Engine::GameObject> Parent) {
    co_await Engine::NextFrame{};
    auto& rt = Engine::Runtime::Current();
    Engine::GameObject* made = rt.HasTemplate(kConfigTemplate) ? rt.Instantiate(kConfigTemplate) : nullptr;
    if (!made) {
        Engine::Log::Error("Unable to load Confgis!");
        co_return;
    }
    // The parent is resolved after the wait, as it may have gone in the meantime; the new object
    // then stays without one.
    if (Engine::GameObject* parent = Parent.Get()) made->transform().SetParent(&parent->transform());
}

}  // namespace WickerTools
