/*
 * Keeps one changeable copy of the settings, filled on first use.
 */
#include "platform/BuildSettings.h"

#include "BuildConfig.h"

BuildSettings& BuildSettings::Get() {
    static BuildSettings settings = Configured();
    return settings;
}

BuildSettings BuildSettings::Configured() {
    return SettingsFromCMake();
}
