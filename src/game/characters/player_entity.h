#pragma once
// PlayerEntity: the character the user steers with the on-screen stick, and the queue of
// followers (homeless people, participants, hired employees) that trails it in a widening
// formation. Every facility of a level talks to it: it asks whether the character may take
// more followers, hands followers to it, takes followers from it, and asks whether a trigger
// zone may react to it at all (the tutorial confines the player to one zone that way).
//
// AI workers derive from it and override the steering and the capacity rule. The user's
// character also carries a pile of notes on its back that follows the money (when the config
// turns it on), buys followers and employees from shops and takes in the people a mini-game
// brings back; those live in player_money_stack.cpp and player_purchases.cpp. The user's
// character also wears what the shops sell and leads its pet (player_worn_items.cpp); the looks
// are PlayerItemSwitcher's and PetItemManager's.

#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/event_pool.h"
#include "game/characters/act_controller_base.h"
#include "game/characters/follower_cache_data.h"
#include "game/characters/follower_formation.h"
#include "game/characters/stick_input.h"
#include "game/data/enums.h"
#include "game/world/guide_player.h"

namespace game {

class FollowerEntity;
class FollowerShop;
class PetItemManager;
class PlayerEventArgs;
class PlayerItemSwitcher;

class PlayerEntity : public ActControllerBase, public GuidePlayer {
 public:
  static constexpr std::string_view kTypeName = "PlayerEntity";
  // Process-wide: the user's character rides a skate or vehicle; followers and AI workers read it.
  static inline bool IsPlayerOnSkate = false;
  // Most followers of one kind the queue accepts, unless the character's prefab sets another.
  static constexpr int kDefaultFollowerCapacity = 50;

  // Shown with the placement and "ActData" of every character, besides these.
  struct Params {
    // The saved hired followers.
    static constexpr ParamKey<std::vector<FollowerCacheData>> Followers{"Followers"};
  };

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;
  void Reflect(engine::FieldVisitor& v) override;

  virtual bool IsAIPlayer() const { return false; }

  // Under control the character steers and its queue follows; the user's character also shows
  // or hides the on-screen stick with it.
  bool Ctrlable() const { return mCtrlable; }
  void SetCtrlable(bool value);

  // Shown and loading followers alike.
  int FollowerCount() const { return static_cast<int>(followerCacheDataList_.size()); }
  int GetFollowerCount(ActType tp) const override;
  engine::Vector3 GuidePosition() const override;
  void SetGuideTriggerId(int triggerInstanceId) override { GuideTriggerId = triggerInstanceId; }
  bool HasFollower(std::initializer_list<ActType> actTypes) const;
  // Homeless people and beggars share one capacity; participants have their own.
  virtual bool CanAppendFollower(ActType tp) const;
  // No zone reacts before the level is played; then the guide's target decides: 0 lets every
  // zone react, -1 none, any other value only that zone.
  bool CanTrigger(int triggerInstanceId) const;

  // Takes a follower already standing in the world into the next formation slot.
  void AppendExistFollower(FollowerEntity& follower);
  // The first follower in queue order of that kind, taken out of the queue; null when none.
  FollowerEntity* PopFollower(ActType unlockItemType);
  // Tries the kinds in the order given.
  FollowerEntity* PopFollower(std::initializer_list<ActType> actTypes);
  void StopAllFollowerMovement();

  // The character's saved state: position, Euler angles and the hired followers' slots.
  nlohmann::json RecordPlayerJsonData() const;
  // The "position" and "rotation" texts of a saved character; a place that is not finite is
  // left out (the character starts on its marker), since the library writes a NaN as null.
  static nlohmann::json PlaceRecord(const engine::Vector3& position, const engine::Vector3& eulerAngles);

  void ControllerUpdate() override;
  virtual void PlayerControlerUpdate();
  // Re-places every slot after mounting or leaving a skate, which shifts the queue back.
  void SetFollowerCache_OffsetFromPlayer();
  // Tells the HUD the queue's counts by kind; the level calls it when the game starts.
  void NotifyFollowerCountChanged();

  // --- money stack: one note per `moneyStackRatio` of money, rebuilt at show and on money changes ---
  // At most this many full piles stand on the back, however rich the player is.
  static constexpr int kMoneyStackMaxPiles = 3;
  void RefreshMoneyStack();
  void PushMoneyStack();
  // The id of the top note, taken off the stack; 0 when the stack is empty.
  int PopMoneyStack();
  // Where the next note lies under the attach node.
  engine::Vector3 CalculateMoneyStackPosition() const;

  // --- purchases ---
  // Buys employees-shop offer `shopItmId` for money: sold out does nothing, too little money
  // pops "Out of Money"; offer 3 hires an AI worker, every other offer joins the queue.
  void BuyFollower(const FollowerShop& shop, int shopItmId);
  // The same offer paid by a rewarded ad: no price, no stock check, one follower at `pos` (for
  // offer 3, an AI worker there).
  void BuyFollowerFreeByAds(int shopItmId, const engine::Vector3& pos, const engine::Vector3& eulerAngles);
  // A person won in a mini-game joins the queue: a participant when `followerName` is
  // "Participant", a beggar otherwise.
  void CreateFollowerFromMiniGame(const engine::Vector3& pos, const engine::Vector3& eulerAngles,
                                  std::string_view followerName);

