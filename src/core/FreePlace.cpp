#include "core/FreePlace.h"

#include "core/ClearView.h"

bool FreePlace::IsFree(Vec2 place) const {
    return ClearView::IsClear(AreaAt(place), bounds, hidden) &&
           std::ranges::none_of(kin, [&](Vec2 other) { return other.Distance(place) < apart; });
}

std::optional<Vec2> FreePlace::Nudged(Vec2 place) const {
    const Vec2 moved = place + ClearView::LeastShift(AreaAt(place), bounds, hidden, {}).move;
    return IsFree(moved) ? std::optional(moved) : std::nullopt;
}
