#pragma once

#include "platform/display/Clip.h"
#include "platform/services/PortalFolder.h"

// A modal box of the portal's own, with a button that dismisses it.
class PortalBox : public Clip {
protected:
    explicit PortalBox(std::string_view symbol);

    void OnClick(std::string_view button, std::function<void()> action);
    void Close();
};

// Asks for a user name.
class PortalSignInBox : public PortalBox {
public:
    explicit PortalSignInBox(std::function<void(const std::string& userName)> signIn);

private:
    void OnKey(const Event& event);
    void Submit();

    std::function<void(const std::string&)> m_signIn;
    std::string m_typed;
};

// Lists saved items, a page at a time.
class PortalItemPicker : public PortalBox {
public:
    PortalItemPicker(std::vector<PortalFolder::Item> items,
                     std::function<void(const PortalFolder::Item&)> pick);

private:
    void ShowFrom(std::size_t first);

    std::vector<PortalFolder::Item> m_items;
    std::size_t m_first = 0;
};
