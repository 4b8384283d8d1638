/*
 * Runs small steps of a slot game's flow as tasks, and holds the components that some of them
 * drive. A task's Execute starts the work and calls Complete when the flow may go on: at once for
 * the payline, sound and stop tasks, or through a callback handed to TilesMoveController or
 * WinTiersController. Both controllers hold one job at a time and finish the old one, callback
 * included, before they start the next. The payline view has to register its lines through
 * ShowAllPaylines before ShowWinline can find one. RegisterTasks ties the task classes to their
 * registered names and parameters.
 */
#include "games/fenwick_crown/tasks.h"

#include <algorithm>
#include <cmath>
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "games/shared/runtime_utils.h"
#include "slots/anticipation/tasks.h"
#include "slots/logging/log.h"
#include "slots/sequences/registry.h"
#include "slots/win_tiers/celebration.h"

namespace Qor::Slots::Fenwick {
namespace {

using GameFeatures::Anticipation::ReelEvent;

constexpr char kLinePrefix[] = "Line ";

// Full-strength colour for a hue in turns, where whole turns drop out: -0.25 gives the same colour
// as 0.75. The wheel has six parts, and in each one channel climbs or falls while the other two
// stand still. For 0.25, h is 1.5, so part 1 with rising 0.5 gives {0.5, 1, 0}.
Engine::Color FromHue(float hue) {
  const float h = (hue - std::floor(hue)) * 6;
  const float rising = h - std::floor(h);
  // A tiny negative hue can round up to a full turn, which makes h exactly 6; the remainder brings
  // that back to part 0, red.
  switch (static_cast<int>(h) % 6) {
    case 0:
      return {1, rising, 0, 1};
    case 1:
      return {1 - rising, 1, 0, 1};
    case 2:
      return {0, 1, rising, 1};
    case 3:
      return {0, 1 - rising, 1, 1};
    case 4:
      return {rising, 0, 1, 1};
    default:
      return {1, 0, 1 - rising, 1};
  }
}

// "Fenwick-ShowAllPaylines".
class ShowAllPayLinesTask final : public Sequences::AbstractTask {
 public:
  explicit ShowAllPayLinesTask(IFenwickPaylinesHighlightPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.ShowAllPaylines();
    Complete();
  }

 private:
  IFenwickPaylinesHighlightPresenter& presenter;
};

// "FenwickCrown.MoveAllTilesWithID".
class MoveAllTilesWithIDTask final : public Sequences::AbstractTask {
 public:
  MoveAllTilesWithIDTask(std::string symbolID, float moveDuration, float stayDuration,
                         IVisibleStoppedTilesModel& tiles, TilesMoveController& controller)
      : symbolID(std::move(symbolID)),
        moveDuration(moveDuration),
        stayDuration(stayDuration),
        tiles(tiles),
        controller(controller) {}

  // With no such tile on the reels the task completes without calling the controller, so a flight
  // already under way is left alone. Otherwise it completes from the controller's callback. Both
  // durations are passed, so the controller's defaults play no part here.
  void Execute() override {
    const TileList found = tiles.GetTilesWithSymbolID(symbolID);
    if (found.empty()) return Complete();
    controller.MoveTiles(found, {this, [this] { Complete(); }}, moveDuration, stayDuration);
  }

 private:
  std::string symbolID;
  float moveDuration;
  float stayDuration;
  IVisibleStoppedTilesModel& tiles;
  TilesMoveController& controller;
};

// "FenwickCrown.ShowWinTier".
class ShowWinTierTask final : public Sequences::AbstractTask {
 public:
  ShowWinTierTask(WinTiers::WinTier winTier, WinTiers::WinTiersController& controller)
      : winTier(winTier), controller(controller) {}
  // The callback comes at once when the tier has no template or the win sequence is being skipped,
  // so the flow does not hang on an animation that will not play.
  void Execute() override {
    controller.ShowWinTier(winTier, {this, [this] { Complete(); }});
  }

