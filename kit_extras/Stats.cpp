/*
 * Keeps named numbers and texts in one record and adds typed access on top of it. Integers pass
 * through the float map and dates through the text map, so what is read back can be less exact
 * than what was given. One of the BeginPlay overloads must run first to fill the record and the
 * save key; changes reach storage when Save is called.
 */
#include "kit_extras/Stats.h"

#include "kit/Persistence.h"
#include "platform/text/Rounding.h"

namespace WickerTools {

StatsData StatsData::New() {
    StatsData d;
    d.fData = std::map<std::string, float>{{"Placeholder", 123.f}};
    d.sData = std::map<std::string, std::string>{{"DateTime_Created", DateTime::UtcNow().ToString(Stats::kDateFormat)}};
    return d;
}

// An empty id stores nothing and returns 0. The map is created by the first value stored.
float StatsData::SetFloatStat(const std::string& id, float value) {
    if (id.empty()) return 0;
    if (!fData) fData.emplace();
    (*fData)[id] = value;
    return value;
}

float StatsData::GetFloat(const std::string& id) const {
    if (id.empty() || !fData) return 0;
    auto it = fData->find(id);
    return it == fData->end() ? 0.f : it->second;
}

std::string StatsData::SetStringStat(const std::string& id, std::string value) {
    if (id.empty()) return {};
    if (!sData) sData.emplace();
    (*sData)[id] = value;
    return value;
}

std::string StatsData::GetString(const std::string& id) const {
    if (id.empty() || !sData) return {};
    auto it = sData->find(id);
    return it == sData->end() ? std::string() : it->second;
}

void Stats::BeginPlay(const std::string& saveKey) {
    m_saveKey = saveKey;
    data = Load(saveKey);
}

// Copies the given record, or makes a new one for null, and does not read storage. A later Save
// writes under the default key.
void Stats::BeginPlay(const StatsData* given) {
    m_saveKey = std::string(kDefaultSaveKey);
    data = given ? *given : StatsData::New();
}

StatsData Stats::Load(const std::string& saveKey) {
    // The empty default tells a missing record from a stored one; a missing one is replaced by a
    // new record, which is not saved here.
    std::optional<StatsData> stored = Persistence::GetEncrypted<std::optional<StatsData>>(saveKey, std::nullopt);
    return stored ? *stored : StatsData::New();
}

void Stats::Save() const {
    if (data) Persistence::SaveEncrypted(m_saveKey, *data);
}

int Stats::Set_INT(const std::string& key, int value) {
    if (!data) return 0;
    // Returns what was stored, not the argument. A float holds whole numbers exactly up to
    // 16777216, so 16777217 comes back as 16777216.
    return Engine::RoundToInt32(static_cast<double>(data->SetFloatStat(key, static_cast<float>(value))));
}

int Stats::Get_INT(const std::string& key) const {
    return data ? Engine::RoundToInt32(static_cast<double>(data->GetFloat(key))) : 0;
}

float Stats::Set_FLOAT(const std::string& key, float value) { return data ? data->SetFloatStat(key, value) : 0.f; }

float Stats::Get_FLOAT(const std::string& key) const { return data ? data->GetFloat(key) : 0.f; }

std::string Stats::Set_STRING(const std::string& key, std::string value) {
    return data ? data->SetStringStat(key, std::move(value)) : std::string();
}

std::string Stats::Get_STR(const std::string& key) const { return data ? data->GetString(key) : std::string(); }

DateTime Stats::Set_DT(const std::string& key, DateTime date) {
    if (!data) return {};
    // The format has no fraction of a second, so parsing the stored text returns the date cut to
    // whole seconds.
    const std::string text = data->SetStringStat(key, date.ToString(kDateFormat));
    return DateTime::ParseExact(text, kDateFormat).value_or(DateTime{});
}

DateTime Stats::Get_DT(const std::string& key) const {
    if (!data) return {};
    // A missing or unreadable text also gives the zero date.
    return DateTime::ParseExact(data->GetString(key), kDateFormat).value_or(DateTime{});
}

}  // namespace WickerTools