  // --- worn shop items and the pet (the user's character only) ---
  // Puts on item `itemId` of the item shop in its category's slot; a board also sets the riding
  // speed, steps the queue back and pulls the camera back. Unknown ids do nothing.
  void ChangeShopItem(int itemId);
  // Takes off the item of category `cateId` (1 board, 2 outfit, 3 hat).
  void RemoveShopItem(int cateId);
  // Puts on what the shop has selected in every category; without a selected board, none.
  void InitPlayerWithShopItem();
  void ChangePetShopItem(int itemId, bool firstInit);
  void RemovePetShopItem();
  void InitPet();
  void HidePet();
  void ShowPet(bool flag);
  // The pet's platform, or the character itself without a pet.
  engine::Transform& GetPetTrans();
  // Null until first used.
  PlayerItemSwitcher* itemSwitcher() const { return itemSwitcher_.get(); }
  PetItemManager* petManager() const { return petManager_.get(); }

  // Where steering comes from. Unset, the user's character reads the on-screen joystick of the
  // built-in view; tests and bots put their own stick here.
  void SetStickSource(std::function<StickInput()> source) { stickSource_ = std::move(source); }

  const std::vector<FollowerCacheData>& followerCacheDataList() const { return followerCacheDataList_; }
  // The shown followers in queue order; follower i walks to slot i.
  std::vector<FollowerEntity*> followerList() const;
  const std::vector<int>& loadingFollowerList() const { return loadingFollowerList_; }
  const std::map<ActType, int>& followerCounter() const { return followerCounter_; }
  const FollowerFormation& formation() const { return formation_; }

  engine::Vector3 moveDir{0};
  int GuideTriggerId = 0;
  int firstRowCount = 2;
  int maxColCount = 4;
  engine::Vector2 rowColSpace{2, 2};
  float followerMoveSmooth = 10;
  float followerRotateSmooth = 10;
  // Standing still this long under control is a moment an interstitial may come.
  float idleDurationTriggerAd = 30;
  float interAdTriggerTimer = 0;
  int followerCapacity = kDefaultFollowerCapacity;
  bool isUseSkate = false;
  float skateSpeed = 30;
  bool moneyStackModeOn = false;
  // Entity ids of the shown notes, the last shown on top.
  std::vector<int> moneyStackQueue;
  engine::Vector2Int moneyStackRowCol{3, 10};
  int moneyStackRatio = 2;
  engine::Vector3 moneyStackPadding{2.04f, 0.41f, 1.06f};
  engine::Ref<engine::Transform> moneyStackAttachNode;
  std::string cashPfbName;

 protected:
  void AppendFollowerCacheData(ActType actTp, const engine::Vector3& pos, const engine::Quaternion& rot,
                               const engine::Vector3& offsetFromPlayer, const engine::Vector3& offset, int followId,
                               bool startFollow, bool playSoundFx, int color);
  void RefreshFollowerCacheList();
  // Places follower number `followerIdx` (1-based) against the slots already in the queue.
  void CalculateFollowData(int followerIdx, int& followTargetIdx, engine::Vector3& offsetFromPlayer,
                           engine::Vector3& offset) const;
  void FollowCacheUpdater();
  engine::Quaternion GetFollowTargetRotation(int followIdx) const;
  // One frame's step of follower i towards slot i; AI workers step their followers their way.
  virtual void StepFollower(FollowerEntity& follower, const FollowerCacheData& slot);
  // Which followers the character's record keeps: the player keeps only the people it hired;
  // a worker keeps whoever he leads.
  virtual bool SavesFollower(ActType tp) const { return tp == ActType::Recruiter || tp == ActType::SquidGuard; }

 private:
  void InitFollowers(const std::vector<FollowerCacheData>& saved);
  void InitMoneyStack();
  void ShowMoneyStack();
  void HideMoneyStack();
  void OnPlayerEvent(const void* sender, const PlayerEventArgs& e);
  // True when `e` was one of the shops' wear events, now applied.
  bool OnWornItemEvent(const PlayerEventArgs& e);
  PlayerItemSwitcher& ItemSwitcher();
  PetItemManager& PetManager();
  void SetRidingBoard(bool riding, float speed);
  // Shows one follower of `actRow`'s kind at `pos` and gives it the next free slot.
  void RequestFollower(const CharacterTable& actRow, const engine::Vector3& pos, const engine::Vector3& eulerAngles,
                       bool playSoundFx);
  void OnEntityShown(int entityId);
  StickInput ReadStick() const;
  // The sound and the short buzz of a follower joining or leaving the queue.
  void PlayFeedback(std::string_view sound) const;
  void CountIdleTime(float dt);

  bool mCtrlable = false;
  std::vector<int> loadingFollowerList_;
  std::vector<engine::Ref<FollowerEntity>> followerList_;
  std::vector<FollowerCacheData> followerCacheDataList_;
  std::map<ActType, int> followerCounter_;
  FollowerFormation formation_;
  std::function<StickInput()> stickSource_;
  framework::EventSubscription entityShown_, playerEvents_, moneyChanged_;
  engine::Ref<PlayerItemSwitcher> itemSwitcher_;
  engine::Ref<PetItemManager> petManager_;
};

}  // namespace game
