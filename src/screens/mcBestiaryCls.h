#pragma once

#include <array>

#include "screens/Dialog.h"

class vrMovie;

// The book of enemies: minions on three pages and giants on one. A type that the player has met shows its
// name and opens its card when clicked; the others keep their secret.
class mcBestiaryCls : public Dialog {
public:
    mcBestiaryCls();

    std::function<void()> CloseCb;

private:
    static constexpr int NUM_SLOTS = 8;

    enum class Category { Minions, Giants };

    void AddEntry(int slot);
    void AddPageControls();
    gButton& AddPageArrow(const char* arrowName, Vec2 position, int direction);
    void ShowPage(Category category, int page);
    void UpdatePageControls();
    void FillEntry(Sprite& entry, const char* unitName);
    void OnClosed() override;

    Category m_category = Category::Minions;
    int m_iPage = 0;
    std::vector<Sprite*> m_slots;
    std::vector<Clip*> m_pageBullets;
    std::vector<std::shared_ptr<vrMovie>> m_portraits;
    gButton* m_prevPageBtn = nullptr;
    gButton* m_nextPageBtn = nullptr;
};
