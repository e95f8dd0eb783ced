/*
 * Drives the runner from first touch to the top of the stairs, with `isGameBegin` and `finished_`
 * choosing what a frame does. Touch events start the run and steer; `Update` moves him forward and
 * keeps the crowd in place, or walks the finish path once the run is over. Trigger hits go through
 * `OnRunnerEnter`, which adds or removes bodies first and sets `peopleCount` afterwards. That
 * count sets the scope radius, and the radius in turn narrows how far he may steer.
 */
#include "game/minigames/runner/my_player_control.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/world.h"
#include "framework/scene_service.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/characters/act_controller_base.h"
#include "game/characters/animator.h"
#include "game/input/global_touch_manager3.h"
#include "game/minigames/runner/door_zone_script.h"
#include "game/minigames/runner/human_control.h"
#include "game/minigames/runner/main_game_controller.h"
#include "game/minigames/runner/sign_zone_script.h"
#include "game/minigames/runner/title_cursor_script.h"
#include "game/util/asset_path.h"
#include "game/world/trigger_helper.h"

namespace game::MiniGame_RunnerGame {

void MyPlayerControl::Reflect(engine::FieldVisitor& v) {
  v.Field("isGameBegin", isGameBegin);
  v.Field("peopleCount", peopleCount);
  v.Field("runSpeed", runSpeed);
  v.Field("titleCursorScript", titleCursorScript);
  v.Field("scopeSphere", scopeSphere);
  v.Field("finalFx", finalFx);
  v.Field("triggerHelper", triggerHelper);
  v.Field("scopeTrigger", scopeTrigger);
  v.Field("humanContainer", humanContainer);
  v.Field("tipObj", tipObj);
  v.Field("playerCharacter", playerCharacter);
  v.Field("humanTemplate", humanTemplate);
  v.Field("humanTemplate_Participant", humanTemplate_Participant);
  v.Field("humanTemplate_SquidGuard", humanTemplate_SquidGuard);
  v.Field("scopeRadius", scopeRadius);
  v.Field("createPeopleRadius", createPeopleRadius);
}

void MyPlayerControl::Start() {
  // A skin picked through `ChooseTemplate` before this runs is kept; the default fills in only
  // when none was picked.
  if (chosenTemplate_.empty()) chosenTemplate_ = humanTemplate;
  auto onEnter = [this](TriggerHelper&, engine::Collider& other) { OnRunnerEnter(other); };
  if (triggerHelper) triggerHelper->onEnter = onEnter;
  // The wide scope gathers bystanders only: gates go by the runner's own place on the road.
  if (scopeTrigger) {
    scopeTrigger->onEnter = [this](TriggerHelper&, engine::Collider& other) {
      if (other.gameObject().tag() == kPeopleTag) OnRunnerEnter(other);
    };
  }
  if (tipObj) tipObj->SetActive(true);
  // Both flags are needed: `isGameBegin` is false again after the finish, so without `finished_` a
  // touch there would restart the run.
  downToken_ = GlobalTouchManager3::TouchDownEvent.Add([this](engine::Vector3) {
    if (!isGameBegin && !finished_) StartTouch();
  });
  if (titleCursorScript) titleCursorScript->ChangeCountText(peopleCount, false);
  UpdateScope();
}

// Both handlers capture `this`, so they must leave the global events before the component goes.
// `moveToken_` is empty if the run never started.
void MyPlayerControl::OnDestroy() {
  if (downToken_) GlobalTouchManager3::TouchDownEvent.Remove(*downToken_);
  if (moveToken_) GlobalTouchManager3::TouchMoveEvent.Remove(*moveToken_);
  downToken_.reset();
  moveToken_.reset();
}

void MyPlayerControl::ChooseTemplate(TestFollowerSkin skin) {
  switch (skin) {
    case TestFollowerSkin::SquidGuard:
      chosenTemplate_ = humanTemplate_SquidGuard;
      break;
    case TestFollowerSkin::Participant:
      chosenTemplate_ = humanTemplate_Participant;
      break;
    case TestFollowerSkin::Homeless:
      chosenTemplate_ = humanTemplate;
      break;
  }
}

void MyPlayerControl::StartTouch() {
  if (tipObj) tipObj->SetActive(false);
  // Subscribes once even if called again; a second handler would apply each swipe twice.
  if (!moveToken_)
    moveToken_ = GlobalTouchManager3::TouchMoveEvent.Add([this](engine::Vector3 delta) { TouchMove(delta); });
  if (auto* animator = gameObject().GetComponent<Animator>()) {
    animator->SetFloat(ActControllerBase::MOVE_KEY, 1);
    animator->SetFloat(ActControllerBase::MOVE_TYPE_KEY, 0);
  }
  isGameBegin = true;
}

// Turns pixels into road units by the share of the screen crossed: 108 pixels on a screen 1080
// wide is a tenth, so 2.2 of the road's 22 units.
void MyPlayerControl::TouchMove(const engine::Vector3& delta) {
  if (!isGameBegin) return;
  float width = world().input().screenSize.x;
  if (width <= 0) return;
  Steer(transform().position().x + delta.x / width * PLATFORM_WIDTH);
}

void MyPlayerControl::Steer(float x) {
  engine::Vector3 p = transform().position();
  float clamp = roadClamp();
  p.x = std::clamp(x, -clamp, clamp);
  transform().SetPosition(p);
}

void MyPlayerControl::Update() {
  KeepJoystickHidden();
  float dt = world().time().deltaTime;
  // Tested before `isGameBegin`, which the finish clears; the other order would leave the runner
  // standing at the stairs.
  if (finished_) {
    StepFinishPath(dt);
    return;
  }
  if (!isGameBegin) return;
  Run(dt);
}

void MyPlayerControl::KeepJoystickHidden() const {
  // The level's stick comes back when its fade ends; here the finger swipes instead.
  if (!GF::BuiltinView) return;
  engine::GameObject& stick = GF::BuiltinView->Joystick().gameObject();
  if (stick.activeSelf()) stick.SetActive(false);
}

void MyPlayerControl::Run(float dt) {
  engine::Vector3 p = transform().position();
  p.z += runSpeed * dt;
  transform().SetPosition(p);
  // Clamps again even without a swipe, because the crowd may have grown since the last frame.
  // Going from 9 to 10 people lowers the limit from 9.4 to 8.9, and a runner at 9.2 is moved in.
  Steer(p.x);
  countChangedTime_ = std::max(countChangedTime_ - dt, 0.0f);
  countReducedTime_ = std::max(countReducedTime_ - dt, 0.0f);
  KeepCrowd(dt);
  UpdateScope();
}

void MyPlayerControl::KeepCrowd(float dt) {
  engine::Vector3 runner = transform().position();
  // Half the road less a margin of 0.5, so 10.5 on either side of the middle.
  float halfRoad = PLATFORM_WIDTH / 2 - 0.5f;
  for (const auto& human : humanControls_) {
    if (HumanControl* h = human.get()) h->KeepPlace(runner, runSpeed, halfRoad, dt);
  }
}

// Derives the radius from the count alone, so a reflected `scopeRadius` lasts only until `Start`.
// `roadClamp` reads the result, so this must follow a change of `peopleCount`.
void MyPlayerControl::UpdateScope() {
  scopeRadius = ScopeRadiusFor(peopleCount);
  if (scopeSphere) scopeSphere->SetLocalScale(engine::Vector3(scopeRadius));
}

// Builds bodies only; the caller updates `peopleCount` through `ChangeCount`. With no container
// set, the people become children of the runner himself.
void MyPlayerControl::CreatePeople(int oldCount, int addCount) {
  engine::Transform* container = humanContainer ? humanContainer.get() : &transform();
  engine::Vector3 runner = transform().position();
  engine::Random& random = world().random();
  float ring = 0;
  for (int i = 0; i < addCount; ++i) {
    // The ring goes by each person's index in the whole crowd. Adding 4 to a crowd of 8 gives
    // indices 8 and 9 ring 2, and indices 10 and 11 ring 4.
    ring = RingRadiusFor(oldCount + i);
    // Picks a distance within the outer 4 units of the ring: 8 to 12 for ring 12, but 0 to 2 for
    // ring 2.
    float r = random.Range(std::max(ring - 4, 0.0f), ring);
    float angle = random.Range(0.0f, 6.2831853f);
    float x = std::clamp(runner.x + r * std::cos(angle), runner.x - kSpawnSideOffset, runner.x + kSpawnSideOffset);
    // The centre lies one ring behind the runner, so nobody appears ahead of him: z runs from two
    // rings back up to his own.
    engine::Vector3 place{x, runner.y, runner.z - ring + r * std::sin(angle)};
    engine::GameObject* person =
        GF::Scene ? GF::Scene->Instantiate(AssetPath::GetEntityPath(chosenTemplate_), container->gameObject())
                  : nullptr;
    if (!person) {
      engine::Log::Error("Runner: the crowd template '{0}' could not be built.", chosenTemplate_);
      break;
    }
    person->transform().SetPositionAndRotation(place, transform().rotation());
    person->SetName(engine::Format("Human_{0}", person->transform().GetSiblingIndex()));
    HumanControl* human = person->GetComponent<HumanControl>();
    if (!human) human = person->AddComponent<HumanControl>();
    // The slot is an offset from the runner, not a place on the road.
    human->SetSlot(place - runner);
    humanControls_.emplace_back(human);
  }
  countChangedTime_ = kCountChangedSeconds;
  // Holds the ring of the last index tried, or 0 when nobody was asked for.
  createPeopleRadius = addCount > 0 ? ring : 0;
}

// Takes people from the end of the list, the latest to join. The request is capped by the list's
// size, since `peopleCount` can be higher than the number of bodies.
void MyPlayerControl::RemovePeople(int count) {
  count = std::min<int>(count, static_cast<int>(humanControls_.size()));
  for (int i = 0; i < count; ++i) {
    engine::Ref<HumanControl> human = humanControls_.back();
    // Off the list at once, so `KeepCrowd` and the finish no longer reach this person while the
    // destruction is pending.
    humanControls_.pop_back();
    HumanControl* h = human.get();
    if (!h) continue;
    engine::GameObject* person = &h->gameObject();
    person->SetActive(false);
    engine::Ref<engine::GameObject> gone(person);
    world().scheduler().DelayedCall(
        kRemovedDestroySeconds,
        [gone, this] {
          // The reference is checked again because the object may have gone during the delay.
          if (engine::GameObject* p = gone.get()) world().Destroy(p);
        },
        this);
  }
  countReducedTime_ = kCountReducedSeconds;
}

void MyPlayerControl::ChangeCount(int count) {
  peopleCount = count;
  if (titleCursorScript) titleCursorScript->ChangeCountText(peopleCount, true);
  UpdateScope();
}

void MyPlayerControl::ApplyGate(ZoneChangeType type, int number) {
  // The qualified name is needed: inside the class, `ApplyGate` alone finds this method and hides
  // the free function.
  GateOutcome outcome = MiniGame_RunnerGame::ApplyGate(type, number, peopleCount);
  int before = peopleCount;
  // Runs before `ChangeCount` so that new indices carry on from the old count. A x3 gate on 20
  // people creates indices 20 to 59, then the count becomes 60.
  if (outcome.created > 0) CreatePeople(before, outcome.created);
  // Multiplying by one adds nobody, and the crowd then gathers on the runner himself.
  if (outcome.created == 0 && outcome.removed == 0 && type == ZoneChangeType::Multi) CreatePeople(before, 0);
  if (outcome.removed > 0) RemovePeople(outcome.removed);
  ChangeCount(outcome.count);
}

// Serves both triggers, the narrow one with any tag and the wide one with bystanders only. Nothing
// counts once the run is finished.
void MyPlayerControl::OnRunnerEnter(engine::Collider& other) {
  if (finished_) return;
  engine::GameObject& hit = other.gameObject();
  const std::string& tag = hit.tag();
  if (tag == kZoneTag) {
    if (hit.name() == SignZoneScript::kColliderName) {
      // Switched off so that one board raises the banner once.
      hit.SetActive(false);
      SignZoneScript* sign = hit.GetComponentInParent<SignZoneScript>();
      if (sign && MainGameController::Instance)
        MainGameController::Instance->ShowSignUI(sign->zoneSignType, sign->Number);
      return;
    }
    DoorZoneScript* gate = hit.GetComponentInParent<DoorZoneScript>();
    if (!gate || !gate->Owns(other)) return;
    bool left = hit.name() == DoorZoneScript::kLeftColliderName;
    bool right = hit.name() == DoorZoneScript::kRightColliderName;
    // The gate is told of the pass even when the collider is neither side; only a named side
    // changes the count.
    gate->Pass(left);
    if (!left && !right) return;
    DoorZoneScript::Side side = left ? gate->left() : gate->right();
    ApplyGate(side.type, side.number);
  } else if (tag == kPeopleTag) {
    hit.SetActive(false);
    world().Destroy(&hit);
    // The bystander is replaced by a new body from the chosen template. The old count serves as
    // the newcomer's 0-based index: with 10 people he is index 10 and gets ring 4.
    CreatePeople(peopleCount, 1);
    ChangeCount(peopleCount + 1);
  } else if (tag == kFinishTag) {
    // Disabled so that the finish is handled once.
    other.SetEnabled(false);
    ShowFinishMove();
  }
}

// Returns the stair points in child order. `finalLineZ` is written in every case, falling back to
// the runner's own z when the map or the line is not found.
std::vector<engine::Vector3> MyPlayerControl::FinishPath(float* finalLineZ) const {
  std::vector<engine::Vector3> path;
  *finalLineZ = transform().position().z;
  engine::Transform* map = MainGameController::Instance ? MainGameController::Instance->mapTrans.get() : nullptr;
  if (!map) return path;
  if (engine::GameObject* line = map->gameObject().Find("FinishStairs/FinalLine"))
    *finalLineZ = line->transform().position().z;
  if (engine::GameObject* points = map->gameObject().Find("FinishStairs/MovePoints")) {
    for (int i = 0; i < points->childCount(); ++i) path.push_back(points->GetChild(i)->transform().position());
  }
  return path;
}

// Clearing `isGameBegin` stops steering and running, while `finished_` hands `Update` over to the
// path. The path is read before the crowd is told, as each member gets it along with a random
// delay that spreads out the climb.
void MyPlayerControl::ShowFinishMove() {
  if (finalFx) finalFx->SetActive(true);
  isGameBegin = false;
  finished_ = true;
  float finalLineZ = 0;
  finishPath_ = FinishPath(&finalLineZ);
  finishNext_ = 0;
  engine::Random& random = world().random();
  for (const auto& human : humanControls_) {
    if (HumanControl* h = human.get())
      h->Finish(finalLineZ, random.Range(kClimbDelayMin, kClimbDelayMax), finishPath_, runSpeed);
  }
  if (titleCursorScript) titleCursorScript->gameObject().SetActive(false);
  if (MainGameController::Instance) MainGameController::Instance->OnFinish(peopleCount);
}

void MyPlayerControl::StepFinishPath(float dt) {
  engine::Transform& t = transform();
  float left = runSpeed * dt;
  while (finishNext_ < finishPath_.size() && left > 0) {
    engine::Vector3 to = finishPath_[finishNext_] - t.position();
    float length = glm::length(to);
    // Here `length` is above a positive `left`, so the division is never by zero; a point he
    // already stands on is simply passed.
    if (length > left) {
      t.SetPosition(t.position() + to * (left / length));
      return;
    }
    t.SetPosition(finishPath_[finishNext_++]);
    left -= length;
  }
  // At the top the runner steps out of sight; his crowd follows on its own.
  if (finishNext_ >= finishPath_.size() && playerCharacter) playerCharacter->SetActive(false);
}

}  // namespace game::MiniGame_RunnerGame
