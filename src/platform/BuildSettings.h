#pragma once

#include <string>

enum Portal { PORTAL_NONE, PORTAL_ZEMBRIA, PORTAL_ADNETWORK };

// What the CMake options say about this build. Every variant is compiled in and chosen here at run time,
// so that tests can play all of them.
struct BuildSettings {
    // The settings in force; tests and the command line may change them before the game starts.
    static BuildSettings& Get();

    // The settings that the build was configured with.
    static BuildSettings Configured();

    bool PUBLIC_BUILD = true;  // false: the development keys work
    bool LOCAL_BUILD = false;  // true: documents are read from DocumentFolder, and battles show a clock
    Portal PORTAL = PORTAL_NONE;
    std::string VERSION;
    std::string AdNetworkGameId;
    std::string DocumentFolder = "Asset";
    std::string ZembriaApiPath;

    // An address that is empty opens and fetches nothing.
    std::string SponsorUrl;
    std::string SponsorGamePageUrl;
    std::string SponsorSocial1Url;
    std::string SponsorSocial2Url;
    std::string VaroGamesUrl;
    std::string VaroSocial1Url;
    std::string VaroSocial2Url;
    std::string MoreGamesUrl;
    std::string adURL;       // the sponsor's banner on the first screen
    std::string adClickURL;  // where a click on the banner leads
};
