#pragma once

#include "screens/Panel.h"

class PageTurn;

// A full screen, with its origin in the middle of the view. Screens follow each other like the pages of a
// book: a page turns onto the old one, the next is put in place beneath it, and the page turns away.
class mcGUI : public Panel {
public:
    ~mcGUI() override;

    // Takes the screen's page with it.
    void Destroy() override;

protected:
    using Panel::Panel;

    // The whole hand-over: `openNext` runs while the page covers the view, and this screen is destroyed when
    // the page has turned away.
    void TurnPageTo(std::function<void()> openNext);

    // The two ways out of a battle: the same level again, or the world map.
    static void RetryGame();
    static void QuitGame();

    // From here on the screen's controls take no mouse; its backdrop still shields what lies beneath.
    void StartTransition(std::function<void()> closedCb, std::function<void()> openedCb);
    void OpenTransition();
    void DropPage();
    bool IsTurningPage() const { return m_transition != nullptr; }

private:
    std::shared_ptr<PageTurn> m_transition;
};
