#pragma once

#include "kit/DateTime.h"
#include "platform/core/Component.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace WickerTools {

// Named numbers and texts of a player, saved as one record.
struct StatsData {
    std::optional<std::map<std::string, float>> fData;
    std::optional<std::map<std::string, std::string>> sData;

    // Holds "Placeholder" = 123 and "DateTime_Created" (UTC now).
    static StatsData New();
    float SetFloatStat(const std::string& id, float value);
    float GetFloat(const std::string& id) const;
    std::string SetStringStat(const std::string& id, std::string value);
    std::string GetString(const std::string& id) const;
    float DeltaStat(const std::string& id, float delta) { return SetFloatStat(id, GetFloat(id) + delta); }

    template <class V>
    void Visit(V& v) {
        v("fData", fData);
        v("sData", sData);
    }
};

// A player's stats under a save key. Integers are kept as floats and read
// rounded half to even; dates as texts in the invariant general format.
// Before BeginPlay every getter gives 0, "" or the zero date and setters store nothing.
class Stats : public Engine::Component {
public:
    static constexpr std::string_view kDefaultSaveKey = "DefaultStatsSaveKey";
    static constexpr std::string_view kDateFormat = "MM/dd/yyyy HH:mm:ss";

    void BeginPlay(const std::string& saveKey);
    void BeginPlay(const StatsData* data);
    static StatsData Load(const std::string& saveKey);
    void Save() const;

    int Set_INT(const std::string& key, int value);
    int Get_INT(const std::string& key) const;
    float Set_FLOAT(const std::string& key, float value);
    float Get_FLOAT(const std::string& key) const;
    std::string Set_STRING(const std::string& key, std::string value);
    std::string Get_STR(const std::string& key) const;
    DateTime Set_DT(const std::string& key, DateTime date);
    DateTime Get_DT(const std::string& key) const;

    const std::optional<StatsData>& Data() const { return data; }

private:
    std::optional<StatsData> data;
    std::string m_saveKey;
};

}  // namespace WickerTools
