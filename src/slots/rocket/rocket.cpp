/*
 * Reads a rocket out of the spin result, plays its flight and later takes it away again. The show
 * task reads the rocket data, creates the view, links the view's tiles along the path and
 * completes when the view's last marker has passed. The fade task undoes this: it shows the hidden
 * tiles, clears the links and asks for the view to be removed. Both tasks read the data through
 * the same helper, so a bad reply leads to a log entry and not to a stuck sequence.
 */
#include "slots/rocket/rocket.h"

#include <algorithm>
#include <optional>

#include "core/container.h"
#include "plinth/logger/qor_log.h"
#include "slots/spin/parser_types.h"
#include "slots/tiles/hide_bool.h"

namespace Qor::Slots::GameFeatures::Rocket {

namespace {

const std::string& RocketKey() {
  // Built on the first call and then kept, which is why a reference can be returned.
  static const std::string key = Core::EnumName(Data::RocketWildEnum::rocketWild);
  return key;
}

}  // namespace

void RocketConfigurationVO::Describe(Core::TypeTable<RocketConfigurationVO>& type) {
  using Self = RocketConfigurationVO;
  type.Field("RocketPrefab", &Self::RocketPrefab);
}

void RocketWildTile::Describe(Core::TypeTable<RocketWildTile>& type) {
  using Self = RocketWildTile;
  type.Field("coord", &Self::coord).Field("TileView", &Self::TileView);
}

void RocketView::Describe(Core::TypeTable<RocketView>& type) {
  using Self = RocketView;
  // The animators are registered under names that differ from their members, so renaming a member
  // must not change the string.
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("FrameAnimator", &Self::frame)
      .Field("RocketAnimator", &Self::flight)
      .Field("RocketStarterAnimator", &Self::starter)
      .Field("rocketWildTiles", &Self::rocketWildTiles);
}

bool RocketDataProvider::HasRocket() const {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  // Without a spin result the answer is false, and the lookup is not tried.
  return result && result->GameSpecificValues[RocketKey()].HasValue();
}

RocketInfoVO RocketDataProvider::GetRocketInfo() const {
  if (!HasRocket())
    throw std::logic_error(
        "There should be rocket information in the current spin result by the time of calling this method.");
  const std::vector<GridCoord> cells = tiles.GetCoordsForTilesWithSymbolID(RocketSymbolId);
  // None and several are both refused, because the row and the final cell below are taken from the
  // one match.
  if (cells.size() != 1)
    throw std::logic_error("There should be one rocket in the screen by the time of calling this method.");
  const Core::Value rocket = spinData.CurrentSpinResult()->GameSpecificValues[RocketKey()];
  RocketInfoVO info{
      static_cast<int>(ParserTypes::Basic<Data::RocketDirection>(rocket, "direction")), {}, cells.front().y};
  for (const Core::Value& wild : rocket["wilds"].Items())
    info.WildCoords.push_back({wild["x"].ToInt32(), wild["y"].ToInt32()});
  // The rocket's own cell goes last. With a rocket at (2, 1) and one wild at (2, 0), the list is
  // (2, 0), (2, 1) and RocketY is 1.
  info.WildCoords.push_back(cells.front());
  return info;
}

namespace {

// The rocket comes with the backend's reply: one that cannot be shown is logged, and the flow goes on.
std::optional<RocketInfoVO> TryGetRocketInfo(const IRocketDataProvider& data) {
  // Catches the logic errors thrown above as well as other standard exceptions raised while the
  // reply is parsed.
  try {
    return data.GetRocketInfo();
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError(std::string_view(error.what()));
    return std::nullopt;
  }
}

}  // namespace

void RocketView::Init(IRocketPM& presenter) {
  // Tells the presenter that a rocket exists, so that a later RequestFade goes to this view
  // instead of completing at once.
  presenter.NotifyRocketInProgress();
  presenter.FadeRocketRequested.Add(this, [this, &presenter] {
    // The view unsubscribes before its node is destroyed, so a later request cannot reach it. The
    // notification comes last because it ends the wait of the fade task.
    presenter.FadeRocketRequested.RemoveAll(this);
    GetNode().Destroy();
    presenter.NotifyFadeCompleted();
  });
}

void RocketView::OnCreate() {
  // Both waits listen to the starter animator: the end of the spin brings up the frame, and the
  // end of the frame reports completion.
  spinDone.OnExit<RocketSpinCompletedMechanimEvent>(*starter, {this, &RocketView::ShowFrame});
  frameDone.OnExit<RocketFrameCompletedMechanimEvent>(*starter, {this, [this] { Completed.Raise(); }});
}

void RocketView::Show(const RocketInfoVO& rocket) {
  info = rocket;
  flight->GetNode().SetActive(true);
  // The flight takes the row as a float under "Vertical", while the frame takes it as an int under
  // the same name.
  flight->SetFloat("Vertical", static_cast<float>(info.RocketY));
  flight->SetFloat("RocketRotate", static_cast<float>(info.Direction));
}

void RocketView::ShowFrame() {
  // The directions to the left mirror those to the right.
  const bool reversed = info.Direction > static_cast<int>(Data::RocketDirection::DOWN);
  frame->GetNode().SetActive(true);
  frame->SetInt("Vertical", info.RocketY);
  // Directions past DOWN are folded back by subtracting from 8: 6 becomes 2 with Reversed set to
  // 1, while 2 stays 2 with Reversed set to 0.
  frame->SetInt("Angle", reversed ? 8 - info.Direction : info.Direction);
  frame->SetInt("Reversed", reversed ? 1 : 0);
}

void ShowRocketTask::Wait() {
  const std::optional<RocketInfoVO> read = TryGetRocketInfo(data);
  // With nothing to show, the task must still complete, or the sequence would wait for a view that
  // was never created.
  if (!read) return Complete();
  const RocketInfoVO info = *read;
  auto& view = prefab->Instantiate(nullptr, &instantiator).Require<RocketView>();
  // Subscribed before Show starts the flight. The lambda holds its own copy of info because it
  // runs after Wait has returned.
  view.Completed.Add(&run, [this, info] {
    for (const auto& tile : tiles.GetTilesForCoords(info.WildCoords)) Tiles::SetHideBool(*tile, true);
    Complete();
  });
  for (const RocketWildTile& tile : view.GetRocketWildTiles()) {
    // Only view tiles on the path or on the rocket's own cell are linked; the others are left out.
    if (std::ranges::count(info.WildCoords, tile.coord) > 0) linked.AddTile(*tile.TileView, tile.coord);
  }
  view.Show(info);
}

void FadeAndRemoveRocketTask::Wait() {
  if (const std::optional<RocketInfoVO> info = TryGetRocketInfo(data)) {
    for (const auto& tile : tiles.GetTilesForCoords(info->WildCoords)) Tiles::SetHideBool(*tile, false);
  }
  // Clearing and fading do not depend on the data, so they also happen when it could not be read.
  linked.Clear();
  // Must come before RequestFade, which raises this event immediately when no rocket is in
  // progress; subscribing afterwards would miss it.
  CompleteOn(rocket.RocketFadeCompleted);
  rocket.RequestFade();
}

void RocketInstaller::InstallBindings(Core::Container& container) {
  container.Bind<RocketDataProvider>().As<IRocketDataProvider>();
  container.BindValue(config);
  // The view sets the progress flag through one interface and the fade task relies on it through
  // the other, so both must lead to the same RocketPM.
  container.Bind<RocketPM>().As<IRocketPM, IRocketExecutor>();
}

}  // namespace Qor::Slots::GameFeatures::Rocket