 private:
  WinTiers::WinTier winTier;
  WinTiers::WinTiersController& controller;
};

// "FenwickCrown.SchedulePlayAnticipationSound": a clip as each reel of the range is about to be decided,
// at an event of the reel before it. Handlers of an earlier run that never fired are dropped.
class SchedulePlayAnticipationSoundTask final : public Sequences::AbstractTask {
 public:
  SchedulePlayAnticipationSoundTask(int startReelIndex, int endReelIndex, ReelEvent triggerMode,
                                    std::string sound, IReelsGridStateModel& gridState, IReelsModel& reels,
                                    Audio::IAnimationDrivenAudioPlayerController& audio)
      : startReelIndex(startReelIndex),
        endReelIndex(endReelIndex),
        triggerMode(triggerMode),
        sound(std::move(sound)),
        gridState(gridState),
        reels(reels),
        audio(audio) {}

  // Only subscribes, then completes; the clips play later, while the flow has moved on. With reels
  // 2 to 4 wanted on a five-reel grid, the handlers sit on reels 1, 2 and 3.
  void Execute() override {
    // The mode is checked before the old handlers are cleared, so a bad value throws and leaves
    // the earlier schedule as it was.
    if (const int mode = static_cast<int>(triggerMode); mode < 0 || mode > static_cast<int>(ReelEvent::STOP))
      throw std::out_of_range("mode: " + std::to_string(static_cast<int>(triggerMode)) +
                              " Unknown value of trigger mode");
    scheduled.Clear();
    // An end index past the grid is cut to the last reel; a start index beyond the end gives no
    // handlers at all.
    const int last = std::min(endReelIndex, reels.GetNumberOfReels() - 1);
    // Reel 0 has no reel before it.
    for (int reel = std::max(startReelIndex, 1); reel <= last; ++reel) {
      Core::Event<int>& event =
          GameFeatures::Anticipation::EventOf(gridState.GetReelSpinEvents(reel - 1), triggerMode);
      // The handler has to cancel its own subscription, but the handle exists only once Add has
      // returned. The shared holder is made first, captured by the handler, and filled by the
      // assignment, so each handler plays its clip for one event only.
      auto fired = std::make_shared<Core::Handle>();
      *fired = event.Add(&scheduled, [this, fired](int) {
        audio.PlayOneShotClip(sound);
        fired->Cancel();
      });
    }
    Complete();
  }

 private:
  int startReelIndex;
  int endReelIndex;
  ReelEvent triggerMode;
  std::string sound;
  IReelsGridStateModel& gridState;
  IReelsModel& reels;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  // Lives with the task's own object, which the flow keeps from run to run.
  Core::Scope scheduled{this};
};

// "FenwickCrown.SetReelStops": authored stops over the server's, reel by reel.
class SetReelStopsTask final : public Sequences::AbstractTask {
 public:
  // The text is parsed here and not in Execute, so a malformed list throws when the task is built,
  // before any spin result is touched.
  SetReelStopsTask(std::string stopsText, ISpinDataProvider& spinData)
      : stops(ParseStops(stopsText)), spinData(spinData) {}

  // Blank entries are dropped and leave no gap: "3, 7,,12" gives 3, 7, 12, so the 12 lands on reel
  // 2, not reel 3.
  static std::vector<int> ParseStops(const std::string& stopsText) {
    std::vector<int> parsed;
    for (const std::string& entry : Core::Split(stopsText, ',')) {
      const std::string trimmed = Core::Trim(entry);
      if (trimmed.empty()) continue;
      std::size_t used = 0;
      const int value = std::stoi(trimmed, &used);
      // std::stoi stops quietly at the first character it cannot use, so "4x" would pass as 4;
      // comparing the used length with the whole entry turns that into an error. Text with no
      // leading number throws from std::stoi itself.
      if (used != trimmed.size()) throw std::invalid_argument("Not a reel stop: " + trimmed);
      parsed.push_back(value);
    }
    return parsed;
  }

