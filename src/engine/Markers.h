#pragma once

#include "platform/display/Clip.h"

// Markers are parts of a clip that draw nothing and tell the rules where things are.
class Marker : public Clip {
public:
    using Clip::Clip;
};

// A node of a path over a limb or a tower.
class sprPathNode : public Marker {
public:
    using Marker::Marker;
};

// A path node whose edges are climbed.
class sprClimbPathNode : public sprPathNode {
public:
    using sprPathNode::sprPathNode;
};

// The area, centred on the marker, that an attack or an effect covers.
class mcOrientedRect : public Marker {
public:
    using Marker::Marker;
};
