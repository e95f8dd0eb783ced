// The HUD's experience bar: dots that fly in from where experience was earned, the animated
// fill, the experience levels with their level-up dialog, and gems that fly into the gem counter.

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/camera.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/ui_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/data/ui_actions.h"
#include "game/progress/saturating_add.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"

namespace game {

namespace {

constexpr float kGrowSeconds = 0.6f;
// Awards of up to this many points fill the bar in half the time, 0.3 seconds instead of 0.6.
constexpr int kShortGrow = 5;
constexpr float kShortGrowFactor = 0.5f;
constexpr float kSecondMoveSpread = 0.3f;
constexpr float kDotScatterX = 0.75f;
constexpr float kDotScatterY = 1.5f;
constexpr float kGemScatter = 1.5f;
constexpr int kDebugStarDots = 10;
constexpr int kDebugStarExp = 400;

void SetFill(const engine::Ref<engine::ui::Image>& image, float fill) {
  if (engine::ui::Image* shown = image.get()) shown->fillAmount = fill;
}

}  // namespace

// The table starts at level 1 and its last entry serves all higher levels: with {10, 20, 30},
// level 2 needs 20 and level 7 needs 30. Without a table the current maximum stays as it is.
int GameUIForm::LevelMax(int level) const {
  if (expLevelArray.empty()) return curLevelMax;
  std::size_t index = static_cast<std::size_t>(std::max(level, 1) - 1);
  return index < expLevelArray.size() ? expLevelArray[index] : expLevelArray.back();
}

// Walks through the kinds once, then alternates between the last two. With 4 kinds, map levels 1,
// 2, 3 and 4 give 0, 1, 2 and 3, then 5 gives 2 and 6 gives 3. For a positive `kinds` the result
// is always a valid index, which ShowLevelUpDialog relies on.
int GameUIForm::RewardKindIndex(int mapLevel, int kinds) {
  if (kinds <= 0) return 0;
  if (mapLevel < kinds) return std::max(mapLevel - 1, 0);
  if (kinds < 2) return kinds - 1;
  return mapLevel % 2 != 0 ? kinds - 2 : kinds - 1;
}

void GameUIForm::InitExpLevel() {
  UserDataComponent& data = *GF::UserData;
  curLevel = std::max(data.Exp_CurLevel(), 1);
  curLevelExp = data.Exp_CurLevelExp();
  expLevelArray = data.GetExp_LevelsArray();
  expLevelTypes = data.GetExp_LevelTypes();
  expLevelMoney = data.GetExp_LevelMoney();
  expLevelDiamonds = data.GetExp_LevelDiamonds();
  // Needs both curLevel and expLevelArray, so it follows them, and ShowFill at the end needs this
  // maximum in turn.
  curLevelMax = LevelMax(curLevel);
  curMapId = data.GAME_LEVEL();
  growExp = 0;
  isAddingExp = false;
  isLevelUpDialogShown = false;
  if (engine::ui::Text* label = expLevelText.get()) label->SetText(std::to_string(curLevel));
  ShowFill();
}

// Draws nothing but the stored numbers, so callers change curLevelExp and curLevelMax first. A
// maximum of 0 gives an empty bar instead of a division by zero.
void GameUIForm::ShowFill() {
  float fill = curLevelMax > 0 ? static_cast<float>(curLevelExp) / static_cast<float>(curLevelMax) : 0;
  SetFill(expProgressImg, fill);
  SetFill(expShineImg, fill);
}

engine::RectTransform* GameUIForm::HudRoot() { return gameObject().rectTransform(); }

// Turns the point into a share of the screen measured from its middle, then applies that share to
// the scaled canvas. On a screen 1000 wide, x = 750 lies a quarter of the canvas width right of
// the middle. When the camera, canvas or screen size is missing the result is the origin, so
// callers still get a usable start point.
engine::Vector3 GameUIForm::WorldToHud(const engine::Vector3& worldPos) {
  engine::World& w = world();
  const engine::Vector2 screen = w.input().screenSize;
  engine::Camera* camera = engine::Camera::FindTagged(w, Const::Tags::MainCamera);
  engine::GameObject* root = GF::UI->canvasRoot();
  if (!camera || !root || !root->rectTransform() || screen.x <= 0 || screen.y <= 0) {
    engine::Log::Warning("The HUD can not place a world point: no main camera or UI canvas.");
    return engine::Vector3(0);
  }
  engine::Vector3 s = camera->WorldToScreenPoint(worldPos, screen);
  engine::RectTransform& canvas = *root->rectTransform();
  engine::Rect area = canvas.rect();
  engine::Vector3 scale = canvas.lossyScale();
  // Offsets from the middle of the canvas, wherever the canvas itself stands.
  engine::Vector3 middle = canvas.TransformPoint(engine::Vector3(area.center(), 0));
  return {middle.x + (s.x - screen.x / 2) / screen.x * area.width * scale.x,
          middle.y + (s.y - screen.y / 2) / screen.y * area.height * scale.y, 0};
}

// An index past the last row falls back to the position of the list itself; only a missing list
// gives no point at all.
std::optional<engine::Vector3> GameUIForm::RowPoint(Panel panel, std::size_t index) {
  const engine::RectTransform* list = (panel == Panel::Upgrade ? upgradeContent : shopContent).get();
  if (!list) return std::nullopt;
  const auto& rows = list->gameObject().children();
  return index < rows.size() ? rows[index]->transform().position() : list->position();
}

void GameUIForm::FlyExpDots(int showCount, int realCount, const engine::Vector3& hudPos, float delayOnPos,
                            float firstMoveDelay, float secondMoveDelay) {
  AddExpDot(showCount, realCount, hudPos, delayOnPos, nullptr, firstMoveDelay, secondMoveDelay, false);
}

// `count` sets only how many dots are asked for; the points awarded come from the user data.
void GameUIForm::AddOneExp(const engine::Vector3& worldPos, int count) {
  AddExpDot(count, GF::UserData->GetPutPeopleExp(), WorldToHud(worldPos), 0.25f, nullptr, 0.25f, 0.5f, false);
}

// Builds a flat double of the template: its own image and text are copied, its children are not.
// Both anchors sit in the parent's middle, so the size delta is the actual size, even if the
// template itself is stretched by its anchors.
engine::RectTransform* GameUIForm::CopyOf(const engine::RectTransform& flyTemplate, engine::Transform& parent) {
  engine::GameObject* copy = parent.gameObject().CreateChild(flyTemplate.gameObject().name(), true);
  engine::RectTransform& rect = *copy->rectTransform();
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot(flyTemplate.pivot());
  rect.SetSizeDelta(flyTemplate.rect().size());
  rect.SetLocalScale(flyTemplate.lossyScale());
  const engine::GameObject& from = flyTemplate.gameObject();
  if (const auto* image = from.GetComponent<engine::ui::Image>()) {
    auto* drawn = copy->AddComponent<engine::ui::Image>();
    drawn->sprite = image->sprite;
    drawn->color = image->color;
    // Fliers pass over the HUD's buttons and must not catch their taps.
    drawn->raycastTarget = false;
  }
  if (const auto* text = from.GetComponent<engine::ui::Text>()) {
    auto* drawn = copy->AddComponent<engine::ui::Text>();
    drawn->text = text->text;
    drawn->fontSize = text->fontSize;
    drawn->alignment = text->alignment;
    drawn->color = text->color;
    drawn->raycastTarget = false;
  }
  return &rect;
}

// Delivers exactly `realCount` through flight.arrive, however few copies fly: each lands as 1 and
// the remainder follows when the sequence completes. For example, 10 fliers for an award of 400
// bring 10 one by one and then 390 together.
engine::SequenceHandle GameUIForm::FlyIn(const Flight& flight, int showCount, int realCount, const engine::Vector3& pos,
                                         engine::Transform* parent, float secondMoveDelay, bool setEase) {
  engine::TweenManager& tweens = world().tweens();
  // The HUD runs on real time: flights in the air when a dialog pauses the game land anyway and
  // add to what the bar takes in once the dialog closes.
  engine::SequenceHandle sequence = tweens.Sequence();
  sequence.SetTarget(*this).SetUpdate(true);
  engine::Transform* into = parent ? parent : HudRoot();
  // With nothing to fly, or nowhere to fly, the whole award arrives at once, so a missing template
  // costs the animation but no points. The caller gets an empty sequence back.
  if (!flight.flyTemplate || !into || showCount < 1) {
    flight.arrive(realCount);
    return sequence;
  }
  // Read once for the whole flight: copies head for where the template stood at launch.
  const engine::Vector3 target = flight.flyTemplate->position();
  for (int i = 0; i < showCount; ++i) {
    engine::RectTransform* flier = CopyOf(*flight.flyTemplate, *into);
    flier->SetPosition(pos);
    engine::Vector2 spread = flight.scatter(world().random().insideUnitCircle());
    engine::Vector3 scatter(pos.x + spread.x * flyScatterUnit, pos.y + spread.y * flyScatterUnit, pos.z);
    // Each copy gets its own travel time, so they land one after another instead of in one clump.
    float seconds = world().random().Range(secondMoveDelay, secondMoveDelay + kSecondMoveSpread);
    sequence.Insert(
        0, tweens.Move(*flier, scatter, flight.hop).SetEase(setEase ? engine::Ease::OutCubic : engine::Ease::OutQuad));
    // The times for AddOneExp: the hop lasts 0.125 seconds, the dots leave at 0.375, travel for
    // 0.5 to 0.8, and so land between 0.875 and 1.175.
    sequence.Insert(flight.leave, tweens.Move(*flier, target, seconds));
    engine::Ref<engine::GameObject> flying(&flier->gameObject());
    sequence.InsertCallback(flight.leave + seconds, [this, flying, arrive = flight.arrive] {
      arrive(1);
      // The copy may have been destroyed by other means during the flight, hence the test; its
      // point counts either way.
      if (flying) world().Destroy(flying.get());
    });
  }
  const int rest = realCount - showCount;
  if (rest > 0) sequence.OnComplete([rest, arrive = flight.arrive] { arrive(rest); });
  return sequence;
}

engine::SequenceHandle GameUIForm::AddExpDot(int showCount, int realCount, const engine::Vector3& pos, float delayOnPos,
                                             engine::Transform* parent, float firstMoveDelay, float secondMoveDelay,
                                             bool setEase) {
  if (realCount < 0) engine::Log::Warning("The HUD ignores an experience award of {0}.", realCount);
  if (realCount <= 0) return world().tweens().Sequence().SetTarget(*this);
  // Each dot brings one point, so an award smaller than the dots asked for flies one dot a
  // point: the bar gains the award, never the dots' worth.
  showCount = std::clamp(showCount, 1, std::min(kMaxExpDots, realCount));
  // Dots hop upwards only, in half the hop time.
  const Flight dots{expDotTemplate.get(),
                    [](engine::Vector2 r) { return engine::Vector2(kDotScatterX * r.x, std::abs(kDotScatterY * r.y)); },
                    firstMoveDelay / 2, firstMoveDelay / 2 + delayOnPos, [this](int count) { AddExp(count); }};
  return FlyIn(dots, showCount, realCount, pos, parent, secondMoveDelay, setEase);
}

// growExp holds the points that have landed but are not yet in the bar. Adding to it and
// restarting the fill merges awards: if 6 are still waiting and 3 land, a new fill runs from 9.
void GameUIForm::AddExp(int add) {
  growExp += add;
  StartExpGrow();
}

// Counts growExp down to 0 while ApplyGrow moves each drop into the bar. While the level-up dialog
// is up nothing starts and points pile up in growExp until ResumeAfterLevelUp calls this again.
void GameUIForm::StartExpGrow() {
  if (isLevelUpDialogShown || growExp <= 0) return;
  const float f = growExp <= kShortGrow ? kShortGrowFactor : 1;
  expGroTween.Kill();
  // Must equal growExp when a fill starts, because ApplyGrow adds the difference between the two;
  // an old value would add points twice or lose some.
  lastGrow_ = growExp;
  engine::TweenManager& tweens = world().tweens();
  // Shared by the getter and setter, which go on running after this method has returned.
  auto pending = std::make_shared<float>(static_cast<float>(growExp));
  expGroTween = tweens
                    .To([pending] { return *pending; },
                        [this, pending](float v) {
                          *pending = v;
                          // Rounding up keeps the last point waiting until the tween really
                          // reaches 0. From 8, a value of 5.3 leaves 6, so ApplyGrow adds 2.
                          growExp = static_cast<int>(std::ceil(v));
                        },
                        0, kGrowSeconds * f)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*this)
                    .SetUpdate(true)
                    .OnStart([this, f] {
                      isAddingExp = true;
                      shineBarTween.Kill();
                      // The overlay's own shine sweeps while it is shown: our images scroll no
                      // texture, so the glint stands for the moving gloss.
                      auto elapsed = std::make_shared<float>(0);
                      shineBarTween =
                          world()
                              .tweens()
                              .To([elapsed] { return *elapsed; }, [elapsed](float v) { *elapsed = v; }, f, f)
                              .SetEase(engine::Ease::Linear)
                              .SetTarget(*this)
                              .SetUpdate(true)
                              .OnStart([this] {
                                if (expShineImg) expShineImg->gameObject().SetActive(true);
                              })
                              .OnComplete([this] {
                                if (expShineImg) expShineImg->gameObject().SetActive(false);
                              });
                    })
                    .OnUpdate([this] { ApplyGrow(); })
                    .OnComplete([this] {
                      isAddingExp = false;
                      GF::UserData->SetExp_CurLevelExp(curLevelExp);
                      GF::UserData->SetExp_CurLevel(curLevel);
                    });
}

