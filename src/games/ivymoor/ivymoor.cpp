/*
 * Drives the Cinderwing wild's multiple overlays, tiles that report each loop of a win animation,
 * and the jackpot ticker with its eligibility and winner displays. Cinderwing entries are parsed
 * from the spin result. One task shows their overlays as reels stop and records them in a shared
 * config, which is emptied at the next spin request or by a clear task. Bet changes and calls on
 * the ticker view are fanned out to its panels, with flags remembering whether a local or remote
 * win is on show. The installer must bind the config and the tile factory before the tasks can use
 * them, and Register publishes the types and tasks by name.
 */
#include "games/ivymoor/ivymoor.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/scene/scene.h"
#include "host/common.h"
#include "slots/installers/module_installer.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::IVM {

using Plinth::Utils::FormattingTools::FormatCoins;

namespace {

constexpr char kCinderwingSymbol[] = "P";
constexpr char kOverlayPath[] = "GFX_Symbol_P_Anim/GRP_Multiplicator/GFX_Symbol_Multiplicator_";

// Accepts a number or text holding one, since a reply may send either. An integer outside the
// range of int is clamped, so 5000000000 becomes 2147483647, while text is trimmed first, so " 3 "
// gives 3. A value that is neither gives nothing, which lets the caller tell it apart from a real
// 0.
std::optional<int> WholeNumber(const Core::Value& value) {
  if (const std::optional<std::int64_t> number = value.TryInt64()) return Core::Saturate<int>(*number);
  if (const std::optional<std::string> text = value.TryText()) {
    if (const std::optional<std::int32_t> parsed = Core::TryParseInt32(Core::Trim(*text))) return *parsed;
  }
  return std::nullopt;
}

// The overlay of a multiple on the tile at a cell; null when the tile or its overlay is not there.
Engine::Node* OverlayAt(IVisibleStoppedTilesModel& tiles, const CinderwingEntry& entry) {
  Core::Ref<ITileView> tile;
  // A lookup that throws counts as a missing tile, so one bad cell in a reply costs only its own
  // overlay and the caller's loop goes on.
  try {
    tile = tiles.GetTileForCoord({entry.x, entry.y});
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!tile) return nullptr;
  // The multiple picks the child node by name: 3 looks for a path ending in
  // "GFX_Symbol_Multiplicator_3X". A new multiple therefore needs a node of that name in the
  // symbol's prefab.
  return tile->TileNode().Find(kOverlayPath + std::to_string(entry.multiple) + "X");
}

bool ReelShows(ISpinDataProvider& spinData, int reel, std::string_view symbol) {
  const auto& grid = spinData.GetReelGridSymbols();
  // The sign is tested before the cast, because a negative reel cast to size_t would become a huge
  // index.
  if (reel < 0 || static_cast<std::size_t>(reel) >= grid.size()) return false;
  return std::ranges::count(grid[static_cast<std::size_t>(reel)], symbol) > 0;
}

}  // namespace

// A null result, or a value that is not an array, gives an empty list, so callers can loop without
// checks. An item needs all three numbers: {"x": "2", "y": 1, "multiple": 3} becomes {2, 1, 3},
// but without "multiple" it is dropped and does not fall back to the struct's default of 1. The
// reply's order is kept.
std::vector<CinderwingEntry> CinderwingEntries(const SpinResultVO* result) {
  std::vector<CinderwingEntry> entries;
  if (result == nullptr) return entries;
  const Core::Value& list = result->GameSpecificValues[Core::EnumName(CinderwingWild::cinderwingWild)];
  if (!list.IsArray()) return entries;
  for (const Core::Value& item : list.Items()) {
    const std::optional<int> x = WholeNumber(item["x"]);
    const std::optional<int> y = WholeNumber(item["y"]);
    const std::optional<int> multiple = WholeNumber(item["multiple"]);
    if (x && y && multiple) entries.push_back({*x, *y, *multiple});
  }
  return entries;
}