  // Needs a current spin result. The shorter list sets the limit: three stops against five reels
  // change reels 0 to 2 and leave the server's stops on 3 and 4.
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    const std::size_t count = std::min(result->ReelStops.size(), stops.size());
    for (std::size_t index = 0; index < count; ++index)
      result->OverrideReelStop(static_cast<std::int32_t>(index), stops[index]);
    Complete();
  }

 private:
  std::vector<int> stops;
  ISpinDataProvider& spinData;
};

}  // namespace

void TilesMoveController::Describe(Core::TypeTable<TilesMoveController>& type) {
  using Self = TilesMoveController;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("moveTarget", &Self::moveTarget)
      .Field("defaultMoveDuration", &Self::defaultMoveDuration)
      .Field("defaultStayDuration", &Self::defaultStayDuration)
      .Field("targetScale", &Self::targetScale);
}

// Takes over from a flight still in progress. An omitted duration falls back to the component's
// default, while an explicit 0 counts as a value and is used.
void TilesMoveController::MoveTiles(const TileList& moved, Core::Action<> then, std::optional<float> move,
                                    std::optional<float> stay) {
  // Has to come before the new tiles and callback are stored: it shows the old tiles, destroys the
  // old copies and runs the old callback, and would do the same to the new ones if called later.
  Complete(true);
  tiles.insert(tiles.end(), moved.begin(), moved.end());
  onComplete = std::move(then);
  routine = StartRoutine(Moving(move.value_or(defaultMoveDuration), stay.value_or(defaultStayDuration)));
}

// Gives null, after a log line, when no factory was injected, and also null when the factory makes
// no view for the symbol. Moving skips such a tile.
Engine::Node* TilesMoveController::CreateMovingTile(const std::string& symbolID) {
  if (!symbolsFactory) {
    Log::ERROR("Tiles cannot move without the scatters' factory");
    return nullptr;
  }
  FenwickRevealingScatterView* view = symbolsFactory->Create(symbolID);
  return view != nullptr ? &view->GetNode() : nullptr;
}

// The flight in order: make the copies, hide the tiles a frame later, move and grow the copies,
// hide all but the first, wait, then clean up through Complete. The copies are also kept in a
// member so that Complete can destroy them if the routine is cancelled half way.
Core::Routine TilesMoveController::Moving(float moveDuration, float stayDuration) {
  // A tile whose copy cannot be made moves no copy; the others still fly.
  std::vector<std::pair<Core::Ref<ITileView>, Core::Ref<Engine::Node>>> pairs;
  for (const Core::Ref<ITileView>& tile : tiles) {
    if (!tile) continue;
    Engine::Node* copy = CreateMovingTile(tile->SymbolId());
    if (copy == nullptr) continue;
    ::Games::Shared::RuntimeUtils::SetLayerRecursively(*copy, GetNode().layer);
    copy->SetParent(&GetNode(), Engine::Keep::World);
    copy->SetActive(true);
    copy->SetPosition({tile->GlobalPosition(), 0});
    movingTiles.emplace_back(*copy);
    // Tile and copy are stored together because skipped tiles would put the indexes of tiles and
    // movingTiles out of step.
    pairs.emplace_back(tile, *copy);
  }
  // The first copy is the one left showing at the target, so it is raised one sorting step above
  // its equals, both in its sorting groups, inactive ones included, and in its canvas.
  if (!movingTiles.empty()) {
    for (auto* group : movingTiles.front()->GetAllInChildren<Engine::SortingGroup>(Engine::Inactive::Include))
      ++group->sortingOrder;
    if (auto* canvas = movingTiles.front()->Get<Engine::Canvas>()) ++canvas->sortingOrder;
  }
  co_await Core::NextFrame();
  for (const Core::Ref<ITileView>& tile : tiles) {
    if (tile) tile->Visible(false);
  }
  // Read once, before the flight: a target that moves afterwards is not followed. Without a
  // moveTarget the copies fly to this component's own node.
  const Engine::Vec3 target = moveTarget ? moveTarget->Position() : GetNode().Position();
  float elapsed = 0;
  co_await Core::NextFrame();
  // The test comes before the time step, so a duration of 0 still gets one pass, with t set to 1.
  // With a duration of 1 and frames of 0.4 s, t runs 0.4, 0.8, 1, and a targetScale of 2 gives
  // scales 1.4, 1.8, 2.
  while (elapsed <= moveDuration) {
    elapsed += Core::Time().delta;
    const float t = moveDuration > 0 ? std::clamp(elapsed / moveDuration, 0.f, 1.f) : 1.f;
    for (auto& [tile, copy] : pairs) {
      if (!tile || !copy) continue;
      // The start point is read from the tile on each frame, so a copy stays in line with a tile
      // that shifts during the flight.
      copy->SetPosition(glm::mix(Engine::Vec3(tile->GlobalPosition(), 0), target, t));
      copy->SetLocalScale(1 + t * (targetScale - 1));
    }
    co_await Core::NextFrame();
  }
  // Sets the end pose for the copies whose tile went away in mid-flight too, which the loop above
  // skipped.
  for (const Core::Ref<Engine::Node>& copy : movingTiles) {
    if (!copy) continue;
    copy->SetPosition(target);
    copy->SetLocalScale(targetScale);
  }
  co_await Core::NextFrame();
  // The copies now lie on top of each other at the target, so only index 0 stays visible for
  // stayDuration.
  for (std::size_t index = 1; index < movingTiles.size(); ++index) {
    if (movingTiles[index]) movingTiles[index]->SetActive(false);
  }
  co_await Core::Seconds(stayDuration);
  // False, because this is the routine itself at its end and must not cancel itself.
  Complete(false);
}

