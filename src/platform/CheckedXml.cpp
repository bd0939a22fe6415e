/*
 * Turns an element's attributes into checked values, and a refusal into a DocumentFault that
 * carries its place. CheckShape looks at names and structure alone, while ElementReader takes one
 * value at a time, so passing the first says nothing about ranges. Integer and Real go through
 * Number to NumberIn, which parses the text and tests the range. The place is worked out as the
 * fault is built, so a fault made from an element needs its document still open.
 */
#include "platform/CheckedXml.h"

#include <algorithm>

#include "platform/Documents.h"
#include "platform/Numbers.h"

namespace {

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

bool Names(std::string_view names, std::string_view name) {
    const auto words = Words(names);
    return std::ranges::find(words, name) != words.end();
}

std::string ListedNames(std::string_view names) {
    std::string words;
    for (const std::string_view name : Words(names)) words += (words.empty() ? "" : ", ") + std::string(name);
    return words.empty() ? "nothing" : words;
}

void CheckAttributes(const ElementReader& reader, const Shape& shape) {
    const pugi::xml_node& element = reader.Element();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (!Names(shape.Required, name) && !Names(shape.Optional, name)) {
            const std::string known = std::string(shape.Required) + ' ' + std::string(shape.Optional);
            reader.Fail("has the attribute " + std::string(name) + ", which is none of " +
                        ListedNames(known));
        }
        // Compares with later attributes only, so each pair is met once. pugixml keeps duplicates,
        // and a lookup by name would quietly give the first.
        for (pugi::xml_attribute later = attribute.next_attribute(); later; later = later.next_attribute()) {
            if (name == later.name()) reader.Fail("has the attribute " + std::string(name) + " twice");
        }
    }
    for (const std::string_view name : Words(shape.Required)) {
        if (!element.attribute(std::string(name).c_str())) reader.Fail("lacks " + std::string(name));
    }
}

// Whole numbers are written in digits alone: a reader that truncates would take "1e3" as 1.
bool IsWrittenWhole(std::string_view text) {
    text = Trim(text);
    // Takes off one sign at most: "-5" passes, while "-", "--5" and "5.0" do not.
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

DocumentFault::DocumentFault(const pugi::xml_node& element, std::string_view fault)
    : DocumentFault(PlaceOf(element), fault) {}

DocumentFault::DocumentFault(const std::string& place, std::string_view fault)
    : std::runtime_error(place.empty() ? std::string(fault) : place + ": " + std::string(fault)) {}

std::string DescribeElement(const pugi::xml_node& element) {
    const std::string tag = element.name();
    // The document node itself has no name.
    if (tag.empty()) return "the document";
    // An absent attribute's value is an empty string, not null, so its first character can be read
    // at once.
    if (const char* from = element.attribute("elem1").value(); *from) {
        return "link from " + Quoted(from) + " to " + Quoted(element.attribute("elem2").value());
    }
    // The first key with a value wins, so an element with both a Name and a UnitType is told by
    // its Name.
    for (const char* key : {"name", "Name", "UnitType"}) {
        if (const char* value = element.attribute(key).value(); *value) {
            return tag + (std::string_view(key) == "UnitType" ? " of " : " ") + Quoted(value);
        }
    }
    return tag;
}

std::string PlaceOf(const pugi::xml_node& element) {
    const std::string where = Documents::Where(element);
    const std::string what = DescribeElement(element);
    return where.empty() ? what : where + ", " + what;
}

// Looks at direct children only, so each level needs a call with its own shape. Attributes come
// first: if both they and the children are wrong, the fault tells of the attribute.
void CheckShape(const pugi::xml_node& element, const Shape& shape) {
    const ElementReader reader(element);
    CheckAttributes(reader, shape);
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element && !Names(shape.Children, child.name())) {
            throw DocumentFault(child, "stands in " + DescribeElement(element) + ", which holds " +
                                           ListedNames(shape.Children));
        }
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            constexpr std::size_t SHOWN = 40;
            reader.Fail("holds the text " + Quoted(Trim(child.value()).substr(0, SHOWN)) +
                        ", where only elements belong");
        }
    }
}

bool ElementReader::Has(const char* name) const {
    // Absent and empty are the same here, but not in Integer and Real, which refuse an empty
    // attribute instead of giving the fallback.
    return *m_element.attribute(name).value() != '\0';
}

int ElementReader::Integer(const char* name, Range range, int fallback) const {
    // The cast cuts off no fraction, as Number has refused any; the range must itself fit an int.
    return m_element.attribute(name) ? static_cast<int>(Number(name, range, true)) : fallback;
}

double ElementReader::Real(const char* name, Range range, double fallback) const {
    return m_element.attribute(name) ? Number(name, range, false) : fallback;
}

std::string ElementReader::Text(const char* name) const {
    return m_element.attribute(name).value();
}

std::string ElementReader::RequiredText(const char* name) const {
    if (!Has(name)) Fail(std::string("lacks ") + name);
    return Text(name);
}

std::vector<std::string> ElementReader::List(const char* name) const {
    if (!Has(name)) return {};
    const std::string text = Text(name);
    const auto pieces = Split(text, ',');
    return {pieces.begin(), pieces.end()};
}

void ElementReader::Fail(std::string_view fault) const {
    throw DocumentFault(m_element, fault);
}

double ElementReader::Number(const char* name, Range range, bool bWhole) const {
    // Instead, once set, overrides the caller's range. A fallback never comes through here, so it
    // is not held to either range.
    return NumberIn(*this, name, Text(name), Instead.value_or(range), bWhole);
}

double NumberIn(const ElementReader& reader, std::string_view what, std::string_view text, Range range,
                bool bWhole) {
    const std::optional<double> number = ParseNumber(text);
    // The test for no number must stand first, as the others read it. Holds is false for a NaN
    // too. Wholeness is judged by the text, so "2.0" is refused where a whole number belongs.
    if (!number || !range.Holds(*number) || (bWhole && !IsWrittenWhole(text))) {
        reader.Fail(std::string(what) + " is " + Quoted(text) + ", not " + (bWhole ? "a whole" : "a") +
                    " number from " + ToText(range.Min) + " to " + ToText(range.Max));
    }
    return *number;
}
