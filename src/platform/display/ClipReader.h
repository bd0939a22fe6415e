#pragma once

#include <memory>
#include <pugixml.hpp>
#include <vector>

struct ClipDef;
class Skeleton;

// Reading of clip files; docs/assets.md describes the format. Faults are thrown as errors.
namespace ClipReader {

// Lays a <clip> or <rig> element over a copy of the one that it extends.
void Extend(pugi::xml_node base, pugi::xml_node extension);

// Reads an element into which all that it extends has been merged.
std::unique_ptr<ClipDef> Read(pugi::xml_node element);

// Fills in frames, labels, tracks and first poses. Part i of the clip is joint partJoints[i] of the skeleton.
void ReadTimeline(pugi::xml_node element, const Skeleton& skeleton,
                  const std::vector<std::size_t>& partJoints, ClipDef& clip);

}  // namespace ClipReader
