#pragma once

#include <functional>
#include <memory>

#include "units/gSkillDesc.h"

class gUnit;

// An ability with a cooldown, which starts out running. Most skills have their owner play its skill animation
// and take effect on the impact frame; if that is cut short, the cooldown is spent all the same.
class gUnitSkill {
public:
    virtual ~gUnitSkill() = default;

    void Initialize(gUnit& owner, std::shared_ptr<const gSkillDesc> desc);

    const gSkillDesc& GetSkillDesc() const { return *m_skillDesc; }
    bool IsReady() const { return m_timer <= 0; }
    double GetCooldownTimer() const { return m_timer; }
    void StartCooldown() { m_timer = m_skillDesc->Cooldown; }
    // Brings the end of the cooldown nearer.
    void AddCooldown(double seconds);
    void ForceCooldown() { m_timer = 0; }

    virtual void Activate() { StartCooldown(); }
    virtual void Update();
    virtual void Destroy() {}

protected:
    void Perform(std::function<void()> effect);
    // Whether the unit is an opponent on foot within the radius of the owner.
    bool IsInSlam(const gUnit& unit, double radius) const;

    // For the hero's aimed skills, whose button is disabled while the player aims.
    static void OnAimCancelled();
    void OnAimConfirmed();

    gUnit* m_owner = nullptr;

private:
    std::shared_ptr<const gSkillDesc> m_skillDesc;
    double m_timer = 0;
};
