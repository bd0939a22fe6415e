/*
 * Boxes that turn clicks and keys into one call to the function given at construction, and then
 * close. The sign-in box gathers a name from the stage's key events; the picker shows its items
 * four at a time, and its row buttons serve every page because they look up the item when clicked.
 */
#include "platform/services/PortalBoxes.h"

#include <cctype>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

constexpr std::size_t MAX_NAME_LENGTH = 16;
constexpr std::size_t ROWS = 4;

std::string RowName(std::size_t row) {
    return "item" + std::to_string(row + 1);
}

}  // namespace

PortalBox::PortalBox(std::string_view symbol) : Clip(symbol) {
    OnClick("dismissBtn", [this] { Close(); });
}

void PortalBox::OnClick(std::string_view button, std::function<void()> action) {
    Child(button).AddListener(EventType::Click, *this, [action = std::move(action)](Event&) { action(); });
}

void PortalBox::Close() {
    // The stage outlives the box, so the subscriptions end here as well, or keys could still reach
    // a closed box that something holds.
    EndSubscriptions();
    RemoveFromParent();
}

PortalSignInBox::PortalSignInBox(std::function<void(const std::string&)> signIn)
    : PortalBox("portalSignIn"), m_signIn(std::move(signIn)) {
    OnClick("signInBtn", [this] { Submit(); });
    Stage::Get().AddListener(EventType::KeyDown, *this, [this](Event& event) { OnKey(event); });
}

void PortalSignInBox::OnKey(const Event& event) {
    if (event.key == Key::Enter) {
        Submit();
    } else if (event.key == Key::Escape) {
        Close();
    } else if (event.key == Key::Backspace && !m_typed.empty()) {
        m_typed.pop_back();
    } else if (std::isalnum(static_cast<unsigned char>(event.character)) &&
               m_typed.size() < MAX_NAME_LENGTH) {
        m_typed += event.character;
    }
    // The underscore is only a cursor: typing "ab" shows "ab_", while m_typed stays "ab".
    Child<TextField>("txtName").SetText(m_typed + '_');
}

void PortalSignInBox::Submit() {
    // An empty name would mean a guest to the client, so the box stays open instead.
    if (m_typed.empty()) return;
    m_signIn(m_typed);
    Close();
}

PortalItemPicker::PortalItemPicker(std::vector<PortalFolder::Item> items,
                                   std::function<void(const PortalFolder::Item&)> pick)
    : PortalBox("portalItemPicker"), m_items(std::move(items)) {
    for (std::size_t row = 0; row < ROWS; ++row) {
        OnClick(RowName(row), [this, row, pick] {
            pick(m_items.at(m_first + row));
            Close();
        });
    }
    // Wraps round after the last page: nine items are shown from 0, 4 and 8, then from 0 again.
    OnClick("olderBtn", [this] { ShowFrom(m_first + ROWS < m_items.size() ? m_first + ROWS : 0); });
    Child("olderBtn").visible = m_items.size() > ROWS;
    Child("txtEmpty").visible = m_items.empty();
    ShowFrom(0);
}

void PortalItemPicker::ShowFrom(std::size_t first) {
    m_first = first;
    for (std::size_t row = 0; row < ROWS; ++row) {
        auto& button = Child<Sprite>(RowName(row));
        button.visible = first + row < m_items.size();
        // A hidden row has no item, so reading one for it would run past the end of the list.
        if (!button.visible) continue;
        const PortalFolder::Item& item = m_items[first + row];
        button.Child<TextField>("caption").SetText(item.label + ", no. " + std::to_string(item.number));
    }
}
