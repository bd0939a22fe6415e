#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CheckedXml.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Vec2.h"

// A document's table: one row an attribute, which gives its name, what it asks, its range or its choices, and
// the field of the record where it goes. The same rows drive the check, the reader and the list of names
// that an element may write, so that none of them can drift from the others. A table is a function
// `(Record& record, auto& visit)` that calls one of the visitor's kinds of row for each attribute, in the
// order in which they are checked.

// What a row asks of its attribute.
namespace Rule {
inline constexpr unsigned OPTIONAL = 0;
inline constexpr unsigned WRITTEN = 1;  // present, though perhaps empty
// Present and not empty, though the element's shape does not list it: for a row whose need depends on an
// earlier one.
inline constexpr unsigned NOT_EMPTY = 2;
inline constexpr unsigned FILLED = WRITTEN | NOT_EMPTY;
inline constexpr unsigned CHANGEABLE = 4;  // a record of changes may hold it too, then as an optional change
}  // namespace Rule

// An attribute as a row names it.
struct Attribute {
    Attribute(const char* name, unsigned rule = Rule::OPTIONAL) : Name(name), Rule(rule) {}

    const char* Name;
    unsigned Rule;
};

// A name that a document writes for one of the values that the game keeps.
template <class T>
struct Named {
    const char* Name;
    T Value;
};

template <class T, std::size_t N>
std::vector<const char*> NamesOf(const Named<T> (&choices)[N]) {
    std::vector<const char*> names;
    for (const Named<T>& choice : choices) names.push_back(choice.Name);
    return names;
}

// Gathers the names that a table gives an element, as a Shape: the required ones, then the others, each in
// the order of the rows. For a record of changes, only the changeable rows count, and none is required.
class RowNames {
public:
    explicit RowNames(bool bChanges = false) : m_bChanges(bChanges) {}

    Shape ShapeOf(std::string_view children) const { return {m_required, m_optional, children}; }

    void Text(Attribute attribute, const std::string&) { Note(attribute); }
    void Integer(Attribute attribute, int, Range) { Note(attribute); }
    void Real(Attribute attribute, double, Range, double = 0) { Note(attribute); }
    void Real(Attribute attribute, const std::optional<double>&, Range) { Note(attribute); }
    void Rate(Attribute attribute, double, Range) { Note(attribute); }
    void Vector(Attribute attribute, Vec2, Range, bool = false) { Note(attribute); }
    void List(Attribute attribute, const std::vector<std::string>&) { Note(attribute); }
    void Choice(Attribute attribute, const std::string&, std::span<const char* const>) { Note(attribute); }
    template <class T, std::size_t N>
    void Choice(Attribute attribute, const T&, const Named<T> (&)[N], std::optional<T> = std::nullopt) {
        Note(attribute);
    }
    template <class T, std::size_t N>
    void Flags(Attribute attribute, const T&, const Named<T> (&)[N]) {
        Note(attribute);
    }
    template <class Field, class Format>
    void Formatted(Attribute attribute, const Field&, const Format&) {
        Note(attribute);
    }

private:
    void Note(Attribute attribute);

    bool m_bChanges;
    std::string m_required;
    std::string m_optional;
};

// Walks a table over an element and refuses, with a DocumentFault, what a row does not allow. The record
// takes each value as it is checked, as the reader would set it, so that a later row may depend on an earlier
// one and what is checked beside the rows need not read the element again. A row's format, for an attribute
// that holds more than one value, is an object with `Check(reader, name, field)`, which fills the field in
// the same way, and `Read(text, field)`.
class RowCheck {
public:
    // With a range for changes, the element is a record of changes: only the changeable rows may stand in
    // it, none is required, and every number gets that range.
    explicit RowCheck(const pugi::xml_node& element, std::optional<Range> changes = std::nullopt);

    const ElementReader& Reader() const { return m_reader; }