// Forgets the overlays once they are hidden, so a second call in the same spin finds an empty list
// and does nothing.
void IVMCinderwingSymbolsConfig::HideAll() {
  for (const Core::Ref<Engine::Node>& overlay : cinderwingsymbols) {
    if (overlay) overlay->SetActive(false);
  }
  cinderwingsymbols.clear();
}

void IVMTileView::Describe(Core::TypeTable<IVMTileView>& type) {
  type.Base<TileView>().Method("FireAnimationLoopComplete", &IVMTileView::FireAnimationLoopComplete);
}

// The parameter is not called inner, so that the body's inner means the member; the parameter has
// been moved from by then.
WinLoopAnimator::WinLoopAnimator(ITileView& view, Core::Own<ITileAnimator> wrapped)
    : inner(std::move(wrapped)) {
  inner->Completed.Add(this, &WinLoopAnimator::OnInnerCompleted);
}

// The order matters. The wrapped animator may report the cut-short animation from inside its
// Animate, and reported must still hold that name for OnInnerCompleted to swallow it. Clearing it
// afterwards keeps a stale name from swallowing the real end of the new animation.
void WinLoopAnimator::Animate(const std::string& animation) {
  playing = animation;
  inner->Animate(animation);
  reported.reset();
}

// With playing empty, a loop event that arrives late is ignored by FireAnimationLoopComplete. As
// in Animate, reported is cleared only after the wrapped animator has had its chance to report.
void WinLoopAnimator::BackToIdle() {
  playing.clear();
  inner->BackToIdle();
  reported.reset();
}

void WinLoopAnimator::Reset() {
  playing.clear();
  inner->Reset();
  reported.reset();
}

// Swallows one report that a loop has already made and passes on the rest. If a loop reported the
// win animation, the wrapped animator's next report of that name stops here, while a report of
// another name, or a second one of the same name, is raised.
void WinLoopAnimator::OnInnerCompleted(ITileView& view, const std::string& animation) {
  if (reported == animation) {
    reported.reset();
    return;
  }
  Completed.Raise(view, animation);
}

void WinLoopAnimator::FireAnimationLoopComplete(ITileView& view) {
  if (playing.empty()) return;
  // Noted before the event is raised, because a listener may request the next animation from
  // inside its handler. The wrapped animator's report of the interrupted animation must already
  // find the name here.
  reported = playing;
  Completed.Raise(view, playing);
}

void IVMTileView::OnStart() {
  // The wrapper goes around a newly created kit animator and replaces the tile's own, so code that
  // asks for TileAnimator from here on gets the loop reports without knowing of them.
  ReplaceTileAnimator(Core::Make<WinLoopAnimator>(*this, Tiles::BaseTileAnimator::CreateAnimator(GetNode())));
}

void IVMTileView::FireAnimationLoopComplete() {
  // The cast fails harmlessly if the tile's animator is not the wrapper, as before OnStart has
  // run; the loop event is then dropped.
  if (auto* loops = dynamic_cast<IWinLoopAnimator*>(&TileAnimator())) loops->FireAnimationLoopComplete(*this);
}

TileView& IVMTileViewFactory::CreateNewInstance(const std::string& symbolId, int) {
  // A prefab that already carries the component keeps it with its settings; one without it gets it
  // here, so a plain symbol prefab works too.
  return symbolFactory->Create(symbolId).GetOrAdd<IVMTileView>();
}

// Builds one factory for each tile set and fills its pool before storing it. The sets are keyed by
// id, so of two sets with the same id the later one stays.
void IVMTileViewAbstractFactory::CreateFactories(
    const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets, Core::Container& instantiator,
    Engine::Node* poolContainer) {
  for (const Symbols::GameSymbolPrefabMap& tileSet : availableTileSets) {
    const auto factory = Core::Make<IVMTileViewFactory>(
        Core::Make<Tiles::Factories::ReelSymbolFactory>(tileSet.PrefabMap(), instantiator), symbolSet,
        poolContainer);
    factory->FillPool();
    factories[tileSet.id] = factory;
  }
}

