/*
 * Shows or hides the plaque and words it: the constructor hooks up the click and, on the portal,
 * the sign-in event, then runs the same refresh that the event runs later.
 */
#include "screens/PortalSignIn.h"

#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "platform/display/TextField.h"
#include "platform/services/PortalClient.h"
#include "screens/gButton.h"

PortalSignIn::PortalSignIn(gButton& plaque, const Lifetime& owner) : m_plaque(plaque) {
    m_plaque.ClickCb = [this](gButton&) { OnGotoZembria(); };
    if (QuickZemb::bOnZemb) QuickZemb::Api().onLogin(owner, [this] { onZembriaInPageLogin(); });
    UpdateLoginState();
}

void PortalSignIn::UpdateLoginState() {
    // Off the portal the flag keeps the value it had, and the plaque follows that.
    if (QuickZemb::bOnZemb) QuickZemb::bLoggedIn = !QuickZemb::IsVisitor();
    m_plaque.visible = !QuickZemb::bLoggedIn;
    m_plaque.Child<TextField>("txtMessage")
        .SetText(QuickZemb::bOnZemb ? "Register for 10% Honor bonus" : "10% Honor bonus");
}

void PortalSignIn::OnGotoZembria() {
    QuickZemb::bOnZemb ? QuickZemb::Api().showSignIn() : IGame::GotoSponsorGamePage();
}

void PortalSignIn::onZembriaInPageLogin() {
    UpdateLoginState();
}
