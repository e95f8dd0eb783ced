/*
 * Turns view ids into asset addresses through the UI table and passes open, close and state
 * requests on to GF::UI. ShowUIForm completes the parameters from the table row and hands back the
 * id that OpenUIForm returns, while HideUIForm lets the form's own logic run its closing steps
 * where it can.
 */
#include "game/ui/ui_extension.h"

#include "engine/log.h"
#include "framework/data_table_manager.h"
#include "framework/ui_form.h"
#include "framework/ui_group.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/data/ui_table.h"
#include "game/ui/toast_tips.h"
#include "game/ui/ui_form_base.h"
#include "game/util/asset_path.h"

namespace game::UIExtension {

namespace {

const UITable* Row(UIViews viewId) {
  auto* table = GF::DataTable->GetDataTable<UITable>();
  // Null both when the table is not loaded and when it has no such row, so callers need only one
  // check.
  return table ? table->GetDataRow(static_cast<int>(viewId)) : nullptr;
}

int CurrentFormId(std::string_view group) {
  framework::UIGroup* uiGroup = GF::UI->GetUIGroup(group);
  framework::UIForm* form = uiGroup ? uiGroup->CurrentUIForm() : nullptr;
  return form ? form->serialId() : -1;
}

}  // namespace

std::string GetUIFormAssetName(UIViews viewId) {
  if (!GF::DataTable->GetDataTable<UITable>()) {
    engine::Log::Warning("GetUIFormAssetName is empty.");
    return {};
  }
  const UITable* row = Row(viewId);
  return row ? AssetPath::GetUIFormPath(row->UIAssetName) : std::string();
}

int ShowUIForm(UIViews viewId, ParamMap parms) {
  const UITable* row = Row(viewId);
  if (!row) {
    engine::Log::Error("UI表不存在id:{0}", static_cast<int>(viewId));
    return -1;
  }
  std::string asset = AssetPath::GetUIFormPath(row->UIAssetName);
  // A second request while the form is loading, such as from a double tap, is refused so that two
  // copies do not open.
  if (GF::UI->IsLoadingUIForm(asset)) return -1;
  parms.SetDefault(Const::UIParmKey::EscapeClose, row->EscapeClose);
  parms.SetDefault(Const::UIParmKey::SortOrder, row->SortOrder);
  parms.SetDefault(Const::UIParmKey::OpenAnimType, row->OpenAnimType);
  parms.SetDefault(Const::UIParmKey::CloseAnimType, row->CloseAnimType);
  return GF::UI->OpenUIForm(asset, row->UIGroup, 0, row->PauseCoveredUI, std::move(parms));
}

// An id that is neither open nor loading is ignored.
void HideUIForm(int uiFormId) {
  if (framework::UIForm* form = GF::UI->GetUIForm(uiFormId)) {
    // Forms built on UIFormBase close through CloseUIAnim, which may fade first; any other logic
    // is closed at once.
    if (auto* logic = dynamic_cast<UIFormBase*>(form->logic())) {
      logic->CloseUIAnim();
    } else {
      GF::UI->CloseUIForm(uiFormId);
    }
  } else if (GF::UI->IsLoadingUIForm(uiFormId)) {
    GF::UI->CloseUIForm(uiFormId);
  }
}

void HideUIForm(const UIFormBase& form) { HideUIForm(form.serialId()); }

bool IsLoadingUIForm(UIViews viewId) {
  std::string asset = GetUIFormAssetName(viewId);
  // An id without a row gives an empty address and is answered false without asking GF::UI.
  return !asset.empty() && GF::UI->IsLoadingUIForm(asset);
}

bool HasUIForm(UIViews viewId) {
  std::string asset = GetUIFormAssetName(viewId);
  return !asset.empty() && GF::UI->HasUIForm(asset);
}

int GetTopUIFormId() {
  // Dialogs are checked first, so a form in "UIForm" counts as top only while no dialog is
  // current; UIFormBase::OnUpdate relies on this for the back key.
  int dialog = CurrentFormId("Dialog");
  return dialog != -1 ? dialog : CurrentFormId("UIForm");
}

void ShowToast(const std::string& content, float duration) {
  if (content.empty()) return;
  // Goes through ShowUIForm, so a toast asked for while another is still loading is dropped.
  ShowUIForm(UIViews::ToastTips, {ToastTips::Params::Content(content), ToastTips::Params::Duration(duration)});
}

}  // namespace game::UIExtension
