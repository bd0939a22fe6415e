/*
 * Checks the look that UpgradeOffers::LookOf gives an offer, for a row, a state, a price and a
 * fixed balance, against a table of expected looks. The loop builds an offer from each case and
 * compares whole UpgradeLook values, so a flag that an expected look leaves unset must come back
 * at its default.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/UpgradeOffers.h"

namespace {

using State = UpgradeOffer::State;

// Prices of 10 and 11 test the boundary: one equal to the balance still sells, one more does not.
constexpr int HONOR = 10;

// The price shows as it is, so the table leaves it out of the looks.
TEST(UpgradeLookTest, GreySellsNothingAndEveryButtonKeepsItsTooltip) {
    const UpgradeLook forSale{.bClickable = true, .bHoverable = true, .bGlows = true, .bPriceShown = true};
    const UpgradeLook tooDear{.bHoverable = true, .bPriceShown = true};
    const UpgradeLook locked{.bGrey = true, .bHoverable = true, .bPriceShown = true};
    // A bought offer looks different by row: grey and unchecked for a hero, checked and not grey
    // in the grid.
    const UpgradeLook complete{.bGrey = true, .bHoverable = true};
    const UpgradeLook bought{.bHoverable = true, .bPriceShown = true, .bChecked = true};
    struct Case {
        const char* what;
        UpgradeRow row;
        State availability;
        int price;
        UpgradeLook look;
    };
    const Case cases[] = {
        {"a hero's next level, at the whole balance", UpgradeRow::Hero, State::Next, HONOR, forSale},
        {"a hero's next level, too dear", UpgradeRow::Hero, State::Next, HONOR + 1, tooDear},
        {"a hero's complete row, whose price is nothing", UpgradeRow::Hero, State::Bought, 0, complete},
        {"a level of a row not yet sold, though affordable", UpgradeRow::Grid, State::Locked, 5, locked},
        {"the next level of the grid", UpgradeRow::Grid, State::Next, 5, forSale},
        {"the next level of the grid, too dear", UpgradeRow::Grid, State::Next, HONOR + 1, tooDear},
        {"a bought level of the grid, not sold twice", UpgradeRow::Grid, State::Bought, 5, bought},
    };
    for (const Case& c : cases) {
        UpgradeOffer offer;
        offer.Availability = c.availability;
        offer.Price = c.price;
        UpgradeLook expected = c.look;
        // The text is compared even where the look shows no price: the complete hero row must
        // still carry "0".
        expected.PriceText = std::to_string(c.price);
        const UpgradeLook look = UpgradeOffers::LookOf(offer, c.row, HONOR);
        EXPECT_EQ(look, expected) << c.what << ": grey " << look.bGrey << ", clickable " << look.bClickable
                                  << ", hoverable " << look.bHoverable << ", glows " << look.bGlows
                                  << ", price " << look.bPriceShown << ' ' << look.PriceText << ", checked "
                                  << look.bChecked;
    }
}

}  // namespace
