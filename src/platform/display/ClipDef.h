#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Pose.h"
#include "platform/text/TextLayout.h"

struct PictureDef;

// A clip as its instances share it: rigs merged, joints solved and every frame's poses worked out.
struct ClipDef {
    struct Text {
        TextFormat format;
        Vec2 box;
        std::string text;
    };

    // Where a nested clip that is there only to be looked at begins.
    struct Cue {
        int frame = 1;
        bool bPlays = false;
    };

    struct Part {
        std::string name;
        std::variant<const PictureDef*, const ClipDef*, Text> content;
        Pose pose;  // on frame 1
        ColorTransform tint;
        std::optional<Rect> bounds;
        std::optional<Rect> mask;
        std::optional<Cue> cue;
        std::optional<bool> bTakesMouse;
        bool bHitByBox = false;
    };

    // Which members of a pose a track writes.
    enum Channel : unsigned {
        X = 1 << 0,
        Y = 1 << 1,
        SCALE_X = 1 << 2,
        SCALE_Y = 1 << 3,
        ROTATION = 1 << 4,
        SKEW = 1 << 5,
        ALPHA = 1 << 6,
        BRIGHTNESS = 1 << 7,
        SHOWN = 1 << 8,
        ALL_CHANNELS = (1 << 9) - 1,
    };

    struct Track {
        std::size_t part;
        unsigned channels;
        std::vector<Pose> poses;  // one for each frame
    };

    struct Frame {
        int label = -1;  // the index of the last label at or before this frame
        bool bStop = false;
        int playFrom = 0;  // 0: no jump
    };

    std::string name;
    std::string className;
    std::optional<Rect> bounds;
    bool bHitByBox = false;
    std::vector<Part> parts;
    std::vector<Track> tracks;
    std::vector<FrameLabel> labels;
    std::vector<Frame> frames = std::vector<Frame>(1);
    std::vector<std::unique_ptr<ClipDef>> innerClips;  // those written inside this one
};
