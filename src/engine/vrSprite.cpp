/*
 * Registers the class under its own name while static objects are built.
 */
#include "engine/vrSprite.h"

#include "platform/display/Library.h"

namespace {

const ClipClass<vrSprite> registration("vrSprite");

}  // namespace
