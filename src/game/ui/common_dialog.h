#pragma once
// CommonDialog: the game's yes/no dialog. A caller gives a "Title", a rich-text "Content" and
// the "PositiveAction" and, optionally, "NegativeAction" to run; the negative button shows only
// when there is a negative action, and "ShowClose" (true when absent) lets the close button
// take presses. Either button runs its action, then closes the dialog. The dialog decides
// nothing about what the actions do.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/ui_actions.h"
#include "game/ui/ui_form_base.h"

namespace game {

class CommonDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "CommonDialog";
  static constexpr int kNegativeButton = 0;
  static constexpr int kPositiveButton = 1;
  struct Params {
    static constexpr ParamKey<std::string> Title{"Title"};
    static constexpr ParamKey<std::string> Content{"Content"};
    static constexpr ParamKey<UIAction> PositiveAction{"PositiveAction"};
    static constexpr ParamKey<UIAction> NegativeAction{"NegativeAction"};
    static constexpr ParamKey<bool> ShowClose{"ShowClose"};
  };

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> content;
  engine::Ref<engine::ui::Button> closeBt;
  // Index 0 is the negative button, 1 the positive one.
  std::vector<engine::Ref<engine::ui::Button>> buttons;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  // 0 runs the negative action, 1 the positive one, then the dialog closes; other tags do nothing.
  void ClickButton(int btTag);

  void Reflect(engine::FieldVisitor& v) override;

 private:
  UIAction positiveAction_;
  UIAction negativeAction_;
};

}  // namespace game
