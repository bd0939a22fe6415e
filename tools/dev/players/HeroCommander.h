#pragma once

#include <optional>

#include "platform/Vec2.h"

class Controls;
class Forecast;
class gUnit;
struct Threat;

// Gives the expert's hero its orders. The hero goes for the enemies that the towers are least likely to stop;
// while there are none, it frees the guarded spots and then waits for the next wave. It lasts for one battle.
class HeroCommander {
public:
    // Returns whether it gave an order.
    bool Act(Controls& controls, const Forecast& forecast);
    // Whether the hero is fit, and has nothing better to do than to meet the next wave.
    static bool IsAtLeisure();

private:
    // Where and when the hero can cut a threat off.
    struct Meeting {
        Vec2 Place;
        double Seconds;
    };

    static std::optional<Meeting> FindMeeting(const gUnit& hero, const Threat& threat);
    bool Attack(Controls& controls, const gUnit& enemy);
    bool MoveTo(Controls& controls, Vec2 place);

    const gUnit* m_hero = nullptr;  // the one who was given the last order
    const gUnit* m_target = nullptr;
    std::optional<Vec2> m_post;
};
