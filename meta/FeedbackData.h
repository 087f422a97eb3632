#pragma once

#include "platform/ui/Image.h"
#include "shell/ui/FeedbackType.h"

#include <string>
#include <vector>

// One kind's look in the reward popup: its glow, the template of its icon,
// its own text (empty: the caller's text is shown) and whether the popup
// hides by itself.
struct FeedbackItemData {
    FeedbackType _type = FeedbackType::CURRENCY_HARD_FEW;
    Engine::Sprite _glow;
    std::string _iconPrefab;
    std::string _description;
    bool _autoHide = false;

    FeedbackType Type() const { return _type; }
    const Engine::Sprite& Glow() const { return _glow; }
    const std::string& IconPrefab() const { return _iconPrefab; }
    const std::string& Description() const { return _description; }
    bool AutoHide() const { return _autoHide; }
};

// The reward popup's table of kinds. The first entry of a kind wins; a kind
// without an entry shows nothing of its own.
class FeedbackData {
public:
    std::vector<FeedbackItemData> _feedbackItems;

    const std::vector<FeedbackItemData>& FeedbackItems() const { return _feedbackItems; }
    const FeedbackItemData* Find(FeedbackType type) const;

    // The authored table: one entry for each of the 25 kinds.
    static const FeedbackData& Authored();
    // Icon templates named by the authored table: an image of the entry's
    // picture; the item icon's own image is the grade background and its
    // first child the item.
    static constexpr const char* kItemIcon = "FeedbackIcon/item";
    static std::string IconTemplate(const Engine::Sprite& sprite) { return "FeedbackIcon/" + sprite; }
    static std::vector<std::string> IconSprites();
};
