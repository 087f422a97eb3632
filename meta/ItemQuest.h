#pragma once

#include "meta/QuestsData.h"
#include "meta/StatusBar.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/QuestSaverData.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

// One row of the quests panel: the quest's text, its reward and a bar of its
// progress; once the target is reached the claim button pays through the
// panel. States: 0 in progress, 1 target reached, 2 claimed. The row reads
// its saved record by position in the save's quest list, so a list that
// grows leaves it valid.
class ItemQuest : public Engine::Component {
public:
    static constexpr const char* kClaimText =
        "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Green Shadow\"><#194908>Claim</color></font>";

    std::function<void(const QuestData&)> onClaim;
    Engine::Ref<Engine::Image> _itemFrame;
    Engine::Sprite _itemFrameSelect;
    Engine::Ref<Engine::GameObject> _itemFrameCompleted;
    Engine::Ref<Engine::Image> _iconReward;
    Engine::Ref<Engine::TextLabel> _labelReward, _labelDescription;
    Engine::Ref<StatusBar> _statusBar;
    Engine::Ref<Engine::Button> _btnClaim;
    Engine::Ref<Engine::TextLabel> _labelBtnClaim;
    Engine::Ref<Engine::GameObject> _glowButton;
    int _index = 0;
    int _id = 0;
    int _state = 0;
    QuestData _data;

    // The row's saved record; nullptr once the save no longer holds it.
    QuestSaverData* GetQuestSaverData() const;

    void Awake() override;
    void OnDestroy() override;
    void Init(int index, const QuestData& data, int savedIndex, std::function<void(const QuestData&)> callback);
    float GetSortValue() const;
    bool Completed() const;
    // The claim button: pays a completed quest that is not yet claimed.
    void OnClaim();
    // One step of progress on a row in progress; nothing calls it.
    void OnAddValue();

    // The row's template.
    static void Build(Engine::GameObject& root);

private:
    void OnBarChanged(bool full);

    int _savedIndex = -1;
};