void IVMContainerMockMonoInstaller::InstallBindings(Core::Container& container) {
  container.DeclareSignal<::Qor::Services::ProgressiveJackpot::ProgressiveJackpotDefaultBetSignal>();
}

void IVMJackpotTicker::Describe(Core::TypeTable<IVMJackpotTicker>& type) {
  using Self = IVMJackpotTicker;
  type.Base<Games::Shared::JackpotTicker::TickerPanel>()
      .Field("baseImage", &Self::baseImage)
      .Field("_winAmountAlertText", &Self::winAmountAlertText)
      .Field("_winnerAlertText", &Self::winnerAlertText)
      .Field("_winnerText", &Self::winnerText);
}

void IVMJackpotTicker::OnCreate() {
  // Remembers the layout's position so that ReturnToIdle can undo whatever a celebration did to
  // the image.
  if (baseImage) basePosition = baseImage->AnchoredPosition();
  if (winnerText) winnerText->OnComplete.Add(this, [this] { OnWinnerScrollingComplete.Raise(); });
}

void IVMJackpotTicker::SetMessage(const std::string& minimumBet, const std::string& message) {
  // The bet fills the message's {0}: with "500" the view's default text reads "Minimum bet to
  // qualify 500".
  if (notEligibleText) notEligibleText->text = Core::Format(message, minimumBet);
}

void IVMJackpotTicker::SetJackpotText(const std::string& text) {
  if (valueText) valueText->text = text;
}

void IVMJackpotTicker::StartJackpotCelebration(const std::string& message, const std::string& trigger) {
  // The value label is disabled while a win is shown; ReturnToIdle enables it again, so a
  // celebration has to be followed by that call for the jackpot's value to reappear.
  if (valueText) valueText->SetEnabled(false);
  if (winnerAlertText) winnerAlertText->text = message;
  SetTrigger(trigger);
}

void IVMJackpotTicker::EndJackpotCelebration(const std::string&) {
  // The trigger passed in is not used; this ticker scales down by a trigger of its own, which
  // ReturnToIdle clears by name.
  SetTrigger("TriggerScaleDown");
}

// Undoes both the celebration and the winner display: value label, image, alert text, triggers and
// scroller. The triggers are reset before the initial state is played, so that one left pending
// does not pull the animator out of it. An empty initialState leaves the animator in its current
// state.
void IVMJackpotTicker::ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                                    const std::string& endTrigger, const std::string& initialState) {
  if (valueText) valueText->SetEnabled(true);
  if (baseImage) {
    baseImage->SetLocalScale(Engine::Vec3(0.47f, 0.47f, 0.4f));
    baseImage->SetAnchoredPosition(basePosition);
  }
  if (winnerAlertText) {
    winnerAlertText->size = 20;
    winnerAlertText->text.clear();
  }
  if (animator) {
    for (const std::string& trigger : {wonTrigger, startTrigger, endTrigger, std::string("TriggerScaleDown"),
                                       std::string("TriggerJackpotEligible")})
      animator->ResetTrigger(trigger);
  }
  if (winnerText) winnerText->Reset();
  if (animator && !initialState.empty()) animator->Play(initialState, -1);
}

// Shared by local and remote wins. The name "You" gives the alert "You won". The scroller is reset
// before it gets the new winner, so a display still running does not carry over. Without a
// scroller the alert text is still set.
void IVMJackpotTicker::ShowWinner(const std::string& winnerName, const std::string& amount) {
  if (valueText) valueText->SetEnabled(false);
  if (winnerAlertText) winnerAlertText->text = winnerName + " won";
  if (!winnerText) return;
  winnerText->Reset();
  winnerText->SetWinner(winnerName, amount);
  winnerText->StartDisplay();
}

void IVMJackpotTicker::DisplayLocalWinner(const std::string& winnerName, const std::string& amount) {
  ShowWinner(winnerName, amount);
}

