/*
 * Builds an effect from a recipe. Make mixes the layers, places them in a room, then either folds
 * the result into a loop or trims and fades it, and at the end sets the level and rounds off the
 * peaks. Mix has Shaped render each repetition of a layer, and Shaped starts from Source, which
 * calls Mix again when a layer uses a part. One Dice, begun from the recipe's name, runs through
 * all of it, so the order of its throws is part of the result.
 */
#include "EffectMaker.h"

#include <algorithm>

#include "Sources.h"

namespace {

// Encoding moves peaks a little; this keeps them under -1 dB.
const double PEAK_CEILING = FromDecibels(-2.5);

void ApplyFilter(Samples& samples, const Line& layer, const std::string& setting,
                 double Filter::Outputs::*output, double resonance) {
    if (!layer.Has(setting)) return;
    const Contour frequency = layer.Curve(setting);
    Filter filter;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double progress = static_cast<double>(i) / samples.size();
        samples[i] = filter.Step(samples[i], frequency.Glide(progress), resonance).*output;
    }
}

void ApplyFilters(Samples& samples, const Line& layer) {
    constexpr double FLAT = 0.707;
    // "q" is read only together with "band"; on a layer without a band it stays unused and is
    // reported.
    if (layer.Has("band"))
        ApplyFilter(samples, layer, "band", &Filter::Outputs::Band, layer.Number("q", 1.5));
    ApplyFilter(samples, layer, "low", &Filter::Outputs::Low, FLAT);
    ApplyFilter(samples, layer, "high", &Filter::Outputs::High, FLAT);
}

void ApplyDrive(Samples& samples, const Line& layer) {
    if (!layer.Has("drive")) return;
    // Dividing by the peak makes the distortion independent of the incoming level: a drive of 2
    // takes the loudest sample to tanh(2), about 0.96.
    const double drive = layer.Number("drive") / Peak(samples);
    for (float& sample : samples) sample = std::tanh(sample * drive);
}

// Multiplies by a function of the progress and of the time in seconds.
void Modulate(Samples& samples, auto gainAt) {
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= gainAt(static_cast<double>(i) / samples.size(), i / SAMPLE_RATE);
    }
}

void ApplyEnvelope(Samples& samples, const Line& layer, Dice& dice) {
    if (layer.Has("shape")) {
        const Contour shape = layer.Curve("shape");
        Modulate(samples, [&](double progress, double) { return shape.At(progress); });
    }
    if (layer.Has("fall")) {
        const double decibels = layer.Number("fall");
        Modulate(samples, [&](double progress, double) { return FromDecibels(-decibels * progress); });
    }
    if (layer.Has("tremolo")) {
        const std::pair tremolo = layer.Pair("tremolo");
        // With "5,0.4" the gain starts at 0.6 and reaches 1 a tenth of a second later, five times
        // a second.
        Modulate(samples, [&](double, double time) {
            return 1 - tremolo.second * (1 + std::cos(TWO_PI * tremolo.first * time)) / 2;
        });
    }
    if (layer.Has("flutter")) {
        const auto [rate, depth] = layer.Pair("flutter");
        Contour gusts;
        // The two extra points give a curve to even the shortest sound: 8 gusts a second over 2
        // seconds make 18 points.
        gusts.Points.resize(2 + static_cast<size_t>(rate * samples.size() / SAMPLE_RATE));
        for (double& gust : gusts.Points) gust = std::pow(1 - dice.Between(0, depth), 2);
        Modulate(samples, [&](double progress, double) { return gusts.At(progress); });
    }
    FadeEnds(samples, layer.Number("rise", 0.0005),
             layer.Number("release", samples.size() / SAMPLE_RATE / 6));
}

void TrimSilence(Samples& samples) {
    // The floor is about 0.004 of the peak. Samples that are all zero are kept, as none lies below
    // a floor of 0.
    const double floor = Peak(samples) * FromDecibels(-48);
    while (!samples.empty() && std::abs(samples.back()) < floor) samples.pop_back();
}

// The ear makes little of the deepest notes, and so does this measure.
double HeardLoudness(Samples samples) {
    Filter filter;
    for (float& sample : samples) sample = filter.Step(sample, 90, 0.5).High;
    return Loudness(samples, 0.15);
}

