/*
 * Reads recipe files into headings with their layers. ReadRecipes makes a Line of each line of
 * text, and a Line keeps its settings as text until a reader turns one into a number, a curve or a
 * pair. Those readers all go through Text, which notes the setting as used, so
 * RejectUnusedSettings must come after the last of them. Problems with a line go through Fail,
 * which puts its place in front.
 */
#include "Recipe.h"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

// The keyword is a setting too: its value is the name in a heading and the starting time in a layer.
Line::Line(std::string place, const std::string& text) : m_place(std::move(place)) {
    std::istringstream words(text);
    for (std::string setting, value; words >> setting;) {
        // A value in double quotes may hold spaces; one without them ends at the next space.
        if (!(words >> std::quoted(value))) Fail("\"" + setting + "\" has no value");
        if (!m_settings.emplace(setting, value).second) Fail("\"" + setting + "\" is given twice");
        if (m_keyword.empty()) m_keyword = setting;
    }
}

const std::string& Line::Text(const std::string& setting) const {
    if (!Has(setting)) Fail("\"" + setting + "\" is missing");
    m_used.insert(setting);
    return m_settings.at(setting);
}

double Line::Number(const std::string& setting) const {
    const Contour curve = Curve(setting);
    if (curve.Points.size() != 1) Fail("\"" + setting + "\" takes one number");
    return curve.Points[0];
}

double Line::Number(const std::string& setting, double otherwise) const {
    return Has(setting) ? Number(setting) : otherwise;
}

Contour Line::Curve(const std::string& setting) const {
    Contour curve;
    // The added comma brings out a last empty item, so "1,2," and an empty text are refused. It
    // also means that a curve has at least one point.
    std::istringstream list(Text(setting) + ',');
    for (std::string item; std::getline(list, item, ',');) {
        const char* end = item.data() + item.size();
        const auto read = std::from_chars(item.data(), end, curve.Points.emplace_back());
        if (read.ec != std::errc() || read.ptr != end) Fail("\"" + item + "\" is not a number");
    }
    return curve;
}

std::pair<double, double> Line::Pair(const std::string& setting) const {
    const Contour curve = Curve(setting);
    if (curve.Points.size() != 2) Fail("\"" + setting + "\" takes two numbers");
    return {curve.Points[0], curve.Points[1]};
}

void Line::RejectUnusedSettings() const {
    for (const auto& [setting, value] : m_settings) {
        if (!m_used.contains(setting)) Fail("\"" + setting + "\" means nothing here");
    }
}

void Line::Fail(const std::string& problem) const {
    throw std::runtime_error(m_place + ": " + problem);
}

std::vector<Recipe> ReadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");

    std::vector<Recipe> recipes;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank and comment lines are counted too, so the place matches the file. A "#" starts a
        // comment even inside quotes.
        const Line line(file.string() + ":" + std::to_string(++number), text.substr(0, text.find('#')));
        if (line.Keyword().empty()) continue;
        if (line.Keyword() == "sound" || line.Keyword() == "part") {
            recipes.push_back({line, {}});
        } else if (recipes.empty()) {
            line.Fail("a layer must follow a \"sound\" or a \"part\"");
        } else {
            recipes.back().Layers.push_back(line);
        }
    }
    return recipes;
}
