/*
 * Checks that a LocalizationTextMesh fills the TextMesh on its own object during the first world
 * step, using the dictionary text for its key, or the key itself when the dictionary has no entry.
 */
#include "game/ui/localization_text_mesh.h"

#include <gtest/gtest.h>

#include "../framework/log_capture.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/text_mesh.h"
#include "framework/localization_manager.h"
#include "game_services.h"

namespace {

TEST(LocalizationTextMeshTest, TheLabelShowsTheDictionaryTextOrTheKeyWhenItStarts) {
  LogCapture log;
  engine::World world;
  game_test::GameServices services{world};
  game::GF::Localization->AddRawString("LABEL_EXIT", "Exit");
  engine::Scene& scene = world.CreateScene("Labels");
  struct Case {
    const char* key;
    const char* shown;
  };
  const Case cases[] = {{"LABEL_EXIT", "Exit"}, {"LABEL_MISSING", "LABEL_MISSING"}};
  std::vector<engine::TextMesh*> labels;
  for (const Case& c : cases) {
    engine::GameObject* object = scene.CreateRoot(c.key);
    labels.push_back(object->AddComponent<engine::TextMesh>());
    // This placeholder differs from both expected texts, so a component that never wrote to its
    // label would fail the comparison.
    labels.back()->SetText("before");
    object->AddComponent<game::LocalizationTextMesh>()->mKey = c.key;
  }
  // An object with no TextMesh has to get through the same step; no text is compared for it.
  engine::GameObject* bare = scene.CreateRoot("NoLabel");
  bare->AddComponent<game::LocalizationTextMesh>()->mKey = "LABEL_EXIT";
  world.Step(1.0f / 60);
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, cases[i].shown);
}

}  // namespace
