#pragma once

#include "kit_extras/QuestData.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

// A running quest: its own copies of the data and the state. Item changes
// advance the progress by the quest's aim; every update is reported, and
// completion right after it.
class Quest {
public:
    using OnProgress = Engine::Event<Quest&, const Wicker::Item&, int>;
    using OnComplete = Engine::Event<Quest&>;

    OnProgress e_onQuestProgressUpdate;
    OnComplete e_onQuestComplete;
    Wicker::QuestData data;
    Wicker::QuestState state;

    Quest(Wicker::QuestData a_data, Wicker::QuestState a_state) : data(std::move(a_data)), state(std::move(a_state)) {}

    const std::string& Id() const { return data.id; }
    std::string IdWithoutPrefix() const { return data.id.size() > 6 ? data.id.substr(6) : std::string(); }
    bool Completed() const { return state.IsComplete(); }

    void ItemChange(const Wicker::Item& current, int delta);
    void UpdateProgress(const Wicker::Item& item, int delta);
    void SetProgress(const Wicker::Item& item);

private:
    void Reported(const Wicker::Item& item, int delta, bool found);
};

using QuestPtr = std::shared_ptr<Quest>;

// The saved states of a controller's quests.
struct QuestsSaveData {
    std::optional<std::vector<Wicker::QuestState>> states;

    void Add(const Quest& quest);
    const Wicker::QuestState* Get(const std::string& id) const;

    template <class V>
    void Visit(V& v) {
        v("states", states);
    }
};

// Authored quests, indexed by id when enabled; a repeated id is logged and the first kept.
class QuestsConfig {
public:
    std::optional<std::vector<Wicker::QuestData>> quests;

    void OnEnable();
    // None (and an error line) for an unknown id.
    const Wicker::QuestData* GetQuestData(const std::string& id) const;

private:
    std::unique_ptr<std::map<std::string, Wicker::QuestData>> m_dataTable;
};

class QuestsStatics {
public:
    // The saved state of data.id when there is one, else a new state.
    static QuestPtr CreateQuest(const Wicker::QuestData* data, const QuestsSaveData* saveData);
};

}  // namespace WickerTools
