#pragma once

#include <iosfwd>
#include <string>

class Application;
class Player;

// From the program's start, through its screens, plays a new game with that hero to the end of the last
// level, and writes a line of JSON for every battle. A lost level is tried again. A battle that stalls, or a
// level that is lost three times, is an error.
void PlayCampaign(Application& app, Player& player, const std::string& heroType, std::ostream& out);
