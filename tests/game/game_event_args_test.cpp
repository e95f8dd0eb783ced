/*
 * Checks the pooled event records: each type reaches its own subscribers, and a record handed back
 * to the pool is empty when it is taken out again. Fill takes a record and sets its type and
 * payload; the payload is read back by asking for its exact type, which gives null on a mismatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_pool.h"
#include "game/data/events/gf_event_args.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"

using namespace game;

namespace {

TEST(GameEventArgsTest, EachRecordTypeIsRoutedOnItsOwn) {
  EXPECT_NE(GFEventArgs::EventId(), PlayerEventArgs::EventId());
  EXPECT_NE(PlayerEventArgs::EventId(), UserDataChangedEventArgs::EventId());

  framework::EventPool pool;
  std::vector<std::string> heard;
  pool.Subscribe<PlayerEventArgs>([&](const void*, const PlayerEventArgs& e) {
    // Data is dereferenced without a null check, so what is fired at this handler must carry an
    // int.
    heard.push_back("player " + std::to_string(e.EventType) + " " + std::to_string(*e.Data<int>()));
  });
  pool.Subscribe<UserDataChangedEventArgs>([&](const void*, const UserDataChangedEventArgs& e) {
    heard.push_back("change " + std::to_string(e.Type) + " " + std::to_string(*e.Old<int>()) + ">" +
                    std::to_string(*e.New<int>()));
  });
  pool.Subscribe<GFEventArgs>([&](const void*, const GFEventArgs& e) {
    heard.push_back(e.Is(GFEventType::ResourceInitialized) && !e.UserData.has_value() ? "ready" : "?");
  });
  int sender = 0;
  pool.Fire(&sender, PlayerEventArgs::Fill(PlayerEventType::UpgradeItem, 4));
  pool.Fire(&sender, UserDataChangedEventArgs::Fill(UserDataType::DIAMOND, 3, 9));
  pool.Fire(&sender, GFEventArgs::Fill(GFEventType::ResourceInitialized));
  // The log is compared only after Update, and must hold the three events in the order they were
  // fired.
  pool.Update();
  EXPECT_EQ(heard, (std::vector<std::string>{"player 2 4", "change 7 3>9", "ready"}));
}

TEST(GameEventArgsTest, ARecordComesBackFromThePoolCleared) {
  // Emptying the pool first keeps records left by other tests from being handed out in place of
  // the one followed here.
  framework::ReferencePool::ClearAll();
  const PlayerEventArgs* first = nullptr;
  {
    auto e = PlayerEventArgs::Fill(PlayerEventType::ChangeShopItem, std::string("hat"));
    first = e.get();
    EXPECT_TRUE(e->Is(PlayerEventType::ChangeShopItem));
    EXPECT_EQ(e->Data<int>(), nullptr) << "data of another type is absent, not a crash";
  }
  auto again = PlayerEventArgs::Acquire();
  // Leaving the scope gave the record back. Only addresses are compared, which shows it was reused
  // and not freshly made.
  EXPECT_EQ(again.get(), first);
  EXPECT_FALSE(again->EventData.has_value());

  auto change = UserDataChangedEventArgs::Fill(UserDataType::MONEY, 1, 2);
  change->Clear();
  EXPECT_EQ(change->Type, 0);
  EXPECT_FALSE(change->OldValue.has_value());
  EXPECT_FALSE(change->Value.has_value());
}

}  // namespace
