#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TableRows.h"

// The parameters of an element: its children <customParam name="..." value="..."/>, each of one name. A
// kind's parameters are a table like its attributes, walked by the same three visitors, but of fewer kinds
// of row: a flag is a parameter that is written or not, and a number that is not written leaves its field as
// it is.

// The first parameter of that name, or none.
pugi::xml_node FindParam(const pugi::xml_node& element, const char* name);

// The names of the parameters that a table gives, in the order of the rows.
struct ParamNames {
    template <class... Rest>
    void Flag(Attribute attribute, Rest&...) {
        Names.push_back(attribute.Name);
    }
    template <class Field, class Choices>
    void Choice(Attribute attribute, Field&, const Choices&) {
        Names.push_back(attribute.Name);
    }
    template <class Field>
    void Integer(Attribute attribute, Field&, Range) {
        Names.push_back(attribute.Name);
    }
    template <class Field>
    void Real(Attribute attribute, Field&, Range) {
        Names.push_back(attribute.Name);
    }
    template <class Field>
    void Text(Attribute attribute, Field&) {
        Names.push_back(attribute.Name);
    }

    // Refuses a parameter that none of the names is, one written twice, and one with more or less than a
    // name and a value.
    void CheckWritten(const pugi::xml_node& element) const;

    std::vector<const char*> Names;
};

// Checks the values of an element's parameters, as their rows give them, and keeps them in the record.
class ParamCheck {
public:
    explicit ParamCheck(const pugi::xml_node& element) : m_element(element), m_reader(element) {}

    void Flag(Attribute attribute, bool& bField) const { bField = FindParam(m_element, attribute.Name); }

    template <class T, std::size_t N>
    void Choice(Attribute attribute, T& field, const Named<T> (&choices)[N]) const {
        const std::string name = Value(attribute);
        const auto found = std::ranges::find(choices, name, &Named<T>::Name);
        if (found == std::end(choices)) {
            m_reader.Fail("the " + std::string(attribute.Name) + " \"" + name + "\" is none of " +
                          ElementReader::Listed(NamesOf(choices)));
        }
        field = found->Value;
    }

    void Integer(Attribute attribute, int& field, Range range) const {
        if (FindParam(m_element, attribute.Name)) field = ToInt(Number(attribute, range, true));
    }

    void Real(Attribute attribute, std::optional<double>& field, Range range) const {
        if (FindParam(m_element, attribute.Name)) field = Number(attribute, range, false);
    }

    void Text(Attribute attribute, std::string& field) const { field = Value(attribute); }

private:
    // A written parameter must be there, though its value may be empty.
    std::string Value(Attribute attribute) const;
    double Number(Attribute attribute, Range range, bool bWhole) const;

    pugi::xml_node m_element;
    ElementReader m_reader;
};

// Sets each field from the parameters of an element that has been checked.
struct ParamRead {
    void Flag(Attribute attribute, bool& bField) const { bField = FindParam(Of, attribute.Name); }
    template <class T, std::size_t N>
    void Choice(Attribute attribute, T& field, const Named<T> (&choices)[N]) const {
        const std::string_view name = Value(attribute);
        const auto found = std::ranges::find(choices, name, &Named<T>::Name);
        if (found != std::end(choices)) field = found->Value;
    }
    void Integer(Attribute attribute, int& field, Range) const {
        const std::string_view text = Value(attribute);
        field =
            text.empty() ? 0 : ToInt(LeadingNumber(text).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    void Real(Attribute attribute, std::optional<double>& field, Range) const {
        const std::string_view text = Value(attribute);
        if (!text.empty()) field = LeadingNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    void Text(Attribute attribute, std::string& field) const { field = Value(attribute); }

    // Throws for a written parameter that is not there, naming the element as `What` "name".
    std::string_view Value(Attribute attribute) const;

    pugi::xml_node Of;
    std::string_view What;
};
