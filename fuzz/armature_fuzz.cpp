// An armature data set; an included file is the same text again, so
// includes nest as deep as the reader allows.

#include "platform/anim/ArmatureDataSet.h"

#include "fuzz/FuzzInput.h"

#include <map>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string text(Fuzz::Text(data, size));
    Engine::ArmatureDataSet set;
    set.name = "Fuzz";
    if (!set.Parse(text, "Fuzz.json", [&](std::string_view) { return std::optional<std::string>(text); })) return 0;
    for (const auto& rule : set.rules) {
        std::map<std::string, int, std::less<>> captures;
        (void)set.Match(rule.name, captures);
        (void)set.Match(rule.pattern, captures);
    }
    for (const auto& skeleton : set.skeletons)
        if (skeleton) {
            (void)set.FindSkeleton(skeleton->name);
            for (const auto& animation : skeleton->animations) (void)skeleton->FindAnimation(animation.name);
        }
    std::map<std::string, int, std::less<>> captures;
    (void)set.Match("Hero_1H_2B_3S", captures);
    return 0;
}
