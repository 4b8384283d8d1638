/*
 * Runs the door game from the server's data to its close. Each spin update is read into a
 * provider, whose total decides through a condition whether the game is due. The task instantiates
 * the game's template; the controller in it copies the data, waits for one tap, opens the doors
 * with their values and later sets the closing trigger. OnCloseFinished then raises the completion
 * event, on which the task destroys the game and completes. The coin spawner and the sorting-order
 * setter stand beside this flow and share no state with it.
 */
#include "games/fenwick_crown/minigame.h"

#include <cmath>
#include "core/runtime.h"
#include "core/type_registry.h"
#include "engine/render/canvas.h"
#include "games/shared/runtime_utils.h"
#include "slots/logging/log.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::Fenwick::Minigame {
namespace {

constexpr char kBonus[] = "bonus";

// Truncates toward zero; nothing divided by zero.
std::int32_t Divide(std::int32_t value, std::int32_t divisor) {
  return divisor == 0 ? 0 : value / divisor;
}

// "FenwickCrown.PlayMinigame": opens the door game and waits for it to close.
class PlayMinigameTask final : public Sequences::AbstractTask {
 public:
  PlayMinigameTask(Core::Container& instantiator, const MinigameConfig& config)
      : instantiator(instantiator), config(config) {}

  void Execute() override {
    // Completing at once lets the sequence go on instead of waiting for a game that cannot open.
    if (!config.minigameTemplate) {
      Log::ERROR("The door game has no template");
      return Complete();
    }
    Engine::Node& node = config.minigameTemplate->Instantiate(nullptr, &instantiator);
    minigame = node;
    node.Require<MinigameControlller>().OnMinigameCompleted.Add(this, [this] { Complete(); });
  }

  // Also reached without a game, when there is no template, hence the check. The game is destroyed
  // and the reference cleared before the base class completes, so a second call finds nothing to
  // destroy.
  void Complete() override {
    if (minigame) minigame->Destroy();
    minigame = {};
    AbstractTask::Complete();
  }

 private:
  Core::Container& instantiator;
  const MinigameConfig& config;
  Core::Ref<Engine::Node> minigame;
};

// Reads the door data at the moment it is asked. A spin without a bonus has a total of zero, so
// the condition is not met.
class ShouldPlayMinigameCondition final : public Sequences::AbstractCondition {
 public:
  explicit ShouldPlayMinigameCondition(IMinigameDataProvider& data) : data(data) {}
  bool isMet() override { return data.Data().totalWin > 0; }

 private:
  IMinigameDataProvider& data;
};

// Looks at the win provider's total, not at the bonus total, so the two conditions can differ for
// one spin.
class IsTotalWinMoreThanZeroCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsTotalWinMoreThanZeroCondition(IWinDataProvider& wins) : wins(wins) {}
  bool isMet() override { return wins.TotalWin() > 0; }

 private:
  IWinDataProvider& wins;
};

}  // namespace

void MinigameData::Describe(Core::TypeTable<MinigameData>& type) {
  type.Field("totalWin", &MinigameData::totalWin)
      .Field("pick", &MinigameData::pick)
      .Field("extraMultiplier", &MinigameData::extraMultiplier)
      .Field("remaining", &MinigameData::remaining);
}

MinigameData ReadMinigameData(const Core::Value& values) {
  const Core::Value& bonus = values[kBonus];
  if (!bonus.IsMap()) return {};
  MinigameData data;
  data.totalWin = bonus["totalWin"].TryInt32().value_or(0);
  data.pick = bonus["pick"].TryInt32().value_or(0);
  data.extraMultiplier = bonus["extraMultiplier"].TryInt32().value_or(0);
  // An unreadable entry becomes 0 instead of being left out, so the values after it keep their
  // places: 4, unreadable, 6 gives 4, 0, 6.
  for (const Core::Value& value : bonus["remaining"].Items())
    data.remaining.push_back(value.TryInt32().value_or(0));
  return data;
}

// The event alone fills the data, so the provider must exist before the spin arrives. A null
// result resets it to zeros, which keeps an earlier bonus from being played again.
MinigameDataProvider::MinigameDataProvider(ISpinDataProvider& spinData) : spinDataProvider(spinData) {
  spinData.SpinDataUpdated.Add(this, [this] {
    const SpinResultPtr result = spinDataProvider.CurrentSpinResult();
    data = result ? ReadMinigameData(result->GameSpecificValues) : MinigameData{};
  });
}

void FakeMinigameDataProvider::Describe(Core::TypeTable<FakeMinigameDataProvider>& type) {
  type.Base<Component>().Field("data", &FakeMinigameDataProvider::data);
}

// Removes the binding already present and puts this component in its place, so it has to run after
// the installer that binds the real provider.
void FakeMinigameDataProvider::InstallBindings(Core::Container& container) {
  container.Unbind<IMinigameDataProvider>();
  container.BindInstance<IMinigameDataProvider>(*this);
}

void MinigameConfig::Describe(Core::TypeTable<MinigameConfig>& type) {
  type.Field("minigameTemplate", &MinigameConfig::minigameTemplate);
}

