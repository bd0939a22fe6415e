/*
 * Stretches a lightning clip between two units and follows them at each update. InitChainLightning
 * must run first, as Update and Place use both unit pointers unchecked.
 */
#include "towers/gChainLightning.h"

#include "core/IGame.h"
#include "krenn/kMath.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"

namespace {

constexpr double DURATION = 1;
constexpr double DRAWN_LENGTH = 30;

}  // namespace

void gChainLightning::InitChainLightning(gUnit* unit1, gUnit* unit2) {
    m_unit1 = unit1;
    m_unit2 = unit2;
    InitTimedActor(Overlays::Create<vrMovie>("mcLightning"), DURATION);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_movie);
    Place();
}

void gChainLightning::Update() {
    if (m_unit1->bDelete || m_unit2->bDelete) {
        bDelete = true;
        return;
    }
    Place();
    gTimedActor::Update();
}

void gChainLightning::Place() {
    const Vec2 span = m_unit2->GetWorldPos() - m_unit1->GetWorldPos();
    m_movie->SetPosition(m_unit1->GetWorldPos());
    m_movie->SetRotation(kMath::RadToDeg(span.Angle()));
    // The clip counts as 30 long at scale 1, so units 90 apart give a scaleX of 3.
    m_movie->scaleX = span.Length() / DRAWN_LENGTH;
}
