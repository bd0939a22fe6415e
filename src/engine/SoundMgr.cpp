/*
 * Starts sounds by name and keeps them in lists until they finish or are stopped. One-shots have a
 * list of their own, while group sounds sit in their group's channels and count towards a total
 * shared by all groups. The fade lists hold further references to the same instances. CheckSounds
 * has to be called regularly: it moves the fades on and, at every tenth call, frees the places of
 * finished sounds, without which full groups would go on refusing new ones.
 */
#include "engine/SoundMgr.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/audio/Sound.h"

namespace {

// Taken off at each CheckSounds call, so a sound at full volume fades out in about 15 calls;
// fading in from silence takes about 30.
constexpr double FADE_OUT_STEP = 2.0 / 30;
constexpr double FADE_IN_STEP = 1.0 / 30;
// Sounds of unlimited groups count towards this too, but only limited groups are refused because
// of it.
constexpr int GROUP_CHANNEL_CAP = 10;

SoundMgr* current = nullptr;
std::unique_ptr<SoundMgr> madeOnDemand;

size_t Bit(SoundKind kind) {
    return static_cast<size_t>(kind);
}

void SetPaused(SoundInstance& sound, bool pause) {
    if (!pause) {
        sound.Resume();
    } else if (sound.GetGroup() != SoundMgr::GROUP_GUI) {
        sound.Pause();
    }
}

void DestroyAll(std::vector<SoundMgr::Instance>& sounds) {
    // Others may still hold the instance, so dropping the reference alone would not silence it.
    for (const auto& sound : sounds) sound->Destroy();
    sounds.clear();
}

}  // namespace

SoundMgr::SoundMgr() {
    current = this;
}

SoundMgr::~SoundMgr() {
    // An older manager that dies must not unregister a newer one.
    if (current == this) current = nullptr;
}

SoundMgr& SoundMgr::GetInstance() {
    // The constructor sets `current`. A manager made here earlier is destroyed only after that,
    // and so leaves the new pointer alone.
    if (!current) madeOnDemand = std::make_unique<SoundMgr>();
    return *current;
}

// Empties the manager without deleting it. The next GetInstance makes a new one unless another has
// been constructed, and that one starts without groups.
void SoundMgr::Destroy() {
    if (!current) return;
    current->m_fadingOut.clear();
    current->m_fadingIn.clear();
    current->StopAll();
    current->m_groups.clear();
    current = nullptr;
}

void SoundMgr::AddSoundGrp(std::string_view name, unsigned maxInstances, SoundKind kind, bool limited) {
    AddSoundGrp2(name, maxInstances, kind, limited, 0);
}

void SoundMgr::AddSoundGrp2(std::string_view name, unsigned maxInstances, SoundKind kind, bool limited,
                            int gapMs) {
    // The first registration of a name wins; a repeated one changes nothing.
    if (maxInstances == 0 || FindGroup(name)) return;
    m_groups.emplace(name, SoundGroup{.SoundSrc = &GetSound(name),
                                      .MaxInstance = maxInstances,
                                      .MinTime = gapMs,
                                      .bAllowLimit = limited,
                                      .Group = kind});
}

// Only takes the instance off the books and frees its place; the sound itself is not stopped.
void SoundMgr::RemoveSoundChannel(const Instance& instance) {
    for (auto& [name, group] : m_groups) {
        m_groupChannelCount -= static_cast<int>(std::erase(group.Channels, instance));
    }
}

const Sound& SoundMgr::GetSound(std::string_view name) const {
    return Sound::Get(name);
}

SoundMgr::Instance SoundMgr::PlayOnce(std::string_view name) {
    return PlayOnce2(name, GROUP_SFX);
}

SoundMgr::Instance SoundMgr::PlayOnce2(std::string_view name, SoundKind kind) {
    return PlayOnce3(name, kind, false);
}

