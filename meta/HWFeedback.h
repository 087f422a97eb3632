#pragma once

#include "meta/Bonus.h"
#include "meta/FeedbackData.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/Widget.h"

#include <optional>
#include <string>

// The reward popup every subsystem opens by name: [kind, text] for one
// reward, [kind, text, BonusArgs] for a taken bonus (handed back on
// ON_ACCRUAL_BONUS once the popup is gone), [kind, text, kind, text] for a
// pair. It waits 0.42 s before it shows; a kind marked auto-hide hides after
// 2.75 s of a two-argument popup, every other popup on a tap while its hint
// shows. A popup that finds another modal window open shows nothing; one
// carrying a bonus then waits until the open-window set empties, so the
// bonus is never lost.
class HWFeedback : public Widget, public Engine::IPointerClickHandler {
public:
    static constexpr char QUOTES = '"';
    static constexpr float kShowDelay = 0.42f;
    static constexpr float kAutoHideDelay = 2.75f;

    const FeedbackData* _feedbackData = &FeedbackData::Authored();
    Engine::Ref<Engine::Image> _glow, _glowL, _glowR, _bg;
    // Parents of the single icon and of the pair's two icons.
    Engine::Ref<Engine::GameObject> _parentIcon, _parentIconDouble;
    Engine::Ref<Engine::TextLabel> _description, _descriptionDoubleL, _descriptionDoubleR;
    Engine::Ref<Engine::GameObject> _tapToContinue;
    Engine::Ref<Engine::TextLabel> _additionalText;
    // Everything the popup draws; shown once the popup shows.
    Engine::Ref<Engine::GameObject> _content;
    bool _hide = false;
    std::optional<BonusArgs> _bonus;
    FeedbackType _feedbackType = FeedbackType::CURRENCY_HARD_FEW;
    bool m_triggerInterOnHide = false;

    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    using Widget::Show;
    void Hide() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void TriggerInterOnHide() { m_triggerInterOnHide = true; }

    bool Shown() const { return _shown; }
    bool AutoHiding() const { return _autoHiding; }

private:
    void SetUp(FeedbackType type, const std::string& value, Engine::TextLabel* label, Engine::Image* glow,
               Engine::GameObject* iconParent);
    void FillItemIcon(Engine::GameObject& icon, const std::string& itemString);
    bool CanShowNow() const;
    Engine::Routine ShowAfterDelay();
    Engine::Routine WaitForFreeScreen();
    Engine::Routine AutoHide();
    Engine::Routine DestroyRoutine();
    // The tutorial's new-item and new-mana steps.
    static void TutorNewItem();
    static void TutorNewXP();

    bool _shown = false;
    bool _autoHiding = false;
};
