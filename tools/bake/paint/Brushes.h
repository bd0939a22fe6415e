#pragma once

#include "Step.h"

// The steps that a scene is made of. docs/battlefields.md gives the attributes of each.
namespace paint {

// Painter.cpp: paints the children of `parent` in order.
void PaintSteps(Step& outer, pugi::xml_node parent, uint32_t salt);

// Air.cpp
void PaintSky(Step& step);
void PaintCloud(Step& step);
void PaintGlow(Step& step);
void PaintWash(Step& step);
void PaintRays(Step& step);
void PaintSpecks(Step& step);
void PaintStreaks(Step& step);

// Paper.cpp
void PaintPaper(Canvas& canvas);

// Distance.cpp
void PaintPeaks(Step& step);
void PaintHills(Step& step);

// Masses.cpp
void CastShadow(Step& step, const Shape& shape);
void PaintMass(Step& step);
void PaintLimb(Step& step);
void PaintSpikes(Step& step);

// Rock.cpp and Masonry.cpp: the patterns that fill a mass.
void FillCrag(Step& step, const Shape& shape);
void FillEarth(Step& step, const Shape& shape);
void FillMasonry(Step& step, const Shape& shape);
void FillBoards(Step& step, const Shape& shape);
void Boulder(Step& step, const Line& outline, const Palette& pots, double tone, double relief);
Line BoulderOutline(Dice& dice, Point centre, double width, double height);
void Block(Step& step, const Line& corners, const Palette& pots, double tone, double line);
void ArchStones(Step& step, const Line& arch, double thickness, const Palette& pots);
void PaintStone(Step& step);
void PaintMerlons(Step& step);

// Plants.cpp
void PaintFoliage(Step& step);
void PaintTree(Step& step);
void PaintPine(Step& step);
void PaintVines(Step& step);
void Leaf(Canvas& canvas, Point stalk, Point reach, Colour colour);
void Tuft(Step& step, Point root, double height, Colour colour);

// Water.cpp
void PaintWater(Step& step);
void PaintFall(Step& step);

// Roads.cpp
void PaintRoad(Step& step);
// The lines that a road or a climb follows, noted as grounded; without "along", all such links still bare.
std::vector<Line> ClaimWays(Step& step, bool climbs);

// Fixtures.cpp
void PaintClimb(Step& step);
void PaintDoor(Step& step);
void PaintFooting(Step& step);
void PaintSockets(Step& step);
void PaintBeam(Step& step);
void Beam(Step& step, Point from, Point to, double width, const Palette& wood);
void Rope(Canvas& canvas, const Line& line, double width, const Palette& hemp);

}  // namespace paint
