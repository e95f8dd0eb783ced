#pragma once
// ParticleEntity: a one-shot effect entity that hides itself when its life time runs out
// (2 seconds unless "LifeTime" says otherwise; 0 or less keeps it until someone hides it).
// "SortLayer" sets the drawing order of all its particle systems, inactive ones too, and
// "OnShow" tells the creator. It does not choose or start its particles: the effect prefab
// plays them.

#include <string_view>

#include "game/world/entity_base.h"

namespace game {

class ParticleEntity : public EntityBase {
 public:
  static constexpr std::string_view kTypeName = "ParticleEntity";
  struct Params {
    static constexpr ParamKey<int> SortLayer{"SortLayer"};
  };

  bool autoHide = true;
  float lifeTime = 2;

  void OnShow(const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace game
