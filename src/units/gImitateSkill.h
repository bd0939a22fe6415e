#pragma once

#include <string>

#include "units/gUnitSkill.h"

// The owner hides while a clone of an enemy from an earlier wave walks in its place. If the clone is killed,
// the owner reappears where it fell; if the clone leaves the battle, so does the owner.
class gImitateSkill final : public gUnitSkill {
public:
    void Activate() override;
    void Update() override;

private:
    // Empty if no earlier wave had anything to imitate.
    static std::string GetRandomUnitName();
    void Imitate();
    void Reappear();
    void SetOwnerHidden(bool bHidden);
    void ShowTransformation() const;

    gUnit* m_cloneUnit = nullptr;
    double m_unitActivateTimer = 0;
};
