/*
 * Connects the buttons and labels of a debug panel to the game's models and services. Each
 * Describe lists the fields a scene fills in, the Init that receives the services, and the methods
 * a button can call by name. The components work independently of each other. Those that show a
 * model's state subscribe to its events in Init, while the others act when a method is called.
 */
#include "slots/debug/buttons.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/scene/scene.h"
#include "slots/debug/force_reels_view.h"

namespace Qor::Slots::Debug {

void DebugAnimateSymbols::Describe(Core::TypeTable<DebugAnimateSymbols>& type) {
  type.Base<Component>()
      .Field("symbols", &DebugAnimateSymbols::symbols)
      .Method("AnimateWin", &DebugAnimateSymbols::AnimateWin)
      .Method("Animate", &DebugAnimateSymbols::Animate)
      .Method("StopAnimation", &DebugAnimateSymbols::StopAnimation);
}

void DebugAnimateSymbols::Animate(TileAnimation animationName) {
  Core::Log(Core::LogLevel::Debug, "Animating");
  for (const Core::Ref<Tiles::TileView>& tile : symbols) {
    // Entries may be empty, and are passed over here and in StopAnimation.
    if (!tile) continue;
    tile->Init(1, {}, "£");
    // Added before the animation starts, so that even one that ends at once is noticed. The lambda
    // holds its own copy of the reference, because the loop variable is gone by the time it runs.
    tile->TileAnimator().Completed.Add(this, [tile] { tile->GetNode().Destroy(); });
    tile->TileAnimator().Animate(animationName);
  }
}

void DebugAnimateSymbols::StopAnimation() {
  for (const Core::Ref<Tiles::TileView>& tile : symbols) {
    if (tile) tile->TileAnimator().BackToIdle();
  }
}

void DebugFlipbookAnimator::Describe(Core::TypeTable<DebugFlipbookAnimator>& type) {
  type.Base<Component>()
      .Field("fba", &DebugFlipbookAnimator::fba)
      .Method("Attention", &DebugFlipbookAnimator::Attention)
      .Method("Win", &DebugFlipbookAnimator::Win);
}

void DebugFlipbookAnimatorGroup::Describe(Core::TypeTable<DebugFlipbookAnimatorGroup>& type) {
  type.Base<Component>()
      .Field("fbaList", &DebugFlipbookAnimatorGroup::fbaList)
      .Method("Attention", &DebugFlipbookAnimatorGroup::Attention)
      .Method("Win", &DebugFlipbookAnimatorGroup::Win);
}

void DebugFlipbookAnimatorGroup::Animate(TileAnimation animationName) {
  // Here, unlike with the tiles above, each entry in the list must be set.
  for (const auto& animator : fbaList) animator->Animate(animationName);
}

void DebugContainerTopBarBalance::Describe(Core::TypeTable<DebugContainerTopBarBalance>& type) {
  type.Base<Component>()
      .Inject(&DebugContainerTopBarBalance::Init)
      .Field("balanceText", &DebugContainerTopBarBalance::balanceText);
}

void DebugContainerTopBarBalance::Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel) {
  // The label keeps its authored text until the first update arrives. The balance is written as
  // plain digits, so 50000 appears as "50000" without separators.
  balanceModel.BalanceUpdated.Add(this, [this](std::int64_t, std::int64_t balance, auto) {
    balanceText->text = std::to_string(balance);
  });
}

void DebugApex5SpinButton::Describe(Core::TypeTable<DebugApex5SpinButton>& type) {
  type.Base<Component>().Inject(&DebugApex5SpinButton::Init).Method("Spin", &DebugApex5SpinButton::Spin);
}

void DebugModifyBetButton::Describe(Core::TypeTable<DebugModifyBetButton>& type) {
  type.Base<Component>()
      .Inject(&DebugModifyBetButton::Init)
      .Method("IncreaseBet", &DebugModifyBetButton::IncreaseBet)
      .Method("DecreaseBet", &DebugModifyBetButton::DecreaseBet);
}

