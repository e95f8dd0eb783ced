#pragma once
// The callables the game hands to forms and effects through their parameter maps. A form
// tests a parameter for exactly these types, so a caller must store them as these types (a
// bare lambda in the map is not recognised). They carry no behaviour of their own.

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
using EntityShowAction = std::function<void(framework::EntityLogic* logic)>;

}  // namespace game
