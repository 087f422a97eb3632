#pragma once

#include "platform/core/Math.h"
#include "platform/render/Color.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class ArmatureShapeKind { Rect, Ellipse, Triangle, Polygon };

// One filled shape of a part, in its bone's space (authored pixels, y up):
// a rectangle, ellipse or upward triangle of size w x h centred on (x, y) and
// turned by rotation degrees, or a polygon of points.
struct ArmatureShapeDef {
    ArmatureShapeKind kind = ArmatureShapeKind::Rect;
    Vector2 centre;
    Vector2 size{10, 10};
    float rotation = 0;
    std::vector<Vector2> points;
    Color color = Color::White();
};

// One look of a body part (a head, a body, a weapon): shapes drawn in order.
struct ArmaturePartDef {
    std::vector<ArmatureShapeDef> shapes;
};

struct ArmatureBoneDef {
    std::string name;
    int parent = -1;  // always an earlier bone
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
};

// A bone's offset from its setup pose at a time of an animation: position
// added, rotation (degrees) added, scale multiplied.
struct ArmatureKeyDef {
    float time = 0;
    Vector2 offset;
    float rotation = 0;
    Vector2 scale{1, 1};
};

struct ArmatureTrackDef {
    int bone = 0;
    std::vector<ArmatureKeyDef> keys;  // rising time
};

struct ArmatureFrameEventDef {
    float time = 0;
    std::string name;
};

struct ArmatureAnimationDef {
    std::string name;
    float duration = 1;
    int playTimes = 0;  // the default count; 0 loops forever
    std::vector<ArmatureTrackDef> tracks;
    std::vector<ArmatureFrameEventDef> events;  // rising time
};

// A slot shows one part of a family on a bone, drawn in slot order. Which
// look it shows comes from the armature's name (the number captured as
// `index`) or from the armature entry, else `variant`.
struct ArmatureSlotDef {
    std::string name;
    int bone = 0;
    std::string family;
    std::string index;
    int variant = 1;
};

struct ArmatureSkeletonDef {
    std::string name;
    std::vector<ArmatureBoneDef> bones;
    std::vector<ArmatureSlotDef> slots;
    std::vector<ArmatureAnimationDef> animations;
    const ArmatureAnimationDef* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;
};

// How armature names map to figures: an exact name, or a pattern whose
// "{capture}" parts match whole numbers ("Hero_{head}H_{body}B_{weapon}S").
// `variants` fixes looks by family; `tint` multiplies every colour.
struct ArmatureRuleDef {
    std::string name;
    std::string pattern;
    std::string skeleton;
    std::map<std::string, int, std::less<>> variants;
    Color tint = Color::White();
    float scale = 1;
};

// One armature file as read, before it joins a set: the files it includes
// and its entries in file order. Entries that do not read are reported and
// left out; whether a rule's skeleton is known is decided by the set.
struct ArmatureFileDef {
    std::vector<std::string> includes;
    std::vector<std::shared_ptr<const ArmatureSkeletonDef>> skeletons;
    std::vector<std::pair<std::string, std::vector<ArmaturePartDef>>> parts;
    std::vector<ArmatureRuleDef> rules;
};

// Armature files as read, by name: a file that many sets include (the
// humanoid skeleton and its looks) is read once and its skeletons shared.
// An entry is used only for the very text it was read from, so a file that
// changed is read again.
class ArmatureFileCache {
public:
    // The file read from `json`; null when the text is not a JSON object.
    std::shared_ptr<const ArmatureFileDef> Read(std::string_view json, std::string_view source);
    void Clear() { files_.clear(); }

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const ArmatureFileDef> file;
    };
    std::map<std::string, Entry, std::less<>> files_;
};

// A named data set loaded from data/armatures/<name>.json: skeletons with
// their animations, part families with their looks, and the rules that turn
// armature names into figures. Files may include other files of the folder
// (their content comes first). Bad entries are logged with the file and
// skipped; the rest loads.
struct ArmatureDataSet {
    std::string name;
    float armatureScale = 0.01f;
    float textureScale = 1;
    std::vector<std::shared_ptr<const ArmatureSkeletonDef>> skeletons;
    std::map<std::string, std::vector<ArmaturePartDef>, std::less<>> parts;
    std::vector<ArmatureRuleDef> rules;

    const ArmatureSkeletonDef* FindSkeleton(std::string_view name) const;
    // The rule for an armature name and the numbers it captured.
    const ArmatureRuleDef* Match(std::string_view armatureName,
                                 std::map<std::string, int, std::less<>>& captures) const;

    // Reads JSON text into this set; `load` fetches included files by name.
    // False when the text is not a JSON object. With `files`, files already
    // read there are not read again.
    bool Parse(std::string_view json, std::string_view source,
               const std::function<std::optional<std::string>(std::string_view)>& load, int depth = 0,
               ArmatureFileCache* files = nullptr);

private:
    void Add(const ArmatureFileDef& file, std::string_view source,
             const std::function<std::optional<std::string>(std::string_view)>& load, int depth,
             ArmatureFileCache* files);
};

}  // namespace Engine