// Rounds off the few peaks that are too high, and leaves the rest as it is.
void SoftenPeaks(Samples& samples) {
    const double knee = PEAK_CEILING / 2;
    for (float& sample : samples) {
        const double excess = std::abs(sample) - knee;
        if (excess > 0) sample = std::copysign(knee + knee * std::tanh(excess / knee), sample);
    }
}

}  // namespace

EffectMaker::EffectMaker(const Studio& studio, std::vector<Recipe> parts)
    : m_studio(studio), m_parts(std::move(parts)) {}

Samples EffectMaker::Make(const Recipe& recipe) const {
    const Line& heading = recipe.Heading;
    Dice dice(recipe.Name());
    Samples samples = m_studio.InRoom(Mix(recipe, dice), 1, heading.Number("room", 20));
    if (heading.Has("loop")) {
        // A loop's end must run on into its beginning, so it gets no trimming, closing fade or
        // leading silence.
        FoldIntoLoop(samples, SampleCount(heading.Number("loop")));
    } else {
        TrimSilence(samples);
        FadeEnds(samples, 0.001, 0.02);
        // The encoder smears a sharp beginning backwards, and needs a moment of silence to do it in.
        samples.insert(samples.begin(), SampleCount(0.004), 0);
    }
    // The measured loudness is divided out first, so "level" sets the loudness itself; -6 brings
    // it to about 0.5. Softening must follow, since scaling later could lift peaks over the
    // ceiling again.
    Scale(samples, FromDecibels(heading.Number("level")) / HeardLoudness(samples));
    SoftenPeaks(samples);
    heading.RejectUnusedSettings();
    return samples;
}

Samples EffectMaker::Mix(const Recipe& recipe, Dice& dice) const {
    if (recipe.Layers.empty()) recipe.Heading.Fail("\"" + recipe.Name() + "\" has no layers");
    Samples mix;
    for (const Line& layer : recipe.Layers) {
        double start = layer.Number(layer.Keyword());
        double gain = layer.Number("gain", 0);
        double speed = layer.Number("speed", 1);
        if (start < 0 || speed <= 0) layer.Fail("a layer runs forward from a time of 0 or later");

        for (int left = static_cast<int>(layer.Number("times", 1)); left > 0; --left) {
            MixInto(mix, AtSpeed(Shaped(layer, dice), speed), SampleCount(start), FromDecibels(gain));
            // Stops before "every" is read, so a layer that sounds once needs none. With 3 times,
            // every 0.5, louder -6 and higher 12, a layer at 1 sounds at 1, 1.5 and 2, its gain
            // changed by 0, -6 and -12 dB and its speed multiplied by 1, 2 and 4.
            if (left == 1) break;
            start += layer.Number("every");
            gain += layer.Number("louder", 0);
            speed *= std::exp2(layer.Number("higher", 0) / 12);
        }
        layer.RejectUnusedSettings();
    }
    return mix;
}

Samples EffectMaker::Shaped(const Line& layer, Dice& dice) const {
    Samples samples = Source(layer, dice);
    ApplyFilters(samples, layer);
    ApplyDrive(samples, layer);
    ApplyEnvelope(samples, layer, dice);
    const double loudness = Loudness(samples, 0.02);
    // Negated so that a loudness that is not a number fails as well as 0.
    if (!(loudness > 0)) layer.Fail("the layer is silent");
    Scale(samples, 1 / loudness);
    return samples;
}

Samples EffectMaker::Source(const Line& layer, Dice& dice) const {
    if (layer.Keyword() == "use") {
        const auto part = std::ranges::find(m_parts, layer.Text("part"), &Recipe::Name);
        if (part == m_parts.end()) layer.Fail("unknown part \"" + layer.Text("part") + "\"");
        return Mix(*part, dice);
    }
    if (layer.Keyword() == "notes") {
        Samples played = m_studio.PerformPhrase(layer.Text("abc"), static_cast<int>(layer.Number("on")),
                                                static_cast<int>(layer.Number("tempo", 120)));
        // Cuts the phrase off at the length given by "for", or fills it up with silence.
        played.resize(SampleCount(layer.Number("for")));
        return played;
    }
    return Synthesise(layer, dice);
}