// Common end of a flight, finished or interrupted. The members are emptied by std::exchange before
// use, and the callback runs last, so a callback that calls MoveTiles again finds a clean slate.
// With nothing in flight it has no tiles, copies or callback to handle.
void TilesMoveController::Complete(bool stop) {
  if (stop) routine.Cancel();
  routine = {};
  for (const Core::Ref<ITileView>& tile : std::exchange(tiles, {})) {
    if (tile) tile->Visible(true);
  }
  for (const Core::Ref<Engine::Node>& copy : std::exchange(movingTiles, {})) {
    if (copy) copy->Destroy();
  }
  if (Core::Action<> then = std::exchange(onComplete, {})) then();
}

void TilesMoveInstaller::Describe(Core::TypeTable<TilesMoveInstaller>& type) {
  type.Base<Component>().Field("tilesMoveController", &TilesMoveInstaller::tilesMoveController);
}

void TilesMoveInstaller::InstallBindings(Core::Container& container) {
  if (!tilesMoveController) return Log::ERROR("TilesMoveInstaller has no controller");
  container.BindInstance(*tilesMoveController);
}

void PaylineInfoVO::Describe(Core::TypeTable<PaylineInfoVO>& type) {
  type.Field("id", &PaylineInfoVO::id)
      .Field("winline", &PaylineInfoVO::winline)
      .Field("winAmount", &PaylineInfoVO::winAmount);
}

void FenwickPaylinesHighlightPresenter::HideAll() {
  if (highlightView) highlightView->HideAll();
}

// Logs when no view has registered, where HideAll stays silent: hiding nothing is harmless, but a
// missing display is worth a message.
void FenwickPaylinesHighlightPresenter::ShowAllPaylines() {
  if (!highlightView) return Log::ERROR("The paylines have no view");
  highlightView->ShowAllPaylines();
}

void FenwickPaylinesHighlightView::Describe(Core::TypeTable<FenwickPaylinesHighlightView>& type) {
  type.Base<Component>()
      .Inject(&FenwickPaylinesHighlightView::InjectItself)
      .Field("paylinesList", &FenwickPaylinesHighlightView::paylinesList);
}

float FenwickPaylinesHighlightView::ShowWinline(const WinLineVO& winLine, CoinFormat coinFormat,
                                                bool showColors) {
  return ShowWinline(winLine, Utils::FormattingTools::FormatCoins(winLine.WinValue, coinFormat), showColors);
}