SoundMgr::Instance SoundMgr::PlayOnce3(std::string_view name, SoundKind kind, bool loop) {
    const Sound& sound = GetSound(name);
    auto instance = std::make_shared<SoundInstance>();
    instance->SetGroup(kind);
    m_oneShots.push_back(instance);
    // Set before Play so that the channel opens at the right volume.
    instance->SetGlobalVolume(kind == GROUP_MUSIC ? m_musicVolume : m_effectsVolume);
    instance->Play(sound, 0, loop, 1);
    // A sound started while its kind is paused waits at its beginning until the kind is resumed.
    if (m_pausedKinds[Bit(kind)]) instance->Pause();
    return instance;
}

SoundMgr::Instance SoundMgr::PlaySound(std::string_view name) {
    return PlaySound2(name, 0, false);
}

SoundMgr::Instance SoundMgr::PlaySound2(std::string_view name, double startPosition, bool loop) {
    SoundGroup* group = FindGroup(name);
    if (!group) return nullptr;
    if (group->bAllowLimit && m_groupChannelCount >= GROUP_CHANNEL_CAP) return nullptr;
    if (group->Channels.size() >= group->MaxInstance) return nullptr;
    const auto now = static_cast<std::int64_t>(Clock::Milliseconds());
    // With a MinTime of 100 and a last start at 5000, a call at 5060 is refused and one at 5100
    // plays. Refused calls leave LastTime alone, so they do not prolong the wait.
    if (now - group->LastTime < group->MinTime) return nullptr;

    auto instance = std::make_shared<SoundInstance>();
    instance->SetGlobalVolume(group->Group == GROUP_SFX ? m_effectsVolume : m_musicVolume);
    instance->Play(*group->SoundSrc, startPosition, loop, 1);
    group->Channels.push_back(instance);
    group->LastTime = now;
    ++m_groupChannelCount;
    return instance;
}

void SoundMgr::CheckSounds() {
    // Fades go first, so a group sound that falls silent in this call can be swept in the same
    // call.
    StepFades();
    if (--m_stepsToSweep > 0) return;
    m_stepsToSweep = STEPS_PER_SWEEP;
    Sweep();
}

void SoundMgr::PlayShared(std::string_view name) {
    PlayShared2(name, 0, false);
}

void SoundMgr::PlayShared2(std::string_view name, double startPosition, bool loop) {
    SoundGroup* group = FindGroup(name);
    if (!group) return;
    Instance& shared = group->SharedChannel;
    // A new holder rescues a loop that is still fading out.
    if (shared) std::erase(m_fadingOut, shared);

    // A loop that has faded away cannot be taken up again. It must give up its place now, since no sweep
    // touches a group that has holders.
    if (shared && shared->IsFinished()) {
        RemoveSoundChannel(shared);
        shared.reset();
    }
    if (!shared) shared = PlaySound2(name, startPosition, loop);
    // Counts the holder even when the start was refused, so that its StopShared still matches. The
    // next PlayShared then tries again.
    ++group->UseCount;
}

void SoundMgr::StopShared(std::string_view name) {
    SoundGroup* group = FindGroup(name);
    // A holder may let go after StopAll has already ended its loop.
    if (!group || group->UseCount == 0) return;
    // The channel is null if the start was refused, which FadeOut ignores.
    if (--group->UseCount == 0) FadeOut(group->SharedChannel);
}

// An instance may be in several of these lists. Destroying it again does no harm, as its channel
// is already gone.
void SoundMgr::StopAll() {
    DestroyAll(m_oneShots);
    DestroyAll(m_fadingOut);
    DestroyAll(m_fadingIn);
    for (auto& [name, group] : m_groups) {
        DestroyAll(group.Channels);
        group.SharedChannel.reset();
        group.UseCount = 0;
    }
    m_groupChannelCount = 0;
}

void SoundMgr::SetPauseAll(bool pause) {
    for (SoundKind kind : {GROUP_SFX, GROUP_MUSIC, GROUP_GUI}) SetPauseGroup(pause, kind);
}

