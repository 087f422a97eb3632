#pragma once

#include "kit/AManager.h"
#include "platform/core/Routine.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

// Cancels a waiting load; shared between the caller and the load.
struct CancellationToken {
    bool cancelled = false;
};

// The singleton that carries a game's authored configuration across scene
// loads. Load makes it from the template at a path unless it exists; the
// template's Configs component registers itself when created.
class Configs : public AManager<Configs> {
public:
    // Waits frame by frame until the instance is made; ends at once when it exists.
    static Engine::Routine Load(std::string path);
    // Also ends when the token is cancelled; error gets "cancelled" or the
    // failure ("" on success).
    static Engine::Routine Load(std::shared_ptr<CancellationToken> token, std::string path, std::string* error);

protected:
    bool DontDOnLoad() const override { return true; }
};

// An entry of a simple config: its id, and a hook run when it is indexed.
class IConfigSimpleEntry {
public:
    virtual ~IConfigSimpleEntry() = default;
    virtual std::string GetId() const = 0;
    virtual void InitMethod() {}
};

// A list of entries indexed by id when enabled. A missing list builds no
// table; a repeated id keeps the first entry.
template <class T>
class AConfigSimple {
public:
    virtual ~AConfigSimple() = default;
    std::optional<std::vector<T>> data;

    void OnEnable() { OnEnableRoutine(); }
    virtual void OnEnableRoutine() {
        if (!data) return;
        m_dataTable = std::make_unique<std::map<std::string, T>>();
        for (T& entry : *data) {
            entry.InitMethod();
            m_dataTable->emplace(entry.GetId(), entry);
        }
    }
    // The entry, or a new copy; none without a table or for an unknown id.
    const T* Get(const std::string& id) const {
        if (!m_dataTable) return nullptr;
        auto it = m_dataTable->find(id);
        return it == m_dataTable->end() ? nullptr : &it->second;
    }
    std::optional<T> GetCopy(const std::string& id) const {
        const T* found = Get(id);
        return found ? std::optional<T>(T(*found)) : std::nullopt;
    }

protected:
    std::unique_ptr<std::map<std::string, T>> m_dataTable;
};

}  // namespace WickerTools
