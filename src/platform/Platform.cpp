/*
 * Builds the services in member order and destroys them in reverse, the stage first.
 */
#include "platform/Platform.h"

#include "platform/Clock.h"
#include "platform/Links.h"
#include "platform/Store.h"
#include "platform/audio/Audio.h"
#include "platform/display/Stage.h"

Platform::Platform(SaveFolder storeFolder)
    : m_clock(std::make_unique<Clock>()),
      m_stores(std::make_unique<Stores>(std::move(storeFolder))),
      m_links(std::make_unique<Links>()),
      m_audio(std::make_unique<Audio>()),
      m_stage(std::make_unique<Stage>()) {}

// Defined here because unique_ptr needs the complete service types, which the header only
// declares.
Platform::~Platform() = default;

void Platform::Frame() {
    m_clock->Advance();
    m_audio->Advance();
    m_stage->Frame();
}
