/*
 * Defines one constant per marker class that pairs the class with its name as text.
 */
#include "engine/Markers.h"

#include "platform/display/Library.h"

namespace {

const ClipClass<Marker> marker("Marker");
const ClipClass<sprPathNode> pathNode("sprPathNode");
const ClipClass<sprClimbPathNode> climbPathNode("sprClimbPathNode");
const ClipClass<mcOrientedRect> orientedRect("mcOrientedRect");

}  // namespace
