/*
 * Gives giants' clips their tools: tables of limbs, scripts on frames, and the effects that those
 * scripts share. All the ways to add a script end in OnAny(), and differ in which instance may run
 * it and when. The effects reach the giant through the clip's owner and measure on the visible
 * clip, so they belong in scripts that run only with an owner.
 */
#include "giants/GiantClip.h"

#include "core/Emitters.h"
#include "engine/Markers.h"
#include "engine/SoundMgr.h"
#include "giants/gGiant.h"

namespace {

constexpr double THROW_DAMPING = 0.9;
constexpr double COLLAPSE_SHAKE_TIME = 1;
constexpr double COLLAPSE_SHAKE_STRENGTH = 15;

std::function<void()> Playing(std::string sound) {
    return [sound = std::move(sound)] { SoundMgr::GetInstance().PlayOnce(sound); };
}

}  // namespace

GiantClip::GiantClip(const ClipDef& definition) : vrMovie(definition) {
    for (const auto& child : Children()) {
        // Attack areas are left as they are; other rectangles are hidden.
        const bool bArea = dynamic_cast<mcOrientedRect*>(child.get()) != nullptr;
        if (bArea && !child->name.starts_with(ATTACK_AREA_PREFIX)) child->visible = false;
    }
}

void GiantClip::AddLimb(std::string limb, std::vector<NodePair> edges) {
    // The name is copied as the key before the next line moves it away, so these two must keep
    // their order.
    LimbNodes[limb] = std::move(edges);
    LimbNames.push_back(std::move(limb));
}

std::vector<GiantClip::NodePair> GiantClip::NineNodeNet() {
    // Each other marker has an edge straight to node5 and none leaves it, so within the net climbs
    // end at the centre. The order 1, 3, 2, 4, 6, 7, 9, 8, 5 agrees with every pair, which shows
    // that there is no cycle; check a new pair against it.
    constexpr std::pair<int, int> PAIRS[] = {{1, 2}, {1, 4}, {1, 5}, {2, 5}, {2, 4}, {2, 6}, {3, 6},
                                             {3, 5}, {3, 2}, {4, 5}, {4, 7}, {4, 8}, {6, 5}, {6, 8},
                                             {6, 9}, {7, 5}, {7, 8}, {8, 5}, {9, 5}, {9, 8}};
    std::vector<NodePair> edges;
    for (const auto& [from, to] : PAIRS)
        edges.push_back({"node" + std::to_string(from), "node" + std::to_string(to)});
    return edges;
}

void GiantClip::OnAny(int frame, Script script) {
    std::vector<Script>& scripts = m_frameScripts[frame];
    if (scripts.empty()) {
        // Only the first script of a frame registers a runner; later ones just join the list. The
        // captured reference stays good because a std::map does not move its elements when others
        // are added. A script must not add to its own frame while it runs, as the list could move
        // under the loop.
        AddFrameScript(frame, [&scripts] {
            for (const Script& run : scripts) run();
        });
    }
    scripts.push_back(std::move(script));
}

void GiantClip::OnOwned(int frame, Script script) {
    OnAny(frame, [this, script = std::move(script)] {
        // Tested on each entry of the frame, because scripts are added in the constructor, before
        // an owner can be known.
        if (owner) script();
    });
}

void GiantClip::Defer(int frame, Script effect) {
    OnOwned(frame, [this, effect = std::move(effect)] {
        // The event holds a share of the clip, which keeps the `this` inside the effect valid. The
        // owner is tested again when the event runs, since the giant may have gone in between. The
        // effect is copied and not moved, as a looping frame needs it again.
        IGame::Game()->AddEvent([clip = Shared<GiantClip>(), effect] {
            if (clip->owner) effect();
        });
    });
}

void GiantClip::AnySound(int frame, std::string sound) {
    OnAny(frame, Playing(std::move(sound)));
}

void GiantClip::OwnedSound(int frame, std::string sound) {
    OnOwned(frame, Playing(std::move(sound)));
}

void GiantClip::BlendCue(std::string_view label, std::string sound) {
    OnAny(FrameOf(label), [this, cue = Playing(std::move(sound))] {
        if (!owner) cue();
    });
}

// Dereferences without a test, so it may be called only while the clip has a giant as its owner.
gGiant& GiantClip::Giant() const {
    return *OwnerAs<gGiant>();
}

vrMovie& GiantClip::Visible() const {
    return *Giant().GetMovie();
}

Vec2 GiantClip::At(Vec2 point) const {
    return Giant().GetWorldMatrix(Visible()).Apply(point);
}

Vec2 GiantClip::At(std::string_view part, Vec2 point) const {
    return Giant().GetWorldMatrix(Visible().Child(part)).Apply(point);
}

void GiantClip::Dust(const std::string& emitter, Vec2 worldPoint, int layer) const {
    if (Giant().IsOnOpenGround()) StartEmitter(emitter, worldPoint, EMIT_UP, layer);
}

void GiantClip::Shower(const std::string& emitter, Vec2 worldPoint, int layer) const {
    if (Giant().IsOnOpenGround()) StartEmitter(emitter, worldPoint, EMIT_DOWN, layer);
}

void GiantClip::Footstep(const std::string& emitter, std::initializer_list<Vec2> worldPoints) const {
    // Indoors the step is heard but raises no dust.
    for (const Vec2 point : worldPoints) Dust(emitter, point);
    SoundMgr::GetInstance().PlayOnce("giant_footstep");
}

void GiantClip::MeleeAreaAttack(std::string_view area, Vec2 throwForce, int flags) const {
    const gGiant& giant = Giant();
    // The damage is that of the giant's current unit description. A player's giant hurts the
    // enemy, and one of any other party hurts the player.
    gUnit::DamageArea(giant.GetAreaBox(area), giant.GetCurUnitDesc().AttackDamage,
                      giant.GetParty() == PARTY_PLAYER ? PARTY_ENEMY : PARTY_PLAYER, ATTACK_MELEE,
                      {.Throw = ThrowForce{throwForce, THROW_DAMPING}, .Flags = flags});
}

void GiantClip::Collapse() const {
    Giant()._bDeleteSoon = true;
    Giant().DisablePathLink();
    IGame::Game()->ShakeCamera(COLLAPSE_SHAKE_TIME, COLLAPSE_SHAKE_STRENGTH);
}

void GiantClip::Collapse(Vec2 dustPoint) const {
    Collapse();
    Dust("GolemDeadDust", At(dustPoint));
}

// Leaves _bDeleteSoon alone, which is its only difference from Collapse() with a point.
void GiantClip::HitGround(Vec2 dustPoint) const {
    Giant().DisablePathLink();
    IGame::Game()->ShakeCamera(COLLAPSE_SHAKE_TIME, COLLAPSE_SHAKE_STRENGTH);
    Dust("GolemDeadDust", At(dustPoint));
}
