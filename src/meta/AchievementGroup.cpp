/*
 * Counts an achievement group's progress and loads it from stored JSON. Most groups have fixed
 * units that receive their steps by position, while the easter egg group grows a unit for each
 * name found. Completion is not stored in a flag but worked out from the steps on each call.
 */
#include "meta/AchievementGroup.h"

#include <algorithm>

#include "platform/json/JsonValue.h"

void AchievementUnit::FromJSON(const JsonValue& entry) {
    currentSteps = entry.GetInt("p");
    // An entry without a name leaves the unit's present name alone.
    if (entry.Has("n")) achievementName = entry.GetString("n");
}

int AchievementGroup::completedUnitAmount() const {
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const AchievementUnit& u) { return u.completed(); }));
}

bool AchievementGroup::completed() const { return completedUnitAmount() == static_cast<int>(units.size()); }

AchievementUnit* AchievementGroup::UnitWithId(int unitId) {
    // If several units share an id, the first in list order is returned.
    for (AchievementUnit& u : units)
        if (u.id == unitId) return &u;
    return nullptr;
}

// The pointers lead into units, so adding or removing a unit makes them invalid; use the result at
// once.
std::vector<AchievementUnit*> AchievementGroup::StoredOrder() {
    std::vector<AchievementUnit*> order;
    for (AchievementUnit& u : units) order.push_back(&u);
    if (unitsByID)
        std::stable_sort(order.begin(), order.end(), [](const AchievementUnit* a, const AchievementUnit* b) { return a->id < b->id; });
    return order;
}

bool AchievementGroup::HasUnitNamed(const std::string& name) const {
    return std::any_of(units.begin(), units.end(), [&](const AchievementUnit& u) { return u.achievementName == name; });
}

// One step is needed, so the unit is complete from currentSteps 1 upwards. Duplicates are not
// checked here; HasUnitNamed answers that beforehand.
void AchievementGroup::AddFoundName(const std::string& name, int currentSteps) {
    AchievementUnit unit(false, true, 1);
    unit.currentSteps = currentSteps;
    unit.achievementName = name;
    units.push_back(std::move(unit));
}

void AchievementGroup::FromJSON(const JsonValue& entry) {
    const std::vector<JsonValue> stored = entry.Get("units").Elements();
    // Easter egg units are built from the entries themselves. A name already in the list is
    // skipped and keeps its present steps, so loading twice does not double it.
    if (type == AchievementType::EASTEREGG) {
        for (const JsonValue& e : stored) {
            AchievementUnit unit(false, true, 1);
            unit.FromJSON(e);
            if (!HasUnitNamed(unit.achievementName)) units.push_back(std::move(unit));
        }
        return;
    }
    // Entries were written in stored order, so the k-th entry belongs to the k-th unit of that order,
    // whatever ids the units carry.
    std::vector<AchievementUnit*> order = StoredOrder();
    // Surplus entries are ignored, and units beyond the last entry keep their steps. With
    // unitsByID and ids 4, 0, 2, the first entry goes to id 0, the second to id 2 and the third to
    // id 4.
    for (size_t k = 0; k < stored.size() && k < order.size(); ++k)
        order[k]->FromJSON(stored[k]);
}
