/*
 * Looks up an element's customParam children for the table visitors. CheckWritten goes from the
 * element to the names, so the table's rows must have filled Names before it is called; the two
 * Value methods go from a row to the element. ParamCheck reports a missing parameter through its
 * reader, while ParamRead throws by itself.
 */
#include "platform/ParamRows.h"

#include <algorithm>

namespace {

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

pugi::xml_node FindParam(const pugi::xml_node& element, const char* name) {
    for (const pugi::xml_node param : element.children("customParam")) {
        const std::string_view text = param.attribute("name").value();
        // A missing name attribute reads as empty text, so a nameless parameter is never found.
        if (!text.empty() && text == name) return param;
    }
    return {};
}

void ParamNames::CheckWritten(const pugi::xml_node& element) const {
    const ElementReader reader(element);
    for (const pugi::xml_node param : element.children("customParam")) {
        CheckShape(param, {"name value", "", ""});
        const std::string name = param.attribute("name").value();
        if (std::ranges::find(Names, name) == Names.end()) {
            reader.Fail("has the parameter " + Quoted(name) + ", which is none of " +
                        ElementReader::Listed(Names));
        }
        // Nodes compare by identity, and FindParam gives the first of a name, so a second one
        // differs from it.
        if (param != FindParam(element, name.c_str()))
            reader.Fail("has the parameter " + Quoted(name) + " twice");
    }
}

std::string ParamCheck::Value(Attribute attribute) const {
    const pugi::xml_node param = FindParam(m_element, attribute.Name);
    if (!param && (attribute.Rule & Rule::WRITTEN))
        m_reader.Fail(std::string("lacks the parameter ") + attribute.Name);
    // A null node gives an empty value, so an optional parameter left out reads as "".
    return param.attribute("value").value();
}

double ParamCheck::Number(Attribute attribute, Range range, bool bWhole) const {
    return NumberIn(m_reader, std::string("the parameter ") + attribute.Name, Value(attribute), range,
                    bWhole);
}

std::string_view ParamRead::Value(Attribute attribute) const {
    const pugi::xml_node param = FindParam(Of, attribute.Name);
    if (!param && (attribute.Rule & Rule::WRITTEN)) {
        throw std::runtime_error(std::string(What) + " \"" + std::string(Of.attribute("name").value()) +
                                 "\" lacks the parameter " + attribute.Name);
    }
    // The view points into the XML document, which must outlive it.
    return param.attribute("value").value();
}
