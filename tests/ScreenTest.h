/*
 * Drives the complete game as a player would and reads back what stands on the screen. Launch
 * builds the application on the fixture's folder and then the driver that works it, so a test
 * calls Launch or LaunchOnWorldMap before it clicks or reads anything. The folder belongs to the
 * fixture and not to the application, so a second Launch in the same test finds the files that the
 * first one left.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "core/Application.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/Driver.h"
#include "platform/BuildSettings.h"
#include "platform/Links.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"
#include "platform/display/TextField.h"
#include "screens/mcPopupDialogCls.h"

// A whole game on throwaway stores, worked by mouse and keys.
class ScreenTest : public testing::Test {
protected:
    static constexpr int DIALOG_STEPS = 40;
    static constexpr int PAGE_TURN_STEPS = 70;

    ScreenTest() {
        BuildSettings::Get() = {};
        Random::Seed(1);
    }
    // The settings are one object for the whole process, so what a test changes in them is undone
    // here for the tests that follow.
    ~ScreenTest() override { BuildSettings::Get() = {}; }

    // Ends the running game, if there is one, and starts another on the same files.
    void Launch(Application::Start start = Application::Start::Blank) {
        // The driver works on the application, and emplace destroys the old application first, so
        // the driver has to go before it.
        m_driver.reset();
        m_app.emplace(m_folder.Path(), start);
        m_driver.emplace(*m_app);
        // Addresses are recorded instead of opened. The list is not cleared by another Launch.
        Links::Get().Opener = [this](const std::string& address) { m_openedLinks.push_back(address); };
    }

    // With a new game in the first slot, changed as asked, that has seen the map's tutorials.
    void LaunchOnWorldMap(const std::function<void(gGameData&)>& change = {}) {
        Launch();
        Game().NewGame(0);
        Profile().TutorialsOpened = {"sprUpgradeTut", "sprStunUnlockTut"};
        // Runs after the tutorials are marked as seen, so it can undo that, and before the map
        // opens on the profile.
        if (change) change(Profile());
        IGame::GetInstance()->OpenWorldMap();
    }

    static gGame& Game() { return *IGame::Game(); }
    static gGameData& Profile() { return *Game().GetGameData(); }

    static bool Shows(std::string_view name) { return Driver::FindVisible(name) != nullptr; }
    static bool Says(std::string_view words) {
        return std::ranges::any_of(
            Driver::Texts(), [&](const std::string& text) { return text.find(words) != std::string::npos; });
    }
    static std::string TextOf(std::string_view field) {
        const auto* text = dynamic_cast<const TextField*>(Driver::FindVisible(field));
        return text ? text->Text() : "(not shown)";
    }
    // The words of each notice on the screen, the oldest first, each taken away as it is read.
    static std::vector<std::string> TakeNotices() {
        std::vector<std::string> notices;
        // Goes over a copy of the list, because RemoveFromParent changes the list itself.
        for (const auto& child : std::vector(IGame::GetInstance()->Children())) {
            if (!dynamic_cast<const mcPopupDialogCls*>(child.get())) continue;
            notices.push_back(MessageOf(*child));
            child->RemoveFromParent();
        }
        return notices;
    }
    // Searches depth first and gives the first message that is not empty; an empty field counts as
    // not found.
    static std::string MessageOf(const DisplayObject& object) {
        if (const auto* field = dynamic_cast<const TextField*>(&object);
            field && field->name == "txtMessage") {
            return field->Text();
        }
        if (const auto* container = dynamic_cast<const Sprite*>(&object)) {
            for (const auto& child : container->Children()) {
                if (std::string message = MessageOf(*child); !message.empty()) return message;
            }
        }
        return "";
    }

    void Click(std::string_view name, int stepsAfter = DIALOG_STEPS) {
        m_driver->Click(name);
        m_driver->Wait(stepsAfter);
    }
    void TurnPage(std::string_view name) { Click(name, PAGE_TURN_STEPS); }

    // Members are destroyed from the last to the first: the driver, then the application, and the
    // folder after both.
    TempFolder m_folder;
    std::vector<std::string> m_openedLinks;
    std::optional<Application> m_app;
    std::optional<Driver> m_driver;
};