void DoorController::Describe(Core::TypeTable<DoorController>& type) {
  using Self = DoorController;
  type.Base<Component>()
      .Field("animator", &Self::animator)
      .Field("doorStateParameter", &Self::doorStateParameter)
      .Field("showStarTrigger", &Self::showStarTrigger)
      .Field("awardText", &Self::awardText)
      .Field("button", &Self::button)
      .Field("openEffectsTemplate", &Self::openEffectsTemplate)
      .Field("openEffectsContainer", &Self::openEffectsContainer)
      .Field("effectsDelay", &Self::effectsDelay)
      .Field("rollupDelay", &Self::rollupDelay)
      .Field("rollupDuration", &Self::rollupDuration)
      .Method("ShowStar", &Self::ShowStar);
}

void DoorController::OnStart() {
  // The door passes itself along, which is how OnDoorClicked knows the tapped door from the
  // others.
  if (button) button->onClick.Add(this, [this] { OnClicked.Raise(*this); });
}

void DoorController::ShowStar() {
  if (animator) animator->SetTrigger(showStarTrigger);
}

void DoorController::Open(bool isSelected) {
  if (animator)
    animator->SetInt(doorStateParameter,
                     static_cast<int>(isSelected ? DoorState::Selected : DoorState::NotSelected));
  // Done for tapped and untapped doors alike, so an opened door takes no more clicks.
  if (button) button->SetInteractable(false);
  if (isSelected) StartRoutine(ShowingEffects());
}

Core::Routine DoorController::ShowingEffects() {
  co_await Core::Seconds(effectsDelay);
  if (openEffectsTemplate) {
    openEffects =
        openEffectsTemplate->Instantiate(openEffectsContainer ? openEffectsContainer.Get() : &GetNode());
  }
}

void DoorController::SetValue(std::int32_t value) {
  if (awardText) awardText->text = std::to_string(value) + "x";
}

const std::string& DoorController::Text() const {
  // The static string outlives the call, so the returned reference is valid without a label too.
  static const std::string kNone;
  return awardText ? awardText->text : kNone;
}

void DoorController::Rollup(std::int32_t startValue, std::int32_t targetValue) {
  StartRoutine(RollingUp(startValue, targetValue));
}

Core::Routine DoorController::RollingUp(std::int32_t startValue, std::int32_t targetValue) {
  SetValue(startValue);
  co_await Core::Seconds(rollupDelay);
  float elapsed = 0;
  std::int32_t shown = startValue;
  const double rate =
      rollupDuration > 0 ? (targetValue - startValue) / static_cast<double>(rollupDuration) : 0;
  while (elapsed <= rollupDuration && shown < targetValue) {
    const auto value = static_cast<std::int32_t>(std::nearbyint(elapsed * rate + startValue));
    if (value != shown) {
      shown = value;
      SetValue(value);
    }
    co_await Core::NextFrame();
    elapsed += Core::Time().delta;
  }
  // A long frame can end the loop short of the target, so the exact value is set last.
  SetValue(targetValue);
}

void MinigameControlller::Describe(Core::TypeTable<MinigameControlller>& type) {
  using Self = MinigameControlller;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("animator", &Self::animator)
      .Field("withPopupTrigger", &Self::withPopupTrigger)
      .Field("noPopupTrigger", &Self::noPopupTrigger)
      .Field("closeTrigger", &Self::closeTrigger)
      .Field("musicId", &Self::musicId)
      .Field("doorOpeningSfx", &Self::doorOpeningSfx)
      .Field("closeDelay", &Self::closeDelay)
      .Field("scatterSymbolsCountText", &Self::scatterSymbolsCountText)
      .Field("multiplierText", &Self::multiplierText)
      .Field("doors", &Self::doors)
      .Field("startDelay", &Self::startDelay)
      .Field("toasterId", &Self::toasterId)
      .Method("ShowStars", &Self::ShowStars)
      .Method("OnCloseFinished", &Self::OnCloseFinished);
}

void MinigameControlller::Init(IMinigameDataProvider& provider,
                               Audio::IAnimationDrivenAudioPlayerController& audio,
                               MessageDisplay::IMessageDisplayExecutor& messages) {
  minigameDataProvider = provider;
  audioPlayerController = audio;
  messageDisplayExecutor = messages;
}

void MinigameControlller::OnStart() {
  // One copy serves the whole game, so a change in the provider meanwhile does not alter the
  // doors.
  data = minigameDataProvider->Data();
  if (multiplierText) multiplierText->text = " = " + std::to_string(data.extraMultiplier) + "x";
  // The count is derived from the multiplier: 1 shows 3, and 3 shows 5.
  if (scatterSymbolsCountText) scatterSymbolsCountText->text = std::to_string(data.extraMultiplier + 2);
  for (const Core::Ref<DoorController>& door : doors) {
    if (door) door->OnClicked.Add(this, &MinigameControlller::OnDoorClicked);
  }
  StartRoutine(Opening());
}

