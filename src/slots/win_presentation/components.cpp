/*
 * Wires up the shared win features and implements the parts that show a running total and a win
 * emphasis. WinComponentsInstaller binds the models and controllers and connects the delegates
 * that flows trigger to their methods. The running total is read from the free spins data and
 * passed to the count-up model. The emphasis is a prefab that the task instantiates, and its view
 * reports back when the animator leaves a marked state.
 */
#include "slots/win_presentation/components.h"

#include <algorithm>

#include "slots/attention/scatters.h"
#include "slots/logging/log.h"
#include "slots/utils/bind_delegate.h"
#include "slots/win_lines/line_sequence.h"

namespace Qor::Slots::WinPresentation::Features {

// Returns nothing if the value is absent or not a number, so callers can tell a missing total from
// a total of zero.
std::optional<std::int64_t> FindRunningTotalWin(const IFreeSpinsModel& freeSpins) {
  // Kept in a local because total below refers into it.
  const Core::Value values = freeSpins.GameSpecificValues();
  const Core::Value& total = values[FreespinsValues::runningTotalWin];
  return total.IsNumber() ? std::optional(total.ToInt64()) : std::nullopt;
}

void WinComponentsConfigVO::Describe(Core::TypeTable<WinComponentsConfigVO>& type) {
  using Self = WinComponentsConfigVO;
  type.Base<WinCountUpSettings>()
      .Field("sound", &Self::sound)
      .Field("winCountUpAbortAudio", &Self::winCountUpAbortAudio)
      .Field("freeSpinsWinCountUpAbortAudio", &Self::freeSpinsWinCountUpAbortAudio)
      .Field("winEmphasisPrefab", &Self::winEmphasisPrefab);
}

void WinComponentsInstaller::InstallBindings(Core::Container& container) {
  using namespace WinCountUp;
  using TotalWins::TotalWinsController;
  container.Bind<WinLines::WinLinesPM>().As<WinLines::IWinLinesPM>();
  BindDelegate<WinLines::AbortWinLinesPresentation>(container, &WinLines::WinLinesPM::Abort);
  BindDelegate<WinLines::StartWinLines>(container, &WinLines::WinLinesPM::StartWinLinesDelegate);
  container.Bind<GameFeatures::ScatterAttention::AnimateScattersModel>()
      .As<GameFeatures::ScatterAttention::IAnimateScattersModel>();

  // Adjusts a copy, since config itself is bound further down with its values as they were set.
  WinCountUpSettings settings = config;
  // Keeps the offset between zero and the count-up time: with a time of 2 seconds, an offset of 3
  // becomes 2 and one of -1 becomes 0.
  settings.winCountUpTimeOffset =
      std::max(0.0f, std::min(settings.winCountUpTimeOffset, settings.winCountUpTimeInSeconds));
  container.Bind<WinCountUpModel>().As<IWinCountUpModel>();
  container.Bind<WinCountUpController>().With(settings).Eager();
  BindDelegate<TriggerWinCountUp>(container, &WinCountUpController::ExecuteWinCountUp);
  BindDelegate<CancelWinCountUp>(container, &WinCountUpController::Abort);

  container.Bind<TotalWinsController>();
  BindDelegate<TotalWins::SetTotalWins>(container, &TotalWinsController::ExecuteSetTotalWins);
  BindDelegate<TotalWins::SetExtendedTotalWins>(container, &TotalWinsController::ExecuteSetExtendedTotalWins);

  container.BindValue(config);
  Audio::AudioMapUtils::InstallAudio(
      container, config.sound.GetValues<GameFeatures::ScatterAttention::ScatterAttentionAudio>());
  Audio::AudioMapUtils::InstallAudio(container,
                                     config.winCountUpAbortAudio.GetValues<WinCountUpAbortAudio>());
  Audio::AudioMapUtils::InstallAudio(
      container, config.freeSpinsWinCountUpAbortAudio.GetValues<FreeSpinsWinCountUpAbortAudio>());
}

}  // namespace Qor::Slots::WinPresentation::Features

namespace Qor::Slots::WinPresentation::Features::TotalWins {

void TotalWinsController::ShowRunningTotalPlus(std::int64_t extra) {
  const std::optional<std::int64_t> total = FindRunningTotalWin(freeSpins);
  // Without a total the amount on show is left as it is, and extra is not shown on its own.
  if (!total) return Log::WARNING("The spin result has no runningTotalWin to show");
  // A running total of 500 and an extra of 120 show 620.
  model.SetCurrentCountUpWinAmount(*total + extra);
}

}  // namespace Qor::Slots::WinPresentation::Features::TotalWins

namespace Qor::Slots::WinPresentation::Features::WinEmphasis {

void WinEmphasisView::Describe(Core::TypeTable<WinEmphasisView>& type) {
  using Self = WinEmphasisView;
  type.Base<Engine::Component>().Field("_animator", &Self::animator);
}

void WinEmphasisView::ShowWinEmphasis(Core::Action<> onComplete) {
  // Stored before the trigger is set, so the callback is in place when the animation reaches its
  // end.
  completeCallback = std::move(onComplete);
  animator->SetTrigger("TriggerWinEmphasis");
}

void WinEmphasisView::OnStart() {
  // Listens to each marker on the animator; leaving a marked state destroys this instance's node
  // and hands control back through the stored callback.
  for (auto* marker : animator->Behaviours<WinEmphasisCompleteMechanimEvent>()) {
    marker->OnStateExited.Add(this, [this] {
      GetNode().Destroy();
      completeCallback.Take()();
    });
  }
}

void ShowWinEmphasisTask::Execute() {
  // A missing prefab must not hold up the flow, so the task warns and completes.
  if (!config.winEmphasisPrefab) {
    Log::WARNING("There is no win emphasis to show");
    return Complete();
  }
  Engine::Node& emphasis =
      config.winEmphasisPrefab->Instantiate(Engine::DefaultParent(container), &container);
  // The prefab has to carry a WinEmphasisView. The task stays open until that view calls back.
  emphasis.Require<WinEmphasisView>().ShowWinEmphasis({this, &ShowWinEmphasisTask::Complete});
}

}  // namespace Qor::Slots::WinPresentation::Features::WinEmphasis