void IVMJackpotTicker::DisplayWinner(const std::string& winnerName, const std::string& amount,
                                     const std::string&, const std::string& wonTrigger) {
  // The alert message passed in is not shown, as ShowWinner builds its own text from the name.
  ShowWinner(winnerName, amount);
  SetTrigger(wonTrigger);
}

void IVMJackpotTicker::setWinAmount(const std::string& amount) {
  winAmount = amount;
  if (winAmountAlertText) winAmountAlertText->text = amount;
}

void IVMJackpotTicker::onEnableJackpotAnim() {
  SetTrigger("TriggerJackpotEligible");
  SetTrigger("TriggerReset");
  if (winnerText && winnerText->GetNode().Parent()) winnerText->GetNode().Parent()->SetActive(false);
}

void IVMJackpotTicker::ResetScroller() {
  if (!winnerText) return;
  winnerText->Reset();
  if (winnerText->GetNode().Parent()) winnerText->GetNode().Parent()->SetActive(false);
}

// The strings are the names under which the scene's data fills the fields, and they differ from
// the members in places: "_localWinnAlertMessage" fills localWinAlertMessage. Renaming a member is
// free, but changing a string cuts it off from saved data.
void IVMJackpotTickerView::Describe(Core::TypeTable<IVMJackpotTickerView>& type) {
  using Self = IVMJackpotTickerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_tier", &Self::tier)
      .Field("_onServiceDownMessage", &Self::onServiceDownMessage)
      .Field("_winnerAlertMessage", &Self::winnerAlertMessage)
      .Field("_localWinnAlertMessage", &Self::localWinAlertMessage)
      .Field("_notQualifyingMessage", &Self::notQualifyingMessage)
      .Field("_initialAnimatorState", &Self::initialAnimatorState)
      .Field("_jackpotWonTrigger", &Self::jackpotWonTrigger)
      .Field("_jackpotStartCelebrationTrigger", &Self::jackpotStartCelebrationTrigger)
      .Field("_jackpotEndCelebrationTrigger", &Self::jackpotEndCelebrationTrigger)
      .Field("jackpotTickers", &Self::jackpotTickers);
}

void IVMJackpotTickerView::Init(Core::Own<ProgressiveJackpot::IJackpotTickerPresenter> ownPresenter,
                                IBetModel& betModel, Games::Shared::JackpotTicker::JackpotService& service,
                                Modules::Games::IGameActivationModel& game) {
  presenter = std::move(ownPresenter);
  presenter->RegisterView(*this);
  // Only the first ticker's scroller is passed on. Every ticker shows the same winner, so
  // listening to them all would announce the end once per ticker.
  if (IVMJackpotTicker* first = First())
    first->OnWinnerScrollingComplete.Add(this, [this] { OnWinnerScrollingComplete.Raise(); });
  bets = betModel;
  jackpots = service;
  GameID = game.GameId();
  // Subscribed last, because OnBetChanged reads the bet model, the jackpot service and the game id
  // set above.
  bets->Updated.Add(this, &IVMJackpotTickerView::OnBetChanged);
}

void IVMJackpotTickerView::OnRetire() {
  if (IVMJackpotTicker* first = First()) first->OnWinnerScrollingComplete.RemoveAll(this);
  if (bets) bets->Updated.RemoveAll(this);
}

// Without a jackpot service the minimum is 0, so a bet of zero or more counts as qualifying.
std::int64_t IVMJackpotTickerView::MinimumBet() const {
  return jackpots ? jackpots->GetMinimumBet(GameID, tier) : 0;
}

void IVMJackpotTickerView::OnStart() {
  // Until the delay has passed, OnBetChanged leaves out the bet update animation, so that it does
  // not play over the ticker's entry.
  initAnim = true;
  constexpr double kEntryDelaySeconds = 4.5;
  Core::After(kEntryDelaySeconds, {this, &IVMJackpotTickerView::startInitAnimation});
}

void IVMJackpotTickerView::startInitAnimation() {
  initAnim = false;
  if (bets && bets->CurrentTotalBet() >= MinimumBet()) TellAll(&IVMJackpotTicker::onEnableJackpotAnim);
}

