/*
 * Turns one layer of a recipe into raw samples. Synthesise picks a source by the layer's keyword
 * and hands it a silent buffer of the layer's length, which the source fills or replaces. Tone,
 * Buzz, Voice and Creak advance an Oscillator once per sample, while Ring, Creak and Scatter are
 * built from the decaying sines of Strike. The sources share the caller's Dice by reference, so
 * the sound depends on the order of the rolls: one roll more or less changes whatever is rolled
 * afterwards.
 */
#include "Sources.h"

#include <algorithm>
#include <array>

namespace {

double Progress(size_t i, const Samples& samples) {
    // Runs from 0 to just below 1, since i stays under the size.
    return static_cast<double>(i) / samples.size();
}

// Follows a layer's pitch with its vibrato. "rough" makes the cycles uneven, which turns a hum into a growl.
class Oscillator {
public:
    Oscillator(const Line& layer, Dice& dice)
        : m_dice(dice), m_pitch(layer.Curve("pitch")), m_roughness(layer.Number("rough", 0)) {
        if (layer.Has("vibrato")) std::tie(m_vibratoRate, m_vibratoSemitones) = layer.Pair("vibrato");
    }

    // True when a new cycle begins.
    bool Advance(double progress) {
        m_time += 1 / SAMPLE_RATE;
        const double vibrato = m_vibratoSemitones * std::sin(TWO_PI * m_vibratoRate * m_time);
        // Vibrato and drift are in semitones, so 12 of them double the pitch. The step is the part
        // of a cycle that one sample covers: 441 Hz gives 0.01.
        m_step = m_pitch.Glide(progress) * std::exp2((vibrato + m_drift) / 12) / SAMPLE_RATE;
        m_phase += m_step;
        if (m_phase < 1) return false;
        // Keeps the fraction by which the phase overshot; setting it to 0 would lower the pitch a
        // little at each cycle.
        m_phase -= 1;
        m_bOddCycle = !m_bOddCycle;
        // The drift keeps 0.7 of its old value and so stays bounded, below 5.4 semitones at
        // roughness 1. At roughness 0 it remains 0, though the dice are rolled all the same.
        m_drift = 0.7 * m_drift + 1.6 * m_roughness * m_dice.Noise();
        // Odd cycles can lose up to the whole roughness and even ones up to 0.4 of it, so the
        // strength tends to alternate from cycle to cycle.
        m_strength = 1 - m_roughness * m_dice.Between(0, m_bOddCycle ? 1 : 0.4);
        return true;
    }

    double Phase() const { return m_phase; }
    double Strength() const { return m_strength; }

    // The jump is rounded over two samples, or it would alias.
    double Saw() const {
        double saw = 2 * m_phase - 1;
        // Just after the jump this lifts -1 to 0, and the next line pulls 1 down to 0 just before
        // it, so the two sides meet.
        if (m_phase < m_step) saw += std::pow(1 - m_phase / m_step, 2);
        if (m_phase > 1 - m_step) saw -= std::pow(1 - (1 - m_phase) / m_step, 2);
        return saw * m_strength;
    }

private:
    // The caller's own dice, not a copy: Voice rolls them between the oscillator's rolls. They
    // must outlive the oscillator.
    Dice& m_dice;
    Contour m_pitch;
    double m_roughness;
    double m_vibratoRate = 0;
    double m_vibratoSemitones = 0;
    double m_time = 0;
    double m_phase = 0;
    double m_step = 0;
    double m_drift = 0;
    double m_strength = 1;
    bool m_bOddCycle = false;
};

// How a struck thing rings: the ratios of its overtones, and how much sooner the high ones die.
struct Material {
    // In rising order, on which Strike relies when it stops at the first overtone that is too
    // high.
    std::vector<double> Overtones;
    double Damping;
};

const Material& MaterialOf(const Line& layer) {
    static const std::map<std::string, Material> materials = {
        {"steel", {{1, 1.47, 2.09, 2.56, 2.98, 3.71, 4.42, 5.4, 6.8}, 0.4}},
        {"iron", {{1, 1.19, 1.71, 2.24, 2.83, 3.52, 4.6, 5.93, 7.4, 9.1}, 0.7}},
        {"bell", {{1, 2, 2.76, 4.07, 5.4}, 0.9}},
        {"wood", {{1, 1.58, 2.57, 3.9, 5.3, 7.1}, 0.9}},
        {"stone", {{1, 1.31, 1.77, 2.3, 3.1, 4.3, 5.7, 7.9}, 0.5}},
        {"skin", {{1, 1.59, 2.14, 2.3, 2.65, 2.92, 3.5}, 1.3}},
        {"string", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0.6}},
        {"bubble", {{1}, 0}},
    };
    const auto found = materials.find(layer.Text("of"));
    // Fail must not return, because the iterator is dereferenced right after it.
    if (found == materials.end()) layer.Fail("unknown material \"" + layer.Text("of") + "\"");
    return found->second;
}

