#pragma once

#include "BattleTest.h"

// A battle on a small, level field where distances are easy to reckon. The numbers are x and y.
//
//      0   top ------- ledge ------ brink
//                                     | (ladder)
//    200   entry ----- a ------------ b ----- spot ----- c ----- d ----- goal
//                                    /                           |
//    300   mouth - hall ~ vault ~ exit                          pond
//          -620        -400         -200       0        200     400      620
//
// From hall to vault is an interior that shows its units, and from vault to exit one that hides them. The way
// down to the pond is under water. The hero's post is c.
class FieldTest : public BattleTest {
protected:
    static constexpr double ROAD_Y = 200;

    // `extras` are further elements of the layout. The first wave is of `waveType`, if that is not empty,
    // and enters by the cave.
    void StartField(const std::string& extras = {}, const std::string& waveType = {});
    void StartFieldWithoutHero(const std::string& extras = {}, const std::string& waveType = {});
    // The battle has begun, and will not be won, and the hero stands at the post.
    void StartWithHero(const std::string& extras = {});
    void BeginEndlessBattle();

    // An enemy on the road, on its way to the goal.
    static gUnit& Walker(std::string_view type, double x);
    // A unit on the road that has nothing to do, and takes no messages.
    static gUnit& Dummy(std::string_view type, double x, Party party = PARTY_ENEMY);
    static gPathEdge* RoadAt(double x);

    static int HP(const gUnit& unit) { return unit.GetCurUnitDesc().HP; }
    static int Wounds(const gUnit& unit) { return unit.GetUnitDesc().HP - HP(unit); }
    static double X(const gUnit& unit) { return unit.GetWorldPos().x; }
    static std::string Doing(const gUnit& unit) { return unit.GetRootState().GetCompleteName(); }
    static int Deeds(const std::string& achievement);
    static std::vector<gUnit*> UnitsNamed(std::string_view type);
};