// Returns the line's hue even if nothing new is shown, as for an id that is already showing or not
// registered; without colours it returns 0. A line already showing keeps its first text and tint
// until HidePayline removes it.
float FenwickPaylinesHighlightView::ShowWinline(const WinLineVO& winLine, const std::string& text,
                                                bool showColors) {
  const float hue = showColors ? CalculateColorHue(winLine) : 0;
  if (showingPaylines.contains(winLine.PaylineID)) return hue;
  const auto found = allPaylines.find(winLine.PaylineID);
  if (found == allPaylines.end()) return hue;
  PaylineInfoVO& entry = found->second;
  if (entry.winline) {
    entry.winline->SetActive(true);
    if (showColors) {
      if (auto* graphic = entry.winline->Get<Engine::Graphic>()) graphic->tint = FromHue(hue);
    }
  }
  if (entry.winAmount) {
    entry.winAmount->text = text;
    entry.winAmount->GetNode().SetActive(true);
  }
  showingPaylines.emplace(winLine.PaylineID, entry);
  return hue;
}

void FenwickPaylinesHighlightView::ShowWinlines(const std::vector<WinLineVO>& winLines, CoinFormat coinFormat,
                                                bool showColors) {
  for (const WinLineVO& line : winLines) ShowWinline(line, coinFormat, showColors);
}

// Expects a registered id. The line is not entered in showingPaylines, so HidePayline passes over
// it and HideAll is what turns it off.
void FenwickPaylinesHighlightView::ShowPayline(const std::string& paylineID) {
  const PaylineInfoVO& entry = allPaylines.at(paylineID);
  if (entry.winline) entry.winline->SetActive(true);
}

void FenwickPaylinesHighlightView::ShowAllPaylines() {
  // A second call finds the lines already registered, and shows them again.
  for (const PaylineInfoVO& entry : paylinesList) allPaylines.insert_or_assign(entry.id, entry);
  for (const auto& [id, entry] : allPaylines) ShowPayline(id);
}

void FenwickPaylinesHighlightView::ShowAllPaylinesDeferred() {
  // The view is a parameter, not a capture: a coroutine copies its parameters into its frame,
  // while captures stay in this temporary lambda, which is gone by the time the routine resumes.
  StartRoutine([](FenwickPaylinesHighlightView* view) -> Core::Routine {
    co_await Core::NextFrame();
    view->ShowAllPaylines();
  }(this));
}

void FenwickPaylinesHighlightView::HidePayline(const std::string& paylineID) {
  const auto found = showingPaylines.find(paylineID);
  if (found == showingPaylines.end()) return;
  if (found->second.winline) found->second.winline->SetActive(false);
  if (found->second.winAmount) found->second.winAmount->GetNode().SetActive(false);
  showingPaylines.erase(found);
}

void FenwickPaylinesHighlightView::HideAll() {
  for (const auto& [id, entry] : allPaylines) {
    if (entry.winline) entry.winline->SetActive(false);
  }
}

// Needs a numeric id, with or without the "Line " prefix; other text throws. Even and odd numbers
// use different formulas, which sets neighbours apart on the wheel.
float FenwickPaylinesHighlightView::CalculateColorHue(const WinLineVO& winLine) const {
  std::string id = winLine.PaylineID;
  if (id.starts_with(kLinePrefix)) id.erase(0, std::string_view(kLinePrefix).size());
  std::size_t used = 0;
  const int k = std::stoi(id, &used);
  if (used != id.size()) throw std::invalid_argument("Not a payline number: " + winLine.PaylineID);
  const auto n = static_cast<float>(allPaylines.size());
  // No line is registered yet, and the formulas below divide by the count.
  if (n == 0) return 0;
  const float x =
      k % 2 == 0 ? 0.9f / n * static_cast<float>(k) + 0.5f : 0.5f / n * (n - static_cast<float>(k));
  return std::abs(x - std::trunc(x));
}