void SoundMgr::SetPauseGroup(bool pause, SoundKind kind) {
    // Remembered for one-shots that start later; the loops below reach only those that exist now.
    m_pausedKinds[Bit(kind)] = pause;
    const auto apply = [&](const std::vector<Instance>& sounds) {
        for (const auto& sound : sounds) {
            if (sound->GetGroup() == kind) SetPaused(*sound, pause);
        }
    };
    for (const auto& [name, group] : m_groups) apply(group.Channels);
    apply(m_oneShots);
}

void SoundMgr::SetVolume(double volume) {
    SetVolume3(volume, false);
}

// Unless `keepStored` is set, the value also becomes the kind's volume for effects started later.
// One-shots that already play are left as they are.
void SoundMgr::SetVolume3(double volume, bool keepStored) {
    if (!keepStored) m_effectsVolume = volume;
    for (const auto& [name, group] : m_groups) {
        for (const auto& sound : group.Channels) sound->SetVolume(volume);
    }
}

void SoundMgr::SetVolume2(double volume, SoundKind kind) {
    if (kind == GROUP_SFX) m_effectsVolume = volume;
    if (kind == GROUP_MUSIC) m_musicVolume = volume;
    for (const auto& [name, group] : m_groups) {
        if (group.Group != kind) continue;
        // Changes the kind's factor and not the sound's own volume, so a running fade is not
        // disturbed.
        for (const auto& sound : group.Channels) sound->SetGlobalVolume(volume);
    }
    for (const auto& sound : m_oneShots) {
        if (sound->GetGroup() == kind) sound->SetGlobalVolume(volume);
    }
}

double SoundMgr::GetVolume(SoundKind kind) const {
    if (kind == GROUP_SFX) return m_effectsVolume;
    if (kind == GROUP_MUSIC) return m_musicVolume;
    return 0;
}

void SoundMgr::FadeOut(const Instance& instance) {
    if (instance) m_fadingOut.push_back(instance);
}

void SoundMgr::FadeIn(const Instance& instance) {
    if (instance) m_fadingIn.push_back(instance);
}

SoundMgr::SoundGroup* SoundMgr::FindGroup(std::string_view name) {
    const auto found = m_groups.find(name);
    return found == m_groups.end() ? nullptr : &found->second;
}

void SoundMgr::StepFades() {
    for (const auto& sound : m_fadingOut) {
        sound->SetVolume(sound->GetVolume() - FADE_OUT_STEP);
        // Destroy leaves the volume as it is, so the pass below still recognises the sound and
        // removes it. Erasing here would upset the loop.
        if (sound->GetVolume() <= 0) sound->Destroy();
    }
    std::erase_if(m_fadingOut, [](const Instance& sound) { return sound->GetVolume() <= 0; });

    for (const auto& sound : m_fadingIn) sound->SetVolume(sound->GetVolume() + FADE_IN_STEP);
    std::erase_if(m_fadingIn, [](const Instance& sound) { return sound->GetVolume() >= 1; });
}

void SoundMgr::Sweep() {
    std::erase_if(m_oneShots, [](const Instance& sound) {
        if (!sound->IsFinished()) return false;
        sound->Destroy();
        return true;
    });
    for (auto& [name, group] : m_groups) {
        // While a group has holders, even its finished sounds keep their places.
        if (group.UseCount == 0) SweepGroup(group);
    }
}

void SoundMgr::SweepGroup(SoundGroup& group) {
    std::erase_if(group.Channels, [&](const Instance& sound) {
        if (!sound->IsFinished()) return false;
        sound->Destroy();
        // Lets the next PlayShared start a new loop instead of finding the dead one.
        if (sound == group.SharedChannel) group.SharedChannel.reset();
        std::erase(m_fadingOut, sound);
        std::erase(m_fadingIn, sound);
        --m_groupChannelCount;
        return true;
    });
}
