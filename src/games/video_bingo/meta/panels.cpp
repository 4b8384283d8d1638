#include "games/video_bingo/meta/panels.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta {

namespace parts {

std::string Fill(std::string text, const std::string& value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

std::string Amount(std::int64_t amount) {
  return Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(amount, 0)));
}

void PlaySound(CommonGameObjectRefs* refs, const std::string& name, bool loop) {
  if (refs == nullptr) return;
  if (VBAudioController* audio = refs->GetAudioController()) audio->PlaySound(name, loop);
}

void OnPanelLayer(Engine::Node& node) {
  for (Engine::Graphic* graphic : node.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->sortingLayer = Engine::SortLayer::UI;
    graphic->sortingOrder = 4;
  }
}

Engine::Vec3 InParentOf(const Engine::Node& node, Engine::Vec3 world) {
  return node.Parent() != nullptr ? node.Parent()->WorldToLocal(world) : world;
}

void StopSound(CommonGameObjectRefs* refs, const std::string& name) {
  if (refs == nullptr) return;
  if (VBAudioController* audio = refs->GetAudioController()) audio->StopSound(name, false);
}

void SetSharedButtonsInteractable(const MetaGameObjectRefs* refs, bool interactable) {
  if (refs == nullptr) return;
  if (Engine::Button* back = refs->GetBackToBingoBtn()) back->SetInteractable(interactable);
  if (Engine::Button* help = refs->GetMetagameHelpBtn()) help->SetInteractable(interactable);
}

void ShowSharedButtons(const MetaGameObjectRefs* refs, bool shown) {
  if (refs == nullptr) return;
  if (Engine::Button* back = refs->GetBackToBingoBtn()) back->GetNode().SetActive(shown);
  if (Engine::Button* help = refs->GetMetagameHelpBtn()) help->SetInteractable(shown);
}

}  // namespace parts

// The level reward dialog

void LevelRewardDialogView::Describe(Core::TypeTable<LevelRewardDialogView>& type) {
  type.Base<DialogSceneView>()
      .Field("TxtReward", &LevelRewardDialogView::TxtReward)
      .Field("BtnClose", &LevelRewardDialogView::BtnClose);
}

void LevelRewardDialogView::SetAward(std::int64_t award) {
  parts::SetText(TxtReward, parts::Amount(award) + " Coins");
}

void LevelRewardDialogMediator::Keep(LevelRewardDialogView& view, injection::Signal<>& closedSignal,
                                     DialogManager* dialogs, std::string error) {
  reward = &view;
  closed = &closedSignal;
  dialogManager = dialogs;
  cleanupError = std::move(error);
}

void LevelRewardDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  reward->GetNode().SetActive(false);
  if (reward->BtnClose) reward->BtnClose->onClick.Add(this, &LevelRewardDialogMediator::OnClose);
}

void LevelRewardDialogMediator::Cleanup() {
  try {
    if (reward != nullptr && reward->BtnClose) reward->BtnClose->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException(cleanupError, error));
  }
  DialogSceneViewMediator::Cleanup();
}

void LevelRewardDialogMediator::OnClose() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void LevelRewardDialogMediator::OnShow() {
  if (const auto* vo = dynamic_cast<const MetaLevelRewardVO*>(reward->vo().get()))
    reward->SetAward(vo->LevelAward);
  DialogSceneViewMediator::OnShow();
  reward->GetNode().SetActive(true);
}

void LevelRewardDialogMediator::OnHide() {
  DialogSceneViewMediator::OnHide();
  reward->GetNode().SetActive(false);
  if (closed) closed->Dispatch();
}

}  // namespace com::qorgames::videobingo::meta