// Clears a winner still on show, then compares the new bet with the tier's minimum. With a minimum
// of 500, a bet of 300 shows the ineligibility panel with "500" in its message and sets isEnable;
// a later bet of 500 hides the panel and plays the eligible animation. The comparison includes the
// minimum itself.
void IVMJackpotTickerView::OnBetChanged() {
  TellAll(&IVMJackpotTicker::ResetScroller);
  if (isJackpotWon) {
    isJackpotWon = false;
    ReturnToIdle();
  }
  if (isRemoteJackpotWon) {
    isRemoteJackpotWon = false;
    ReturnToIdle();
  }
  if (bets->CurrentTotalBet() >= MinimumBet()) {
    for (const Core::Ref<IVMJackpotTicker>& ticker : jackpotTickers) {
      if (!ticker) continue;
      ticker->SetJackpotIneligibilityPanelVisible(false);
      if (!initAnim) ticker->onBetUpdateAnim();
      if (isEnable) {
        ticker->ResetScroller();
        ticker->onEnableJackpotAnim();
        isEnable = false;
      }
    }
    return;
  }
  for (const Core::Ref<IVMJackpotTicker>& ticker : jackpotTickers) {
    if (!ticker) continue;
    // Marks that the bet fell short, so that the next qualifying bet plays the eligible animation;
    // a change between two qualifying bets does not.
    isEnable = true;
    minBetAmount = MinimumBet();
    ticker->SetMessage(FormatCoins(minBetAmount), notQualifyingMessage);
    ticker->SetJackpotIneligibilityPanelVisible(true);
  }
}

void IVMJackpotTickerView::SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                                          const std::string& baseJackpotValue) {
  TellAll(&IVMJackpotTicker::SetJackpotIneligibilityMessage, minimumBet, baseJackpotValue,
          notQualifyingMessage);
}

void IVMJackpotTickerView::SetJackpotText(const std::string& text) {
  TellAll(&IVMJackpotTicker::SetJackpotText, text);
}

void IVMJackpotTickerView::DisplayOnServiceDownText() {
  TellAll(&IVMJackpotTicker::DisplayOnServiceDownText, onServiceDownMessage);
}

void IVMJackpotTickerView::PublishWinAmount(std::int64_t winAmount) {
  // Kept as text for StartJackpotCelebration, which copies it to the tickers. The amount must be
  // published before the celebration starts, or the label shows the previous one.
  amount = FormatCoins(winAmount);
}

void IVMJackpotTickerView::StartJackpotCelebration() {
  isJackpotWon = true;
  for (const Core::Ref<IVMJackpotTicker>& ticker : jackpotTickers) {
    if (!ticker) continue;
    ticker->StartJackpotCelebration(localWinAlertMessage, jackpotStartCelebrationTrigger);
    ticker->setWinAmount(amount);
  }
}

void IVMJackpotTickerView::EndJackpotCelebration() {
  TellAll(&IVMJackpotTicker::EndJackpotCelebration, jackpotEndCelebrationTrigger);
}

void IVMJackpotTickerView::ReturnToIdle() {
  TellAll(&IVMJackpotTicker::ReturnToIdle, jackpotWonTrigger, jackpotStartCelebrationTrigger,
          jackpotEndCelebrationTrigger, initialAnimatorState);
}

void IVMJackpotTickerView::DisplayLocalWinner(const std::string&, std::int64_t winAmount) {
  // The name passed in is dropped in favour of "You", which the ticker turns into "You won".
  TellAll(&IVMJackpotTicker::DisplayLocalWinner, std::string("You"), FormatCoins(winAmount));
}

void IVMJackpotTickerView::DisplayWinner(const std::string& winnerName, std::int64_t winAmount) {
  TellAll(&IVMJackpotTicker::DisplayWinner, winnerName, FormatCoins(winAmount), winnerAlertMessage,
          jackpotWonTrigger);
  // Kept apart from isJackpotWon, so ResetJackpotWin leaves a remote winner on show; the next bet
  // change clears it.
  isRemoteJackpotWon = true;
}

