#include "core/gGeneralUpgrade.h"

#include "core/DocumentLimits.h"
#include "platform/TableRows.h"
#include "platform/Xml.h"

namespace {

using namespace Rule;

// The fields of the profile that an upgrade may set, with the values that it may give them.
constexpr Named<Range> PROFILE_FIELDS[] = {
    {"WindLength", PROFILE_STRENGTH},       {"WindCooldown", PROFILE_SECONDS},
    {"MeteorDamage", PROFILE_STRENGTH},     {"MeteorCooldown", PROFILE_SECONDS},
    {"BerserkDuration", PROFILE_SECONDS},   {"BerserkCooldown", PROFILE_SECONDS},
    {"BonusKillRewards", PROFILE_STRENGTH}, {"HeroRespawnTime", PROFILE_SECONDS},
    {"HeroDodgeChance", PROFILE_CHANCE},
};

// The range of a value that the field may be set to; none for a field that no upgrade may set.
std::optional<Range> RangeOf(std::string_view field) {
    const auto found = std::ranges::find(PROFILE_FIELDS, field, &Named<Range>::Name);
    return found == std::end(PROFILE_FIELDS) ? std::nullopt : std::optional(found->Value);
}

struct ParameterFormat {
    void Check(const ElementReader& upgrade, const char* name, std::string& field) const {
        field = upgrade.Text(name);
        if (!RangeOf(field)) {
            upgrade.Fail(std::string(name) + " \"" + field + "\" names no field that an upgrade may set");
        }
    }

    void Read(std::string_view text, std::string& field) const { field = text; }
};

// The rows of an upgrade, in the order in which they are checked. The range of the value is that of the field
// that it sets.
template <class Visit>
void Fields(gGeneralUpgrade& upgrade, Visit& visit) {
    visit.Integer({"Level", WRITTEN}, upgrade.Level, GENERAL_UPGRADE_LEVEL);
    visit.Integer({"Price", WRITTEN}, upgrade.Price, PRICE);
    visit.Formatted({"ParameterName", FILLED}, upgrade.ParameterName, ParameterFormat{});
    visit.Real({"Value", FILLED}, upgrade.Value, RangeOf(upgrade.ParameterName).value_or(Range{}));
    visit.Text("ButtonName", upgrade.ButtonName);
    visit.Text("Title", upgrade.Title);
    visit.Text("Description", upgrade.Description);
}

const auto TABLE = [](gGeneralUpgrade& upgrade, auto& visit) { Fields(upgrade, visit); };

}  // namespace

gGeneralUpgrade gGeneralUpgrade::CheckXML(const pugi::xml_node& row) {
    return CheckRows<gGeneralUpgrade>(row, TABLE);
}

void gGeneralUpgrade::ReadFromXML(const pugi::xml_node& row) {
    ReadRows(row, *this, TABLE);
}
