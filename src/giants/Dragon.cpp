/*
 * Builds the dragon's clip and its self-beating wing, and registers both by name. The Dragon
 * constructor fills the limb and edge tables, then ties sounds and effects to frames. Those
 * scripts run on the instance that enters the frame, yet they change and measure the visible clip,
 * which they reach through the giant. The burning is deferred, so it happens in an event after the
 * cue and not in the middle of a frame change.
 */
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "giants/GiantClip.h"
#include "giants/GiantEvents.h"
#include "giants/gGiant.h"
#include "platform/display/Library.h"
#include "units/gEnvironmentUnit.h"
#include "units/gUnitMgr.h"

namespace {

// In the visible clip's own coordinates; At() carries it into the world, so the flames follow the
// giant's place and facing.
constexpr Vec2 MOUTH{-147, -17};

// The near wing, which beats by itself and is heard for as long as its dragon lives.
class DragonWing : public Clip {
public:
    explicit DragonWing(const ClipDef& definition) : Clip(definition) {
        AddFrameScript(9, [this] { Flap(); });
    }

private:
    // The wing has no giant of its own, so it asks the clip that holds it. A wing without a
    // parent, or in a body that no giant owns, stays silent, because the cast and the owner lookup
    // both end in null.
    void Flap() {
        const auto* body = dynamic_cast<const Clip*>(Parent());
        const gGiant* dragon = body ? body->OwnerAs<gGiant>() : nullptr;
        if (!dragon || dragon->IsDeadOrDeleted()) return;
        SoundMgr::GetInstance().PlayOnce(iFlapSound == 0 ? "big_wing_flap1" : "big_wing_flap2");
        // Flipped only after a sound was played, so a silent beat does not use up a turn.
        iFlapSound = 1 - iFlapSound;
    }

    int iFlapSound = 0;  // which of the two flaps is heard next
};

// A dragon in flight, boarded from a tower and climbed along its neck to the ember on its skull. Now and then
// it burns those below its mouth, or shakes its head at those on it.
class Dragon : public GiantClip {
public:
    explicit Dragon(const ClipDef& definition) : GiantClip(definition) {
        DescribeBody();
        AttackStartingCb = gUtil::Dragon_AttackStartingCb;

        // Undoes what the death frames do to the wings, since visibility set by a script stays
        // until another script changes it.
        OnOwned(2, [this] {
            for (const char* side : {"f", "b"}) ShowWing(side, Wing::Flying);
        });

        AnySound(83, "fire_breath");
        OnOwned(111, [this] { Shower("FireBreath", At(MOUTH)); });
        Defer(116, [this] { BreathFire(); });

        BlendCue(ANIM_DEAD, "dragon_death");
        OnOwned(147, [this] {
            for (const char* side : {"f", "b"}) ShowWing(side, Wing::Struck);
        });
        OnOwned(160, [this] { ShowWing("b", Wing::Broken); });
        OnOwned(165, [this] { ShowWing("f", Wing::Broken); });
        AnySound(178, "dragon_fall");
        OnOwned(196, [this] { Collapse({0, 78}); });

        BlendCue("head_shake", "dragon_growl");
    }

private:
    enum class Wing { Flying, Struck, Broken };

    void DescribeBody() {
        for (const char* limb : {"torso", "neck_lower", "neck_upper"}) AddLimb(limb);
        AddLimb("head", {{"node1", "node2"}, {"node2", "node3"}});
        for (const char* limb :
             {"thigh_f_top", "shin_f_top", "thigh_b_top", "shin_b_top", "tail_upper", "tail_lower"}) {
            AddLimb(limb);
        }
        // The way up runs from shin_f_top_node1 through the thigh to torso_node2, then along both
        // neck limbs to head_node1. The back leg and the tail have edges of their own but no
        // connector, so no climb leads on from them.
        LimbConnectorEdges = {{"shin_f_top_node2", "thigh_f_top_node1"},
                              {"thigh_f_top_node2", "torso_node2"},
                              {"torso_node2", "neck_lower_node1"},
                              {"neck_lower_node2", "neck_upper_node1"},
                              {"neck_upper_node2", "head_node1"}};
        WeakPointEdge = {"head_node1", "head_node2"};
    }

    // Each call sets all five parts of one side, so exactly one look is left showing. A final "_b"
    // marks the broken half and not the side: the broken upper half of side "f" is
    // "death_wing_upper_f_b".
    void ShowWing(const std::string& side, Wing look) const {
        vrMovie& body = Visible();
        body.Child("wing_" + side).visible = look == Wing::Flying;
        for (const char* half : {"death_wing_upper_", "death_wing_lower_"}) {
            body.Child(half + side).visible = look == Wing::Struck;
            body.Child(half + side + "_b").visible = look == Wing::Broken;
        }
    }

    void BreathFire() const {
        IGame::Game()->GetUnitMgr()->QueryAABB(Giant().GetAreaBox("attackarea_fire_breath"),
                                               [this](gUnit& unit) { BurnUnitsInArea(unit); });
    }

    // Each unit that the breath's box reaches.
    void BurnUnitsInArea(gUnit& unit) const {
        const gGiant& dragon = Giant();
        // Objects of the environment are settled here whatever their type, so the test of parties
        // below never sees them. Hay takes 1 point and the others nothing.
        if (const gEnvironmentUnit* object = unit.AsEnvironment()) {
            if (object->GetType() == ENVOBJ_HAY) unit.ApplyDamage(1, ATTACK_NONE);
        } else if (!unit.IsDeadOrDeleted() && unit.GetParty() != dragon.GetParty() &&
                   !unit.IsRangedGarrison()) {
            unit.ApplyDamage(dragon.GetCurUnitDesc().AttackDamage, ATTACK_UNTYPED);
        }
    }
};

const ClipClass<Dragon> registration("Dragon");
const ClipClass<DragonWing> wingRegistration("DragonWing");

}  // namespace
