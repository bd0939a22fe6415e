/*
 * Builds a clip's children from a shared definition and then plays its timeline over them.
 * Construction makes one child for each part and remembers those that have a track. After that
 * Jump is where the playhead moves: it writes the frame's poses into the tracked children, then
 * runs the frame's script, stop and jump. The first frame has no jump into it, so its script waits
 * behind a pending flag that every goto, jump or stage step settles first.
 */
#include "platform/display/Clip.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/ClipDef.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"

namespace {

const ClipDef EMPTY_CLIP;
const std::string NO_LABEL;

// Positive amounts fade towards white and negative ones towards black: 0.4 keeps 0.6 of each
// colour and adds 102, while -0.4 keeps 0.6 and adds nothing.
ColorTransform Brightened(double amount) {
    const double kept = 1 - std::abs(amount);
    const double added = std::max(amount, 0.0) * 255;
    return {kept, kept, kept, added, added, added};
}

// Writes only the members named in `channels`, so whatever code has set on the others survives
// each frame.
void ApplyPose(DisplayObject& child, const ClipDef::Part& part, const Pose& pose, unsigned channels) {
    if (channels & ClipDef::X) child.x = pose.x;
    if (channels & ClipDef::Y) child.y = pose.y;
    if (channels & ClipDef::SCALE_X) child.scaleX = pose.scaleX;
    if (channels & ClipDef::SCALE_Y) child.scaleY = pose.scaleY;
    if (channels & ClipDef::ROTATION) child.SetRotation(pose.rotation);
    if (channels & ClipDef::SKEW) child.SetSkew(pose.skew);
    if (channels & ClipDef::ALPHA) child.alpha = pose.alpha;
    // The assignment replaces the whole colour transform, so the part's tint has to be combined in
    // again every time.
    if (channels & ClipDef::BRIGHTNESS) child.colorTransform = Brightened(pose.brightness) * part.tint;
    if (channels & ClipDef::SHOWN) child.visible = pose.shown >= 0.5;
}

// A plain clip, whatever its class: it makes no sound, takes no clicks of its own and needs nobody to step
// it.
std::shared_ptr<Clip> MakeLikeness(const ClipDef& definition, ClipDef::Cue cue) {
    auto clip = std::make_shared<Clip>(definition);
    // Both gotos settle frame 1 before they set the playing flag, so a stop on frame 1 does not
    // cancel a cue that plays from there.
    cue.bPlays ? clip->GotoAndPlay(cue.frame) : clip->GotoAndStop(cue.frame);
    return clip;
}

std::shared_ptr<DisplayObject> MakeContent(const ClipDef::Part& part) {
    if (const auto* picture = std::get_if<const PictureDef*>(&part.content)) {
        return std::make_shared<Picture>(**picture);
    }
    if (const auto* definition = std::get_if<const ClipDef*>(&part.content)) {
        auto clip = part.cue ? MakeLikeness(**definition, *part.cue) : Library::Instantiate(**definition);
        if (part.bHitByBox) clip->bHitByBox = true;
        return clip;
    }
    const auto& text = std::get<ClipDef::Text>(part.content);
    auto field = std::make_shared<TextField>(text.format, text.text);
    field->SetBox(text.box.x, text.box.y);
    return field;
}

std::shared_ptr<DisplayObject> MakeChild(const ClipDef::Part& part) {
    auto child = MakeContent(part);
    child->name = part.name;
    if (part.mask) child->mask = part.mask;
    if (part.bounds) child->FixBounds(*part.bounds);
    // Without a value the child keeps its own mouse settings. False also shuts off a container's
    // children, but true does not turn them on.
    if (part.bTakesMouse) {
        child->mouseEnabled = *part.bTakesMouse;
        if (Sprite* container = child->AsSprite(); container && !*part.bTakesMouse)
            container->mouseChildren = false;
    }
    // All channels are needed here, because tracks carry only those that change; a constant
    // rotation, for one, is written at no other time.
    ApplyPose(*child, part, part.pose, ClipDef::ALL_CHANNELS);
    return child;
}

}  // namespace

Clip::Clip() : Clip(EMPTY_CLIP) {}

Clip::Clip(std::string_view symbol) : Clip(Library::GetClip(symbol)) {}

