/*
 * Keeps the current user in memory and passes what must last to the folder. An empty user name
 * stands for a guest throughout. What a box reports goes through Later, so it is acted on after
 * the box has finished with its event.
 */
#include "platform/services/PortalClient.h"

#include <zlib.h>

#include <random>

#include "platform/Clock.h"
#include "platform/display/Stage.h"
#include "platform/services/PortalBoxes.h"

void PortalClient::connect() {
    // Restores the user of an earlier run without calling the login listeners, which only SignIn
    // does.
    SetUser(m_folder.ReadUserName());
}

std::string PortalClient::readUserId() const {
    if (isVisitor()) return "";
    // A checksum of the name, so the same name gives the same identifier in every run; two names
    // may share one.
    return std::to_string(crc32_z(0, reinterpret_cast<const Bytef*>(m_userName.data()), m_userName.size()));
}

void PortalClient::showSignIn() {
    ShowBox(std::make_shared<PortalSignInBox>(
        [this](const std::string& userName) { Later([this, userName] { SignIn(userName); }); }));
}

void PortalClient::onLogin(const Lifetime& owner, std::function<void()> listener) {
    // Entries whose owners have gone are cleared out only here, when another is added.
    std::erase_if(m_loginListeners, [](const auto& entry) { return !entry.first.IsValid(); });
    m_loginListeners.emplace_back(owner.MakeTicket(), std::move(listener));
}

// A statistic that the disk refuses is lost, which is not worth interrupting a game for.
void PortalClient::submit(const std::string& statistic, int value) {
    m_folder.AddStatistic(m_userName, statistic, value);
}

void PortalClient::onItemPicked(const std::string& type, std::function<void(const Item&)> listener) {
    m_pickListeners[type] = std::move(listener);
}

void PortalClient::browse(const std::string& type) {
    ShowBox(
        std::make_shared<PortalItemPicker>(m_folder.ReadItems(type, m_userName), [this](const Item& item) {
            // The item is captured by value, since the picker that owns it may be gone when this
            // runs.
            Later([this, item] {
                if (const auto listener = m_pickListeners[item.type]) listener(item);
            });
        }));
}

void PortalClient::save(const std::string& type, const std::string& content, const std::string& label,
                        std::function<void(bool)> answer) {
    // The item is written at once and only the answer waits. A guest's item is refused before the
    // disk is touched.
    const bool bSaved = !isVisitor() && m_folder.AddItem({type, m_userName, label, content});
    Later([answer = std::move(answer), bSaved] { answer(bSaved); });
}

// If the disk refuses the name, the user is signed in for this run only.
void PortalClient::SignIn(const std::string& userName) {
    m_folder.WriteUserName(userName);
    SetUser(userName);
    // Goes through a copy, since a listener may call onLogin and so change the list. Each ticket
    // is checked just before its call, as an earlier listener may have ended that owner.
    for (const auto& [owner, listener] : std::vector(m_loginListeners)) {
        if (owner.IsValid()) listener();
    }
}

void PortalClient::SetUser(std::string userName) {
    m_userName = std::move(userName);
    std::random_device entropy;
    m_token = isVisitor() ? "" : std::to_string(entropy()) + std::to_string(entropy());
}

void PortalClient::ShowBox(std::shared_ptr<DisplayObject> box) {
    if (const auto shown = m_box.lock()) shown->RemoveFromParent();
    // Held weakly, so that the client does not keep a closed box alive.
    m_box = box;
    Stage::Get().AddChild(std::move(box));
}

void PortalClient::Later(std::function<void()> answer) {
    Clock::After(0, m_lifetime, std::move(answer));
}
