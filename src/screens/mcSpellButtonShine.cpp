#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace {

// The gleam over a spell button that has become ready. It plays once and removes itself.
class mcSpellButtonShine : public Clip {
public:
    explicit mcSpellButtonShine(const ClipDef& definition) : Clip(definition) {
        AddFrameScript(TotalFrames(), [this] {
            stop();
            RemoveFromParent();
        });
    }
};

const ClipClass<mcSpellButtonShine> registration("mcSpellButtonShine");

}  // namespace
