#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/Lifetime.h"
#include "platform/services/PortalFolder.h"

class DisplayObject;

// The sponsoring portal's client interface: its user, statistics and saved items, kept in a folder. It shows
// its own two boxes on the stage, and always answers later, between frames.
class PortalClient {
public:
    using Item = PortalFolder::Item;

    explicit PortalClient(PortalFolder folder) : m_folder(std::move(folder)) {}

    // ---- The user

    void connect();
    bool isVisitor() const { return m_userName.empty(); }
    std::string readUserName() const { return isVisitor() ? "Guest" : m_userName; }
    std::string readUserId() const;
    // Made for one sign-in, and kept nowhere but in memory.
    const std::string& readToken() const { return m_token; }
    void showSignIn();
    // Listeners are called in the order in which they were added, and end with their owner.
    void onLogin(const Lifetime& owner, std::function<void()> listener);

    // ---- Statistics

    void submit(const std::string& statistic, int value);

    // ---- Saved items

    void onItemPicked(const std::string& type, std::function<void(const Item&)> listener);
    // Lets the user pick one of their own items.
    void browse(const std::string& type);
    void save(const std::string& type, const std::string& content, const std::string& label,
              std::function<void(bool bSuccess)> answer);

private:
    void SignIn(const std::string& userName);
    void SetUser(std::string userName);
    void ShowBox(std::shared_ptr<DisplayObject> box);
    void Later(std::function<void()> answer);

    PortalFolder m_folder;
    std::string m_userName;
    std::string m_token;
    std::vector<std::pair<Lifetime::Ticket, std::function<void()>>> m_loginListeners;
    std::map<std::string, std::function<void(const Item&)>> m_pickListeners;
    std::weak_ptr<DisplayObject> m_box;
    Lifetime m_lifetime;
};
