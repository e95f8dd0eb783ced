#pragma once
// Test support for the framework's object services: a World whose content folder is a private
// temporary folder, a component registry with small logic classes that note every hook they
// hear in one journal ("7:OnShow" for entity 7, "Dialog:OnCover" for the form whose root is
// named "Dialog"), and a Framework on top. Frame() runs one frame in the application's order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace framework_test {

using framework::UserData;

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The text user data carries, or "" for anything else.
inline std::string Text(const UserData& userData) {
  const std::string* text = userData.As<std::string>();
  return text ? *text : std::string();
}

class JournalEntity : public framework::EntityLogic {
 public:
  std::string label = "plain";
  int showCount = 0;
  int updateCount = 0;
  float lastElapsed = -1;
  std::string shownWith;

  void Reflect(engine::FieldVisitor& v) override { v.Field("label", label); }
  void OnInit(const UserData& userData) override { Note("OnInit", userData); }
  void OnShow(const UserData& userData) override {
    ++showCount;
    shownWith = Text(userData);
    Note("OnShow", userData);
  }
  void OnHide(bool isShutdown, const UserData& userData) override {
    Note(isShutdown ? "OnHide(shutdown)" : "OnHide", userData);
  }
  void OnAttached(EntityLogic& child, engine::Transform& at, const UserData&) override {
    Journal().push_back(engine::Format("{0}:OnAttached {1} at {2}", Id(), child.Id(), at.gameObject().name()));
  }
  void OnDetached(EntityLogic& child, const UserData&) override {
    Journal().push_back(engine::Format("{0}:OnDetached {1}", Id(), child.Id()));
  }
  void OnAttachTo(EntityLogic& parent, engine::Transform&, const UserData&) override {
    Journal().push_back(engine::Format("{0}:OnAttachTo {1}", Id(), parent.Id()));
  }
  void OnDetachFrom(EntityLogic& parent, const UserData&) override {
    Journal().push_back(engine::Format("{0}:OnDetachFrom {1}", Id(), parent.Id()));
  }
  void OnUpdate(float elapseSeconds, float) override {
    ++updateCount;
    lastElapsed = elapseSeconds;
  }

 private:
  void Note(const char* hook, const UserData& userData) {
    std::string text = Text(userData);
    Journal().push_back(engine::Format(text.empty() ? "{0}:{1}" : "{0}:{1}({2})", Id(), hook, text));
  }
};

class OtherEntity : public JournalEntity {};

class PlainComponent : public engine::Component {};

class JournalForm : public framework::UIFormLogic {
 public:
  int updateCount = 0;
  int lastDepth = 0;

  void OnInit(const UserData&) override { Note("OnInit"); }
  void OnOpen(const UserData& userData) override {
    Note(Text(userData).empty() ? "OnOpen" : "OnOpen(" + Text(userData) + ")");
  }
  void OnClose(bool isShutdown, const UserData&) override { Note(isShutdown ? "OnClose(shutdown)" : "OnClose"); }
  void OnCover() override { Note("OnCover"); }
  void OnReveal() override { Note("OnReveal"); }
  void OnPause() override { Note("OnPause"); }
  void OnResume() override { Note("OnResume"); }
  void OnRefocus(const UserData&) override { Note("OnRefocus"); }
  void OnDepthChanged(int, int depthInUIGroup) override { lastDepth = depthInUIGroup; }
  void OnUpdate(float, float) override { ++updateCount; }

 private:
  void Note(const std::string& hook) { Journal().push_back(gameObject().name() + ":" + hook); }
};

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() {
    Journal().clear();
    world.assets().SetRoot(content.path());
    registry.Register<JournalEntity>("JournalEntity");
    registry.Register<OtherEntity>("OtherEntity");
    registry.Register<PlainComponent>("PlainComponent");
    registry.Register<JournalForm>("JournalForm");
    fw = std::make_unique<framework::Framework>(world, registry);
  }

  // Writes a prefab, "Entity/Car" becoming the file "Entity/Car.json" of the asset
  // "Assets/MainGame/Entity/Car".
  void Prefab(const std::string& address, const std::string& json) const { content.Write(address + ".json", json); }
  static std::string Asset(const std::string& address) { return "Assets/MainGame/" + address; }

  // One frame: the framework's update between input and the components' Update.
  void Frame(float seconds = 0.1f) {
    world.BeginFrame(seconds);
    fw->Update(world.time().deltaTime, world.time().unscaledDeltaTime);
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunTweens();
    world.RunLateUpdate();
    world.EndFrame();
  }

  // Subscribes a handler for the rest of the test.
  template <class T, class F>
  void Listen(F handler) {
    fw->events().Subscribe<T>(
        std::function<void(const void*, const T&)>([handler](const void*, const T& e) { handler(e); }));
  }

  LogCapture log;
  TempFolder content;
  engine::World world;
  engine::ComponentRegistry registry;
  std::unique_ptr<framework::Framework> fw;
};

}  // namespace framework_test
