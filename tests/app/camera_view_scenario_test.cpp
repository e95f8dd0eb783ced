// Level 1 from a fresh install as the player sees it: through the guide and the first minutes of
// play the player stands inside the part of the screen the HUD leaves free, on a common phone
// and a tall one, and nothing opaque stands between him and the camera in the drawn picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_sprite_recipes.h"
#include "app/view_guard_feed.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "game/input/camera_follower.h"
#include "game/world/hud_keep_out.h"
#include "level_one_host.h"
#include "render/draw_list_builder.h"
#include "render/primitive_meshes.h"
#include "render/sprite_table.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kPhones[] = {{540, 960}, {1080, 2340}};

// What is wrong with the player's place on this screen, empty when nothing is.
std::string PlayerOutOfView(app::GameHost& host, const Vector2& screen) {
  host.world().input().screenSize = screen;
  game_test::Frames(host, 2);  // the camera and the HUD's blocks settle to the screen
  const game::CameraFollower* follower = game::CameraFollower::Instance;
  if (!follower || !follower->mainCam()) return "no follow camera";
  const Vector3 feet = follower->GetTargetPosition();
  const engine::Rect whole{0, 0, screen.x, screen.y};
  for (const Vector3& point : {feet, feet + Vector3(0, 2, 0)}) {
    const Vector3 at = follower->mainCam()->WorldToScreenPoint(point, screen);
    const Vector2 on(at.x, at.y);
    if (at.z <= 0 || !whole.Contains(on)) return "off the screen";
    for (const engine::Rect& block : game::HudKeepOut::Rects()) {
      if (block.Contains(on)) return "under the HUD";
    }
  }
  return {};
}

// Builds the picture with the game's guard until the fades have run, then checks that every big
// renderer the sight line to the player passes through is drawn see-through.
std::string PlayerHidden(app::GameHost& host) {
  render::ViewGuard guard;
  const engine::Camera* camera = app::FillViewGuard(guard);
  if (!camera || !guard.hasPlayer) return "the picture is not the follow camera's";
  render::DrawListBuilder builder;
  render::DrawList list;
  builder.SetGuard(&guard);
  const Vector2 screen = host.world().input().screenSize;
  for (int i = 0; i < 30; ++i) builder.Build(host.world(), *camera, screen, list);
  const Vector3 eye = camera->transform().position();
  const Vector3 middle = guard.PlayerMiddle();
  const Vector3 end = middle + engine::Normalized(eye - middle) * render::OccluderFade::kPlayerClearance;
  for (engine::Component* c : host.world().runningComponents()) {
    auto* renderer = dynamic_cast<engine::MeshRenderer*>(c);
    if (!renderer || renderer->material().isTransparent()) continue;
    const engine::Matrix4x4& world = renderer->transform().localToWorldMatrix();
    const render::Mesh& mesh = render::PrimitiveMesh(renderer->mesh());
    const float radius =
        mesh.boundingRadius * std::sqrt(std::max({glm::length2(Vector3(world[0])), glm::length2(Vector3(world[1])),
                                                  glm::length2(Vector3(world[2]))}));
    if (radius < render::OccluderFade::kMinRadius) continue;
    if (!render::OccluderFade::SegmentHitsBox(eye, end, world, mesh.boundsMin, mesh.boundsMax)) continue;
    for (const render::Instance& drawn : list.instances) {
      if (drawn.world == world) return "'" + renderer->gameObject().name() + "' hides him";
    }
  }
  return {};
}

TEST(CameraViewScenarioTest, ThePlayerIsInViewAndUnhiddenThroughTheGuideAndAfter) {
  render::UseSpriteTable(app::GameSpriteRecipes());
  TempFolder save;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  const auto check = [&](const char* moment) {
    SCOPED_TRACE(moment);
    for (const Vector2& phone : kPhones) {
      SCOPED_TRACE(testing::Message() << phone.x << " x " << phone.y);
      EXPECT_EQ(PlayerOutOfView(host, phone), "");
      EXPECT_EQ(PlayerHidden(host), "");
    }
  };
  check("at the start");
  app::Autoplay player(host.world(), host.inputDriver());
  // Every ten game seconds of the guide and a minute beyond, at the moments the follow
  // camera is on screen (not during a focus shot on a facility).
  const auto guideDone = [] {
    const game::LevelEntity* level = game::LevelEntity::Instance;
    return level && level->Guide() && level->Guide()->guideAllFinished;
  };
  int looked = 0, afterGuide = 0;
  for (int frame = 1; frame <= 8 * 60 * 60 && afterGuide < 6; ++frame) {
    player.Update();
    host.Frame(1.0f / 60);
    if (frame % (10 * 60) != 0 || !game::CameraFollower::Instance->IsFollowing()) continue;
    check(guideDone() ? "after the guide" : "in the guide");
    ++looked;
    if (guideDone()) ++afterGuide;
  }
  EXPECT_GE(afterGuide, 6) << "the guide did not end in eight game minutes";
  EXPECT_GT(looked, afterGuide);
}

}  // namespace
