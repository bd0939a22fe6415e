/*
 * Turns attributes into numbers, points, boxes, colors or choices, and throws an error that quotes
 * the element, the attribute and its value when the text does not fit. Number, Point and Box rely
 * on Numbers, which checks each word and then the count. An absent attribute is no error for these
 * readers: it gives nothing, the fallback or 0. A misspelled name would therefore pass as absent,
 * and AllowOnly is what catches it.
 */
#include "platform/display/ArtXml.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Numbers.h"

namespace ArtXml {
namespace {

// The message looks like <rect size="1 x">: not a number. Since this never returns, callers may
// use their value right after the check.
[[noreturn]] void Refuse(pugi::xml_node element, const char* name, const std::string& why) {
    throw std::runtime_error('<' + std::string(element.name()) + ' ' + name + "=\"" +
                             element.attribute(name).value() + "\">: " + why);
}

}  // namespace

std::optional<std::vector<double>> Numbers(pugi::xml_node element, const char* name, std::size_t count) {
    if (!element.attribute(name)) return std::nullopt;
    std::vector<double> numbers;
    for (const std::string_view word : Words(Text(element, name))) {
        const auto number = ParseNumber(word);
        if (!number) Refuse(element, name, "not a number");
        numbers.push_back(*number);
    }
    if (numbers.size() != count) Refuse(element, name, "expected " + std::to_string(count) + " number(s)");
    return numbers;
}

double Number(pugi::xml_node element, const char* name, double fallback) {
    const auto numbers = Numbers(element, name, 1);
    // Numbers has thrown unless there is exactly one, so front() has an element to return.
    return numbers ? numbers->front() : fallback;
}

std::optional<Vec2> Point(pugi::xml_node element, const char* name) {
    const auto n = Numbers(element, name, 2);
    return n ? std::optional(Vec2{(*n)[0], (*n)[1]}) : std::nullopt;
}

std::optional<Rect> Box(pugi::xml_node element, const char* name) {
    const auto n = Numbers(element, name, 4);
    return n ? std::optional(Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]}) : std::nullopt;
}

std::optional<Rgb> Color(pugi::xml_node element, const char* name) {
    if (!element.attribute(name)) return std::nullopt;
    const auto color = ParseColor(Text(element, name));
    if (!color) Refuse(element, name, "expected #RRGGBB");
    return color;
}

int Choice(pugi::xml_node element, const char* name, std::initializer_list<std::string_view> choices) {
    // Absence gives the same result as the first choice, which is therefore the default. With the
    // choices "left" and "right", "right" gives 1. A caller that maps the result to its own values
    // depends on the order of the list.
    if (!element.attribute(name)) return 0;
    const auto choice = std::ranges::find(choices, Text(element, name));
    if (choice == choices.end()) Refuse(element, name, "unknown value");
    return static_cast<int>(choice - choices.begin());
}

// Stops at the first attribute that is not listed. Only this element is checked, not its children.
void AllowOnly(pugi::xml_node element, std::string_view names) {
    const auto allowed = Words(names);
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (std::ranges::count(allowed, std::string_view(attribute.name())) == 0) {
            Refuse(element, attribute.name(), "unknown attribute");
        }
    }
}

// The node is a handle, so the change reaches the document although the node is passed by value.
// An attribute that exists keeps its place and gets the new value; otherwise one is added at the
// end. The length is passed along because a string_view need not end in a zero byte.
void Set(pugi::xml_node element, const char* name, std::string_view value) {
    pugi::xml_attribute attribute = element.attribute(name);
    (attribute ? attribute : element.append_attribute(name)).set_value(value.data(), value.size());
}

}  // namespace ArtXml
