#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellion {

// The data record behind one entry of an entry list; entries match records
// by ID (an absent ID equals only another absent one).
class AUIEntryListEntryData {
public:
    virtual ~AUIEntryListEntryData() = default;
    virtual std::optional<std::string> ID() const = 0;
};

// One entry on screen, made from the list's template and fed its record.
template <class TData>
class AUIEntryListEntry : public Engine::Component {
public:
    virtual std::optional<std::string> ID() const { return std::string(); }
    virtual void BeginPlay(const TData& /*a_data*/) {}
    virtual void Refresh(const TData& /*a_data*/) {}
    virtual void EndPlay() {}
};

// Keeps one entry object per data record: entries are made on demand from
// the template under the entries parent and refreshed from their records;
// entries whose records are gone stay as they are.
template <class TEntry, class TData>
class AUIEntryList : public Engine::Component {
public:
    std::string m_entryPrefab;
    Engine::Ref<Engine::GameObject> m_entriesParent;
    std::optional<std::vector<Engine::Ref<TEntry>>> m_entries;

    // Nothing for an absent list (nullptr).
    void RefreshEntries(const std::vector<const TData*>* a_entriesData, bool a_createNewFlag) {
        if (!a_entriesData) return;
        for (const TData* record : *a_entriesData) {
            if (!record) continue;
            if (TEntry* entry = GetUIEntry(*record, a_createNewFlag)) entry->Refresh(*record);
        }
    }

    TEntry* GetUIEntry(const TData& a_data, bool a_createNewFlag) {
        if (m_entries)
            for (auto& e : *m_entries)
                if (TEntry* entry = e.Get(); entry && entry->ID() == a_data.ID()) return entry;
        if (!a_createNewFlag) return nullptr;
        Engine::GameObject* parent = m_entriesParent.Get();
        Engine::GameObject* copy =
            Engine::Runtime::Current().Instantiate(m_entryPrefab, parent ? &parent->transform() : nullptr);
        if (!copy) return nullptr;
        TEntry* entry = copy->GetComponent<TEntry>();
        if (!entry) {
            // A template without the entry would leave an object no list tracks.
            Engine::Log::Error(
                "Entry template " + m_entryPrefab + " has no " + std::string(Engine::SimpleTypeName<TEntry>()), Name());
            Engine::Object::Destroy(copy);
            return nullptr;
        }
        if (!m_entries) m_entries.emplace();
        entry->BeginPlay(a_data);
        m_entries->emplace_back(entry);
        return entry;
    }

    // Off deactivates every entry; on activates them again.
    void ToggleAllEntries(bool a_on) {
        if (!m_entries) return;
        for (auto& e : *m_entries)
            if (TEntry* entry = e.Get()) entry->gameObject().SetActive(a_on);
    }
};

}  // namespace Pellion
