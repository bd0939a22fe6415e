#pragma once

#include <cstdint>

class DisplayObject;

// A number that changes whenever the tree would be drawn differently. Working it out costs far less than
// drawing, so a still menu or a paused battle need not be drawn again and again.
std::uint64_t FrameDigest(const DisplayObject& root);
