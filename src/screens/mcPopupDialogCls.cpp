/*
 * Opens the popup on the game's root and passes the answer back through ResultCb. Both buttons end
 * in Answer, which reports and then closes. Ask wraps the caller's function so that it runs on
 * "ok" alone.
 */
#include "screens/mcPopupDialogCls.h"

#include <utility>

#include "core/IGame.h"
#include "screens/InterfaceSounds.h"
#include "screens/TextButton.h"

mcPopupDialogCls::mcPopupDialogCls() : Dialog("mcPopupDialog") {
    AddControl(OnClick("okBtn", "ok", [this] { Answer(true); }));
    AddControl(OnClick("cancelBtn", "cancel", [this] { Answer(false); }));
    PlayInterfaceSound("slide");
}

std::shared_ptr<mcPopupDialogCls> mcPopupDialogCls::ShowNotice(const std::string& message) {
    auto popup = IGame::GetInstance()->AddNew<mcPopupDialogCls>();
    popup->SetMessage(message);
    DisplayObject& cancel = popup->Part("cancelBtn");
    DisplayObject& ok = popup->Part("okBtn");
    cancel.visible = false;
    // Centres the lone button between the two places: with ok at -60 and cancel at 60 it moves to
    // 0.
    ok.x = (ok.x + cancel.x) / 2;
    return popup;
}

std::shared_ptr<mcPopupDialogCls> mcPopupDialogCls::Ask(const std::string& question, const Lifetime& asker,
                                                        std::function<void()> onOk) {
    auto popup = IGame::GetInstance()->AddNew<mcPopupDialogCls>();
    popup->SetMessage(question);
    // The ticket stands in for the asker, which may be destroyed while the question is open.
    popup->ResultCb = [ticket = asker.MakeTicket(), onOk = std::move(onOk)](bool bOk) {
        if (bOk && ticket.IsValid()) onOk();
    };
    return popup;
}

void mcPopupDialogCls::Answer(bool bOk) {
    // Taking the callback out of the field first means that a second click has nothing left to
    // report.
    if (const auto resultCb = std::exchange(ResultCb, nullptr)) resultCb(bOk);
    Close();
}
