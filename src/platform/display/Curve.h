#pragma once

#include <string_view>
#include <vector>

// A value over time, through eased keys. Before the first key and after the last it holds still.
class Curve {
public:
    // Reads "0:0 4:30:out 8:0", or a single value. Throws on anything else.
    Curve(std::string_view keys, std::string_view defaultEase);

    double At(double time) const;

private:
    enum class Ease { Linear, In, Out, InOut, Back, Step, Smooth };

    struct Key {
        double time;
        double value;
        Ease ease;  // of the way to this key
    };

    static Ease EaseNamed(std::string_view name);
    double SlopeAt(std::size_t key) const;

    std::vector<Key> m_keys;
};
