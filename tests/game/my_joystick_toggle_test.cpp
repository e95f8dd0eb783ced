/*
 * Checks how MyJoystickToggle shows or hides the joystick ring. It reads the mute state of the
 * "Joystick" sound group, where muted means hidden, once about two seconds after it starts.
 * Between its start and its destruction it also listens to SettingDialogJoystickEvent and applies
 * the raised value at once.
 */
#include "game/input/my_joystick_toggle.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/sound_manager.h"
#include "game/boot/gf.h"
#include "game/ui/setting_dialog_joystick_event.h"
#include "game_services.h"

namespace {

class MyJoystickToggleTest : public ::testing::Test {
 protected:
  game::MyJoystickToggle* MakeToggle() {
    joystick = world.CreateGameObject("JoystickRing");
    auto* toggle = world.CreateGameObject("MyJoystickToggle")->AddComponent<game::MyJoystickToggle>();
    toggle->joystickUI = engine::Ref<engine::GameObject>(joystick);
    return toggle;
  }
  void Run(float seconds) {
    // The small allowance keeps float rounding in the summed time from adding a step, so 1.9
    // seconds gives 19 steps.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world.Step(0.1f);
  }
  void Mute(bool mute) { sound.GetSoundGroup("Joystick")->SetMute(mute); }

  engine::World world;
  game_test::GameServices services{world};
  framework::SoundManager& sound = services.framework().sound();
  engine::GameObject* joystick = nullptr;
};

TEST_F(MyJoystickToggleTest, TwoSecondsAfterStartTheVisualFollowsTheSetting) {
  for (bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "setting off" : "setting on");
    Mute(muted);
    // Each pass gets a new toggle with its own ring, and the joystick field then points at the
    // newest ring.
    MakeToggle();
    joystick->SetActive(muted);  // the opposite of what the setting asks
    Run(1.9f);
    EXPECT_EQ(joystick->activeSelf(), muted) << "not yet";
    Run(0.2f);
    EXPECT_EQ(joystick->activeSelf(), !muted);
  }
}

TEST_F(MyJoystickToggleTest, TheSettingsSwitchShowsItAtOnce) {
  Mute(true);
  MakeToggle();
  // Waits past the delayed read, so the ring is already hidden by the setting when the event shows
  // it.
  Run(2.1f);
  ASSERT_FALSE(joystick->activeSelf());
  game::SettingDialogJoystickEvent.Raise(true);
  EXPECT_TRUE(joystick->activeSelf());
  game::SettingDialogJoystickEvent.Raise(false);
  EXPECT_FALSE(joystick->activeSelf());
}

TEST_F(MyJoystickToggleTest, ADestroyedToggleLeavesTheEvent) {
  world.Step(0.1f);  // the built-in view's own toggle starts listening
  // Other toggles may be listening already, so the counts are compared with this baseline rather
  // than with zero.
  std::size_t before = game::SettingDialogJoystickEvent.listenerCount();
  game::MyJoystickToggle* toggle = MakeToggle();
  world.Step(0.1f);
  EXPECT_EQ(game::SettingDialogJoystickEvent.listenerCount(), before + 1);
  world.Destroy(&toggle->gameObject());
  world.Step(0.1f);
  EXPECT_EQ(game::SettingDialogJoystickEvent.listenerCount(), before);
  // The ring outlives its toggle and would be hidden by this raise if the toggle were still
  // listening.
  game::SettingDialogJoystickEvent.Raise(false);
  EXPECT_TRUE(joystick->activeSelf());
}

}  // namespace
