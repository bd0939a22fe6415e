/*
 * Centres a picture in a dialog, hangs a close button on its lower edge, and can turn the hero
 * clips inside it to one hero type; InitTutorial has to add the picture before ShowHero can find
 * them.
 */
#include "screens/mcTutorialCls.h"

#include "screens/InterfaceSounds.h"
#include "screens/gButton.h"

namespace {

constexpr double BUTTON_OVERLAP = 12;

// The clips that show a hero hold all three, each under the label of its type.
void GoToHero(Sprite& picture, std::string_view heroType) {
    // Clips without the label keep their frame, but their inner sprites are still searched.
    if (Clip* clip = picture.AsClip(); clip && clip->FindLabel(heroType)) clip->GotoAndStop(heroType);
    for (Sprite* inner : picture.InnerSprites()) GoToHero(*inner, heroType);
}

}  // namespace

mcTutorialCls::mcTutorialCls() : Dialog("mcTutorial") {}

void mcTutorialCls::OnComingIntoView() {
    PlayInterfaceSound("slide");
}

void mcTutorialCls::InitTutorial(std::shared_ptr<DisplayObject> picture) {
    m_picture = picture->ClassName();
    // Subtracting the centre of the bounds puts the picture's middle on the origin, wherever its
    // own origin lies.
    picture->SetPosition(-picture->LocalBounds().Centre());
    Content().AddChild(picture);

    const auto closeBtn = Content().AddNew<gButton>("btnClose");
    closeBtn->name = "closeBtn";
    closeBtn->SetPosition(-closeBtn->Width() / 2, picture->Height() / 2 - BUTTON_OVERLAP);
    closeBtn->ClickCb = [this](gButton&) { Close(); };
    AddControl(*closeBtn);
}

void mcTutorialCls::ShowHero(std::string_view heroType) {
    GoToHero(Content(), heroType);
}
