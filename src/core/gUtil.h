#pragma once

#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"
#include "world/gPathEdge.h"

class Clip;
class DisplayObject;
class gActor;
class gAutoDeleteMovie;
class gLimb;
class gLimbNode;
class Graphics;
class gTower;
class gUnit;
class ShapeSprite;
class SimpleButton;
class Sprite;
class sprPathNode;

// What many parts of the game share: small effects, tutorials, display-tree helpers and path building.
namespace gUtil {

// ---- Effects, at points of the world. They end by themselves and do no damage.

void CreateExplosion(double x, double y);
void CreateInstantKillSkull(double x, double y);
void CreateHitMissText(double x, double y);
// A drawing in world coordinates that lasts so long.
Graphics& CreateTimedDebugGraphics(double seconds);
// Plays a clip of that class once on top of a layer.
gAutoDeleteMovie& PlayMovieOnce(std::string_view className, int layer, Vec2 position = {});
// "+N" that rises and fades, from a point in that layer's coordinates.
gAutoDeleteMovie& ShowBonusGold(int gold, int layer, Vec2 position);

// Counts an enemy that has just been killed while thrown or falling.
void AcvDeathOnAirIncrement(gUnit* unit);

// Shows the picture of that class in a tutorial panel, unless this profile has seen it: then it returns
// false. A queued tutorial waits its turn and pauses the battle. It counts as seen only once it comes into
// view; until then, opening it again adds no second panel and gives true.
bool OpenTutorial(std::string_view picture, Sprite& parent, bool bQueue = true);
// Queued, on the GUI layer.
bool OpenTutorial(std::string_view picture);

// ---- The display tree

// A disabled button is grey and lets the mouse through.
void EnableButton(SimpleButton& button, bool bEnabled);
// The target's children take the visibility of the source's, and the source's surplus ones move over.
void MoveChildren(Sprite& source, Sprite& target, bool bRecursive);
// Depth first, the container itself included; null if there is none.
ShapeSprite* FindCollisionShape(Sprite& container);
// Degrees on the screen. With mirroring considered, that is the direction of the object's x axis.
double GetGlobalRotation(const DisplayObject& object, bool bIgnoreMirror = true);
double GlobalToLocalRotation(double degrees, const DisplayObject& object, bool bIgnoreMirror = true);
// The object itself or the nearest clip to hold it whose owner is an actor; null if there is none.
Clip* GetParentActorMovie(DisplayObject& object);

// ---- Searches. Each gives null if nothing matches.

// The first child of that tag whose attribute has the value, or any value if none is given. An empty
// attribute never matches.
pugi::xml_node FindElemWithAttributeValue(const pugi::xml_node& parent, const char* tag,
                                          const char* attribute, std::optional<std::string_view> value);
// The edge from the node named `first` to the one named `second`, anywhere in the connected graph.
gPathEdge* FindEdgeContainingNodes(gPathNode* start, std::string_view first, std::string_view second);
// An edge between the two in either direction, among those that can be reached along the edges' directions.
gPathEdge* FindEdgeContainingNodes_NoOrder(gPathNode* start, std::string_view a, std::string_view b,
                                           bool bRecurse = true);

// ---- Paths from the markers in a clip

using PositionConverter = std::function<Vec2(Vec2)>;

// The type of the edge that leaves the marker.
EdgeType GetPathNodeType(const sprPathNode& marker);
// The container's own markers in the order of their numbers: node1, node2, node10.
std::vector<sprPathNode*> CollectPathMarkers(const Sprite& container);
// A chain of nodes named as the markers, which leave their parent. Returns its head, or null without markers.
gPathNode* CreatePath(const std::vector<sprPathNode*>& markers, const PositionConverter& convert = {},
                      gTower* tower = nullptr);
gPathNode* CreatePathFromMarkers(const Sprite& container, const PositionConverter& convert = {},
                                 gTower* tower = nullptr);
// Extends the limb's chain, leaving the markers where they are. Returns the first new node.
gLimbNode* CreateLimbPath(const std::vector<sprPathNode*>& markers, gLimb& limb);

}  // namespace gUtil
