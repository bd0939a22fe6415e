/*
 * Builds a giant out of plain boxes and markers and puts it on the meadow for tests. The rig text
 * gives the parts, nodes and labelled frames, and the clip's constructor turns those names into
 * limbs, climbing edges and frame callbacks, so the names on both sides have to agree. The fixture
 * loads the rig first, and SpawnGiant then makes a unit that wears it and sets it walking.
 */
#include "giants/TestGiant.h"

#include "UnitStates/GiantVacuum.h"
#include "platform/display/Library.h"
#include "world/EnemySpawning.h"
#include "world/gPathNode.h"

namespace {

// The rig below spells this name out too. The registration, the library and the unit's Sprite go
// by it, so they have to change together.
constexpr const char* NAME = "TestGiant";

// A rig, so that it is not listed among the game's clips.
constexpr const char* ART = R"(<clips><rig name="TestGiant">
  <part name="front" x="-20" y="10">
    <part clip="sprBoxShape" x="-25" y="50" size="20 80"/>
    <part name="node1" clip="sprClimbPathNode" x="-25" y="68"/>
    <part name="node2" clip="sprClimbPathNode" x="-25" y="16"/>
  </part>
  <part name="back" x="20" y="10">
    <part clip="sprBoxShape" y="50" size="20 80"/>
    <part name="node1" clip="sprClimbPathNode" y="68"/>
    <part name="node2" clip="sprClimbPathNode" y="16"/>
  </part>
  <part name="Torso">
    <part clip="sprBoxShape" y="-25" size="80 90"/>
    <part name="node1" clip="sprClimbPathNode" x="-20"/>
    <part name="node2" clip="sprClimbPathNode" x="20"/>
    <part name="node3" clip="sprPathNode" y="-40"/>
    <part name="node4" clip="sprPathNode" x="-15" y="-55"/>
    <part name="weak_point" clip="sprMarker" x="-10" y="-55"/>
  </part>
  <part name="tip" clip="mcOrientedRect" x="-60" y="-20" rot="180"/>
  <part name="sowArea" clip="mcOrientedRect" y="-20" size="60 20"/>
  <part name="attackarea_stomp" clip="mcOrientedRect" x="-90" y="65" size="40 60"/>
  <part name="ground_marker" clip="sprLineHelper" y="75"/>
  <section frames="1"/>
  <section label="walk" frames="20" end="loop"><track part="back" rot="0:0 10:4 20:0"/></section>
  <section label="stomp" frames="10" end="stop">
    <track part="Torso" rot="30"/><label name="stomp_hit" at="5"/><label name="stomp_end" at="9"/>
  </section>
  <section label="vacuum" frames="20" end="stop">
    <label name="vacuum_suck_end" at="10"/><label name="vacuum_blow" at="13"/>
    <label name="vacuum_blow_end" at="16"/><label name="vacuum_end" at="17"/>
  </section>
  <section label="dead" frames="10" end="stop"><label name="dead_end" at="9"/></section>
</rig></clips>)";

const ClipClass<TestGiantClip> registration(NAME);

}  // namespace

TestGiantClip::TestGiantClip(const ClipDef& definition) : GiantClip(definition) {
    AddLimb("front");
    AddLimb("back");
    AddLimb("Torso", {{"node1", "node3"}, {"node2", "node3"}, {"node3", "node4"}});
    // Nodes are named by limb, underscore and node. A climber on the front leg goes from
    // front_node2 to Torso_node1, Torso_node3 and Torso_node4, the end of the weak-point edge.
    LimbConnectorEdges = {{"front_node2", "Torso_node1"}, {"back_node2", "Torso_node2"}};
    WeakPointEdge = {"Torso_node3", "Torso_node4"};
    AttackDescs = {"vacuum"};

    // Counts just the times when a clip without an owner reaches the frame, which leaves out the
    // giant's own playing clip.
    OnAny(FrameOf("stomp"), [this] { BlendsIntoStomp += owner ? 0 : 1; });
    Defer(FrameOf("stomp_hit"), [this] {
        ++Stomps;
        MeleeAreaAttack("attackarea_stomp", {3.5, -6}, gUnit::DAMAGE_THROW_IF_DEAD);
    });
    Defer(FrameOf("vacuum"), [this] {
        UnitRootState& root = Giant().GetRootState();
        auto& vacuum = root.GetState<GiantVacuum>();
        vacuum.InitVacuum(Rect::Around(At({}), 400, 400), Visible().Child("tip"));
        // The vacuum goes beneath the state that the root is running, not in its place, so the
        // root must have a child by now.
        root.GetChild()->SetChild(&vacuum);
    });
    OnOwned(FrameOf(ANIM_DEAD_END), [this] { Collapse({0, 75}); });
}

std::shared_ptr<TestGiantClip> TestGiantClip::Create() {
    return Library::Create<TestGiantClip>(NAME);
}

GiantTest::GiantTest() {
    if (!Library::HasClip(NAME)) Library::AddClips("the test giant", ART);
    // Statics outlive a test, so the counts have to start again from zero.
    TestGiantClip::Stomps = TestGiantClip::BlendsIntoStomp = 0;
    StartOnMeadow();
    RemoveHero();
}

gGiant& GiantTest::SpawnGiant(const std::vector<std::string>& route, double speed) {
    // A copy, so that the changes below stay out of the golem's own description.
    const auto desc = EnemyDesc("Golem")->NewCopy();
    desc->ClassName = gUnitDesc::GIANT_CLASS;
    desc->Sprite = NAME;
    desc->Speed = speed;
    desc->AttackDamage = 1;

    std::vector<gPathNode*> nodes;
    for (const std::string& name : route) nodes.push_back(Node(name));
    gUnit& giant = Game().GetUnitMgr()->Spawn(desc, nodes[0]->Position, PARTY_ENEMY);
    giant.StandOn(nodes[0]->GetFirstForwardLink(), nodes[0]->Position);
    // It already stands on node 0, so it heads for index 1. The route must not be empty.
    giant.FollowRoute(nodes, 1);
    return *giant.AsGiant();
}
