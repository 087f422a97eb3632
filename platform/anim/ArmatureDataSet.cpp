/*
 * Reads armature descriptions from JSON and merges them into one data set of skeletons, part looks
 * and naming rules. Parse obtains a file's entries, through the cache if one is given, and Add
 * merges them: includes first, then the file's own entries, so that its skeletons and parts
 * replace included ones of the same name. Most faulty entries are logged with their source and
 * dropped while the rest of the file still loads. Match later picks the rule for an armature name
 * and returns the numbers found in it.
 */
#include "platform/anim/ArmatureDataSet.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

using Json = nlohmann::json;

// Also ends include cycles: counting from depth 0, files at depths 0 to 3 may include others, and
// a file at depth 4 may not.
constexpr int kMaxIncludeDepth = 4;

// A missing key, a non-number and a value that is not finite as a float all give the fallback. If
// j is not an object, find returns end(), so the fallback applies there too.
float Num(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only JSON integers count: 2 is accepted, 2.0 gives the fallback.
int Int(const Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
// Returns a reference either into j or to a lasting empty array, so callers can loop over it
// without checks while j lives.
const Json& Arr(const Json& j, const char* key) {
    static const Json empty = Json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

// Turns JSON entries into definitions and prefixes each warning with the source name.
struct Reader {
    std::string source;
    void Bad(const std::string& what) const { Log::Warning(source + ": " + what); }

    // False means the caller must drop the shape. A bad colour is only logged and does not drop
    // it.
    bool Shape(const Json& j, ArmatureShapeDef& s) const {
        const std::string kind = Str(j, "shape");
        // A shape without a kind counts as a rectangle.
        if (kind == "rect" || kind.empty())
            s.kind = ArmatureShapeKind::Rect;
        else if (kind == "ellipse")
            s.kind = ArmatureShapeKind::Ellipse;
        else if (kind == "triangle")
            s.kind = ArmatureShapeKind::Triangle;
        else if (kind == "poly")
            s.kind = ArmatureShapeKind::Polygon;
        else {
            Bad("unknown shape \"" + kind + "\"");
            return false;
        }
        s.centre = {Num(j, "x", 0), Num(j, "y", 0)};
        s.size = {Num(j, "w", 10), Num(j, "h", 10)};
        s.rotation = Num(j, "r", 0);
        const std::string colour = Str(j, "color");
        if (!colour.empty() && !Color::TryParseHex(colour, s.color)) Bad("bad colour \"" + colour + "\"");
        // Malformed points are skipped without a warning, so a polygon listing three points, one
        // of them malformed, has two left and is refused below.
        for (const Json& p : Arr(j, "points"))
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                s.points.push_back({p[0].get<float>(), p[1].get<float>()});
        if (s.kind == ArmatureShapeKind::Polygon && s.points.size() < 3) {
            Bad("a polygon needs three points");
            return false;
        }
        return true;
    }

    // Bones must be read first, because slots and tracks are stored with bone indices looked up by
    // name in sk.
    void Skeleton(const Json& j, ArmatureSkeletonDef& sk) const {
        for (const Json& b : Arr(j, "bones")) {
            ArmatureBoneDef bone;
            bone.name = Str(b, "name");
            const std::string parent = Str(b, "parent");
            // -1 marks a bone without a parent. Only bones already accepted can be found, so a
            // parent's index is smaller than its child's, and a bone cannot be its own parent.
            bone.parent = parent.empty() ? -1 : sk.FindBone(parent);
            if (bone.name.empty() || sk.FindBone(bone.name) >= 0 || (!parent.empty() && bone.parent < 0)) {
                Bad("skeleton " + sk.name + ": bad bone \"" + bone.name + "\" (parents come first)");
                continue;
            }
            bone.position = {Num(b, "x", 0), Num(b, "y", 0)};
            bone.rotation = Num(b, "r", 0);
            bone.scale = {Num(b, "sx", 1), Num(b, "sy", 1)};
            sk.bones.push_back(std::move(bone));
        }
        // Gives slots and tracks a bone named "root" to refer to when no usable bone was given.
        if (sk.bones.empty()) sk.bones.push_back({"root", -1, {}, 0, {1, 1}});
        for (const Json& s : Arr(j, "slots")) {
            ArmatureSlotDef slot;
            slot.name = Str(s, "name");
            slot.bone = sk.FindBone(Str(s, "bone"));
            slot.family = Str(s, "part");
            slot.index = Str(s, "index");
            slot.variant = Int(s, "variant", 1);
            // The slot's name is optional; only its bone and part family are required.
            if (slot.bone < 0 || slot.family.empty()) {
                Bad("skeleton " + sk.name + ": slot \"" + slot.name + "\" needs a known bone and a part");
                continue;
            }
            sk.slots.push_back(std::move(slot));
        }
        for (const Json& a : Arr(j, "animations")) {
            ArmatureAnimationDef anim;
            anim.name = Str(a, "name");
            anim.duration = Num(a, "duration", 1);
            // Negative counts become 0.
            anim.playTimes = std::max(0, Int(a, "playTimes", 0));
            // A positive duration also keeps the clamps below valid, as std::clamp needs a lower
            // bound no greater than the upper.
            if (anim.name.empty() || !(anim.duration > 0)) {
                Bad("skeleton " + sk.name + ": animation \"" + anim.name + "\" needs a name and a duration");
                continue;
            }
            if (auto it = a.find("tracks"); it != a.end() && it->is_object())
                for (auto& [boneName, keys] : it->items()) {
                    ArmatureTrackDef track;
                    track.bone = sk.FindBone(boneName);
                    if (track.bone < 0 || !keys.is_array()) {
                        Bad("animation " + anim.name + ": no bone \"" + boneName + "\"");
                        continue;
                    }
                    for (const Json& k : keys) {
                        if (!k.is_object()) continue;
                        ArmatureKeyDef key;
                        // Times outside the animation move to its ends: with duration 1, a key at
                        // 1.5 lands at 1.
                        key.time = std::clamp(Num(k, "t", 0), 0.f, anim.duration);
                        key.offset = {Num(k, "x", 0), Num(k, "y", 0)};
                        key.rotation = Num(k, "r", 0);
                        // "s" sets both axes and "sx" or "sy" overrides one: s 2 with sy 1 gives
                        // {2, 1}.
                        const float both = Num(k, "s", 1);
                        key.scale = {Num(k, "sx", both), Num(k, "sy", both)};
                        track.keys.push_back(key);
                    }
                    // Sorted after clamping; a stable sort keeps keys that share a time in
                    // authored order.
                    std::stable_sort(track.keys.begin(), track.keys.end(),
                                     [](const auto& x, const auto& y) { return x.time < y.time; });
                    // A track without keys is dropped, so a stored track has at least one.
                    if (!track.keys.empty()) anim.tracks.push_back(std::move(track));
                }
            for (const Json& e : Arr(a, "events")) {
                ArmatureFrameEventDef ev{std::clamp(Num(e, "t", 0), 0.f, anim.duration), Str(e, "name")};
                if (ev.name.empty()) {
                    Bad("animation " + anim.name + ": an event needs a name");
                    continue;
                }
                anim.events.push_back(std::move(ev));
            }
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
            sk.animations.push_back(std::move(anim));
        }
    }
};

}  // namespace

const ArmatureAnimationDef* ArmatureSkeletonDef::FindAnimation(std::string_view animName) const {
    for (auto& a : animations)
        if (a.name == animName) return &a;
    return nullptr;
}

// Returns the index of the first bone of that name, or -1. Skeleton relies on the -1 to detect
// duplicates and unknown parents.
int ArmatureSkeletonDef::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// The pointer is owned by the data set's shared entry; Add may drop that entry when a skeleton of
// the same name arrives.
const ArmatureSkeletonDef* ArmatureDataSet::FindSkeleton(std::string_view skeletonName) const {
    for (auto& s : skeletons)
        if (s->name == skeletonName) return s.get();
    return nullptr;
}

namespace {

// Matches text against a pattern of literal parts and "{name}" numbers.
bool MatchPattern(std::string_view pattern, std::string_view text, std::map<std::string, int, std::less<>>& out) {
    // p walks the pattern and t the text. For "hero_{skin}" and "hero_12" the literal part brings
    // both to 5, the digits give skin = 12, and both then stand at their ends.
    size_t p = 0, t = 0;
    while (p < pattern.size()) {
        if (pattern[p] == '{') {
            const size_t close = pattern.find('}', p);
            // A brace that is never closed makes the pattern match nothing.
            if (close == std::string_view::npos) return false;
            const std::string key(pattern.substr(p + 1, close - p - 1));
            size_t end = t;
            while (end < text.size() && end - t < 6 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            // A placeholder needs at least one digit. It takes as many as it can, up to six, and
            // never gives any back, so "{a}{b}" cannot match "12".
            if (end == t) return false;
            // Six digits are at most 999999, so the conversion to int cannot overflow. A key used
            // twice keeps its last number.
            out[key] = std::stoi(std::string(text.substr(t, end - t)));
            t = end;
            p = close + 1;
        } else {
            if (t >= text.size() || text[t] != pattern[p]) return false;
            ++p;
            ++t;
        }
    }
    // Text left over means no match: "hero_12x" fails against "hero_{skin}".
    return t == text.size();
}

}  // namespace

// Exact names are tried over all rules before any pattern, so a named rule wins even when a
// matching pattern stands earlier. Within each pass the first match wins. The returned pointer
// goes into rules and can dangle once more are added.
const ArmatureRuleDef* ArmatureDataSet::Match(std::string_view armatureName,
                                              std::map<std::string, int, std::less<>>& captures) const {
    for (auto& r : rules)
        if (!r.name.empty() && r.name == armatureName) {
            captures.clear();
            return &r;
        }
    for (auto& r : rules) {
        // A pattern that fails partway may have stored numbers already, and they must not leak
        // into the next attempt.
        captures.clear();
        if (!r.pattern.empty() && MatchPattern(r.pattern, armatureName, captures)) return &r;
    }
    captures.clear();
    return nullptr;
}

namespace {

// Reads a file's entries; null when the text is not a JSON object.
std::shared_ptr<ArmatureFileDef> ReadFile(std::string_view json, std::string_view source) {
    // The last argument turns exceptions off; invalid text yields a discarded value, tested below.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    Reader rd{std::string(source)};
    if (root.is_discarded() || !root.is_object()) {
        rd.Bad("not a JSON object");
        return nullptr;
    }
    auto file = std::make_shared<ArmatureFileDef>();
    for (const Json& inc : Arr(root, "include"))
        if (inc.is_string()) file->includes.push_back(inc.get<std::string>());
    for (const Json& j : Arr(root, "skeletons")) {
        // Held by shared pointer, so every data set that adds this file shares the skeleton
        // instead of copying it.
        auto sk = std::make_shared<ArmatureSkeletonDef>();
        sk->name = Str(j, "name");
        if (sk->name.empty()) {
            rd.Bad("a skeleton needs a name");
            continue;
        }
        rd.Skeleton(j, *sk);
        file->skeletons.push_back(std::move(sk));
    }
    if (auto it = root.find("parts"); it != root.end() && it->is_object())
        for (auto& [family, looks] : it->items()) {
            std::vector<ArmaturePartDef> list;
            for (const Json& look : looks.is_array() ? looks : Json::array()) {
                ArmaturePartDef part;
                for (const Json& s : look.is_array() ? look : Json::array()) {
                    ArmatureShapeDef shape;
                    if (s.is_object() && rd.Shape(s, shape)) part.shapes.push_back(std::move(shape));
                }
                // Added even when no shape was usable, so the looks after it keep their positions
                // in the list.
                list.push_back(std::move(part));
            }
            file->parts.emplace_back(family, std::move(list));
        }
    for (const Json& j : Arr(root, "armatures")) {
        ArmatureRuleDef r;
        r.name = Str(j, "name");
        r.pattern = Str(j, "pattern");
        r.skeleton = Str(j, "skeleton");
        r.scale = Num(j, "scale", 1);
        const std::string tint = Str(j, "tint");
        // A bad tint is logged, but the rule is kept.
        if (!tint.empty() && !Color::TryParseHex(tint, r.tint)) rd.Bad("bad tint \"" + tint + "\"");
        if (auto v = j.find("parts"); v != j.end() && v->is_object())
            for (auto& [family, n] : v->items())
                if (n.is_number_integer()) r.variants[family] = n.get<int>();
        // Stored unchecked, because the skeleton may come from an include; Add checks the rule
        // once everything is merged.
        file->rules.push_back(std::move(r));
    }
    return file;
}

}  // namespace

std::shared_ptr<const ArmatureFileDef> ArmatureFileCache::Read(std::string_view json, std::string_view source) {
    // The text must match as well as the source name, so changed content under the same name is
    // read again.
    if (auto it = files_.find(source); it != files_.end() && it->second.text == json) return it->second.file;
    std::shared_ptr<const ArmatureFileDef> file = ReadFile(json, source);
    // Failures are not stored, so unreadable text is parsed and logged again on each call. A cache
    // hit repeats none of the warnings from the first read.
    if (file) files_.insert_or_assign(std::string(source), Entry{std::string(json), file});
    return file;
}

// Fails only if the text is not a JSON object; faulty entries and failed includes are logged and
// still give true. Parse and Add call each other, one depth further for each include.
bool ArmatureDataSet::Parse(std::string_view json, std::string_view source,
                            const std::function<std::optional<std::string>(std::string_view)>& load, int depth,
                            ArmatureFileCache* files) {
    const std::shared_ptr<const ArmatureFileDef> file = files ? files->Read(json, source) : ReadFile(json, source);
    if (!file) return false;
    Add(*file, source, load, depth, files);
    return true;
}

void ArmatureDataSet::Add(const ArmatureFileDef& file, std::string_view source,
                          const std::function<std::optional<std::string>(std::string_view)>& load, int depth,
                          ArmatureFileCache* files) {
    const Reader rd{std::string(source)};
    for (const std::string& inc : file.includes) {
        // Stays empty when the depth limit is reached, no loader was given or the loader finds
        // nothing; the next line reports all three alike.
        auto text = depth < kMaxIncludeDepth && load ? load(inc) : std::nullopt;
        if (!text || !Parse(*text, inc, load, depth + 1, files)) rd.Bad("cannot include \"" + inc + "\"");
    }
    for (const auto& sk : file.skeletons) {
        // FindSkeleton returns the first match, so an older skeleton left in place would hide the
        // new one.
        std::erase_if(skeletons, [&](auto& s) { return s->name == sk->name; });
        skeletons.push_back(sk);
    }
    // A family is replaced as a whole, not look by look: two looks over an earlier three leave
    // two.
    for (const auto& [family, looks] : file.parts) parts[family] = looks;
    for (const ArmatureRuleDef& r : file.rules) {
        // Only now are the included and own skeletons both in place, so the skeleton name can be
        // checked.
        if ((r.name.empty() && r.pattern.empty()) || !FindSkeleton(r.skeleton)) {
            rd.Bad("armature \"" + r.name + r.pattern + "\" needs a name or pattern and a known skeleton");
            continue;
        }
        rules.push_back(r);
    }
}

}  // namespace Engine
