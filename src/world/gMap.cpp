#include "world/gMap.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "engine/Markers.h"
#include "krenn/kPhysics.h"
#include "krenn/kUtil.h"
#include "krenn/vrParticleMgr.h"
#include "platform/Documents.h"
#include "platform/display/Echo.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "towers/gTowerSpot.h"
#include "units/gEnvironmentUnit.h"
#include "world/MapCheck.h"
#include "world/PathArena.h"

namespace {

using pugi::xml_node;

constexpr std::string_view TOWER_GUARDIAN = "tower_guardian";

[[noreturn]] void ThrowBadElement(const xml_node& element, const std::string& fault) {
    throw std::runtime_error("Map element \"" + kUtil::StringAttribute(element, "name") + "\" " + fault);
}

xml_node FindParam(const xml_node& element, const char* name) {
    return gUtil::FindElemWithAttributeValue(element, "customParam", "name", name);
}

std::string RequiredParam(const xml_node& element, const char* name) {
    const xml_node param = FindParam(element, name);
    if (!param) ThrowBadElement(element, std::string("lacks the parameter ") + name);
    return kUtil::StringAttribute(param, "value");
}

double NumberParam(const xml_node& element, const char* name, double fallback) {
    return kUtil::NumberAttribute(FindParam(element, name), "value", fallback);
}

Vec2 PositionOf(const xml_node& element) {
    return {kUtil::NumberAttribute(element, "x"), kUtil::NumberAttribute(element, "y")};
}

Sprite& LayerOf(const xml_node& element) {
    return IGame::GetLayer(kUtil::IntAttribute(element, "layer"));
}

void CentreOn(DisplayObject& object, Vec2 point) {
    object.SetPosition(point - object.LocalBounds().Centre());
}

std::optional<EnvObjectKind> EnvironmentKind(std::string_view name) {
    if (name == "env_boulder") return ENVOBJ_BOULDER;
    if (name == "env_hay") return ENVOBJ_HAY;
    if (name == "env_explosives") return ENVOBJ_EXPLOSIVES;
    return std::nullopt;
}

// The first of that name, or null.
gPathNode* FindPathNodeInVector(std::string_view name, const std::vector<gPathNode*>& nodes) {
    const auto found = std::ranges::find(nodes, name, &gPathNode::Name);
    return found == nodes.end() ? nullptr : *found;
}

void ReadLink(const xml_node& element, const std::vector<gPathNode*>& nodes) {
    const auto endAt = [&](const char* attribute) {
        const std::string name = kUtil::StringAttribute(element, attribute);
        gPathNode* node = FindPathNodeInVector(name, nodes);
        if (!node) ThrowBadElement(element, "links the unknown node \"" + name + '"');
        return node;
    };
    gPathEdge* edge = gPathEdge::CreateEdge(endAt("elem1"), endAt("elem2"),
                                            gPathEdge::EdgeTypeNameToInt(RequiredParam(element, "type")));
    edge->Room = ToInt(NumberParam(element, "room", 0));
}

std::shared_ptr<vrMovie> CreateTowerSpot(const xml_node& element) {
    const auto clip = Library::Create<vrMovie>("mcTowerSpot");
    clip->name = element.attribute("name").value();
    clip->SetPosition(PositionOf(element));
    clip->SetRotation(kUtil::NumberAttribute(element, "rotation"));
    IGame::Game()->GetActorMgr()->Spawn<gTowerSpot>().InitTowerSpot(clip);
    clip->Depth = NumberParam(element, "depth", clip->y + gTowerSpot::DEPTH_OFFSET);
    return clip;
}

// The picture that a decoration shows, if it is one.
const Picture* PictureOf(DisplayObject& decoration) {
    const Sprite* clip = decoration.AsSprite();
    return clip && clip->NumChildren() == 1 ? dynamic_cast<const Picture*>(&clip->ChildAt(0)) : nullptr;
}

void CreateEmitter(const xml_node& element) {
    const std::string name = RequiredParam(element, "emitterName");
    const auto desc = gDataBank::GetInstance().GetEmitterDesc(name);
    if (!desc) ThrowBadElement(element, "names the unknown emitter \"" + name + '"');
    IGame::Game()->GetParticleMgr()->CreateEmitter(desc, PositionOf(element), 0, LayerOf(element));
}

}  // namespace

