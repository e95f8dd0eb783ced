#pragma once
// The game's shared vocabulary: constants, settings keys, tags, form-parameter keys and the
// entity, sound and UI groups. Numeric values are stored in saved data and tables; never
// renumber them.

#include <string>
#include <string_view>

#include "game/data/param_map.h"
#include "game/data/ui_actions.h"

namespace game {

struct Const {
  // Base of the hot-update server. The shipped value points at the device itself, so only the
  // packaged resources are used unless a deployment sets the "HotfixUrl" setting.
  static constexpr std::string_view SHIPPED_HOTFIX_URL = "http://127.0.0.1/arena-idle/";
  static inline std::string HotfixUrl{SHIPPED_HOTFIX_URL};
  static inline bool IsDebug = false;
  static inline bool IsEncrypt = false;
  // Key of the resource packages' XOR coding; a build secret, so deployments set it through
  // the "ResourceKey" setting and it is never logged. It must match the key packages were
  // coded with.
  static constexpr std::string_view SHIPPED_RES_KEY = "ArenaIdle2027";
  static inline std::string RES_KEY{SHIPPED_RES_KEY};
  static constexpr int DefaultVibrateDuration = 50;
  // When true the level number grows without bound and levels repeat through the level table.
  static inline bool RepeatLevel = true;
  static constexpr float FLOAT_MIN = 0.01f;
  static constexpr float SHOW_CLOSE_INTERVAL = 1.0f;
  static constexpr float OUT_LINE_WIDTH = 2.0f;
  static constexpr std::string_view HORIZONTAL = "Horizontal";

  struct Tags {
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view AIPlayer = "AIPlayer";
    static constexpr std::string_view MainCamera = "MainCamera";
  };

  struct Setting {
    static constexpr std::string_view Language = "Setting.Language";
    // Set while the next level of upgrade row `rowId` of facility `facilityId` on level `levelId`
    // is offered for a rewarded ad.
    static std::string UpgradeByAd(int levelId, int facilityId, int rowId) {
      return "UpgradeByAd_" + std::to_string(levelId) + "_" + std::to_string(facilityId) + "_" + std::to_string(rowId);
    }
  };

  // Settings a deployment sets (or `--setting`) to turn on hot update: the resource mode
  // ("Package" or "Updatable"), the server's base address, the coding key and switch, and the
  // seconds the whole version check may take.
  struct Resource {
    static constexpr std::string_view Mode = "ResourceMode";
    static constexpr std::string_view HotfixUrl = "HotfixUrl";
    static constexpr std::string_view Key = "ResourceKey";
    static constexpr std::string_view Encrypt = "ResourceEncrypt";
    static constexpr std::string_view Timeout = "HotfixTimeout";
  };

  struct UserData {
    static constexpr std::string_view EXIT_TIME = "UserData.EXIT_TIME";
    static constexpr std::string_view MONEY = "UserData.MONEY";
    static constexpr std::string_view DIAMOND = "UserData.DIAMOND";
    static constexpr std::string_view GUIDE_ON = "UserData.GUIDE_ON";
    static constexpr std::string_view LEVEL_EXP = "UserData.LevelExp";
    static constexpr std::string_view SHOW_RATING_COUNT = "UserData.SHOW_RATING_COUNT";
    static constexpr std::string_view GAME_LEVEL = "UserData.GAME_LEVEL";
    static constexpr std::string_view CAR_SKIN_ID = "UserData.CAR_SKIN_ID";
    static constexpr std::string_view USER_SPAWN_POINT_TYPE = "UserData.USER_SPAWN_POINT_TYPE";
  };

  // The parameters every form reads when it opens; the UI table's row fills the first four where
  // the opener leaves them out.
  struct UIParmKey {
    static constexpr ParamKey<bool> EscapeClose{"EscapeClose"};
    static constexpr ParamKey<int> OpenAnimType{"OpenAnimType"};
    static constexpr ParamKey<int> CloseAnimType{"CloseAnimType"};
    static constexpr ParamKey<int> SortOrder{"SortOrder"};
    static constexpr ParamKey<UIButtonAction> OnButtonClick{"OnButtonClick"};
    static constexpr ParamKey<UIShowAction> OnShow{"OnShow"};
    static constexpr ParamKey<UIAction> OnHide{"OnHide"};
  };

  // The member's name is the group's name in the entity manager.
  enum class EntityGroup : int { Default = 0, Effect = 1, Player = 2, Item = 3, Level = 4, Bullet = 5, UnRecycle = 6 };

  // Each group has its own mute and volume; Vibrate's mute stops haptics, Joystick's hides the
  // on-screen stick.
  enum class SoundGroup : int { Sound = 0, Music = 1, Vibrate = 2, Joystick = 3 };

  // The member's name is the group's name in the UI form manager and the UI table.
  enum class UIGroup : int { UIForm = 0, Dialog = 1, Tips = 2 };
};

}  // namespace game

// The names the game prints and parses these by; kept with the enums so no file sees them as numbers only.
#include "game/util/enum_names.h"
