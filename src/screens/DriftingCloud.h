#pragma once

class DisplayObject;

// The cloud that drifts across the world map: to the right at a steady speed, and back in from the left once
// it has passed the last stage. Its first pass starts where the art puts it.

// One displayed frame of it.
void DriftCloud(DisplayObject& cloud);
// Just out of sight on the left, at a height of chance.
void InitCloudPos(DisplayObject& cloud);