namespace WinTiers {

void WinTierConfig::Describe(Core::TypeTable<WinTierConfig>& type) {
  type.Field("WinTier", &WinTierConfig::winTier).Field("template", &WinTierConfig::template_);
}

void WinTiersConfig::Describe(Core::TypeTable<WinTiersConfig>& type) {
  type.Field("winTiers", &WinTiersConfig::winTiers);
}

// The first entry for the tier wins. Null means that the tier is not configured or that its entry
// holds no template.
const Engine::Template* WinTiersController::GetWinTierTemplate(WinTier winTier) const {
  const auto found = std::ranges::find(config.winTiers, winTier, &WinTierConfig::winTier);
  return found != config.winTiers.end() ? found->template_.Get() : nullptr;
}

void WinTiersController::ShowWinTier(WinTier winTier, Core::Action<> then) {
  CompleteWinTier();
  const Engine::Template* tierTemplate = GetWinTierTemplate(winTier);
  if (tierTemplate == nullptr || winSequenceModel.IsSkipingNow()) {
    if (then) then();
    return;
  }
  // Stored only now, after CompleteWinTier has emptied the slot for the previous tier and the
  // early exit has been ruled out.
  onComplete = std::move(then);
  Engine::Node& instance = tierTemplate->Instantiate(nullptr, &instantiator);
  winTierInstance = instance;
  // An instance with no animator reports no end state; it stays until something else calls
  // CompleteWinTier, such as Tick on a skip.
  if (auto* animator = instance.Get<Engine::Animator>())
    marker.OnEntry<WinTiersSystem::WinTiersEndMechanimEvent>(*animator,
                                                             {this, &WinTiersController::CompleteWinTier});
}

// Does nothing without an instance, so the end event, a skip and the next tier can all call it and
// the callback still runs once. The instance is cleared before the callback, which may therefore
// show another tier.
void WinTiersController::CompleteWinTier() {
  if (!winTierInstance) return;
  winTierInstance->Destroy();
  winTierInstance = {};
  if (Core::Action<> then = std::exchange(onComplete, {})) then();
}

// Polls the skip flag, since a skip can begin while a tier is already playing.
void WinTiersController::Tick() {
  if (winSequenceModel.IsSkipingNow()) CompleteWinTier();
}

}  // namespace WinTiers

void RegisterTasks(Core::TypeRegistry& registry) {
  registry.Add<TilesMoveController, TilesMoveInstaller, FenwickPaylinesHighlightView>();
  // Registered under a prefixed string, so renaming the C++ type leaves the registered name as it
  // is.
  registry.AddAs<PaylineInfoVO>("FenwickPaylineInfoVO");
  registry.AddAs<WinTiers::WinTier>("FenwickWinTier");
  registry.AddAs<WinTiers::WinTierConfig>("FenwickWinTierConfig");
  registry.AddAs<WinTiers::WinTiersConfig>("FenwickWinTiersConfig");
  // The parameters are listed in the order of the constructor's leading arguments, with the same
  // types; change the two together.
  RFKTask<MoveAllTilesWithIDTask>(
      registry, "FenwickCrown.MoveAllTilesWithID",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<float>("Move Duration"),
       RFKParameter<float>("Stay Duration")});
  RFKTask<ShowAllPayLinesTask>(registry, "Fenwick-ShowAllPaylines");
  RFKTask<ShowWinTierTask>(registry, "FenwickCrown.ShowWinTier",
                           {RFKParameter<WinTiers::WinTier>("WinTier")});
  RFKTask<SchedulePlayAnticipationSoundTask>(
      registry, "FenwickCrown.SchedulePlayAnticipationSound",
      {RFKParameter<int>("Start reel index"), RFKParameter<int>("End reel index"),
       RFKParameter<ReelEvent>("TriggerMode"), RFKParameter<std::string>("Sound")});
  RFKTask<SetReelStopsTask>(registry, "FenwickCrown.SetReelStops", {RFKParameter<std::string>("Stops")});
}

}  // namespace Qor::Slots::Fenwick
