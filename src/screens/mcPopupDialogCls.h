#pragma once

#include <string>

#include "screens/Dialog.h"

// A modal message with "ok" and "cancel" buttons. The message rides in and out with the box. It reports the
// answer at the click and then removes itself.
class mcPopupDialogCls : public Dialog {
public:
    mcPopupDialogCls();

    // Both open a popup on top of everything else. A notice has only the "ok" button. A question's `onOk` is
    // not called if the asker has gone meanwhile.
    static std::shared_ptr<mcPopupDialogCls> ShowNotice(const std::string& message);
    static std::shared_ptr<mcPopupDialogCls> Ask(const std::string& question, const Lifetime& asker,
                                                 std::function<void()> onOk);

    std::function<void(bool bOk)> ResultCb;

    void SetMessage(std::string_view message) { SetText("txtMessage", message); }

private:
    void Answer(bool bOk);
};
