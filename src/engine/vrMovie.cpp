#include "engine/vrMovie.h"

#include <algorithm>

#include "platform/display/Library.h"

namespace {

const ClipClass<vrMovie> registration("vrMovie");

// Far beyond any speed that makes sense, and only there so that an infinite one cannot hang the game.
constexpr int MAX_FRAMES_PER_UPDATE = 1000;

}  // namespace

vrMovie::vrMovie() {
    Clip::stop();
}

vrMovie::vrMovie(std::string_view symbol) : vrMovie(Library::GetClip(symbol)) {}

vrMovie::vrMovie(const ClipDef& definition) : Clip(definition) {
    Clip::stop();
}

void vrMovie::stop() {
    Clip::stop();
    m_bPlaying = false;
}

void vrMovie::StopAt(int frame) {
    JumpAndHold(frame);
    m_bPlaying = false;
}

void vrMovie::PlayFrom(int frame) {
    JumpAndHold(frame);
    m_bPlaying = true;
}

void vrMovie::Update(double dt) {
    RunPendingScript();
    if (!m_bPlaying) return;

    m_elapsed += dt * m_speed;
    if (!std::isfinite(m_elapsed) || m_elapsed > MAX_FRAMES_PER_UPDATE * m_secondsPerFrame) {
        m_elapsed = 0;
        for (int i = 0; i < std::min(TotalFrames(), MAX_FRAMES_PER_UPDATE) && m_bPlaying; ++i) {
            JumpAndHold(NextFrame());
        }
        return;
    }

    // Strictly greater: the first step after a start shows no new frame, and attack timing counts on it.
    while (m_bPlaying && m_elapsed > m_secondsPerFrame) {
        m_elapsed -= m_secondsPerFrame;
        JumpAndHold(NextFrame());
    }
}

void vrMovie::JumpAndHold(int frame) {
    Clip::stop();
    Jump(frame);
}
