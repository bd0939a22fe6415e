#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "units/UnitStat.h"

class DisplayObject;
class gUnitDesc;

// Changes one stat of a unit by a fraction of its base value, for a time. Modifiers of one stat therefore add
// up and do not compound. It may show an effect at the unit's feet, which goes when it does.
class gUnitStatsModifier {
public:
    static constexpr double FOREVER = LARGEST_REAL;

    gUnitStatsModifier(double duration, UnitStat stat, double fraction, std::string name = {})
        : m_name(std::move(name)), m_duration(duration), m_paramName(stat), m_modifier(fraction) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void ApplyModifier(gUnitDesc& live, const gUnitDesc& base) const;
    void UnapplyModifier(gUnitDesc& live, const gUnitDesc& base);

    // Returns whether its time is up.
    bool Update();

    std::shared_ptr<DisplayObject> m_Sprite;
    double SpriteY = 0;

private:
    std::string m_name;
    double m_duration;
    UnitStat m_paramName;
    double m_modifier;
};
