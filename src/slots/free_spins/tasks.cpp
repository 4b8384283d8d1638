/*
 * Runs the popups, music and symbol labels of a round of free spins as steps of a sequence. A
 * popup task makes its popup from a prefab in the config, hands it the task's own Complete as
 * callback and returns, so the step lasts until the popup calls back. The music and symbol tasks
 * complete before Execute returns. Numbers are read from the free spins model when a task runs, so
 * the spin result must have reached the model by then.
 */
#include "slots/free_spins/tasks.h"

#include <stdexcept>

#include "engine/render/label.h"
#include "plinth/logger/qor_log.h"
#include "slots/free_spins/popups.h"
#include "slots/free_spins/values.h"
#include "slots/providers/free_spins_tracker.h"

namespace Qor::Slots::GameFeatures::Freespins {
namespace {

// The popup starts with the next frame, so the caller can still fill it in.
template <class Popup>
Popup& PutUpPopup(const Engine::Template& prefab, Core::Container& instantiator,
                  Sequences::AbstractTask& task) {
  Engine::Node& node = prefab.Instantiate(nullptr, &instantiator);
  auto& popup = node.Require<Popup>();
  // Set before the node becomes active, so the popup cannot finish without the task hearing of it.
  // The callback is bound to this task, which has to stay alive while the popup is up.
  popup.CompletedCallback = {&task, &Sequences::AbstractTask::Complete};
  node.SetActive(true);
  return popup;
}

void ReplaceMusic(Audio::IAudioSources& sources, const Audio::AudioClip& clip) {
  // Both calls go to the same source, so a Stop after PlayOneShot would silence the new clip too.
  sources.Music().Stop();
  sources.Music().PlayOneShot(clip);
}

}  // namespace

void ShowUniversalFreeSpinsIntroPopupTask::Execute() {
  const Core::Value values = freeSpinsModel.GameSpecificValues();
  Core::Value freespins;
  try {
    freespins = RequiredEntry(freeSpinsModel, FreespinsValues::freespins);
  } catch (const std::exception& error) {
    // The values come with the backend's reply; without them there is nothing to show.
    Plinth::QorLog::LogError(std::string_view(error.what()));
    return Complete();
  }
  // A missing multiplier becomes 0 and is passed on to the popup, while an entry that is present
  // but null stays null and leaves the popup's multiplier unset.
  const Core::Value multiplier = values.Contains(FreespinsMultiplierValues::multiplier)
                                     ? values[FreespinsMultiplierValues::multiplier]
                                     : Core::Value(0);
  if (!freespins.HasValue() && !multiplier.HasValue()) {
    Plinth::QorLog::LogError(
        "[ShowFreeSpinsAwardedPopup] No free spins values. Probably running the task at the wrong moment.");
    return Complete();
  }

  auto& popup = PutUpPopup<UniversalFreeSpinsIntroPopup>(*config.freeSpinsIntroPrefab, instantiator, *this);
  popup.SetFreespins(freespins.HasValue() ? freespins.ToInt32() : 0);
  if (multiplier.HasValue()) popup.SetMultiplier(multiplier.ToInt32());
  popup.Time = config.freeSpinsIntroTime;
  if (!audioOnlyFromAnimation) ReplaceMusic(audioSources, config.freeSpinsPopupIntroMusic);
}

void ShowUniversalFreeSpinsReTriggerPopupTask::Execute() {
  auto& popup =
      PutUpPopup<UniversalReTriggerFreeSpinsPopup>(*config.freeSpinsRetriggerPrefab, instantiator, *this);
  popup.SetFreespins(freeSpinsModel.FreeSpinsAwarded());
  popup.Time = config.freeSpinsRetriggerTime;
}

void ShowUniversalFreeSpinsOutroPopupTask::Execute() {
  // One amount both picks the tier and is displayed, so a change to WinToShow moves the two
  // together.
  const std::int64_t win = WinToShow();
  auto& popup = PutUpPopup<UniversalFreeSpinsOutroPopup>(*config.FreeSpinsOutroPrefab, instantiator, *this);
  popup.TierIndex =
      config.FreeSpinsOutroTiersConfig.GetTierBasedOnWinDividedByBet(betModel.CurrentTotalBet(), win);
  popup.WinAmount = win;
  popup.Seconds = config.FreeSpinsOutroTime;
  if (!audioOnlyFromAnimation) ReplaceMusic(audioSources, config.freeSpinsPopupOutroMusic);
}

// With a running total of 500 and a base game win of 200, this gives 300 when the base win is to
// be removed, 700 when the model wants it included, and 500 otherwise. Removal is tested first and
// overrides the model's wish.
std::int64_t ShowUniversalFreeSpinsOutroPopupTask::WinToShow() const {
  const std::int64_t win = freeSpinsModel.GetRunningTotalWin();
  if (shouldRemoveBaseGameWin) return win - freeSpinsModel.BaseGameTotalWin();
  return freeSpinsModel.RunningTotalShouldIncludeBaseGameWin() ? win + freeSpinsModel.BaseGameTotalWin()
                                                               : win;
}

void ShowLastFreeSpinTask::Execute() {
  audioSources.SoundEffects().PlayOneShot(audioClipModel.GetAudioClip(FreeSpinsSFX::LastFreeSpin));
  PutUpPopup<LastFreeSpinPopupView>(*config.LastFreeSpin, instantiator, *this);
}

void PlayFreeSpinsTriggeredMusicTask::Execute() {
  ReplaceMusic(audioSources, config.freeSpinsTriggeredMusic);
  Complete();
}

void SetFreespinsNumberOnSymbolsTask::Execute() {
  for (const Core::Ref<ITileView>& tile : visibleTilesModel.GetTilesWithSymbolID(symbolID)) {
    // Inactive labels are searched too, so a number that is still hidden is right once it appears.
    // The break leaves only this inner loop: the first label of that name is written, then the
    // next tile follows.
    for (Engine::Label* label : tile->TileNode().GetAllInChildren<Engine::Label>(Engine::Inactive::Include)) {
      if (label->GetNode().name != textComponentName) continue;
      label->text = Core::ToText(freeSpinsModel.FreeSpinsAwarded());
      break;
    }
  }
  Complete();
}

void DebugUniversalFreeSpinsOutroPopup::Describe(Core::TypeTable<DebugUniversalFreeSpinsOutroPopup>& type) {
  using Self = DebugUniversalFreeSpinsOutroPopup;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("inputField", &Self::inputField)
      .Method("ShowTier", &Self::ShowTier);
}

void DebugUniversalFreeSpinsOutroPopup::ShowTier() {
  // The tier depends on the win divided by the total bet, so the bet is fixed first to let the
  // same input give the same tier.
  game->Resolve<IBetModel>().SetCurrentBaseBet(1);
  const SpinResultPtr result = std::make_shared<SpinResultVO>();
  result->GameSpecificValues.Set(FreespinsValues::runningTotalWin, Core::Value(inputField->Text()).ToInt64());
  game->Resolve<Services::Providers::FreeSpinsModel>().OnSpinResult(result);
  // The false means that the base game win is not subtracted from the typed amount.
  preview = game->Create<ShowUniversalFreeSpinsOutroPopupTask>(false);
  preview->Execute();
}

}  // namespace Qor::Slots::GameFeatures::Freespins
