#pragma once

class Controls;
class Forecast;

// When and where the expert casts. Each function uses its spell if it is ready and there is a target that is
// worth it, and returns whether it did.
namespace Spellcraft {

bool TryMeteor(Controls& controls, const Forecast& forecast);
bool TryLightning(Controls& controls, const Forecast& forecast);
bool TryWind(Controls& controls, const Forecast& forecast);
bool TryBerserk(Controls& controls);
bool TryHeroSkill(Controls& controls, const Forecast& forecast);

}  // namespace Spellcraft
