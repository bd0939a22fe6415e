#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SoundInstance.h"

// Plays every sound of the game, by name, in one of three ways:
// - PlayOnce: without limits.
// - PlaySound: as a member of a registered group, which refuses a start when too many of its sounds play
//   or the last began too recently. This keeps the blows and arrows of a large battle from piling up.
// - PlayShared: a loop with several holders, which fades out when the last one lets go.
// A caller may keep a returned instance to stop it, fade it or change its volume; the manager destroys it.
class SoundMgr {
public:
    using Instance = std::shared_ptr<SoundInstance>;

    static constexpr SoundKind GROUP_SFX = SoundKind::Effects;
    static constexpr SoundKind GROUP_MUSIC = SoundKind::Music;
    static constexpr SoundKind GROUP_GUI = SoundKind::Interface;

    // The newest manager is the one that GetInstance returns.
    SoundMgr();
    ~SoundMgr();
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    static SoundMgr& GetInstance();
    static void Destroy();

    // A limited group is also refused while the groups together hold too many channels.
    void AddSoundGrp(std::string_view name, unsigned maxInstances, SoundKind kind, bool limited);
    void AddSoundGrp2(std::string_view name, unsigned maxInstances, SoundKind kind, bool limited, int gapMs);
    void RemoveSoundChannel(const Instance& instance);

    // Throws an error that names the sound if there is none of that name.
    const Sound& GetSound(std::string_view name) const;

    Instance PlayOnce(std::string_view name);
    Instance PlayOnce2(std::string_view name, SoundKind kind);
    Instance PlayOnce3(std::string_view name, SoundKind kind, bool loop);

    // Null when refused, or when no group has that name.
    Instance PlaySound(std::string_view name);
    Instance PlaySound2(std::string_view name, double startPosition, bool loop);

    // Runs the fades and releases finished sounds. Called once a battle step.
    void CheckSounds();

    // Each PlayShared is matched by one StopShared.
    void PlayShared(std::string_view name);
    void PlayShared2(std::string_view name, double startPosition, bool loop);
    void StopShared(std::string_view name);

    void StopAll();
    void SetPauseAll(bool pause);
    void SetPauseGroup(bool pause, SoundKind kind);

    // These two set the own volume of every group's sounds; SetVolume2 sets the volume of a kind.
    void SetVolume(double volume);
    void SetVolume3(double volume, bool keepStored);
    void SetVolume2(double volume, SoundKind kind);
    double GetVolume(SoundKind kind) const;

    void FadeOut(const Instance& instance);
    void FadeIn(const Instance& instance);

private:
    struct SoundGroup {
        const Sound* SoundSrc = nullptr;
        unsigned MaxInstance = 0;
        std::int64_t LastTime = 0;
        int MinTime = 0;
        int UseCount = 0;
        Instance SharedChannel = nullptr;
        bool bAllowLimit = false;
        SoundKind Group = GROUP_SFX;
        std::vector<Instance> Channels = {};  // Finished ones count until they are swept.
    };

    static constexpr int STEPS_PER_SWEEP = 10;

    SoundGroup* FindGroup(std::string_view name);
    void StepFades();
    void Sweep();
    void SweepGroup(SoundGroup& group);

    std::map<std::string, SoundGroup, std::less<>> m_groups;
    std::vector<Instance> m_oneShots;
    std::vector<Instance> m_fadingOut;
    std::vector<Instance> m_fadingIn;
    double m_effectsVolume = 1;
    double m_musicVolume = 1;
    int m_groupChannelCount = 0;
    int m_stepsToSweep = STEPS_PER_SWEEP;
    std::bitset<3> m_pausedKinds;
};
