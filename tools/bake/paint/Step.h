#pragma once

#include "Dice.h"
#include "Scene.h"

namespace paint {

// One element of a scene at the moment it is painted: its attributes, read as numbers, colours, lines and
// shapes, together with the canvas and dice to paint it with. An attribute that the element lacks is taken
// from its style, or from that style's own style.
class Step {
public:
    Step(Scene& scene, Canvas& canvas, pugi::xml_node element, uint32_t salt);

    bool Has(const char* name) const { return bool(Attribute(name)); }
    std::string Text(const char* name, const std::string& otherwise = "") const;
    std::vector<std::string> Words(const char* name) const;
    double Number(const char* name) const { return Numbers(name, 1).front(); }
    double Number(const char* name, double otherwise) const { return Has(name) ? Number(name) : otherwise; }
    std::vector<double> Numbers(const char* name, size_t atLeast) const;
    // A throw between the attribute's two numbers, or its only number.
    double Roll(const char* name, double otherwise);
    std::vector<Colour> Colours(const char* name, size_t atLeast = 1) const;
    Colour Paint(const char* name) const { return Colours(name).front(); }
    Palette Pots(const char* name = "colours") const;

    // Points are "x,y", "node" or "node..node"; the last two may end in "@dx,dy". Lines are parted by ";".
    std::vector<Line> Lines(const char* name) const;
    Line Points(const char* name) const { return Lines(name).front(); }
    Point At() const { return Has("at") ? Points("at").front() : Point{}; }
    // The node names of each line of an attribute that holds nothing else.
    std::vector<std::vector<std::string>> Routes(const char* name) const;
    bool HasShape() const { return Has("points") || Has("rect") || Has("ellipse") || Has("arch"); }
    // The step's shape less its <hole> children; without a shape, the whole canvas.
    Shape Region() const;

    Scene& scene;
    Canvas& canvas;
    const pugi::xml_node element;
    const uint32_t salt;  // tells one use of a recipe from the next
    Dice dice;

private:
    pugi::xml_attribute Attribute(const char* name) const;
    std::vector<std::string> NodesOf(const std::string& word) const;
    Line Outline() const;
};

}  // namespace paint
