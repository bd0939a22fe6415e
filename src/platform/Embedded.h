#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The files that the build packed into the executable: "Resources/Units.xml", "sound/tick.ogg" ...
// Their bytes stay valid for the whole run.
class Embedded {
public:
    static std::optional<std::string_view> Find(std::string_view path);

    // Throws an error that names a missing file.
    static std::string_view Get(std::string_view path);

    // The paths that start with the prefix, in alphabetical order.
    static std::vector<std::string_view> List(std::string_view prefix);
};
