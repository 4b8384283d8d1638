/*
 * Helpers that meta screens use to update labels, hints, buttons and sounds, followed by the level
 * reward dialog. A screen part or reference that is absent is skipped without a report. In the
 * dialog, Keep has to run before OnInit, because it stores the view that the other methods read
 * through. OnShow then writes the award and activates the view, the close button goes through the
 * dialog manager, and OnHide deactivates the view before it raises the closed signal.
 */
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

std::string Ratio(std::int64_t count, std::int64_t required) {
  return std::to_string(count) + "/" + std::to_string(required);
}

void SetSprite(const Core::Ref<Engine::Image>& image, const Engine::Sprite& sprite) {
  if (image) image->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite));
}

// With 5 required, a count of 7 shows "5/5" and returns 5, while a count of 3 shows "3/5" and
// returns 3. The check mark is only turned on here, so a basket used again for another level keeps
// it until the caller hides it. Without a text the check mark is not touched either.
std::optional<std::int32_t> ShowBasket(const Core::Ref<Engine::Label>& text,
                                       const Core::Ref<Engine::Node>& checkmark, std::int32_t count,
                                       std::int32_t required) {
  if (!text) return std::nullopt;
  if (count >= required) {
    count = required;
    Show(checkmark, true);
  }
  text->text = Ratio(count, required);
  return count;
}

void ShowOffer(const Core::Ref<Engine::Node>& make, const Core::Ref<Engine::Node>& getMore,
               const Core::Ref<Engine::Button>& button, bool offered) {
  Show(getMore, !offered);
  Show(make, offered);
  if (button) button->SetInteractable(offered);
}

// Not the same as ShowOffer with false, which would show the hint to get more.
void WithdrawOffer(const Core::Ref<Engine::Node>& make, const Core::Ref<Engine::Node>& getMore,
                   const Core::Ref<Engine::Button>& button) {
  Show(make, false);
  Show(getMore, false);
  if (button) button->SetInteractable(false);
}

std::string Fill(std::string text, const std::string& value) {
  // The 3 is the length of "{0}". Text without the placeholder comes back unchanged, and a second
  // placeholder stays for another call.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

std::string Amount(std::int64_t amount) {
  // The clamp has to come before the cast: -1 cast to unsigned would show as an enormous amount.
  return Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(amount, 0)));
}

void PlaySound(CommonGameObjectRefs* refs, const std::string& name, bool loop) {
  if (refs == nullptr) return;
  if (VBAudioController* audio = refs->GetAudioController()) audio->PlaySound(name, loop);
}

void OnPanelLayer(Engine::Node& node, int order) {
  // Inactive children are included, so a part that is switched on later already draws at the right
  // order.
  for (Engine::Graphic* graphic : node.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->sortingLayer = Engine::SortLayer::UI;
    graphic->sortingOrder = order;
  }
}

Engine::Vec3 InParentOf(const Engine::Node& node, Engine::Vec3 world) {
  // Without a parent, local and world coordinates are the same.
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
  // Keeps the dialog out of sight until OnShow activates it.
  reward->GetNode().SetActive(false);
  if (reward->BtnClose) reward->BtnClose->onClick.Add(this, &LevelRewardDialogMediator::OnClose);
}

void LevelRewardDialogMediator::Cleanup() {
  // A failure while the listener is removed is logged and goes no further, so the base clean-up
  // below still runs.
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
  // The award is written before the view is activated, so the text of an earlier level is not
  // seen. A record of another type leaves the text as it was.
  if (const auto* vo = dynamic_cast<const MetaLevelRewardVO*>(reward->vo().get()))
    reward->SetAward(vo->LevelAward);
  DialogSceneViewMediator::OnShow();
  reward->GetNode().SetActive(true);
}

void LevelRewardDialogMediator::OnHide() {
  DialogSceneViewMediator::OnHide();
  reward->GetNode().SetActive(false);
  // Raised last, so listeners find the view already inactive.
  if (closed) closed->Dispatch();
}

}  // namespace com::qorgames::videobingo::meta