void IVMJackpotTickerView::ResetJackpotWin() {
  if (!isJackpotWon) return;
  isJackpotWon = false;
  ReturnToIdle();
}

void IVMStopJackpotTeaseAnimation::Describe(Core::TypeTable<IVMStopJackpotTeaseAnimation>& type) {
  type.Base<Component>().Inject(&IVMStopJackpotTeaseAnimation::Init);
}

void IVMStopJackpotTeaseAnimation::Init(ISpinScheduler& spinScheduler) {
  scheduler = spinScheduler;
}

void IVMStopJackpotTeaseAnimation::OnStart() {
  // The animator is looked up at each stop, so a node without one is simply passed over.
  scheduler->Completed.Add(this, [this] {
    if (auto* animator = GetNode().Get<Engine::Animator>()) animator->SetTrigger("TriggerForceStop");
  });
}

namespace {

class IVMResetJackpotWinTask final : public Sequences::AbstractTask {
 public:
  // Searches inactive nodes too, as a hidden ticker can still hold a win. Views with no local win
  // on show return at once, and the task completes even when there is no scene, so the sequence is
  // not held up.
  void Execute() override {
    if (Engine::Scene* scene = Engine::Scene::TryCurrent()) {
      for (IVMJackpotTickerView* view : scene->FindAll<IVMJackpotTickerView>(Engine::Inactive::Include))
        view->ResetJackpotWin();
    }
    Complete();
  }
};

// Hides the overlays of the last spin at each spin request.
class CinderwingSpinWatch {
 protected:
  CinderwingSpinWatch(const Core::Object* owner, SpinRequestedSignal& requested,
                      IVMCinderwingSymbolsConfig& config) {
    // The handler keeps a reference to the config, which therefore has to outlive the
    // subscription. Each task built on this class subscribes for itself; the second HideAll of a
    // spin finds the list already empty.
    requested.Event.Add(owner, [&config] { config.HideAll(); });
  }
};

class IVMCinderwingAnimation final : public Sequences::AbstractTask, CinderwingSpinWatch {
 public:
  IVMCinderwingAnimation(SpinResultReceivedSignal& received, IVisibleStoppedTilesModel& tiles,
                         SpinRequestedSignal& requested, IWinDataProvider& wins,
                         IVMCinderwingSymbolsConfig& config, ISpinDataProvider&)
      : CinderwingSpinWatch(this, requested, config), tiles(tiles), wins(wins) {
    // Keeps the latest result for Execute, which runs later in the sequence. Before the first
    // result the pointer is null and Execute shows nothing.
    received.Event.Add(this, [this](const SpinResultPtr& result) { lastResult = result; });
  }

  void Execute() override {
    for (const CinderwingEntry& entry : CinderwingEntries(lastResult.get())) {
      Engine::Node* overlay = OverlayAt(tiles, entry);
      if (overlay == nullptr) continue;
      overlay->SetActive(true);
      // Every readable entry with an overlay has it shown, but the win animation plays only where
      // the cell lies on at least one win line.
      const bool onLine = std::ranges::any_of(wins.GetWinLines(), [&](const WinLineVO& line) {
        return std::ranges::count(line.WinCoordinates, GridCoord{entry.x, entry.y}) > 0;
      });
      // The tile needs no null check here, since OverlayAt has just found it at the same cell.
      if (onLine) tiles.GetTileForCoord({entry.x, entry.y})->TileAnimator().Animate(TileAnimation::WIN);
    }
    Complete();
  }

 private:
  IVisibleStoppedTilesModel& tiles;
  IWinDataProvider& wins;
  SpinResultPtr lastResult;
};

class IVMMultiplier final : public Sequences::AbstractTask, CinderwingSpinWatch {
 public:
  // Indexes into the reel grid, counted from zero, so these are the second, third and fourth
  // reels. Cinderwings on other reels get no overlay from this task.
  static constexpr int ReelIndexIds[] = {1, 2, 3};