// Takes at most one level per call. With a maximum of 100 and 98 in the bar, a drop of 5 makes
// 103, which becomes the next level with 3 points. The bar was drawn before that step, so it stays
// full behind the dialog until ResumeAfterLevelUp redraws it.
void GameUIForm::ApplyGrow() {
  curLevelExp = SaturatingAdd(curLevelExp, lastGrow_ - growExp);
  lastGrow_ = growExp;
  ShowFill();
  if (curLevelExp < curLevelMax || isLevelUpDialogShown) return;
  curLevelExp -= curLevelMax;
  curLevel = SaturatingAdd(curLevel, 1);
  // Comes before ShowLevelUpDialog, which picks the reward from this map's level count.
  GF::UserData->Exp_AddCurMapLevel(curMapId);
  curLevelMax = LevelMax(curLevel);
  // Saved here as well as at the end of a fill, because the fill now pauses and may be replaced
  // before it completes.
  GF::UserData->SetExp_CurLevelExp(curLevelExp);
  GF::UserData->SetExp_CurLevel(curLevel);
  ShowLevelUpDialog();
  expGroTween.Pause();
}

void GameUIForm::ShowLevelUpDialog() {
  engine::Log::Info("ShowLevelUpDialog: curLevel: {0}", curLevel);
  const int m = GF::UserData->Exp_GetCurMapLevel(curMapId);
  const int kind =
      expLevelTypes.empty()
          ? 0
          : expLevelTypes[static_cast<std::size_t>(RewardKindIndex(m, static_cast<int>(expLevelTypes.size())))];
  // Kind 0 pays money and any other kind diamonds. The amount follows the map level and stays at
  // the last entry beyond the table: with {50, 80, 120}, level 2 pays 80 and level 9 pays 120. An
  // empty table pays 0.
  const std::vector<int>& amounts = kind != 0 ? expLevelDiamonds : expLevelMoney;
  int amount = 0;
  if (!amounts.empty()) {
    std::size_t index = static_cast<std::size_t>(std::max(m - 1, 0));
    amount = index < amounts.size() ? amounts[index] : amounts.back();
  }
  // The dialog may close after the HUD is gone, so the callback holds a reference it can test
  // instead of a bare pointer.
  UIAction onHide = [self = engine::Ref<GameUIForm>(this)] {
    if (self) self->ResumeAfterLevelUp();
  };
  UIExtension::ShowDialog(UIViews::LevelUpDialog,
                          {LevelUpDialog::Params::AddType(kind != 0 ? "diamond" : "money"),
                           LevelUpDialog::Params::AddCount(amount), Const::UIParmKey::OnHide(std::move(onHide))});
  HudAds::HideBannerAd();
  isLevelUpDialogShown = true;
}

