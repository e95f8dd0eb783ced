/*
 * Checks that an ad event's number is four times its offer plus its step, for ten offers of four
 * steps.
 */
#include "game/data/ad_event_point.h"

#include <gtest/gtest.h>

namespace {

TEST(ADEventPointTest, ValuesFollowOfferTimesFourPlusStep) {
  for (int offer = 0; offer < 10; ++offer) {
    for (int step = 0; step < 4; ++step) {
      auto point = game::MakeADEventPoint(static_cast<game::ADOffer>(offer), static_cast<game::ADOfferStep>(step));
      EXPECT_EQ(static_cast<int>(point), 4 * offer + step);
    }
  }
  // Offer 1, step 2 gives 6; offer 9, step 3 gives 39, the highest value.
  EXPECT_EQ(static_cast<int>(game::ADEventPoint::HelperPlay), 6);
  EXPECT_EQ(static_cast<int>(game::ADEventPoint::PetStoreItemSuccess), 39);
}

}  // namespace
