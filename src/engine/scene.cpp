/*
 * Owns a scene's root objects and hands out plain pointers to them; roots waiting to be destroyed
 * are still held but neither listed nor counted.
 */
#include "engine/scene.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& root : roots_) {
    if (!root->pendingDestroy()) out.push_back(root.get());
  }
  return out;
}

int Scene::rootCount() const {
  int n = 0;
  for (auto& root : roots_) n += root->pendingDestroy() ? 0 : 1;
  return n;
}

GameObject* Scene::CreateRoot(std::string name, bool isRect) {
  return AddRoot(std::make_unique<GameObject>(*world_, std::move(name), isRect));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  raw->parent_ = nullptr;
  raw->scene_ = this;
  roots_.push_back(std::move(root));
  // This comes last, once the root has its scene and its place in the list, so whatever going live
  // sets off finds it there.
  raw->SetLive(loaded_);
  return raw;
}

}  // namespace engine
