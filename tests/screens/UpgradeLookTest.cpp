#include <gtest/gtest.h>

#include "screens/UpgradeOffers.h"

namespace {

using State = UpgradeOffer::State;

constexpr int HONOR = 10;

TEST(UpgradeLookTest, GreySellsNothingAndEveryButtonKeepsItsTooltip) {
    struct Case {
        const char* what;
        UpgradeRow row;
        State availability;
        int price;
        UpgradeLook look;
    };
    const Case cases[] = {
        {"a hero's next level, at the whole balance",
         UpgradeRow::Hero,
         State::Next,
         HONOR,
         {.bClickable = true, .bHoverable = true, .bGlows = true, .bPriceShown = true, .PriceText = "10"}},
        {"a hero's next level, too dear",
         UpgradeRow::Hero,
         State::Next,
         HONOR + 1,
         {.bHoverable = true, .bPriceShown = true, .PriceText = "11"}},
        {"a hero's complete row, whose price is nothing",
         UpgradeRow::Hero,
         State::Bought,
         0,
         {.bGrey = true, .bHoverable = true, .PriceText = "0"}},
        {"a level of a row not yet sold, though affordable",
         UpgradeRow::Grid,
         State::Locked,
         5,
         {.bGrey = true, .bHoverable = true, .bPriceShown = true, .PriceText = "5"}},
        {"the next level of the grid",
         UpgradeRow::Grid,
         State::Next,
         5,
         {.bClickable = true, .bHoverable = true, .bGlows = true, .bPriceShown = true, .PriceText = "5"}},
        {"the next level of the grid, too dear",
         UpgradeRow::Grid,
         State::Next,
         HONOR + 1,
         {.bHoverable = true, .bPriceShown = true, .PriceText = "11"}},
        {"a bought level of the grid, not sold twice",
         UpgradeRow::Grid,
         State::Bought,
         5,
         {.bHoverable = true, .bPriceShown = true, .PriceText = "5", .bChecked = true}},
    };
    for (const Case& c : cases) {
        UpgradeOffer offer;
        offer.Availability = c.availability;
        offer.Price = c.price;
        const UpgradeLook look = UpgradeOffers::LookOf(offer, c.row, HONOR);
        EXPECT_EQ(look, c.look) << c.what << ": grey " << look.bGrey << ", clickable " << look.bClickable
                                << ", hoverable " << look.bHoverable << ", glows " << look.bGlows
                                << ", price " << look.bPriceShown << ' ' << look.PriceText << ", checked "
                                << look.bChecked;
    }
}

}  // namespace