    void Text(Attribute attribute, std::string& field) {
        if (Begin(attribute)) field = m_reader.Text(attribute.Name);
    }
    void Integer(Attribute attribute, int& field, Range range) {
        if (Begin(attribute)) field = m_reader.Integer(attribute.Name, range);
    }
    void Real(Attribute attribute, double& field, Range range, double fallback = 0) {
        if (Begin(attribute)) field = m_reader.Real(attribute.Name, range, fallback);
    }
    void Real(Attribute attribute, std::optional<double>& field, Range range) {
        if (Begin(attribute)) field = m_reader.Real(attribute.Name, range);
    }
    // Per step, as the reader gives it.
    void Rate(Attribute attribute, double& field, Range range) {
        if (Begin(attribute)) field = m_reader.Real(attribute.Name, range) / Clock::FRAME_RATE;
    }
    void Vector(Attribute attribute, Vec2& field, Range range, bool bRate = false);
    void List(Attribute attribute, std::vector<std::string>& field) {
        if (Begin(attribute)) field = m_reader.List(attribute.Name);
    }
    void Choice(Attribute attribute, std::string& field, std::span<const char* const> choices) {
        if (Begin(attribute)) field = m_reader.Choice(attribute.Name, choices);
    }
    // Nothing written leaves the field as it is, as it does for the reader.
    template <class T, std::size_t N>
    void Choice(Attribute attribute, T& field, const Named<T> (&choices)[N],
                std::optional<T> = std::nullopt) {
        if (!Begin(attribute)) return;
        const std::string name = m_reader.Choice(attribute.Name, NamesOf(choices));
        if (!name.empty()) field = Find(choices, name)->Value;
    }
    template <class T, std::size_t N>
    void Flags(Attribute attribute, T& field, const Named<T> (&flags)[N]) {
        if (!Begin(attribute)) return;
        for (const std::string& name : m_reader.List(attribute.Name)) {
            const Named<T>* flag = Find(flags, name);
            if (flag == std::end(flags)) {
                m_reader.Fail(std::string(attribute.Name) + " name \"" + name + "\", which is none of " +
                              ElementReader::Listed(NamesOf(flags)));
            }
            field |= flag->Value;
        }
    }
    template <class Field, class Format>
    void Formatted(Attribute attribute, Field& field, const Format& format) {
        if (Begin(attribute)) format.Check(m_reader, attribute.Name, field);
    }

private:
    // Whether the row stands in this element; a filled one must not be empty.
    bool Begin(Attribute attribute) const;

    template <class T, std::size_t N>
    static const Named<T>* Find(const Named<T> (&choices)[N], std::string_view name) {
        return std::ranges::find(choices, name, [](const Named<T>& choice) { return choice.Name; });
    }

    ElementReader m_reader;
};

// Walks a table over an element that has been checked, or over one made in code that need not be, and sets
// each field. An absent attribute gives the row's fallback, 0 or nothing, and an empty number 0; one that
// does not start with a number gives 0 as an integer and NaN as a real.
class RowRead {
public:
    explicit RowRead(const pugi::xml_node& element) : m_element(element) {}

    void Text(Attribute attribute, std::string& field) const { field = Value(attribute); }
    void Integer(Attribute attribute, int& field, Range) const;
    void Real(Attribute attribute, double& field, Range, double fallback = 0) const;
    void Real(Attribute attribute, std::optional<double>& field, Range range) const;
    void Rate(Attribute attribute, double& field, Range range) const {
        Real(attribute, field, range);
        field /= Clock::FRAME_RATE;
    }
    // "x,y"; anything shorter leaves it at 0.
    void Vector(Attribute attribute, Vec2& field, Range, bool bRate = false) const;
    void List(Attribute attribute, std::vector<std::string>& field) const;
    void Choice(Attribute attribute, std::string& field, std::span<const char* const>) const {
        field = Value(attribute);
    }
    // Nothing written leaves the field as it is. A name that is none of the choices gives `otherwise`, and
    // without that is an error.
    template <class T, std::size_t N>
    void Choice(Attribute attribute, T& field, const Named<T> (&choices)[N],
                std::optional<T> otherwise = std::nullopt) const {
        const std::string_view name = Value(attribute);
        if (name.empty()) return;
        const auto found =
            std::ranges::find(choices, name, [](const Named<T>& choice) { return choice.Name; });
        if (found != std::end(choices)) {
            field = found->Value;
        } else if (otherwise) {
            field = *otherwise;
        } else {
            throw std::runtime_error(std::string("Invalid ") + attribute.Name + " \"" + std::string(name) +
                                     '"');
        }
    }
    // Names that are none of the flags are left out.
    template <class T, std::size_t N>
    void Flags(Attribute attribute, T& field, const Named<T> (&flags)[N]) const {
        for (const std::string_view name : Split(Value(attribute), ',')) {
            for (const Named<T>& flag : flags) {
                if (name == flag.Name) field |= flag.Value;
            }
        }
    }
    template <class Field, class Format>
    void Formatted(Attribute attribute, Field& field, const Format& format) const {
        format.Read(Value(attribute), field);
    }

private:
    std::string_view Value(Attribute attribute) const { return m_element.attribute(attribute.Name).value(); }

    pugi::xml_node m_element;
};

// Checks an element against its table: the names of its attributes, the children that it may hold, and
// every value. The record takes the checked values.
template <class Record, class Table>
void CheckRows(const pugi::xml_node& element, Record& record, const Table& table,
               std::string_view children = "", std::optional<Range> changes = std::nullopt) {
    RowNames names(changes.has_value());
    table(record, names);
    CheckShape(element, names.ShapeOf(children));
    RowCheck check(element, changes);
    table(record, check);
}

// The same into a new record.
template <class Record, class Table>
Record CheckRows(const pugi::xml_node& element, const Table& table, std::string_view children = "",
                 std::optional<Range> changes = std::nullopt) {
    Record record;
    CheckRows(element, record, table, children, changes);
    return record;
}

template <class Record, class Table>
void ReadRows(const pugi::xml_node& element, Record& record, const Table& table) {
    RowRead read(element);
    table(record, read);
}