// One blow on a material, which has died away by 60 dB after that many seconds.
Samples Strike(const Material& material, double pitch, double seconds, Dice& dice) {
    constexpr double HIGHEST = 15000;
    Samples out(SampleCount(seconds));
    for (double ratio : material.Overtones) {
        const double turn = TWO_PI * pitch * ratio * dice.Between(0.996, 1.004) / SAMPLE_RATE;
        // The factor per sample that makes the ratio 1 lose 60 dB over the whole buffer. Higher
        // ratios lose more: for a bell, ratio 2 falls by 60 * 2^0.9, about 112 dB. A damping of 0
        // would treat all ratios alike.
        const double decay = FromDecibels(-60 * std::pow(ratio, material.Damping) / out.size());
        // The random sign and level make two blows on the same material differ.
        double level = std::copysign(dice.Between(0.6, 1), dice.Noise()) / std::sqrt(ratio);
        // The ratios rise, so the rest would be too high as well: a bell at 4000 Hz keeps 4000,
        // 8000 and 11040 and stops at 16280. The dice have been rolled for this overtone already,
        // so moving the test up would change later rolls.
        if (pitch * ratio > HIGHEST) break;
        for (size_t i = 0; i < out.size(); ++i, level *= decay) out[i] += level * std::sin(turn * i);
    }
    return out;
}

void Noise(Samples& out, const Line&, Dice& dice) {
    for (float& sample : out) sample = dice.Noise();
}

void Tone(Samples& out, const Line& layer, Dice& dice) {
    Oscillator oscillator(layer, dice);
    for (size_t i = 0; i < out.size(); ++i) {
        oscillator.Advance(Progress(i, out));
        out[i] = std::sin(TWO_PI * oscillator.Phase()) * oscillator.Strength();
    }
}

void Buzz(Samples& out, const Line& layer, Dice& dice) {
    Oscillator oscillator(layer, dice);
    for (size_t i = 0; i < out.size(); ++i) {
        oscillator.Advance(Progress(i, out));
        out[i] = oscillator.Saw();
    }
}

constexpr size_t NUM_FORMANTS = 4;

// The resonances of a man's mouth as it moves through the layer's vowels.
std::array<Contour, NUM_FORMANTS> FormantsOf(const Line& layer) {
    static const std::map<char, std::array<double, NUM_FORMANTS>> vowels = {
        {'a', {760, 1180, 2550, 3500}}, {'e', {540, 1820, 2500, 3550}}, {'i', {300, 2250, 2950, 3650}},
        {'o', {520, 860, 2450, 3350}},  {'u', {320, 740, 2300, 3250}},  {'r', {470, 1300, 1680, 3300}},
    };
    std::array<Contour, NUM_FORMANTS> formants;
    // Each letter adds one point to all four contours, so in "aoa" the o is reached half way
    // through the layer.
    for (char vowel : layer.Text("say")) {
        if (!vowels.contains(vowel)) layer.Fail("a voice can say only a, e, i, o, u and r");
        for (size_t f = 0; f < NUM_FORMANTS; ++f) {
            // A larger size lowers the resonances: size 2 brings the 760 of an a down to 380.
            formants[f].Points.push_back(vowels.at(vowel)[f] / layer.Number("size", 1));
        }
    }
    // An empty contour must not reach SegmentAt, where the size less one would wrap around.
    if (formants[0].Points.empty()) layer.Fail("the voice says nothing");
    return formants;
}