// Moves along the model's list of coin values by one place. With 10, 20 and 50 and a current value
// of 20, the index is 1, so a step up selects 50 and a step down 10. IncreaseBet raises the bet
// only as long as the list is in ascending order.
void DebugModifyBetButton::Step(int direction) {
  const std::vector<std::int32_t>& values = betModel->AvailableCoinValues();
  const auto current = std::ranges::find(values, betModel->CurrentCoinValue());
  // A current value that is not in the list counts as index -1: a step up then selects the first
  // value, and a step down gives -2 and changes nothing.
  const auto next = (current == values.end() ? -1 : current - values.begin()) + direction;
  // Past either end there is no such index, so the bet stays as it is instead of wrapping round.
  if (Core::HasIndex(values, next)) betModel->SetCurrentCoinValue(Core::At(values, next));
}

void DebugPauseButton::Describe(Core::TypeTable<DebugPauseButton>& type) {
  type.Base<Component>()
      .Inject(&DebugPauseButton::Init)
      .Method("Disable", &DebugPauseButton::Disable)
      .Method("Enable", &DebugPauseButton::Enable);
}

void InternalPauseResume::Describe(Core::TypeTable<InternalPauseResume>& type) {
  type.Base<Component>()
      .Inject(&InternalPauseResume::Init)
      .Field("buttonTextField", &InternalPauseResume::buttonTextField)
      .Method("TogglePauseResume", &InternalPauseResume::TogglePauseResume)
      .Method("TriggerPauseMessage", &InternalPauseResume::TriggerPauseMessage)
      .Method("TriggerResumeMessage", &InternalPauseResume::TriggerResumeMessage);
}

void InternalPauseResume::Init(GameIntegration::Model::IGamePauseService& service,
                               GameIntegration::Model::IGamePauseModel& pauseModel) {
  pauseService = service;
  model = pauseModel;
  // Both events lead to the same method, which reads the state from the model. The label thus
  // follows pauses that come from elsewhere too, and a click changes it only through these events.
  model->GamePaused.Add(this, &InternalPauseResume::ShowAction);
  model->GameResumed.Add(this, &InternalPauseResume::ShowAction);
  // No event announces the state that already holds, so the label is set once here. It needs the
  // model assigned above.
  ShowAction();
}

void DebugToggleTimeSpeed::Describe(Core::TypeTable<DebugToggleTimeSpeed>& type) {
  type.Base<Component>().Method("ChangeTimeSpeed", &DebugToggleTimeSpeed::ChangeTimeSpeed);
}

void DebugToggleTimeSpeed::ChangeTimeSpeed(float value) {
  // Applies to the whole runtime, not just to this component's node, and stays in force after the
  // call.
  Core::Runtime::Current().timeScale = value;
}

void DebugCoinPixieMultiplier::Describe(Core::TypeTable<DebugCoinPixieMultiplier>& type) {
  using Self = DebugCoinPixieMultiplier;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("ForceReelsForMultiplier", &Self::ForceReelsForMultiplier);
}

void DebugCoinPixieRandomAward::Describe(Core::TypeTable<DebugCoinPixieRandomAward>& type) {
  using Self = DebugCoinPixieRandomAward;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("ForceReelsForRandomTokenAward", &Self::ForceReelsForRandomTokenAward);
}

void DebugWinCoordsButton::Describe(Core::TypeTable<DebugWinCoordsButton>& type) {
  type.Base<Component>().Method("ShowWinCoords", &DebugWinCoordsButton::ShowWinCoords);
}

void DebugWinCoordsButton::ShowWinCoords() {
  const Engine::Node* field = Engine::Scene::Current().FindByName("WinCoordsText");
  // The search gives null when no node has the name, and the next line would dereference it.
  if (field == nullptr) throw std::runtime_error("There is no node WinCoordsText");
  ParseIntegerList(field->Require<Engine::Label>().text);
}

void DebugIntegration::Describe(Core::TypeTable<DebugIntegration>& type) {
  type.Base<Component>().Inject(&DebugIntegration::Init);
}

void DebugIntegration::Init(Core::Container& gameContainer) {
  // The switch is read only here, so it has to be set before the component is injected; turning it
  // on later does not bring the panel back.
  if (!ACTIVATE_INTEGRATION_DEBUG_MENU) {
    // Removes this component alone and leaves its node in the scene. The return keeps the
    // container unset.
    DestroyComponent();
    return;
  }
  container = gameContainer;
}

// Both fields must be set, since OnStart copies the bytes of the file into the label as they are.
void DebugVersionText::Describe(Core::TypeTable<DebugVersionText>& type) {
  type.Base<Component>()
      .Field("version", &DebugVersionText::version)
      .Field("versionText", &DebugVersionText::versionText);
}

}  // namespace Qor::Slots::Debug
