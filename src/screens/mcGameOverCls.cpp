/*
 * Keeps both buttons deaf to the mouse until the label "intro_end". The R key does not wait for
 * it.
 */
#include "screens/mcGameOverCls.h"

#include "screens/TextButton.h"

mcGameOverCls::mcGameOverCls() : ResultScreen("mcGameOver", "defeat_theme") {
    TextButton& retry = OnClick("btnRetry", "retry", [this] { Leave(RetryGame); });
    TextButton& quit = OnClick("btnQuit", "quit", [this] { Leave(QuitGame); });
    retry.mouseEnabled = quit.mouseEnabled = false;
    AddFrameScript("intro_end", [&retry, &quit] { retry.mouseEnabled = quit.mouseEnabled = true; });

    OnKeyRelease([this](const Event& event) {
        // Once a button has started a turn, R must not start a second retry.
        if (event.character != 'R' || IsTurningPage()) return;
        Destroy();
        // RetryGame is static and so needs nothing of the screen just destroyed.
        RetryGame();
    });
}
