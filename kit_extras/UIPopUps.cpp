/*
 * Shows short messages and caps how many exist at once. InfoPanels runs from the oldest to the
 * newest message; at the cap the oldest is reused, otherwise a new one is spawned and added when
 * it is ready.
 */
#include "kit_extras/UIPopUps.h"

#include "kit_extras/AssetSpawner.h"
#include "platform/core/GameObject.h"

namespace WickerTools {

size_t UIPopUps::MessageCount() {
    // Messages that are gone are dropped first, so the cap counts live ones and front() can be
    // used without a check.
    std::erase_if(InfoPanels, [](const Engine::Ref<UIPopupMessage>& m) { return !m.IsValid(); });
    return InfoPanels.size();
}

void UIPopUps::ShowInfoPanel(const std::string& SidText, float a_showTime) {
    if (MessageCount() >= static_cast<size_t>(kMaxMessages)) {
        Engine::Ref<UIPopupMessage> oldest = InfoPanels.front();
        InfoPanels.pop_front();
        oldest->Show(SidText, a_showTime);
        oldest->transform().SetAsLastSibling();
        // Back at the end as the newest, so the next reuse takes another message.
        InfoPanels.push_back(oldest);
        return;
    }
    // The spawn may finish later, so the callback keeps a Ref to this and its own copy of the
    // text.
    Engine::Ref<UIPopUps> self(this);
    Spawn(InfoPanelRef, [self, SidText, a_showTime](Panel* panel) {
        auto* message = dynamic_cast<UIPopupMessage*>(panel);
        UIPopUps* owner = self.Get();
        if (!message || !owner) return;
        message->Show(SidText, a_showTime);
        owner->InfoPanels.emplace_back(message);
    });
}

void UIPopUps::Spawn(const std::string& reference, std::function<void(Panel*)> callback) {
    AssetSpawner::Spawn(reference, &transform(), std::nullopt, [callback](Engine::GameObject* made) {
        if (made && callback) callback(made->GetComponent<Panel>());
    });
}

}  // namespace WickerTools
