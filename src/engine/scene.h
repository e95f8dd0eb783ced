#pragma once
// Scene: a named set of root objects inside a World. Unloading a scene destroys everything in
// it. Loading scenes from assets (with progress and failure callbacks) is the SceneManager's.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();

  const std::string& name() const { return name_; }
  World& world() const { return *world_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;

  GameObject* CreateRoot(std::string name, bool isRect = false);
  GameObject* AddRoot(std::unique_ptr<GameObject> root);

 private:
  friend class GameObject;
  friend class World;
  friend class RunningOrder;

  World* world_;
  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