void GameUIForm::ResumeAfterLevelUp() {
  // Cleared first, since StartExpGrow returns at once while it is set and the waiting points would
  // stay out of the bar.
  isLevelUpDialogShown = false;
  // What the paused fill had not yet taken waits in growExp; the new fill picks it up.
  expGroTween.Kill();
  ShowFill();
  if (engine::ui::Text* label = expLevelText.get()) label->SetText(std::to_string(curLevel));
  StartExpGrow();
  // Items waiting for this experience level open now.
  if (GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr) {
    blocks->CheckLevelStarUnlockChanged();
  }
}

// Differs from AddExpDot in its flight: gems scatter in all directions, take the whole first delay
// for the hop, and have no upper limit but the award. A `showCount` of 0 is allowed and pays
// everything at once through FlyIn.
engine::SequenceHandle GameUIForm::AddDiamond(int showCount, int realCount, const engine::Vector3& pos,
                                              float delayOnPos, engine::Transform* parent, float firstMoveDelay,
                                              float secondMoveDelay, bool setEase) {
  if (realCount < 0) engine::Log::Warning("The HUD ignores a gem award of {0}.", realCount);
  if (realCount <= 0) return world().tweens().Sequence().SetTarget(*this);
  // Gems, too, are one a flight: never more of them fly than are given.
  const Flight gems{diamondTemplate.get(),
                    [](engine::Vector2 r) { return engine::Vector2(kGemScatter * r.x, kGemScatter * r.y); },
                    firstMoveDelay, delayOnPos + firstMoveDelay, [this](int count) { AddDiamonds(count); }};
  return FlyIn(gems, std::min(showCount, realCount), realCount, pos, parent, secondMoveDelay, setEase);
}

// Called as gems land, so the stored count rises with the animation and not at launch.
void GameUIForm::AddDiamonds(int count) { GF::UserData->AddDIAMOND(count); }

// Does nothing outside debug mode. Takes the same route as a real award, so it also exercises the
// remainder in FlyIn and the level-up; without a player the dots start from the origin.
void GameUIForm::ClickDebugStar() {
  if (!Const::IsDebug) return;
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  engine::Vector3 from = player ? WorldToHud(player->transform().position()) : engine::Vector3(0);
  AddExpDot(kDebugStarDots, kDebugStarExp, from, 0.25f, nullptr, 0.25f, 0.5f, false);
}

}  // namespace game
