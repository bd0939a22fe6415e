/*
 * Builds the battlefield from a layout document or from a clip: its bounds, the path graph and a
 * physics body for the path's edges, and from a document also the background, tower spots and
 * scenery. Elements take effect in document order, so a link has to come after both of its nodes.
 * The entry and goal nodes are the map's hold on the graph, and Destroy takes it down through
 * them. While a document loads, m_standing gathers the tower spots and decorations that
 * ShowFrontsOnOverlays then matches with each other.
 */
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
#include "world/LayoutRows.h"
#include "world/MapCheck.h"
#include "world/PathArena.h"

namespace {

using pugi::xml_node;

using LayoutRows::Element;
using enum LayoutRows::ElementKind;

[[noreturn]] void ThrowBadElement(const Element& element, const std::string& fault) {
    throw std::runtime_error("Map element \"" + element.Name + "\" " + fault);
}

Sprite& LayerOf(const Element& element) {
    return IGame::GetLayer(element.Layer);
}

void CentreOn(DisplayObject& object, Vec2 point) {
    // An object whose box runs from 0 to 100 in x is put at 250 to have its middle at 300.
    object.SetPosition(point - object.LocalBounds().Centre());
}

// The first of that name, or null.
gPathNode* FindPathNodeInVector(std::string_view name, const std::vector<gPathNode*>& nodes) {
    const auto found = std::ranges::find(nodes, name, &gPathNode::Name);
    return found == nodes.end() ? nullptr : *found;
}

void ReadLink(const Element& element, const std::vector<gPathNode*>& nodes) {
    const auto endAt = [&](const std::string& name) {
        // Finds only the nodes read so far.
        gPathNode* node = FindPathNodeInVector(name, nodes);
        if (!node) ThrowBadElement(element, "links the unknown node \"" + name + '"');
        return node;
    };
    gPathEdge* edge = gPathEdge::CreateEdge(endAt(element.From), endAt(element.To), element.Type);
    edge->Room = element.Room;
}

std::shared_ptr<vrMovie> CreateTowerSpot(const Element& element) {
    const auto clip = Library::Create<vrMovie>("mcTowerSpot");
    clip->name = element.Name;
    clip->SetPosition(element.Position);
    clip->SetRotation(element.Rotation);
    IGame::Game()->GetActorMgr()->Spawn<gTowerSpot>().InitTowerSpot(clip);
    // A depth in the layout wins. Otherwise it follows from y, so a spot further down the map gets
    // a greater one.
    clip->Depth = element.Depth.value_or(clip->y + gTowerSpot::DEPTH_OFFSET);
    return clip;
}

// The picture that a decoration shows, if it is one.
const Picture* PictureOf(DisplayObject& decoration) {
    const Sprite* clip = decoration.AsSprite();
    // Only a clip with a single child that is a Picture counts, which is what CreateDecoration
    // builds for a file that has no library clip.
    return clip && clip->NumChildren() == 1 ? dynamic_cast<const Picture*>(&clip->ChildAt(0)) : nullptr;
}

void CreateEmitter(const Element& element) {
    const auto desc = gDataBank::GetInstance().GetEmitterDesc(element.EmitterName);
    if (!desc) ThrowBadElement(element, "names the unknown emitter \"" + element.EmitterName + '"');
    IGame::Game()->GetParticleMgr()->CreateEmitter(desc, element.Position, 0, LayerOf(element));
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
    // Serves only to find the ends of links by name during this load.
    std::vector<gPathNode*> nodes;
    for (const xml_node element : root.children("Element")) ReadElement(element, nodes);
    // Asked only after the loop, as the background may stand anywhere in the document.
    if (!m_bg) throw std::runtime_error("The map has no background");
    ShowFrontsOnOverlays();
    InitPhysics();
    // Comes last, so that the callback finds the edges' bodies in place.
    if (LoadedCb) LoadedCb(*this);
}

void gMap::InitFromMovie(Sprite& clip) {
    m_mapBounds = clip.Child("bounds").ParentBounds();

    const std::vector<sprPathNode*> markers = gUtil::CollectPathMarkers(clip);
    if (markers.empty()) throw std::runtime_error("The map clip " + clip.ClassName() + " has no path");
    int goalIndex = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // The last marker of this class wins. With none, the index stays 0, the first marker.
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

    // The exchange empties each list before its nodes are destroyed, so the map keeps no pointer
    // to a node that is gone.
    for (gPathNode* node : std::exchange(m_entryNodes, {})) node->DestroyAll();
    for (gPathNode* node : std::exchange(m_goalNodes, {})) node->DestroyAll();
    if (m_bg) m_bg->RemoveFromParent();
}

void gMap::ReadElement(const xml_node& node, std::vector<gPathNode*>& nodes) {
    const Element element = LayoutRows::Read(node);
    switch (element.Kind) {
    case BACKGROUND: ReadBackground(element); break;
    // The scroll is what is added to a map point to get its place on the screen, hence the signs:
    // a view that starts at x 200 on the map needs a scroll of -200.
    case SCREEN: IGame::Game()->SetScroll(-element.Position.x, -element.Position.y); break;
    case PATH_NODE: nodes.push_back(ReadPathNode(element)); break;
    case LINK: ReadLink(element, nodes); break;
    case TOWER_SPOT: m_standing.emplace_back(element.Position, CreateTowerSpot(element)); break;
    case HERO_START: m_heroStartPos = element.Position; break;
    case EMITTER: CreateEmitter(element); break;
    case ENVIRONMENT: CreateEnvironmentUnit(element); break;
    case GUARDIAN_POST: m_guardians.push_back({element.Position, element.Units}); break;
    case DECORATION: CreateDecoration(element); break;
    }
}

void gMap::ReadBackground(const Element& element) {
    m_bg = Library::Create(element.FileName);
    m_bg->name = "bg";
    CentreOn(*m_bg, element.Position);
    // Index 0 puts it beneath whatever earlier elements have already added to the layer.
    LayerOf(element).AddChildAt(m_bg, 0);
    // Read after the centring, because these bounds include the object's position.
    m_mapBounds = m_bg->ParentBounds();
}

gPathNode* gMap::ReadPathNode(const Element& element) {
    auto* node = PathArena::Make<gPathNode>(element.Name, element.Position);
    m_nodeNames.insert(node->Name);
    // The two marks are independent: a node may be a goal, an entry, both or neither.
    if (element.bGoal) m_goalNodes.push_back(node);
    if (element.bHead) m_entryNodes.push_back(node);
    return node;
}

void gMap::CreateEnvironmentUnit(const Element& element) {
    const auto kind = std::ranges::find(LayoutRows::ENVIRONMENTS, element.Name, &Named<EnvObjectKind>::Name);
    const auto clip = Library::Create<vrMovie>(element.FileName);
    IGame::GetLayer(LAYER_OBJECT).AddChild(clip);

    auto unit = std::make_unique<gEnvironmentUnit>();
    unit->InitEnvironmentUnit(kind->Value, clip, element.Position.x, element.Position.y);
    clip->SetRotation(element.Rotation);
    m_envUnits.push_back(std::move(unit));
}

void gMap::CreateDecoration(const Element& element) {
    std::shared_ptr<vrMovie> clip;
    // A library clip takes only its position from the layout; the rotation and scale apply to
    // plain pictures alone.
    if (Library::HasClip(element.FileName)) {
        clip = std::make_shared<vrMovie>(element.FileName);
        CentreOn(*clip, element.Position);
    } else {
        clip = std::make_shared<vrMovie>();
        // The picture's middle lies on the clip's origin, so that the clip turns and scales about
        // its middle and the layout's position is where that middle stands.
        CentreOn(*clip->AddNew<Picture>(element.FileName), {});
        clip->SetPosition(element.Position);
        clip->SetRotation(element.Rotation);
        clip->scaleX = element.ScaleX;
        clip->scaleY = element.ScaleY;
    }
    clip->name = element.Name;
    clip->Depth = element.Depth.value_or(0);

    // Directly above the background, where there is one.
    Sprite& layer = LayerOf(element);
    // In an empty layer the index is 0. Otherwise it is 1, so a new piece goes in beneath the
    // decorations that were added before it.
    layer.AddChildAt(clip, std::min(layer.NumChildren(), 1));
    IGame::GetInstance()->AddToSortList(*clip);
    m_actors.emplace_back(std::make_unique<gActor>())->Initialize(clip);
    m_standing.emplace_back(element.Position, clip);
}

// An overlay hides whoever is inside behind it. A tower spot or a sign that stands wholly in front of its
// scenery is drawn again over it, where the painter marked it, so the overlay needs no hole around it through
// which those inside would be seen.
void gMap::ShowFrontsOnOverlays() {
    for (const auto& [unused, overlay] : m_standing) {
        const Picture* picture = PictureOf(*overlay);
        if (!picture) continue;
        for (const Vec2 mark : picture->Definition().marks) {
            // Takes the mark from the picture's coordinates through the overlay's into those of
            // the layer, in which the positions are given.
            const Vec2 at = overlay->GetMatrix().Apply(picture->GetMatrix().Apply(mark));
            for (const auto& [position, clip] : m_standing) {
                // The limit is a squared distance, so a piece matches within half a pixel of the
                // mark: off by 0.3 both ways gives 0.18 and matches, off by 0.4 both ways gives
                // 0.32 and does not. Pieces on another layer are passed over, since their
                // positions cannot be compared.
                if (clip == overlay || clip->Parent() != overlay->Parent() || position.SqDistance(at) > 0.25)
                    continue;
                auto echo = std::make_shared<Echo>(clip);
                // The echo becomes a child of the overlay and would be moved, turned and scaled
                // with it. The inverse cancels that, so the echo is drawn in the layer's
                // coordinates, where its clip stands.
                echo->SetMatrix(overlay->GetMatrix().Inverse());
                // From here on the overlay has more than one child and PictureOf would return null
                // for it, which is why the picture is looked up once, before the marks.
                overlay->AsSprite()->AddChild(echo);
            }
        }
    }
    // The list is of use only during loading; clearing it lets go of the shared clips.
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
    // So short an edge stays in the graph but gets no body, and no limb can touch it.
    if (edge.Length < MIN_LENGTH) return;

    const Vec2 a = edge.Node1->Position;
    const Vec2 b = edge.Node2->Position;
    // An edge at exactly 45 degrees counts as a climb.
    const bool bLevel = std::abs(b.x - a.x) > std::abs(b.y - a.y);
    // The ends are shifted straight up and down, or straight sideways, and not at right angles to
    // the edge, so a slanting edge becomes a parallelogram. A climb from (50, 0) to (50, 100)
    // gives a box from x 49 to x 51.
    const Vec2 side = bLevel ? Vec2{0, GROUND_WIDTH / 2} : Vec2{1, 0};
    // The body stays at the world's origin, so the corners are the edge's own map points, scaled
    // from pixels to physics units.
    const b2Vec2 corners[] = {ToB2((a - side) * GAME2PHY), ToB2((b - side) * GAME2PHY),
                              ToB2((b + side) * GAME2PHY), ToB2((a + side) * GAME2PHY)};
    b2PolygonShape shape;
    shape.Set(corners, std::size(corners));

    b2BodyDef definition;
    // Has to come before CreateBody, which takes over the definition's contents as they are at
    // that moment. gContactListener looks up the data of the bodies that touch; an edge's names no
    // limb, so the limb on the other side is told.
    m_bodyData.emplace_back(BodyData{.Edge = &edge}).AttachTo(definition);
    edge.Body = IGame::Game()->GetWorld()->CreateBody(&definition);
    edge.Body->CreateFixture(&shape, 0);
}