gMap::gMap() = default;
gMap::~gMap() = default;

void gMap::LoadFromXMLFile(const std::string& mapName, const std::string& namedAt) {
    Documents::Load(
        "Map/" + mapName, m_lifetime, [this](xml_node root) { LoadFromXML(root); }, namedAt);
}

void gMap::LoadFromXML(const xml_node& root) {
    CheckMapDocument(root);
    std::vector<gPathNode*> nodes;
    for (const xml_node element : root.children("Element")) ReadElement(element, nodes);
    if (!m_bg) throw std::runtime_error("The map has no background");
    ShowFrontsOnOverlays();
    InitPhysics();
    if (LoadedCb) LoadedCb(*this);
}

void gMap::InitFromMovie(Sprite& clip) {
    m_mapBounds = clip.Child("bounds").ParentBounds();

    const std::vector<sprPathNode*> markers = gUtil::CollectPathMarkers(clip);
    if (markers.empty()) throw std::runtime_error("The map clip " + clip.ClassName() + " has no path");
    int goalIndex = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (markers[i]->ClassName() == "sprGoalNode") goalIndex = static_cast<int>(i);
    }
    gPathNode* head = gUtil::CreatePath(markers);
    m_entryNodes = {head};
    m_goalNodes = {head->GetNodeAt(goalIndex)};

    IGame::GetLayer(LAYER_BG).AddChild(clip.Child("goal").Shared());
    InitPhysics();
}

void gMap::Destroy() {
    m_lifetime.EndSubscriptions();
    LoadedCb = nullptr;
    // These hold something only if the layout was never finished.
    for (const auto& unit : m_envUnits) unit->GetMovie()->RemoveFromParent();
    for (const auto& actor : m_actors) actor->Destroy();
    m_standing.clear();

    for (gPathNode* node : std::exchange(m_entryNodes, {})) node->DestroyAll();
    for (gPathNode* node : std::exchange(m_goalNodes, {})) node->DestroyAll();
    if (m_bg) m_bg->RemoveFromParent();
}

void gMap::ReadElement(const xml_node& element, std::vector<gPathNode*>& nodes) {
    const std::string name = kUtil::StringAttribute(element, "name");
    const std::string fileName = kUtil::StringAttribute(element, "fileName");
    const Vec2 position = PositionOf(element);

    if (name == "bg") {
        ReadBackground(element);
    } else if (name == "screen") {
        IGame::Game()->SetScroll(-position.x, -position.y);
    } else if (fileName == "path_node") {
        nodes.push_back(ReadPathNode(element));
    } else if (kUtil::StringAttribute(element, "class") == "tzLinkElement") {
        ReadLink(element, nodes);
    } else if (fileName == "tower_spot") {
        m_standing.emplace_back(position, CreateTowerSpot(element));
    } else if (fileName == "hero_start_icon") {
        m_heroStartPos = position;
    } else if (fileName == "emitter_icon") {
        CreateEmitter(element);
    } else if (const auto kind = EnvironmentKind(name)) {
        CreateEnvironmentUnit(*kind, element);
    } else if (name == TOWER_GUARDIAN) {
        m_guardians.push_back({position, RequiredParam(element, "units")});
    } else {
        CreateDecoration(element);
    }
}

void gMap::ReadBackground(const xml_node& element) {
    m_bg = Library::Create(kUtil::StringAttribute(element, "fileName"));
    m_bg->name = "bg";
    CentreOn(*m_bg, PositionOf(element));
    LayerOf(element).AddChildAt(m_bg, 0);
    m_mapBounds = m_bg->ParentBounds();
}

gPathNode* gMap::ReadPathNode(const xml_node& element) {
    auto* node = PathArena::Make<gPathNode>(kUtil::StringAttribute(element, "name"), PositionOf(element));
    m_nodeNames.insert(node->Name);
    if (FindParam(element, "goal")) m_goalNodes.push_back(node);
    if (FindParam(element, "head")) m_entryNodes.push_back(node);
    return node;
}

