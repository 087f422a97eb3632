#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/text/NumberFormat.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace WickerTools {

// Small numeric, text and list helpers of the kit, plus opening web pages and
// loading the kit's configuration template. Nothing in the game calls them.
class Utils {
public:
    static constexpr std::string_view kApplicationIdentifier = "com.wicker.castle";
    static constexpr std::string_view kTermsAndPrivacyUrl = "https://wicker-castle.example/terms-and-privacy";
    static constexpr std::string_view kCommunityUrl = "https://wicker-castle.example/community";
    static constexpr std::string_view kConfigTemplate = "Configs";

    static bool InRange(int InValue, int MinInclusive, int MaxInclusive) {
        return MinInclusive <= InValue && InValue <= MaxInclusive;
    }
    static float Remap(float Value, float AOld, float BOld, float ANew, float BNew);
    static float Remap(float Value, Engine::Vector2 From, Engine::Vector2 To, bool bClamped);
    // Without line feeds, carriage returns and blanks (tabs stay).
    static std::string RemoveAllWhitespacesAndNewLines(std::string_view InString);

    template <class T>
    static T GetRandomFromList(const std::vector<T>* Entries) {
        if (!Entries || Entries->empty()) return {};
        return (*Entries)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Entries->size())))];
    }
    // "( " + each element's text followed by a tab + " )"; "" for a missing or empty list.
    template <class T>
    static std::string ListToString(const std::vector<T>* ListToProceed) {
        if (!ListToProceed || ListToProceed->empty()) return "";
        std::ostringstream out;
        out << "( ";
        for (const T& item : *ListToProceed) {
            if constexpr (std::is_same_v<T, bool>)
                out << (item ? "True" : "False");
            else if constexpr (std::is_floating_point_v<T>)
                out << Engine::NumberFormat::ToString(item);
            else
                out << item;
            out << '\t';
        }
        out << " )";
        return out.str();
    }
    // Appends the T of TComp's object, then of each child, depth first.
    template <class T>
    static void FindAllComponents(const Engine::Transform* TComp, std::vector<T*>* FoundList) {
        if (!TComp || !FoundList) return;
        if (T* found = TComp->gameObject().GetComponent<T>()) FoundList->push_back(found);
        for (const auto& child : TComp->Children()) FindAllComponents<T>(&child->transform(), FoundList);
    }
    // Each UTF-16 unit XORed with the low 16 bits of Key; nothing for an empty text.
    static std::optional<std::u16string> XorEncryption(std::u16string_view EncryptMe, int Key);

    // The runner keeps the screen awake and decides the log's echo; nothing is left to do here.
    static void SleepAndLogDisable() {}

    // Web pages go to the installed opener (the device layer); only http, https
    // and store addresses are passed on, anything else is refused with a log line.
    static void OpenURL(std::string_view url, std::string_view pageTitle = {});
    static void OpenGameStoreUrl();
    static void OpenTermsAndPrivacyUrl();
    static void OpenCommunityUrl();
    using UrlOpener = std::function<void(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // Instantiates the kit's configuration template a frame later and places it
    // under Parent; "Unable to load Confgis!" when it cannot be made.
    static Engine::Routine LoadConfigPrefab(Engine::Ref<Engine::GameObject> Parent);
};

}  // namespace WickerTools
