#pragma once
// The callables the game hands to forms and entities through their parameter maps, each the
// value type of the keys that carry it (a lambda given to such a key becomes one). They carry no
// behaviour of their own.

#include <functional>
#include <string>

namespace engine {
class Object;
}

namespace framework {
class EntityLogic;
}

namespace game {

class UIFormBase;

// "OnHide", "PositiveAction", "NegativeAction" and every other plain action.
using UIAction = std::function<void()>;
// "OnButtonClick": the form (or other sender) and the id of the button.
using UIButtonAction = std::function<void(engine::Object* sender, const std::string& btId)>;
// A form's "OnShow": called with the form at the end of its opening.
using UIShowAction = std::function<void(UIFormBase* form)>;
// An entity's "OnShow": called with the entity's logic once it is shown.
using EntityShowAction = std::function<void(framework::EntityLogic& logic)>;

}  // namespace game