void Voice(Samples& out, const Line& layer, Dice& dice) {
    // Neighbouring formants are added with opposite signs, so that they do not cancel between their peaks.
    constexpr std::array<double, NUM_FORMANTS> WEIGHTS = {1, -0.9, 0.55, -0.3};
    constexpr std::array<double, NUM_FORMANTS> RESONANCES = {5, 8, 11, 12};
    constexpr double CHEST = 0.08;

    const auto formants = FormantsOf(layer);
    const double breath = layer.Number("breath", 0.15);
    Oscillator cords(layer, dice);
    std::array<Filter, NUM_FORMANTS> mouth;
    Filter chest;
    for (size_t i = 0; i < out.size(); ++i) {
        const double progress = Progress(i, out);
        cords.Advance(progress);
        // The breath pulses with the cords: its range falls from 2 at the start of a cycle to 0.5
        // at its end.
        const double air = dice.Noise() * (2 - 1.5 * cords.Phase());
        // Breath 0 leaves the saw alone and breath 1 leaves just the air.
        const double source = std::lerp(cords.Saw(), air, breath);
        out[i] = CHEST * chest.Step(source, 400, 0.7).Low;
        for (size_t f = 0; f < NUM_FORMANTS; ++f) {
            // The filters run side by side on the same source, and each keeps its own state from
            // sample to sample, so none may be skipped or shared.
            out[i] += WEIGHTS[f] * mouth[f].Step(source, formants[f].Glide(progress), RESONANCES[f]).Band;
        }
    }
}

void Ring(Samples& out, const Line& layer, Dice& dice) {
    out = Strike(MaterialOf(layer), layer.Number("pitch"), layer.Number("for"), dice);
}

// Two surfaces that stick and slip: the same small blow again and again, at the layer's pitch.
void Creak(Samples& out, const Line& layer, Dice& dice) {
    // Made once and reused, so the blows differ in strength alone.
    const Samples slip = Strike(MaterialOf(layer), layer.Number("body"), layer.Number("each", 0.05), dice);
    Oscillator slips(layer, dice);
    Samples all;
    for (size_t i = 0; i < out.size(); ++i) {
        // The first blow comes when the first cycle is complete: at 10 Hz, about a tenth of a
        // second in.
        if (slips.Advance(Progress(i, out))) MixInto(all, slip, i, slips.Strength());
    }
    // Cuts the tail of the last blows, or pads with silence when they end early or none came.
    all.resize(out.size());
    out = all;
}

// Many small blows at random: rubble, embers, coins. Most are faint and a few stand out.
void Scatter(Samples& out, const Line& layer, Dice& dice) {
    const Material& material = MaterialOf(layer);
    const Contour rate = layer.Curve("rate");
    const Contour body = layer.Curve("body");
    const double octaves = layer.Number("spread", 0.7);
    const double each = layer.Number("each", 0.05);
    Samples all;
    for (size_t i = 0; i < out.size();) {
        const double progress = Progress(i, out);
        // A spread of 0.7 puts the pitch between about 0.62 and 1.62 times the body's.
        const double pitch = body.Glide(progress) * std::exp2(octaves * dice.Noise());
        // Squaring 0.4 to 1 gives 0.16 to 1 and crowds the values towards the faint end. Rolled
        // before the call below, or its place among the rolls would depend on the order in which
        // arguments are evaluated.
        const double strength = std::pow(dice.Between(0.4, 1), 2);
        MixInto(all, Strike(material, pitch, each, dice), i, strength);
        // The factor averages 1, so the blows come at about the given rate: at 20 a second the
        // gaps run from 7.5 to 92.5 ms. The extra 1 makes the loop advance even when the gap
        // rounds to nothing.
        i += 1 + SampleCount(dice.Between(0.15, 1.85) / rate.Glide(progress));
    }
    // Not trimmed as in Creak: the last blows may ring past the layer's length, or end before it.
    out = all;
}

}  // namespace

Samples Synthesise(const Line& layer, Dice& dice) {
    static const std::map<std::string, void (*)(Samples&, const Line&, Dice&)> sources = {
        {"noise", Noise}, {"tone", Tone},   {"buzz", Buzz},       {"voice", Voice},
        {"ring", Ring},   {"creak", Creak}, {"scatter", Scatter},
    };
    const auto source = sources.find(layer.Keyword());
    if (source == sources.end()) layer.Fail("unknown kind of layer \"" + layer.Keyword() + "\"");
    if (layer.Number("for") <= 0) layer.Fail("the layer has no length");
    // Starts as silence, and its size tells the source how many samples are wanted.
    Samples out(SampleCount(layer.Number("for")));
    source->second(out, layer, dice);
    return out;
}
