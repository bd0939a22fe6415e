#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Signal.h"

// One line of a recipe file: a keyword, then pairs of a setting and its value. It notes which settings
// were asked for, so that a misspelt one is reported and not ignored.
class Line {
public:
    Line(std::string place, const std::string& text);

    const std::string& Keyword() const { return m_keyword; }
    bool Has(const std::string& setting) const { return m_settings.contains(setting); }
    const std::string& Text(const std::string& setting) const;
    double Number(const std::string& setting) const;
    double Number(const std::string& setting, double otherwise) const;
    Contour Curve(const std::string& setting) const;
    // A list of exactly two numbers.
    std::pair<double, double> Pair(const std::string& setting) const;

    void RejectUnusedSettings() const;
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    std::string m_place;
    std::string m_keyword;
    std::map<std::string, std::string> m_settings;
    mutable std::set<std::string> m_used;
};

// A "sound" or a reusable "part", with the layers that are mixed to make it. See docs/sound.md.
struct Recipe {
    Line Heading;
    std::vector<Line> Layers;

    const std::string& Name() const { return Heading.Text(Heading.Keyword()); }
    bool IsPart() const { return Heading.Keyword() == "part"; }
};

std::vector<Recipe> ReadRecipes(const std::filesystem::path& file);
