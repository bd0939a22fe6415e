#pragma once

#include "platform/display/Clip.h"

// A clip that moves only when its owner steps it. Animation therefore runs in battle time: it halts with a
// pause and stays in step with the rules that watch its labels.
class vrMovie : public Clip {
public:
    vrMovie();
    explicit vrMovie(std::string_view symbol);
    explicit vrMovie(const ClipDef& definition);

    void play() override { m_bPlaying = true; }
    void stop() override;
    bool IsPlaying() const { return m_bPlaying; }

    // Both jump first, so they have the last word over the target frame's script.
    void StopAt(int frame);
    void PlayFrom(int frame);
    void StopAt(std::string_view label) { StopAt(FrameOf(label)); }
    void PlayFrom(std::string_view label) { PlayFrom(FrameOf(label)); }

    using Clip::GotoAndPlay;
    using Clip::GotoAndStop;
    void GotoAndPlay(int frame) override { PlayFrom(frame); }
    void GotoAndStop(int frame) override { StopAt(frame); }

    // Lets the stage play the clip like a plain one, until the next jump.
    void ForcePlay() { Clip::play(); }

    void SetSpeed(double factor) { m_speed = factor; }
    void SetFPS(int fps) { m_secondsPerFrame = 1.0 / fps; }

    // Enters every frame that `dt` seconds cover, running each one's script.
    void Update(double dt);

private:
    void JumpAndHold(int frame);

    double m_secondsPerFrame = 1.0 / 30;
    double m_elapsed = 0;
    double m_speed = 1;
    bool m_bPlaying = true;
};
