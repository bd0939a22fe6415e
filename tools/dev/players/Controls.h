#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Vec2.h"

class Driver;
class gActor;
class gTower;
class gTowerSpot;
class gUnit;

// A player's hands in battle. Every command is carried out with the mouse and the keys, at about a quick
// person's pace: a look by the minimap, then the pointer's way to the target, then the click. The battle goes
// on meanwhile, so a command can miss; nothing is left half done.
class Controls {
public:
    // Gives a point of the world, which may move while the pointer follows it.
    using Aim = std::function<Vec2()>;

    explicit Controls(Driver& driver) : m_driver(driver) {}

    // The moment between one command and the next.
    void Pause();
    // Clicks through whatever holds the battle up.
    void CloseDialogs();
    // Exchanges two spells if the loadout is open.
    void SwapSpells(const std::string& unwanted, const std::string& wanted);
    void CallWave();

    void Build(const gTowerSpot& spot, const std::string& type);
    // By the name of a button in the tower's menu.
    void UseTowerMenu(const gTower& tower, std::string_view button);
    void Sell(const gTower& tower);

    void SendHeroTo(Vec2 point);
    void SendHeroAgainst(const gUnit& enemy);
    // Without an aim for the skill that takes none.
    void UseHeroSkill(const Aim& aim = {});

    void Cast(std::string_view spell, const Aim& aim);
    // The stroke leads from the aim in that direction, for as far as the wind lasts.
    void CastWind(const Aim& start, Vec2 direction);

private:
    void PressKey(std::string_view key);
    bool PressSpellKey(std::string_view spell);
    void LookAt(Vec2 point);
    void Follow(const Aim& aim, int steps);
    void Click(const Aim& aim);
    bool ClickActor(const gActor& actor);
    void ClickMenuButton(std::string_view name);
    void StopAiming();

    Driver& m_driver;
};