Core::Routine MinigameControlller::Opening() {
  co_await Core::Seconds(startDelay);
  // A multiplier of 2 or more opens with the popup; 0 and 1 open without it.
  if (animator) animator->SetTrigger(data.extraMultiplier > 1 ? withPopupTrigger : noPopupTrigger);
  if (!musicId.empty()) audioPlayerController->PlayMusic(musicId);
}

void MinigameControlller::ShowStars() {
  for (const Core::Ref<DoorController>& door : doors) {
    if (door) door->ShowStar();
  }
}

void MinigameControlller::OnDoorClicked(DoorController& selectedDoor) {
  // Counts the untapped doors, which take the remaining values in order. With three doors and the
  // second tapped, the first gets remaining[0] and the third remaining[1]; a null door uses up no
  // value.
  std::size_t notTapped = 0;
  for (const Core::Ref<DoorController>& door : doors) {
    if (!door) continue;
    // Each door loses its listener on the first tap, so a second door cannot be picked.
    door->OnClicked.RemoveAll(this);
    if (door.Get() == &selectedDoor) {
      door->Open(true);
      // A pick of 15 with multiplier 3 starts at 15 / 3 = 5 and rolls up to 15. With a multiplier
      // of 1 or less there is nothing to add, and the pick is shown at once.
      if (data.extraMultiplier > 1) {
        door->Rollup(Divide(data.pick, data.extraMultiplier), data.pick);
      } else {
        door->SetValue(data.pick);
      }
      continue;
    }
    // An untapped door shows its value with the multiplier divided out: 12 with multiplier 3 reads
    // 4x.
    door->Open(false);
    // A door for which the server sent no value stays without one.
    if (notTapped < data.remaining.size())
      door->SetValue(Divide(data.remaining[notTapped], data.extraMultiplier));
    ++notTapped;
  }
  audioPlayerController->StopMusic();
  if (!doorOpeningSfx.empty()) audioPlayerController->PlayOneShotClip(doorOpeningSfx);
  messageDisplayExecutor->Show("", toasterId);
  StartRoutine(Closing());
}

// Sets the trigger and no more. The game ends when OnCloseFinished is called, so the closing
// animation has to lead to that call.
Core::Routine MinigameControlller::Closing() {
  co_await Core::Seconds(closeDelay);
  if (animator) animator->SetTrigger(closeTrigger);
}

void CoinsSpawner::Describe(Core::TypeTable<CoinsSpawner>& type) {
  using Self = CoinsSpawner;
  type.Base<Component>()
      .Field("coinTemplate", &Self::coinTemplate)
      .Field("area", &Self::area)
      .Field("quantity", &Self::quantity)
      .Field("randomRotation", &Self::randomRotation)
      .Field("spawnDelay", &Self::spawnDelay);
}

Core::Routine CoinsSpawner::Spawning() {
  co_await Core::Seconds(spawnDelay);
  if (!coinTemplate) co_return;
  Core::Random& random = Core::SharedRandom();
  const Engine::Vec3 centre = GetNode().Position();
  // There is no wait inside the loop, so the coins appear together; a quantity of zero or less
  // gives none.
  for (std::int32_t left = quantity; left > 0; --left) {
    Engine::Node& coin = coinTemplate->Instantiate(&GetNode());
    ::Games::Shared::RuntimeUtils::SetLayerRecursively(coin, GetNode().layer);
    // Offsets reach half the area to each side: an area.x of 4 gives -2 to 2 around the centre.
    const float x = random.Range(-0.5f, 0.5f) * area.x;
    const float y = random.Range(-0.5f, 0.5f) * area.y;
    const float z = random.Range(-0.5f, 0.5f) * area.z;
    coin.SetPosition(centre + Engine::Vec3(x, y, z));
    if (randomRotation) {
      const auto degrees = [&random] { return static_cast<float>(random.Range(0, 360)); };
      const float rx = degrees();
      const float ry = degrees();
      coin.SetLocalEuler({rx, ry, degrees()});
    }
  }
}

void OrderInLayerSetter::Describe(Core::TypeTable<OrderInLayerSetter>& type) {
  type.Base<Component>()
      .Field("target", &OrderInLayerSetter::target)
      .Method("SetOrderInLayer", &OrderInLayerSetter::SetOrderInLayer);
}

void OrderInLayerSetter::SetOrderInLayer(int orderInLayer) {
  if (target) target->sortingOrder = orderInLayer;
}

void RegisterMinigame(Core::TypeRegistry& registry) {
  registry
      .Add<DoorController, MinigameControlller, CoinsSpawner, OrderInLayerSetter, FakeMinigameDataProvider>();
  registry.AddAs<MinigameData>("FenwickMinigameData");
  registry.AddAs<MinigameConfig>("FenwickMinigameConfig");
  RFKTask<PlayMinigameTask>(registry, "FenwickCrown.PlayMinigame");
  RFKCondition<ShouldPlayMinigameCondition>(registry, "FenwickCrown.ShouldPlayMinigame");
  RFKCondition<IsTotalWinMoreThanZeroCondition>(registry, "FenwickCrown.IsTotalWinMoreThanZero");
}

}  // namespace Qor::Slots::Fenwick::Minigame
