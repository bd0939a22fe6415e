#pragma once

class gButton;
class Lifetime;

// The plaque that asks a guest of the sponsoring portal to register, since a guest's victories pay a tenth
// less honour. It hides once the player has signed in. Off the portal it names the bonus and leads to the
// game's page there.
class PortalSignIn {
public:
    // Takes the plaque's clicks; the portal's word of a sign-in is heard for as long as `owner` lives.
    PortalSignIn(gButton& plaque, const Lifetime& owner);
    PortalSignIn(const PortalSignIn&) = delete;
    PortalSignIn& operator=(const PortalSignIn&) = delete;

private:
    // The one place that decides whether the player counts as signed in.
    void UpdateLoginState();
    void OnGotoZembria();
    void onZembriaInPageLogin();

    gButton& m_plaque;
};