void gMap::CreateEnvironmentUnit(EnvObjectKind kind, const xml_node& element) {
    const auto clip = Library::Create<vrMovie>(kUtil::StringAttribute(element, "fileName"));
    IGame::GetLayer(LAYER_OBJECT).AddChild(clip);

    const Vec2 position = PositionOf(element);
    auto unit = std::make_unique<gEnvironmentUnit>();
    unit->InitEnvironmentUnit(kind, clip, position.x, position.y);
    clip->SetRotation(kUtil::NumberAttribute(element, "rotation"));
    m_envUnits.push_back(std::move(unit));
}

void gMap::CreateDecoration(const xml_node& element) {
    const std::string className = kUtil::StringAttribute(element, "fileName");
    std::shared_ptr<vrMovie> clip;
    if (Library::HasClip(className)) {
        clip = std::make_shared<vrMovie>(className);
        CentreOn(*clip, PositionOf(element));
    } else {
        clip = std::make_shared<vrMovie>();
        CentreOn(*clip->AddNew<Picture>(className), {});
        clip->SetPosition(PositionOf(element));
        clip->SetRotation(kUtil::NumberAttribute(element, "rotation"));
        clip->scaleX = kUtil::NumberAttribute(element, "scaleX", 1);
        clip->scaleY = kUtil::NumberAttribute(element, "scaleY", 1);
    }
    clip->name = kUtil::StringAttribute(element, "name");
    clip->Depth = NumberParam(element, "depth", 0);

    // Directly above the background, where there is one.
    Sprite& layer = LayerOf(element);
    layer.AddChildAt(clip, std::min(layer.NumChildren(), 1));
    IGame::GetInstance()->AddToSortList(*clip);
    m_actors.emplace_back(std::make_unique<gActor>())->Initialize(clip);
    m_standing.emplace_back(PositionOf(element), clip);
}

// An overlay hides whoever is inside behind it. A tower spot or a sign that stands wholly in front of its
// scenery is drawn again over it, where the painter marked it, so the overlay needs no hole around it through
// which those inside would be seen.
void gMap::ShowFrontsOnOverlays() {
    for (const auto& [unused, overlay] : m_standing) {
        const Picture* picture = PictureOf(*overlay);
        if (!picture) continue;
        for (const Vec2 mark : picture->Definition().marks) {
            const Vec2 at = overlay->GetMatrix().Apply(picture->GetMatrix().Apply(mark));
            for (const auto& [position, clip] : m_standing) {
                if (clip == overlay || clip->Parent() != overlay->Parent() || position.SqDistance(at) > 0.25)
                    continue;
                auto echo = std::make_shared<Echo>(clip);
                echo->SetMatrix(overlay->GetMatrix().Inverse());
                overlay->AsSprite()->AddChild(echo);
            }
        }
    }
    m_standing.clear();
}

void gMap::InitPhysics() {
    EnumerateEdges([this](gPathEdge& edge) {
        InitEdgePhysics(edge);
        return true;
    });
}

// A body is what a giant's limb touches to join the path: as tall as half a lane along level ground, and a
// sliver along a climb.
void gMap::InitEdgePhysics(gPathEdge& edge) {
    // The physics engine stops the program on a polygon that has next to no area.
    constexpr double MIN_LENGTH = 1;
    if (edge.Length < MIN_LENGTH) return;

    const Vec2 a = edge.Node1->Position;
    const Vec2 b = edge.Node2->Position;
    const bool bLevel = std::abs(b.x - a.x) > std::abs(b.y - a.y);
    const Vec2 side = bLevel ? Vec2{0, GROUND_WIDTH / 2} : Vec2{1, 0};
    const b2Vec2 corners[] = {ToB2((a - side) * GAME2PHY), ToB2((b - side) * GAME2PHY),
                              ToB2((b + side) * GAME2PHY), ToB2((a + side) * GAME2PHY)};
    b2PolygonShape shape;
    shape.Set(corners, std::size(corners));

    b2BodyDef definition;
    m_bodyData.emplace_back(BodyData{.Edge = &edge}).AttachTo(definition);
    edge.Body = IGame::Game()->GetWorld()->CreateBody(&definition);
    edge.Body->CreateFixture(&shape, 0);
}
