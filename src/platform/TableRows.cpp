/*
 * Handles the attributes of a table row in three ways: gathers their names as required or
 * optional, checks their values through a reader that is told of faults, and reads them into
 * fields. The reading reports nothing: bad or missing text ends as zero, a fallback or NaN.
 */
#include "platform/TableRows.h"

#include <array>

void RowNames::Note(Attribute attribute) {
    if (m_bChanges && !(attribute.Rule & Rule::CHANGEABLE)) return;
    // In a row of changes nothing is required, so even a WRITTEN attribute counts as optional
    // there.
    std::string& names = !m_bChanges && (attribute.Rule & Rule::WRITTEN) ? m_required : m_optional;
    names += (names.empty() ? "" : " ") + std::string(attribute.Name);
}

RowCheck::RowCheck(const pugi::xml_node& element, std::optional<Range> changes) : m_reader(element) {
    m_reader.Instead = changes;
}

bool RowCheck::Begin(Attribute attribute) const {
    // With a range of changes set, only a CHANGEABLE attribute is looked at, and NOT_EMPTY is not
    // enforced.
    if (m_reader.Instead) return (attribute.Rule & Rule::CHANGEABLE) != 0;
    if (attribute.Rule & Rule::NOT_EMPTY) m_reader.RequiredText(attribute.Name);
    return true;
}

void RowCheck::Vector(Attribute attribute, Vec2& field, Range range, bool bRate) {
    if (!Begin(attribute)) return;
    const std::vector<std::string> parts = m_reader.List(attribute.Name);
    // An empty list passes and gives 0,0.
    if (!parts.empty() && parts.size() != 2) m_reader.Fail(std::string(attribute.Name) + " is not x,y");
    std::array<double, 2> xy{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        xy.at(i) = NumberIn(m_reader, attribute.Name, parts[i], range, false);
    // The range was applied to the numbers as written, before this division by the frame rate.
    field = Vec2{xy[0], xy[1]} / (bRate ? Clock::FRAME_RATE : 1);
}

void RowRead::Integer(Attribute attribute, int& field, Range) const {
    const std::string_view text = Value(attribute);
    field = text.empty() ? 0 : LeadingInt(text).value_or(0);
}

void RowRead::Real(Attribute attribute, double& field, Range, double fallback) const {
    const std::string_view text = Value(attribute);
    // A missing attribute takes the fallback, but one present and empty is 0.
    if (!m_element.attribute(attribute.Name)) {
        field = fallback;
    } else {
        field = text.empty() ? 0 : LeadingNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
    }
}

void RowRead::Real(Attribute attribute, std::optional<double>& field, Range range) const {
    double value = 0;
    Real(attribute, value, range);
    // The field holds a value afterwards even if the attribute is missing.
    field = value;
}

void RowRead::Vector(Attribute attribute, Vec2& field, Range, bool bRate) const {
    const auto component = [](std::string_view text) {
        return Trim(text).empty() ? 0 : ParseNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
    };
    const auto pieces = Split(Value(attribute), ',');
    // Pieces after the second are ignored and a blank one is 0: "4, ,9" gives 4,0.
    field = pieces.size() < 2 ? Vec2{} : Vec2{component(pieces[0]), component(pieces[1])};
    if (bRate) field = field / Clock::FRAME_RATE;
}

void RowRead::List(Attribute attribute, std::vector<std::string>& field) const {
    const std::string_view text = Value(attribute);
    field.clear();
    if (text.empty()) return;
    for (const std::string_view piece : Split(text, ',')) field.emplace_back(piece);
}
