#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Xml.h"

// A document that parses but holds something the game cannot use. The message says where, in words: the
// document, the line and the element, and then the fault.
class DocumentFault : public std::runtime_error {
public:
    // At an element of a document that is still open.
    DocumentFault(const pugi::xml_node& element, std::string_view fault);
    // At a place that was noted while the document was open.
    DocumentFault(const std::string& place, std::string_view fault);
};

// An element's name in words, with what tells it from its neighbours: `WaveGroup of "Orc"`,
// `Element "mid3"`, `link from "a" to "b"`.
std::string DescribeElement(const pugi::xml_node& element);

// "Map/map1.xml, line 12, Element "bg"", as far as it is known.
std::string PlaceOf(const pugi::xml_node& element);

// The least and the greatest value that the game can play.
struct Range {
    double Min;
    double Max;

    constexpr bool Holds(double value) const { return value >= Min && value <= Max; }
};

// What an element may hold, each list a run of names between spaces. An attribute that the game never reads
// is as much a fault as one that it needs and lacks: a misspelt name would otherwise go unseen.
struct Shape {
    std::string_view Required;  // attributes that must be written, though perhaps empty
    std::string_view Optional;
    std::string_view Children;  // the elements that may stand in it
};

// Refuses an attribute that the shape does not name or that is written twice, a required one that is
// absent, a child element of another name and text between the children.
void CheckShape(const pugi::xml_node& element, const Shape& shape);

// Reads the attributes of one element and refuses, with a DocumentFault, any value that is not a number
// where one belongs, or that lies outside its range. An absent attribute gives the fallback, and an empty
// one is no number.
class ElementReader {
public:
    explicit ElementReader(const pugi::xml_node& element) : m_element(element) {}

    const pugi::xml_node& Element() const { return m_element; }
    bool Has(const char* name) const;

    int Integer(const char* name, Range range, int fallback = 0) const;
    double Real(const char* name, Range range, double fallback = 0) const;
    std::string Text(const char* name) const;
    // Present and not empty.
    std::string RequiredText(const char* name) const;
    // Empty or one of the choices.
    template <class Choices>
    std::string Choice(const char* name, const Choices& choices) const {
        std::string text = Text(name);
        if (!text.empty() && std::ranges::find(choices, text) == std::ranges::end(choices)) {
            Fail(std::string(name) + " \"" + text + "\" is none of " + Listed(choices));
        }
        return text;
    }
    // The pieces between commas; nothing for an absent or empty attribute.
    std::vector<std::string> List(const char* name) const;

    [[noreturn]] void Fail(std::string_view fault) const;

    // Each number of a record that holds changes rather than values: then every field gets this range.
    std::optional<Range> Instead;

    template <class Choices>
    static std::string Listed(const Choices& choices) {
        std::string words;
        for (const auto& choice : choices) words += (words.empty() ? "" : ", ") + std::string(choice);
        return words;
    }

private:
    double Number(const char* name, Range range, bool bWhole) const;

    pugi::xml_node m_element;
};

// The number that a text holds, whole and in range, or a fault that says what `what` should be.
double NumberIn(const ElementReader& reader, std::string_view what, std::string_view text, Range range,
                bool bWhole);