  IVMMultiplier(IVisibleStoppedTilesModel& tiles, SpinRequestedSignal& requested, IWinDataProvider&,
                IVMCinderwingSymbolsConfig& config, ISpinDataProvider& spinData, IReelsGridStateModel& grid)
      : CinderwingSpinWatch(this, requested, config),
        tiles(tiles),
        config(config),
        spinData(spinData),
        grid(grid) {}

  void Execute() override {
    // Drops handlers left from an earlier run whose reel has not reported its stop; otherwise that
    // reel would be handled twice.
    watch.Clear();
    for (const int reel : ReelIndexIds) {
      try {
        grid.GetReelSpinEvents(reel).SpinCompleted.Add(&watch, [this, reel] { OnReelStopped(reel); });
      } catch (const std::exception&) {
        // A machine with fewer reels.
      }
    }
    // Completes as soon as the handlers are in place. The overlays appear afterwards, as each reel
    // stops, so the sequence does not wait for them.
    Complete();
  }

 private:
  // Handles one reel's stop. With entries {1, 0, 2} and {3, 2, 5}, the stop of reel 1 shows the
  // first overlay and leaves the second for reel 3. The reel must also show the Cinderwing symbol
  // in the grid, so an entry alone is not enough. The handler then removes itself, and the next
  // Execute adds it again.
  void OnReelStopped(int reel) {
    if (ReelShows(spinData, reel, kCinderwingSymbol)) {
      const SpinResultPtr result = spinData.CurrentSpinResult();
      for (const CinderwingEntry& entry : CinderwingEntries(result.get())) {
        if (entry.x != reel) continue;
        Engine::Node* overlay = OverlayAt(tiles, entry);
        if (overlay == nullptr) continue;
        // Recorded so that HideAll can reach the overlay; one that is shown but not listed would
        // stay on when the tile is used again.
        config.cinderwingsymbols.push_back(overlay);
        overlay->SetActive(true);
        tiles.GetTileForCoord({entry.x, entry.y})->TileAnimator().Animate(TileAnimation::ATTENTION);
      }
    }
    grid.GetReelSpinEvents(reel).SpinCompleted.RemoveAll(&watch);
  }

  IVisibleStoppedTilesModel& tiles;
  IVMCinderwingSymbolsConfig& config;
  ISpinDataProvider& spinData;
  IReelsGridStateModel& grid;
  Core::Scope watch{this};
};

class IVMCinderwingSymbolsClearTask final : public Sequences::AbstractTask {
 public:
  explicit IVMCinderwingSymbolsClearTask(IVMCinderwingSymbolsConfig& config) : config(config) {}
  void Execute() override {
    config.HideAll();
    Complete();
  }

 private:
  IVMCinderwingSymbolsConfig& config;
};

// Met on the first free spin; a quick stop from then on skips the Cinderwing's animation on the main view
// once.
class IsFreeSpinStarted final : public Sequences::AbstractCondition {
 public:
  IsFreeSpinStarted(IFreeSpinsModel& freeSpins, ISpinScheduler& scheduler,
                    Animation::AnimatedViews::IAnimatedViewsExecutor& views, WinSequence::IWinSequenceModel&)
      : freeSpins(freeSpins), scheduler(scheduler), views(views) {}

  // Asking has a side effect: it arms or disarms the skip. With 10 free spins in total and 9
  // remaining, one has been played and the condition is met; with 10 remaining it is not.
  bool isMet() override {
    const std::int32_t played = freeSpins.TotalFreeSpins() - freeSpins.RemainingFreeSpins();
    if (played == 1) {
      // The condition may be asked more than once during the first spin, so the old handler goes
      // before a new one is added and a quick stop fires a single trigger.
      skip.Clear();
      scheduler.QuickStopRequested.Add(&skip, [this] {
        views.SetTrigger("Main", "TriggerCinderwingAnimSkip");
        skip.Clear();
      });
    } else if (freeSpins.RemainingFreeSpins() == 0) {
      skip.Clear();
    }
    return played == 1;
  }

