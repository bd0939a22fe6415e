#pragma once

class gGameData;

// What the world map decides from the player's record alone, apart from the display that shows it.

// What the map has to say to a player as it opens. Each greeting belongs to its own number of wins, so no two
// are ever due at once, and the order in which they are asked of does not matter.
enum class Greeting {
    None,
    ClickToStart,     // no battle won yet: a hint above the first stage
    UpgradeTutorial,  // one won, with honour to spend: how upgrades work, once in a profile
    BonusOffer,       // three won and no bonus taken: the bonus dialog, once on a machine
};

Greeting GreetingFor(const gGameData& profile);

// What the development key "U" makes of a profile: every stage open and won, the stars won so far kept and
// the missing ones full.
void UnlockEveryStage(gGameData& profile);
