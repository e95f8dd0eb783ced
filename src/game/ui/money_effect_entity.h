#pragma once
// MoneyEffectEntity: one coin of the reward fly-in ("Effect/EffectMoney" in the Effect group).
// On every show it takes its pose from the "position", "rotation" (Euler degrees) and "localScale" parameters
// and hands itself to the "OnShow" action, which flies it; the coin itself decides nothing
// about where it goes. Its 3D caption, the first TextMesh under it, shows `label`.

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "framework/entity_logic.h"

namespace game {

class MoneyEffectEntity : public framework::EntityLogic {
 public:
  static constexpr std::string_view kTypeName = "MoneyEffectEntity";

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  // A hidden coin stops flying, so a pooled coin never moves for an earlier fly-in.
  void OnHide(bool isShutdown, const framework::UserData& userData) override;

  const std::string& label() const { return label_; }
  void SetLabel(std::string label);

 private:
  std::string label_;
  engine::Ref<engine::TextMesh> caption_;
};

}  // namespace game