 private:
  IFreeSpinsModel& freeSpins;
  ISpinScheduler& scheduler;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  Core::Scope skip{this};
};

class IVMConfigInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit IVMConfigInstaller(Core::Own<IVMCinderwingSymbolsConfig> config) : config(std::move(config)) {}
  // Binds the object itself while the installer keeps ownership, so the tasks that take the config
  // by reference share one list of overlays.
  void InstallBindings(Core::Container& container) override { container.BindInstance(*config); }

 private:
  Core::Own<IVMCinderwingSymbolsConfig> config;
};

// The title's spin service needs nothing of its own.
class IVMSPinServiceInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container&) override {}
};

// The title's own module, "IVM Features": the reel blur when asked for, the title's tiles in place of the
// kit's, its win-lines loop, its symbol sounds and the Cinderwing's overlays.
class IVMInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<IVMInstaller>& type) {
    type.Base<RFKConfigurationInstaller>()
        .Field("blurReels", &IVMInstaller::blurReels)
        .Field("ivmSymbolAudioConfigVO", &IVMInstaller::ivmSymbolAudioConfigVO);
  }

  void InstallBindings(Core::Container& container) override {
    if (blurReels) container.Bind<IVMReelBlur>().As<Core::IDisposable>();
    // The symbols config has to be bound before this installer runs, as its tile sets are needed
    // below.
    const auto& symbols = container.Resolve<Symbols::AvailableSymbolsConfigVO>();
    container.Install<IVMSPinServiceInstaller>();
    // The title's tiles take the place of the kit's, under every contract of the kit's factory, so that one
    // factory serves the reels and the choice of tile set alike.
    container.Unbind<ITileViewFactory>();
    container.Unbind<ITileSetModel>();
    container.Unbind<ITileSetSelector>();
    auto factory = container.Bind<IVMTileViewAbstractFactory>();
    factory.As<ITileViewFactory, ITileSetModel, ITileSetSelector>().With(symbols.gamePrefabMaps);
    if (symbols.tilesPoolContainer) factory.With(symbols.tilesPoolContainer);
    // The result is not used; the call makes the container build the factory during installation,
    // after its arguments have been set above.
    container.Resolve<ITileViewFactory>();
    container.Bind<IVMWinLinesAnimationLooper>().As<IVMIWinLinesAnimationLooper>();
    container.BindValue(ivmSymbolAudioConfigVO);
    container.Install<IVMConfigInstaller>(Core::Make<IVMCinderwingSymbolsConfig>());
  }

 private:
  bool blurReels = false;
  IVMSymbolAudioConfigVO ivmSymbolAudioConfigVO;
};

}  // namespace

// Tasks and conditions are found by the strings, which do not always match the class:
// IsFreeSpinStarted is registered as "IsFirstFreeSpin". They have to stay exactly as spelled for
// the sequences that name them.
void Register(Core::TypeRegistry& registry) {
  registry.Add<IVMInstaller, IVMTileView, IVMTileHighlightView, IVMReelSymbolInfo,
               IVMContainerMockMonoInstaller, IVMJackpotTicker, IVMJackpotTickerView,
               IVMStopJackpotTeaseAnimation, IVMMusicSwitcher, IVMRandomMusicSelector>();
  RFKTask<IVMResetJackpotWinTask>(registry, "IVMResetJacpotWinTask");
  RFKTask<IVMCinderwingAnimation>(registry, "CinderwingAnimation");
  RFKTask<IVMMultiplier>(registry, "IVMMultiplierAnimation");
  RFKTask<IVMCinderwingSymbolsClearTask>(registry, "IVMCinderwingSymbolsClear");
  RFKCondition<IsFreeSpinStarted>(registry, "IsFirstFreeSpin");
  RegisterWinLineTasks(registry);
}

}  // namespace Qor::Slots::IVM
