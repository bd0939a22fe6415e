#pragma once

#include <map>

#include "platform/display/Sprite.h"

struct ClipDef;

struct FrameLabel {
    std::string name;
    int frame = 1;
};

// Base of whatever a clip can point back to: the actor that it shows, or a giant's limb.
class ClipOwner {
public:
    virtual ~ClipOwner() = default;
};

// A container with a timeline, made from a definition in assets/art. Frames count from 1. While it is on the
// stage and playing it shows the next frame every frame, wrapping from the last to the first.
//
// The timeline moves the children that it was made with, and only in the ways that it animates. It never
// makes them anew: a child that code removed stays removed, and one that code added is left alone.
class Clip : public Sprite {
public:
    Clip();  // one empty frame
    explicit Clip(std::string_view symbol);
    explicit Clip(const ClipDef& definition);

    ClipOwner* owner = nullptr;
    bool bSyncAnim = true;  // false: keeps the transform that scripts give it when a pose is copied over

    template <class T>
    T* OwnerAs() const {
        return dynamic_cast<T*>(owner);
    }

    int CurrentFrame() const { return m_frame; }
    int TotalFrames() const;
    const std::vector<FrameLabel>& Labels() const;  // in frame order

    // The last label at or before the current frame; empty if there is none.
    const std::string& CurrentLabel() const;

    // The label of the current frame itself; empty if it has none.
    const std::string& CurrentFrameLabel() const;

    // The first label of that name, or null.
    const FrameLabel* FindLabel(std::string_view label) const;

    // Its frame; a label that the clip lacks is an error that names both.
    int FrameOf(std::string_view label) const;

    virtual void play() { m_bSelfPlaying = true; }
    virtual void stop() { m_bSelfPlaying = false; }

    // A jump runs the target frame's script before it returns, unless that frame is already shown.
    virtual void GotoAndPlay(int frame);
    virtual void GotoAndStop(int frame);
    void GotoAndPlay(std::string_view label) { GotoAndPlay(FrameOf(label)); }
    void GotoAndStop(std::string_view label) { GotoAndStop(FrameOf(label)); }

    // Runs whenever the frame is entered, before the stop or jump that the art may have there. A frame has
    // one script. The first frame's is pending after construction, and runs at the first jump, step or
    // frame on the stage.
    void AddFrameScript(int frame, std::function<void()> script);
    void AddFrameScript(std::string_view label, std::function<void()> script);

    const std::string& ClassName() const override;
    Clip* AsClip() final { return this; }

    // The stage's part in playback: runs a pending script, or else shows the next frame if playing.
    void AdvanceOnStage();
    void RunPendingScript();
    bool NeedsStageFrames() const;

protected:
    // Moves the playhead without changing whether the clip plays.
    void Jump(int frame);
    int NextFrame() const { return m_frame < TotalFrames() ? m_frame + 1 : 1; }

private:
    void ApplyPoses();
    void RunFrame();

    const ClipDef& m_definition;
    std::vector<std::shared_ptr<DisplayObject>> m_animated;  // parallel to the definition's tracks
    std::map<int, std::function<void()>> m_scripts;
    int m_frame = 1;
    bool m_bSelfPlaying = true;
    bool m_bScriptPending = true;
};
