#include "platform/CheckedXml.h"

#include <cmath>

#include "platform/Documents.h"
#include "platform/Numbers.h"

namespace {

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

DocumentFault::DocumentFault(const pugi::xml_node& element, std::string_view fault)
    : DocumentFault(PlaceOf(element), fault) {}

DocumentFault::DocumentFault(const std::string& place, std::string_view fault)
    : std::runtime_error(place.empty() ? std::string(fault) : place + ": " + std::string(fault)) {}

std::string DescribeElement(const pugi::xml_node& element) {
    const std::string tag = element.name();
    if (tag.empty()) return "the document";
    if (const char* from = element.attribute("elem1").value(); *from) {
        return "link from " + Quoted(from) + " to " + Quoted(element.attribute("elem2").value());
    }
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

bool ElementReader::Has(const char* name) const {
    return *m_element.attribute(name).value() != '\0';
}

int ElementReader::Integer(const char* name, Range range, int fallback) const {
    return Has(name) ? static_cast<int>(Number(name, range, true)) : fallback;
}

double ElementReader::Real(const char* name, Range range, double fallback) const {
    return Has(name) ? Number(name, range, false) : fallback;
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
    return NumberIn(*this, name, Text(name), Instead.value_or(range), bWhole);
}

double NumberIn(const ElementReader& reader, std::string_view what, std::string_view text, Range range,
                bool bWhole) {
    const std::optional<double> number = ParseNumber(text);
    if (!number || !range.Holds(*number) || (bWhole && *number != std::trunc(*number))) {
        reader.Fail(std::string(what) + " is " + Quoted(text) + ", not " + (bWhole ? "a whole" : "a") +
                    " number from " + ToText(range.Min) + " to " + ToText(range.Max));
    }
    return *number;
}
