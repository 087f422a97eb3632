/*
 * Turns the three building tables into definitions. ReadAll makes one per slot row, and each
 * constructor scans the whole formula and step tables for the rows of its building. Prices come
 * from a formula provider, formula rows become fixed-step providers and runs of step rows become
 * presets, all gathered in one ExcelUpgradeLevel. Formula keys are added before step keys, so a
 * formula row wins when both tables give the same key.
 */
#include "castle/UpgradeCastle.h"

#include "castle/ExcelUpgradeLevel.h"
#include "castle/FixedStepValueProvider.h"
#include "castle/FormulaValueProvider.h"
#include "castle/PresetValueProvider.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"
#include "platform/text/NumberCulture.h"
#include "platform/text/NumberParse.h"

#include <cmath>

namespace {

// Gives "source:line" for a log message, with the row's line in the table's file rather than its
// index.
std::string Where(const Engine::GameDataTable& table, int row) {
    return table.Source() + ":" + std::to_string(table.RowLine(row));
}

void ReportDuplicateKey(const Engine::GameDataTable& table, int row, const std::string& building,
                        const std::string& key) {
    Engine::Log::Warning(Where(table, row) + ": bonus \"" + key + "\" of \"" + building +
                         "\" is given twice; the first is kept");
}

}  // namespace

UpgradeCastle::UpgradeCastle(std::string name, std::string nameToShow, std::string desc, int open, int first,
                             float mult, std::string light, std::string dark, const Engine::GameDataTable& formula,
                             const Engine::GameDataTable& step)
    : Name(std::move(name)),
      NameToShow(std::move(nameToShow)),
      Desc(std::move(desc)),
      Icon(std::move(light)),
      IconDark(std::move(dark)) {
    auto tables = std::make_unique<ExcelUpgradeLevel>(std::make_unique<FormulaValueProvider>(open, first, mult));

    bool mine = false;
    for (int row = 0; row < formula.RowCount(); ++row) {
        const std::string& id = formula.GetString(row, "BuildingId");
        // An empty id leaves `mine` as it was, so the row belongs to the last building named above
        // it. Rows before the first id belong to none.
        if (!id.empty()) mine = id == Name;
        if (!mine) continue;
        const std::string& key = formula.GetString(row, "BonusType");
        // The provider takes the later levels' value first and the level 0 value second, the
        // reverse of the column order.
        auto provider = std::make_unique<FixedStepValueProvider>(formula.GetInt(row, "IncreaseBonusMultiplier"),
                                                                 formula.GetInt(row, "FirstBonusPerSec"));
        if (!tables->Add(key, std::move(provider))) ReportDuplicateKey(formula, row, Name, key);
    }

    // Runs of "BuildingStep": a new key starts a new preset; an empty key
    // continues the current one.
    mine = false;
    std::string key;
    std::unique_ptr<PresetValueProvider> preset;
    int presetRow = 0;
    // Hands the finished run to the tables under the current `key`, so it must run before `key` is
    // changed. It does nothing when no run is open.
    auto close = [&] {
        if (preset && !tables->Add(key, std::move(preset))) ReportDuplicateKey(step, presetRow, Name, key);
        preset.reset();
    };
    for (int row = 0; row < step.RowCount(); ++row) {
        const std::string& id = step.GetString(row, "BuildingId");
        if (!id.empty()) mine = id == Name;
        if (!mine) continue;
        const std::string& bonus = step.GetString(row, "StepBonus");
        // A repeated key continues its run just as an empty one does. Rows of other buildings are
        // skipped above and do not end the run either.
        if (!bonus.empty() && bonus != key) {
            close();
            preset = std::make_unique<PresetValueProvider>();
            // Kept so that a duplicate found when the run closes is reported at the run's first
            // row.
            presetRow = row;
            key = bonus;
        }
        // Reached only before the building's first key, because from then on a preset is always
        // open.
        if (!preset) {
            Engine::Log::Warning(Where(step, row) + ": step row of \"" + Name + "\" has no bonus key; skipped");
            continue;
        }
        // The table counts levels from 1, the providers from 0.
        const int level = step.GetInt(row, "StepLevel") - 1;
        if (!preset->Add(level, step.GetInt(row, "StepBonusValue")))
            Engine::Log::Warning(Where(step, row) + ": level " + std::to_string(level + 1) + " of \"" + key +
                                 "\" of \"" + Name + "\" is given twice; the first is kept");
    }
    // The last run has no following key to close it.
    close();
    upgradeLevel = std::move(tables);
}

std::vector<std::unique_ptr<UpgradeCastle>> UpgradeCastle::ReadAll(const Engine::GameDataTable& slots,
                                                                   const Engine::GameDataTable& formula,
                                                                   const Engine::GameDataTable& step) {
    std::vector<std::unique_ptr<UpgradeCastle>> out;
    for (int row = 0; row < slots.RowCount(); ++row) {
        const std::string& text = slots.GetString(row, "UpgradePriceMultiplier");
        std::optional<float> mult = Engine::NumberParse::ParseFloat(text, Engine::NumberCulture::German());
        // A number that parses but is infinite or NaN is refused too, as it would spoil every
        // price built from it.
        if (!mult || !std::isfinite(*mult)) {
            Engine::Log::Warning(Where(slots, row) + ": price multiplier \"" + text + "\" is not a number; 1 is used");
            mult = 1.0f;
        }
        // Each definition is allocated on its own, so pointers to it, such as the one
        // UpgradeButton holds, stay valid when the vector grows or is moved.
        out.push_back(std::make_unique<UpgradeCastle>(
            slots.GetString(row, "BuildingId"), slots.GetString(row, "BuildingName"),
            slots.GetString(row, "Description"), slots.GetInt(row, "PriceToOpen"),
            slots.GetInt(row, "FirstUpgradePrice"), *mult, slots.GetString(row, "IconLightResource"),
            slots.GetString(row, "IconDarkResource"), formula, step));
    }
    return out;
}