// The definition is held by reference and must outlive the clip.
Clip::Clip(const ClipDef& definition) : m_definition(definition) {
    bHitByBox = definition.bHitByBox;
    if (definition.bounds) FixBounds(*definition.bounds);
    for (const auto& part : definition.parts) AddChild(MakeChild(part));
    m_animated.reserve(definition.tracks.size());
    // Works because the loop above adds exactly one child for each part, in order, so a part's
    // index is also its child's index.
    for (const auto& track : definition.tracks) m_animated.push_back(Children()[track.part]);
}

const std::string& Clip::ClassName() const {
    return m_definition.name;
}

int Clip::TotalFrames() const {
    return static_cast<int>(m_definition.frames.size());
}

const std::vector<FrameLabel>& Clip::Labels() const {
    return m_definition.labels;
}

const std::string& Clip::CurrentLabel() const {
    const int label = m_definition.frames[static_cast<std::size_t>(m_frame - 1)].label;
    return label < 0 ? NO_LABEL : Labels()[static_cast<std::size_t>(label)].name;
}

const std::string& Clip::CurrentFrameLabel() const {
    const auto label = std::ranges::find(Labels(), m_frame, &FrameLabel::frame);
    return label == Labels().end() ? NO_LABEL : label->name;
}

const FrameLabel* Clip::FindLabel(std::string_view label) const {
    const auto found = std::ranges::find(Labels(), label, &FrameLabel::name);
    return found == Labels().end() ? nullptr : &*found;
}

int Clip::FrameOf(std::string_view label) const {
    if (const FrameLabel* found = FindLabel(label)) return found->frame;
    throw std::runtime_error("Clip \"" + ClassName() + "\" has no label \"" + std::string(label) + '"');
}

void Clip::GotoAndPlay(int frame) {
    RunPendingScript();
    // Set after the pending script, so that a stop there cannot undo this call, and before the
    // jump, so that a stop on the target frame still holds.
    m_bSelfPlaying = true;
    Jump(frame);
}

void Clip::GotoAndStop(int frame) {
    RunPendingScript();
    m_bSelfPlaying = false;
    Jump(frame);
}

void Clip::AddFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > TotalFrames()) {
        throw std::runtime_error("Clip \"" + ClassName() + "\" has no frame " + std::to_string(frame));
    }
    // A script given to the frame already shown waits until that frame is entered again, unless
    // the first frame's run is still pending.
    m_scripts[frame] = std::move(script);
}

void Clip::AddFrameScript(std::string_view label, std::function<void()> script) {
    AddFrameScript(FrameOf(label), std::move(script));
}

bool Clip::NeedsStageFrames() const {
    return m_bScriptPending || (m_bSelfPlaying && TotalFrames() > 1);
}

void Clip::AdvanceOnStage() {
    // The pending run takes up a whole step, so the first frame stays for one stage frame before
    // the playhead moves on.
    if (m_bScriptPending) {
        RunPendingScript();
    } else if (m_bSelfPlaying) {
        Jump(NextFrame());
    }
}

void Clip::RunPendingScript() {
    if (!m_bScriptPending) return;
    // Cleared first, because the frame's script may itself jump and come back here.
    m_bScriptPending = false;
    RunFrame();
}

void Clip::Jump(int frame) {
    RunPendingScript();
    frame = std::clamp(frame, 1, TotalFrames());
    if (frame == m_frame) return;
    m_frame = frame;
    ApplyPoses();
    RunFrame();
}

void Clip::ApplyPoses() {
    for (std::size_t i = 0; i < m_animated.size(); ++i) {
        // The shared pointer keeps a removed child alive, but it gets no poses while it has
        // another parent or none.
        if (m_animated[i]->Parent() != this) continue;
        const ClipDef::Track& track = m_definition.tracks[i];
        ApplyPose(*m_animated[i], m_definition.parts[track.part],
                  track.poses[static_cast<std::size_t>(m_frame - 1)], track.channels);
    }
}

void Clip::RunFrame() {
    const int frame = m_frame;
    if (const auto script = m_scripts.find(frame); script != m_scripts.end()) {
        // Runs a copy, since the script may give this frame a new one and so destroy the stored
        // function while it runs.
        const auto run = script->second;
        run();
        // The script moved the playhead, and that jump has already dealt with the new frame's
        // actions.
        if (m_frame != frame) return;
    }
    const ClipDef::Frame& actions = m_definition.frames[static_cast<std::size_t>(frame - 1)];
    if (actions.bStop) stop();
    // Comes after the stop, so a frame with both goes on playing from the target.
    if (actions.playFrom != 0) GotoAndPlay(actions.playFrom);
}
