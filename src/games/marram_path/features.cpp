/*
 * Keeps the sticky wilds of the base game for each coin value, runs the free spins' boosters,
 * pictures the wild multiplier and flies baskets to the progress bar. Presenters and the free
 * spins handler read each new spin result and hold the state, while views register with them and
 * draw it. New data is only noted on arrival; separate calls then show, count down and hide the
 * wilds, or switch the boosters on. Both kinds of sticky wild take their overlays from one pool,
 * so an overlay handed back must also leave its owner's list. The baskets follow the stopping
 * reels, and the last to land moves the progression on.
 */
#include "games/marram_path/features.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "host/common.h"
#include "slots/keypad/free_spins_counter.h"
#include "slots/tiles/tile.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MarramPath {
namespace {

// The base game and the free spins share this pool, so an overlay can arrive with the state the
// other one left on it. Each user sets the cell and the counter again.
constexpr char kStickyWildPool[] = "StickyWild";

// Gives null when the pool has nothing to hand out, and the callers then leave that cell without
// an overlay. The node is made active here because OnAppear sets a trigger on it straight after.
MRPStickyWildSymbolView* TakeOverlay(CommonModules::Pooling::IPoolManager& pool, Engine::Node& parent) {
  CommonModules::Pooling::PoolableObjectView* pooled = pool.GetFromPool(kStickyWildPool);
  if (pooled == nullptr) return nullptr;
  Engine::Node& node = pooled->GetNode();
  node.SetParent(&parent);
  node.SetActive(true);
  return node.Get<MRPStickyWildSymbolView>();
}

// The caller still holds its reference after this and has to drop it. Otherwise a list would go on
// steering an overlay that the pool may have given to someone else.
void ReturnOverlay(CommonModules::Pooling::IPoolManager& pool, MRPStickyWildSymbolView& overlay) {
  if (auto* pooled = overlay.GetNode().Get<CommonModules::Pooling::PoolableObjectView>())
    pool.ReturnToPool(kStickyWildPool, *pooled);
}

void Place(MRPStickyWildSymbolView& overlay, const ITilesGridInfoModel& grid, GridCoord cord) {
  const Engine::Vec2 at = grid.GetTileWorldPosition(cord);
  overlay.GetNode().SetPosition({at.x, at.y, 0});
}

}  // namespace

// The overlay.

void MRPStickyWildSymbolView::Describe(Core::TypeTable<MRPStickyWildSymbolView>& type) {
  type.Base<Component>()
      .Inject(&MRPStickyWildSymbolView::Init)
      .Field("valueText", &MRPStickyWildSymbolView::valueText)
      .Field("counter", &MRPStickyWildSymbolView::counter);
}

// OnAppear can come before the models are injected, and its subscription is then refused. An
// overlay that is already active therefore subscribes here.
void MRPStickyWildSymbolView::Init(WinSequence::IWinSequenceModel& winSequence,
                                   Reels::IReelsContainerPM& reels, Core::Container& game) {
  winSequenceModel = winSequence;
  reelsContainer = reels;
  container = game;
  if (GetNode().ActiveInHierarchy()) ToggleEventSubscription(true);
}

// A repeated call changes nothing, so OnAppear can run many times without doubling the handlers.
// Before Init it returns with subscribed untouched, which lets the later attempt succeed.
void MRPStickyWildSymbolView::ToggleEventSubscription(bool subscribe) {
  if (subscribe == subscribed || !winSequenceModel || !reelsContainer) return;
  subscribed = subscribe;
  events.Clear();
  if (!subscribe) return;
  // Skipping the win presentation and starting the reels both end the overlay's win animation.
  winSequenceModel->SkipEvent.Add(&events, [this](auto) { AnimateSymbol("TriggerStop"); });
  reelsContainer->Started.Add(&events, [this] { AnimateSymbol("TriggerStop"); });
}

void MRPStickyWildSymbolView::OnAppear() {
  ToggleEventSubscription(true);
  Trigger(GetNode(), "TriggerWin");
}

void MRPStickyWildSymbolView::ToggleAnimator() {
  auto* animator = GetNode().Get<Engine::Animator>();
  if (animator == nullptr) return;
  animator->SetTrigger("TriggerStop");
  animator->SetEnabled(false);
  animator->SetEnabled(true);
}

// A new wild stores its cell and value; otherwise both other arguments are ignored and one is
// taken off. A wild placed with 3 shows "3", then "2" and "1", and the third count empties the
// text and hides the counter.
void MRPStickyWildSymbolView::UpdateValue(std::int64_t newValue, bool isNew, GridCoord cord) {
  if (isNew) {
    Cord = cord;
    value = newValue;
  } else {
    value -= 1;
  }
  SetText(valueText, value >= 1 ? std::to_string(value) : "");
  if (counter) counter->SetActive(value > 0);
}

// True means that the overlay went back to the pool and the caller must forget it. A wild that
// still counts, or one on an inactive node such as those of a bet not in play, stays where it is.
bool MRPStickyWildSymbolView::HideSymbol() {
  if (!GetNode().ActiveInHierarchy() || value > 0 || !container) return false;
  auto* pool = container->TryResolve<CommonModules::Pooling::IPoolManager>();
  if (pool == nullptr) return false;
  ReturnOverlay(*pool, *this);
  return true;
}

void MRPStickyWildSymbolView::ShowCounter(bool shown) {
  if (counter) counter->SetActive(shown);
}

void MRPStickyWildSymbolView::AnimateSymbol(const char* trigger) {
  // SwitchBet leaves the overlays of other bets inactive, and those are not sent the trigger.
  if (GetNode().ActiveInHierarchy()) Trigger(GetNode(), trigger);
}

// The sticky wilds of the base game.

void MRPStickyWildsPresenter::Describe(Core::TypeTable<MRPStickyWildsPresenter>& type) {
  type.Inject(&MRPStickyWildsPresenter::Init);
}

void MRPStickyWildsPresenter::Init(ISpinDataProvider& provider, IBetModel& betModel) {
  spinData = provider;
  bets = betModel;
  provider.SpinDataUpdated.Add(this, &MRPStickyWildsPresenter::OnSpinDataUpdated);
  betModel.Updated.Add(this, &MRPStickyWildsPresenter::OnBetChanged);
}

// Only collects the new wilds of a base game result. Nothing is drawn until ShowStickyWilds, so
// the flow decides when they appear.
void MRPStickyWildsPresenter::OnSpinDataUpdated() {
  if (spinData->GameState() != kBaseGame) return;
  const Core::Value& list = spinData->CurrentSpinResult()->GameSpecificValues[MRPConstants::STICKY_WILDS_KEY];
  if (!list.IsArray()) return;
  fresh.clear();
  const std::vector<StickyWildDataVO>& shown = active[CoinValue()];
  for (const Core::Value& entry : list.Items()) {
    const auto x = entry[MRPConstants::X_KEY].TryInt64();
    const auto y = entry[MRPConstants::Y_KEY].TryInt64();
    if (!x || !y) continue;
    // The result may list wilds that are already on the reels. With one in play at 1, 2 and a list
    // of 1, 2 and 3, 0, only the second is fresh, so no cell gets two overlays.
    const bool taken = std::ranges::any_of(
        shown, [&](const auto& wild) { return wild.Config.X == *x && wild.Config.Y == *y; });
    if (!taken) fresh.push_back({*x, *y, entry[MRPConstants::VALUE_KEY].TryInt64().value_or(0)});
  }
}

namespace {

// The cell is held twice: as whole numbers in the config, which the lookups here compare, and as a
// vector, which the view's HideWilds matches against.
StickyWildDataVO InPlay(const StickyWildsConfig& config) {
  return {{static_cast<float>(config.X), static_cast<float>(config.Y)}, config};
}

}  // namespace

// Draws the fresh wilds and then moves them into the list of the coin value in play, where the
// next result is checked against them. Clearing fresh keeps a second call from placing them again.
void MRPStickyWildsPresenter::ShowStickyWilds() {
  if (view) view->ShowStickyWilds(fresh, CoinValue());
  std::vector<StickyWildDataVO>& shown = active[CoinValue()];
  for (const StickyWildsConfig& wild : fresh) shown.push_back(InPlay(wild));
  fresh.clear();
}

// Only the wilds of the bet in play count down, so that a hidden bet keeps its wilds as they were.
void MRPStickyWildsPresenter::UpdateStickyWilds() {
  // The overlays and the records each hold their own count and must fall together.
  // ContainsStickyWildAt goes by the record, the player by the number on the overlay.
  if (view) view->CountDown(CoinValue());
  for (StickyWildDataVO& wild : active[CoinValue()]) wild.Config.Value -= 1;
}

void MRPStickyWildsPresenter::HideStickyWilds() {
  // The view also erases the matching records, through CurrentlyActiveSymbols, so nothing is left
  // to remove here.
  if (view) view->HideWilds(CoinValue());
}

// Restores wilds for many bets at once. Each key is a coin value written as text, so "500" fills
// the list of coin value 500; a key that is no number, or an entry that is no list, is passed
// over.
void MRPStickyWildsPresenter::ShowInitialStickyWilds() {
  for (const auto& [key, list] : initialStickies) {
    const auto coinValue = Core::TryParseInt64(key);
    if (!coinValue || !list.IsArray()) continue;
    std::vector<StickyWildsConfig> wilds;
    for (const Core::Value& entry : list.Items()) {
      const auto x = entry[MRPConstants::X_KEY].TryInt64();
      const auto y = entry[MRPConstants::Y_KEY].TryInt64();
      if (x && y) wilds.push_back({*x, *y, entry[MRPConstants::VALUE_KEY].TryInt64().value_or(0)});
    }
    if (view) view->ShowStickyWilds(wilds, *coinValue);
    std::vector<StickyWildDataVO>& inPlay = active[*coinValue];
    // The records are replaced, not added to, since the restored list is the whole state of that
    // bet.
    inPlay.clear();
    for (const StickyWildsConfig& wild : wilds) inPlay.push_back(InPlay(wild));
  }
  // The restored wilds are used once; a second call finds no entries and goes straight to the bet
  // check.
  initialStickies.clear();
  OnBetChanged();
}

// The notice tells the player that the wilds of the bet left behind are kept for it.
void MRPStickyWildsPresenter::OnBetChanged() {
  // The bet model can report an update that leaves the coin value as it was. Going on would replay
  // the wilds' appearance and show the notice for nothing.
  if (CoinValue() == shownCoinValue) return;
  // Has to be read before shownCoinValue is overwritten. A negative value stands for no bet shown
  // yet, so the first switch brings no notice. Going from 100 with wilds to 200 does bring it.
  const bool hadWilds = shownCoinValue >= 0 && !active[shownCoinValue].empty();
  shownCoinValue = CoinValue();
  if (!view) return;
  view->SwitchBet(CoinValue());
  if (hadWilds) view->ShowStickyWildStateChangedNotification();
}

// A wild whose count has reached zero no longer counts, even while its overlay waits for
// HideStickyWilds. Null can also mean that the cell has a record but no overlay.
MRPStickyWildSymbolView* MRPStickyWildsPresenter::ContainsStickyWildAt(GridCoord cord) const {
  const auto found = active.find(CoinValue());
  if (found == active.end() || !view) return nullptr;
  const bool has = std::ranges::any_of(found->second, [&](const auto& wild) {
    return wild.Config.X == cord.x && wild.Config.Y == cord.y && wild.Config.Value > 0;
  });
  return has ? view->At(CoinValue(), cord) : nullptr;
}

// Goes through the overlays of every bet, those hidden by SwitchBet included.
void MRPStickyWildsView::ToggleActiveWildsAnimator() {
  for (const auto& [coinValue, overlays] : stickyWildsForCurrentBet) {
    for (const auto& overlay : overlays)
      if (overlay) overlay->ToggleAnimator();
  }
}

void MRPStickyWildsPresenter::ToggleActiveWildsAnimator() {
  if (view) view->ToggleActiveWildsAnimator();
}

// Touches the overlays of the bet in play and leaves the records alone, so the wilds still count
// while they are out of sight.
void MRPStickyWildsPresenter::ToggleActiveWildsState(bool shown) {
  if (view) view->SetActive(CoinValue(), shown);
}

void MRPStickyWildsView::Describe(Core::TypeTable<MRPStickyWildsView>& type) {
  type.Base<Component>()
      .Inject(&MRPStickyWildsView::Init)
      .Field("notification", &MRPStickyWildsView::notification)
      .Field("notificationDismissTime", &MRPStickyWildsView::notificationDismissTime);
}

// Until the view registers here, the presenter's calls have nothing to draw on and skip the view.
// The start of the reels takes the notice down ahead of its timer.
void MRPStickyWildsView::Init(MRPStickyWildsPresenter& model,
                              CommonModules::Pooling::IPoolManager& poolManager,
                              ITilesGridInfoModel& gridInfo, Reels::IReelsContainerPM& reels,
                              IBetModel& betModel) {
  presenter = model;
  pool = poolManager;
  grid = gridInfo;
  bets = betModel;
  model.RegisterView(*this);
  reels.Started.Add(this, [this] {
    if (notification) notification->SetActive(false);
  });
}

// The reels' spare tiles wait out of play in a container of their own, which stays inactive.
void MRPStickyWildsView::OnStart() {
  // Climbs to the node without a parent, because the container is looked up by name and may lie
  // outside this view's own branch.
  Engine::Node* root = &GetNode();
  while (root->Parent() != nullptr) root = root->Parent();
  if (Engine::Node* spare = root->FindDescendant("Tiles Pool")) spare->SetActive(false);
}

// A cell outside the reels shows nothing.
void MRPStickyWildsView::ShowStickyWilds(const std::vector<StickyWildsConfig>& wilds,
                                         std::int64_t coinValue) {
  for (const StickyWildsConfig& wild : wilds) {
    const GridCoord cord{static_cast<int>(wild.X), static_cast<int>(wild.Y)};
    // The order of the tests matters: the tile count is asked for only once the reel is known to
    // exist. On a reel of three tiles, rows 0 to 2 pass and row 3 is skipped.
    if (wild.X < 0 || wild.X >= grid->GetReelCount() || wild.Y < 0 ||
        wild.Y >= grid->GetReelTilesCount(cord.x))
      continue;
    MRPStickyWildSymbolView* overlay = TakeOverlay(*pool, GetNode());
    if (overlay == nullptr) continue;
    Place(*overlay, *grid, cord);
    overlay->OnAppear();
    // This sets the cell that At and HideWilds later search by, and replaces whatever value the
    // overlay had in its last use.
    overlay->UpdateValue(wild.Value, true, cord);
    stickyWildsForCurrentBet[coinValue].push_back(*overlay);
  }
}

void MRPStickyWildsView::CountDown(std::int64_t coinValue) {
  for (const auto& overlay : stickyWildsForCurrentBet[coinValue]) {
    // The value and the cell passed here are not used, because false makes UpdateValue subtract
    // one from its own count.
    if (overlay) overlay->UpdateValue(0, false, overlay->Cord);
  }
}

// Works in two passes: spent overlays first go back to the pool, then their records and references
// are erased. Erasing from saved inside the first loop would break the iteration over it.
void MRPStickyWildsView::HideWilds(std::int64_t coinValue) {
  std::vector<Core::Ref<MRPStickyWildSymbolView>>& saved = stickyWildsForCurrentBet[coinValue];
  std::vector<Core::Ref<MRPStickyWildSymbolView>> gone;
  for (const Core::Ref<MRPStickyWildSymbolView>& overlay : saved) {
    if (overlay && overlay->HideSymbol()) gone.push_back(overlay);
  }
  try {
    for (const Core::Ref<MRPStickyWildSymbolView>& overlay : gone) {
      // Throws when the coin value has no records at all. The handler below logs it, as it does a
      // missing cell, and the remaining overlays are then not processed.
      std::vector<StickyWildDataVO>& inPlay = presenter->CurrentlyActiveSymbols().at(coinValue);
      const Engine::Vec2 cord(static_cast<float>(overlay->Cord.x), static_cast<float>(overlay->Cord.y));
      // The exact comparison of floats works because both sides come from the same small whole
      // numbers, converted in the same way as in InPlay.
      const auto found = std::ranges::find_if(inPlay, [&](const auto& wild) { return wild.Cord == cord; });
      if (found == inPlay.end()) throw std::out_of_range("no sticky wild in play at that cell");
      inPlay.erase(found);
      std::erase(saved, overlay);
    }
  } catch (const std::exception& error) {
    Qor::Common::Logger::QorLog::LogError("Exception at {0} => {1}", "HideWilds", error.what());
  }
  std::erase_if(saved, [](const Core::Ref<MRPStickyWildSymbolView>& overlay) { return !overlay; });
}

// Shows the overlays of one bet and hides all others, without touching their counts. A bet that
// comes back plays the appearance of its wilds again. The result tells whether the bet has
// overlays.
bool MRPStickyWildsView::SwitchBet(std::int64_t coinValue) {
  for (const auto& [bet, overlays] : stickyWildsForCurrentBet) {
    for (const auto& overlay : overlays) {
      // The node has to be active before OnAppear, which sets a trigger on its animator.
      if (overlay) overlay->GetNode().SetActive(bet == coinValue);
      if (overlay && bet == coinValue) overlay->OnAppear();
    }
  }
  // The lookup adds an empty list for a bet not seen before. It stands after the loop so that the
  // map does not change while it is being walked.
  return !stickyWildsForCurrentBet[coinValue].empty();
}

void MRPStickyWildsView::SetActive(std::int64_t coinValue, bool shown) {
  for (const auto& overlay : stickyWildsForCurrentBet[coinValue]) {
    if (overlay) overlay->GetNode().SetActive(shown);
  }
}

// Searches with find, since this const method must not add a list for an unknown bet. A cell that
// ShowStickyWilds passed over has no overlay and gives null.
MRPStickyWildSymbolView* MRPStickyWildsView::At(std::int64_t coinValue, GridCoord cord) const {
  const auto found = stickyWildsForCurrentBet.find(coinValue);
  if (found == stickyWildsForCurrentBet.end()) return nullptr;
  for (const auto& overlay : found->second) {
    if (overlay && overlay->Cord == cord) return overlay.Get();
  }
  return nullptr;
}

void MRPStickyWildsView::ShowStickyWildStateChangedNotification() {
  if (!notification) return;
  notification->SetActive(true);
  dismiss = Core::After(notificationDismissTime, {this, [this] {
                                                    if (notification) notification->SetActive(false);
                                                  }});
}

// Free spins and their boosters.

void BoosterVO::Describe(Core::TypeTable<BoosterVO>& type) {
  type.Field("boosterKey", &BoosterVO::boosterKey)
      .Field("boosterValue", &BoosterVO::boosterValue)
      .Field("boosterType", &BoosterVO::boosterType);
}

void MajorNodeBoostersVO::Describe(Core::TypeTable<MajorNodeBoostersVO>& type) {
  type.Field("boostersInfo", &MajorNodeBoostersVO::boostersInfo);
}

void MRPFreeSpinsFeatureHandler::Describe(Core::TypeTable<MRPFreeSpinsFeatureHandler>& type) {
  type.Inject(&MRPFreeSpinsFeatureHandler::Init);
}

void MRPFreeSpinsFeatureHandler::Init(ISpinDataProvider& provider, MRPDynamicBoosterUpdaterView& boosterTexts,
                                      IMRPCollectionsModel& collectionsModel) {
  spinData = provider;
  updater = boosterTexts;
  collections = collectionsModel;
  provider.SpinDataUpdated.Add(this, &MRPFreeSpinsFeatureHandler::OnSpinDataUpdated);
}

// The list of boosters to look for comes from the view's own data. Until a view registers, the
// list stays as it was and a grant is read without the view's entries.
void MRPFreeSpinsFeatureHandler::RegisterView(MRPFreeGamesStickyWildFeatureView& registered) {
  view = registered;
  boosters = registered.majorNodeBoostersVo.boostersInfo;
}

// Before the first free spin, the result that brought the grant is not yet in a feature state, so
// all the spins won still remain. A result without the field is read in the same way.
std::int64_t MRPFreeSpinsFeatureHandler::RemainingFreeSpins() const {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  if (!result || !IsFeatureState(result->GameState)) return freeSpinsWon;
  return result->GameSpecificValues["freespinsRemaining"].TryInt64().value_or(freeSpinsWon);
}

std::int64_t MRPFreeSpinsFeatureHandler::TokensWon() const {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  return result ? result->GameSpecificValues["runningTotalWin"].TryInt64().value_or(0) : 0;
}

// A grant comes with the spin that leaves the base game or the respins for free spins.
void MRPFreeSpinsFeatureHandler::OnSpinDataUpdated() {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  // Results from within the free spins return here, so the grant and its boosters stand unchanged
  // for the whole run.
  if (IsFeatureState(result->GameState) || !IsFeatureState(result->NextGameState)) return;
  // Emptied before the spin count is checked, so that boosters of an earlier grant cannot show up
  // beside a new one.
  lines = {};
  granted = {};
  stickyWildCords.clear();
  const Core::Value& values = result->GameSpecificValues;
  const auto won = values["freespins"].TryInt64();
  if (!won) return;
  freeSpinsWon = *won;
  for (const BoosterVO& booster : boosters) {
    const Core::Value& value = values[booster.boosterKey];
    // A booster that the result does not name gets no line at all, and ActivateBoosters later
    // takes it as off.
    if (!value.HasValue()) continue;
    switch (booster.boosterType) {
      case BoosterType::StickyWilds:
        for (const Core::Value& cell : value.Items()) {
          const auto x = cell[MRPConstants::X_KEY].TryInt32();
          const auto y = cell[MRPConstants::Y_KEY].TryInt32();
          if (x && y) stickyWildCords.push_back({*x, *y});
        }
        // Counts the cells that were read, not the entries sent: one that lacks a coordinate adds
        // nothing.
        AddBoosterToList(booster, 0, Core::Count(stickyWildCords));
        break;
      case BoosterType::ExtraSpins:
      case BoosterType::WildsAdded:
        AddBoosterToList(booster, 0, value.TryInt64().value_or(0));
        break;
      case BoosterType::WildMultiplier:
        wildMultiplier = value.TryInt64().value_or(1);
        // The threshold is 1 because a multiplier of 1 changes nothing. A value of 1 is thus
        // listed as not granted, and 2 as granted.
        AddBoosterToList(booster, 1, wildMultiplier);
        break;
      // This booster is a plain yes or no, so its text is used as it stands, with no number put
      // in.
      case BoosterType::RoyalsRemoved: {
        const bool on = value.TryBool().value_or(false);
        granted.insert_or_assign(booster.boosterKey, on);
        lines.insert_or_assign(booster.boosterValue, on);
        break;
      }
    }
  }
}

// Adds one line for the booster and notes whether it was granted. With the text "+'X' Spins", a
// count of 5 gives "+5 Spins" as granted; a count of 0 at a node whose usual value is 3 gives "+3
// Spins" as not granted. Without a usual value of at least 1, the mark is replaced by nothing.
void MRPFreeSpinsFeatureHandler::AddBoosterToList(const BoosterVO& booster, std::int64_t threshold,
                                                  std::int64_t count) {
  std::int64_t usual = 0;
  const std::int32_t index = PopupIndexOf(collections->Node());
  const auto& defaults = updater->DefaultMajorNodeValues();
  // The index can lie outside the defaults, and the usual value then stays 0.
  if (Core::HasIndex(defaults, index)) {
    const auto& record = defaults[static_cast<std::size_t>(index)];
    if (record.contains(booster.boosterKey)) usual = record.find(booster.boosterKey)->second;
  }
  const bool isGranted = count > threshold;
  const std::string shown = isGranted ? std::to_string(count) : usual >= 1 ? std::to_string(usual) : "";
  // The finished text is the key, so two boosters that end up with the same words share a line and
  // the later one decides its state.
  lines.insert_or_assign(Core::Replace(booster.boosterValue, "'X'", shown), isGranted);
  granted.insert_or_assign(booster.boosterKey, isGranted);
}

// Both boosters together are raised as All and end the method. With neither on, None still goes
// out, because the view shows the average bet and greys out the jackpots on each of these events.
void MRPFreeSpinsFeatureHandler::ActivateBoosters() {
  const auto isOn = [&](const char* key) { return granted.contains(key) && granted.find(key)->second; };
  const bool sticky = isOn(StickyWildBoosterKey);
  const bool multiplier = isOn(WildMultiplierBoosterKey);
  if (sticky && multiplier) return OnBoostersActivated.Raise(Booster::All);
  if (sticky) OnBoostersActivated.Raise(Booster::StickyWild);
  if (multiplier) OnBoostersActivated.Raise(Booster::WildMultiplier);
  OnBoostersActivated.Raise(Booster::None);
}

void MRPFreeSpinsFeatureHandler::DeActivateBoosters() {
  if (view) view->OnBoostersDeActivated();
}

void MRPFreeSpinsFeatureHandler::UpdateSpinCounter() {
  if (view) view->UpdateSpinCounter();
}

// The cell must belong to the current grant before the view is asked. The result is still null
// when no overlay was placed there.
MRPStickyWildSymbolView* MRPFreeSpinsFeatureHandler::ContainsStickyWildAt(GridCoord cell) const {
  if (std::ranges::find(stickyWildCords, cell) == stickyWildCords.end()) return nullptr;
  return view ? view->GetWildAtCord(cell) : nullptr;
}

void MRPFreeSpinsFeatureHandler::PlayWildWinSfx() {
  if (view) view->PlayWildWinSfx();
}

void MRPFreeGamesStickyWildFeatureView::Describe(Core::TypeTable<MRPFreeGamesStickyWildFeatureView>& type) {
  using Self = MRPFreeGamesStickyWildFeatureView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("majorNodeBoostersVo", &Self::majorNodeBoostersVo)
      .Field("wildSfxAudioSource", &Self::wildSfxAudioSource)
      .Field("avgBetGrp", &Self::avgBetGrp)
      .Field("avgBetText", &Self::avgBetText)
      .Field("progressBarAnimator", &Self::progressBarAnimator)
      .Field("jackpotAnimators", &Self::jackpotAnimators)
      .Field("freeSpinsText", &Self::freeSpinsText);
}

void MRPFreeGamesStickyWildFeatureView::Init(IMRPFreeSpinsFeatureHandler& featureHandler,
                                             CommonModules::Pooling::IPoolManager& poolManager,
                                             ITilesGridInfoModel& gridInfo,
                                             IMRPCollectionsModel& collectionsModel,
                                             Bets::IBetUpModel& betUpModel,
                                             Audio::IAnimationDrivenAudioPlayerController& audio,
                                             IMRPProgressBar& progressBar, Core::Container& container) {
  handler = featureHandler;
  audioPlayer = audio;
  bar = progressBar;
  // The keypad's counter shows each result's count, and so do the counters here.
  if (auto* counter = container.TryResolve<Keypad::IRemainingFreeSpinsPM>())
    counter->ShowRemainingFS.Add(this, [this](int, int) { UpdateSpinCounter(); });
  pool = poolManager;
  grid = gridInfo;
  collections = collectionsModel;
  betUp = betUpModel;
  // The handler takes the booster list from this view during the call, so majorNodeBoostersVo has
  // to be filled by then.
  featureHandler.RegisterView(*this);
  featureHandler.OnBoostersActivated.Add(this, &MRPFreeGamesStickyWildFeatureView::OnBoosterActivated);
}

// The jackpots that the bet had unlocked grey out: the free spins cannot win them.
void MRPFreeGamesStickyWildFeatureView::OnBoosterActivated(Booster booster) {
  if (avgBetGrp) avgBetGrp->SetActive(true);
  SetText(avgBetText, Utils::FormattingTools::FormatBMKC(collections->AverageBet()));
  bar->ResetAnimationTriggers();
  Trigger(progressBarAnimator, "TriggerDisable");
  SetUnlockedJackpots("TriggerDisable");
  if (booster == Booster::StickyWild || booster == Booster::All) PlaceStickyWilds();
}

// The jackpots of the zones below the bet's own, the Major's zone bringing the Grand with it; the trigger set
// clears the other one.
void MRPFreeGamesStickyWildFeatureView::SetUnlockedJackpots(const char* trigger) {
  const auto set = [&](std::size_t index) {
    // A jackpot without a node in the list is skipped, so a layout may have fewer than four.
    if (!Core::HasIndex(jackpotAnimators, index) || !jackpotAnimators[index]) return;
    if (auto* animator = jackpotAnimators[index]->Get<Engine::Animator>()) {
      animator->ResetTrigger("TriggerEnable");
      animator->ResetTrigger("TriggerDisable");
      animator->SetTrigger(trigger);
    }
  };
  // In zone 0 no jackpot is touched and in zone 2 the first two are. Zone 3 sets indices 0 to 2,
  // and index 2 brings index 3 with it; the cap gives a higher zone the same four.
  const std::int32_t unlocked = std::min<std::int32_t>(betUp->GetCurrentBetZoneIndex(), 3);
  for (std::int32_t index = 0; index < unlocked; ++index) {
    set(static_cast<std::size_t>(index));
    if (index == 2) set(3);
  }
}

// Overlays from an earlier activation go back first, so a second event replaces them instead of
// stacking new ones on the same cells.
void MRPFreeGamesStickyWildFeatureView::PlaceStickyWilds() {
  for (auto& [cell, overlay] : stickyWildsList) {
    if (overlay) ReturnOverlay(*pool, *overlay);
  }
  stickyWildsList.clear();
  for (const GridCoord cell : handler->StickyWildCords()) {
    if (cell.x < 0 || cell.x >= grid->GetReelCount() || cell.y < 0 ||
        cell.y >= grid->GetReelTilesCount(cell.x))
      continue;
    // A cell named twice in the grant gets one overlay.
    if (GetWildAtCord(cell) != nullptr) continue;
    MRPStickyWildSymbolView* overlay = TakeOverlay(*pool, GetNode());
    if (overlay == nullptr) continue;
    Place(*overlay, *grid, cell);
    // Set by hand, because UpdateValue, which otherwise stores the cell, is not called for these
    // wilds.
    overlay->Cord = cell;
    // These wilds do not count down, and an overlay last used in the base game may come with its
    // counter showing.
    overlay->ShowCounter(false);
    overlay->OnAppear();
    stickyWildsList.emplace_back(cell, *overlay);
  }
}

void MRPFreeGamesStickyWildFeatureView::PlayWildWinSfx() {
  if (!wildSfxAudioSource.empty()) audioPlayer->PlayOneShotClip(wildSfxAudioSource);
}

MRPStickyWildSymbolView* MRPFreeGamesStickyWildFeatureView::GetWildAtCord(GridCoord cell) const {
  for (const auto& [at, overlay] : stickyWildsList) {
    if (at == cell) return overlay.Get();
  }
  return nullptr;
}

// Undoes the activation. The bet zone is read again here, so the jackpots enabled are the ones
// that were greyed out as long as the zone has not changed in between.
void MRPFreeGamesStickyWildFeatureView::OnBoostersDeActivated() {
  if (avgBetGrp) avgBetGrp->SetActive(false);
  Trigger(progressBarAnimator, "TriggerStop");
  SetUnlockedJackpots("TriggerEnable");
  for (auto& [cell, overlay] : stickyWildsList) {
    if (overlay) ReturnOverlay(*pool, *overlay);
  }
  stickyWildsList.clear();
}

void MRPFreeGamesStickyWildFeatureView::UpdateSpinCounter() {
  // Shows the spins used. With 10 won and 7 remaining it reads "3 OF 10", and before the first
  // free spin "0 OF 10".
  SetText(freeSpinsText, Core::Format("{0} OF {1}", handler->FreeSpinsWon() - handler->RemainingFreeSpins(),
                                      handler->FreeSpinsWon()));
}

// The wild multiplier.

void MRPWildMultiplierPresenter::Describe(Core::TypeTable<MRPWildMultiplierPresenter>& type) {
  type.Inject(&MRPWildMultiplierPresenter::Init);
}

void MultiplierConfig::Describe(Core::TypeTable<MultiplierConfig>& type) {
  type.Field("multiplierSprites", &MultiplierConfig::multiplierSprites);
}

// The pictures start at a multiplier of 2, so three of them stand for 2, 3 and 4. This has to run
// before GetSpriteForMultiplier, which looks in the map alone.
void MultiplierConfig::LoadSpriteDataInMap() {
  multiplierSpriteMap.clear();
  for (std::size_t index = 0; index < multiplierSprites.size(); ++index)
    multiplierSpriteMap[static_cast<std::int32_t>(index) + 2] = multiplierSprites[index];
}

Core::Own<Engine::Sprite> MultiplierConfig::GetSpriteForMultiplier(std::int32_t multiplier) const {
  const auto found = multiplierSpriteMap.find(multiplier);
  // A multiplier without a picture, such as 1, gives an empty sprite, which UpdateMultiplier takes
  // as the sign to hide the renderer.
  return found == multiplierSpriteMap.end() ? Core::Own<Engine::Sprite>() : found->second;
}

void MRPWildMultiplierPresenter::Init(Reels::IReelsContainerPM& reels, IReelsGridStateModel& gridState,
                                      IMRPFreeSpinsFeatureHandler& featureHandler,
                                      const MultiplierConfig& pictures) {
  grid = gridState;
  handler = featureHandler;
  // Kept as a plain pointer, so the config has to outlive this presenter.
  config = &pictures;
  reels.Started.Add(this, [this] {
    // Drops what an earlier start may have left, so that each new tile is handled once.
    spinning.Clear();
    for (int reel = 0; reel < 5; ++reel)
      grid->GetReelSpinEvents(reel).OnTileCreated.Add(
          &spinning, [this](int index, ITileView& tile) { OnTileCreated(index, tile); });
  });
  reels.Completed.Add(this, [this] { spinning.Clear(); });
}

void MRPWildMultiplierPresenter::OnTileCreated(int, ITileView& tile) {
  if (tile.SymbolId() != "WM") return;
  // The search includes inactive children, as UpdateMultiplier can itself have switched the
  // picture's node off. Saturate keeps a value beyond 32 bits from wrapping round to another
  // multiplier.
  if (auto* view = tile.TileNode().GetInChildren<MRPWildMultiplierSymbolView>(Engine::Inactive::Include))
    view->UpdateMultiplier(config->GetSpriteForMultiplier(Core::Saturate<std::int32_t>(MultiplierValue())));
}

void MRPWildMultiplierSymbolView::Describe(Core::TypeTable<MRPWildMultiplierSymbolView>& type) {
  type.Base<Component>()
      .Field("multiplierSpriteRenderer", &MRPWildMultiplierSymbolView::multiplierSpriteRenderer)
      .Field("multiplierAnimator", &MRPWildMultiplierSymbolView::multiplierAnimator);
}

void MRPWildMultiplierSymbolView::UpdateMultiplier(const Core::Own<Engine::Sprite>& image) {
  if (multiplierAnimator) {
    // Clears a trigger that may still be waiting from the tile's last use before it is set anew.
    multiplierAnimator->ResetTrigger("TriggerWin");
    multiplierAnimator->SetTrigger("TriggerWin");
  }
  if (!multiplierSpriteRenderer) return;
  multiplierSpriteRenderer->sprite = image;
  multiplierSpriteRenderer->GetNode().SetActive(static_cast<bool>(image));
}

// The flying baskets.

void MRPFlyingSymbolView::Describe(Core::TypeTable<MRPFlyingSymbolView>& type) {
  type.Base<Component>()
      .Field("flySpeed", &MRPFlyingSymbolView::flySpeed)
      .Field("teaseAnimDelay", &MRPFlyingSymbolView::teaseAnimDelay)
      .Field("originalScale", &MRPFlyingSymbolView::originalScale)
      .Field("targetScale", &MRPFlyingSymbolView::targetScale)
      .Field("originalRotation", &MRPFlyingSymbolView::originalRotation)
      .Field("targetRotation", &MRPFlyingSymbolView::targetRotation);
}

// Puts the basket in its starting pose, plays its win and begins the flight after the tease. The
// node comes from a pool and OnUpdate switched its animator off at the last landing, so it is
// switched on again first.
void MRPFlyingSymbolView::Fly(Engine::Vec3 target, Core::Action<> onComplete) {
  GetNode().SetLocalScale({originalScale, 1});
  GetNode().SetLocalEuler(originalRotation);
  if (auto* animator = GetNode().Get<Engine::Animator>()) animator->SetEnabled(true);
  Trigger(GetNode(), "TriggerWin");
  // Stops OnUpdate from moving the node until MoveSymbol sets the clock to zero.
  elapsed = -1;
  tease = Core::After(teaseAnimDelay, {this, [this, target, finished = std::move(onComplete)]() mutable {
                                         MoveSymbol(target, std::move(finished));
                                       }});
}

void MRPFlyingSymbolView::MoveSymbol(Engine::Vec3 target, Core::Action<> onComplete) {
  // Read after the tease, so the flight begins where the basket is at that moment.
  start = GetNode().Position();
  end = target;
  const float distance = glm::length(Engine::Vec2(target - start));
  // The speed is in units per second: 600 units at 1200 take half a second. A speed of zero or
  // less gives no duration, and the next update lands the basket at once.
  seconds = flySpeed > 0 ? distance / flySpeed : 0;
  GetNode().SetLocalScale({originalScale, 1});
  GetNode().SetLocalEuler(originalRotation);
  elapsed = 0;
  done = std::move(onComplete);
}

void MRPFlyingSymbolView::OnUpdate() {
  if (elapsed < 0) return;
  elapsed += Core::Time().delta;
  const float t = seconds > 0 ? std::min(elapsed / seconds, 1.0f) : 1.0f;
  // Eases the path in and out: a quarter of the time covers about 0.16 of the way and half the
  // time covers half. Scale and rotation follow the plain t instead.
  const float eased = t * t * (3 - 2 * t);
  // The sine lifts the path by up to 90 units, highest halfway, and comes back to about zero at
  // the target.
  GetNode().SetPosition(start + (end - start) * eased + Engine::Vec3(0, 90 * std::sin(t * 3.14159f), 0));
  GetNode().SetLocalScale({originalScale + (targetScale - originalScale) * t, 1});
  GetNode().SetLocalEuler(originalRotation + (targetRotation - originalRotation) * t);
  if (t < 1) return;
  elapsed = -1;
  if (auto* animator = GetNode().Get<Engine::Animator>()) animator->SetEnabled(false);
  // Taken out of the member before the call, because the callback hands this node back to the pool
  // and a new flight may then set done again.
  Core::Action<> finished = std::move(done);
  done = {};
  if (finished) finished();
}

void MRPCollectionsView::Describe(Core::TypeTable<MRPCollectionsView>& type) {
  type.Base<Component>()
      .Inject(&MRPCollectionsView::Init)
      .Field("reelParents", &MRPCollectionsView::reelParents);
}

void MRPCollectionsView::Init(MRPCollectionsPresenter& presenter, ISpinDataProvider& provider,
                              Reels::IReelsContainerPM& reels, IReelsGridStateModel& gridState,
                              IVisibleStoppedTilesModel& stoppedTiles,
                              CommonModules::Pooling::IPoolManager& poolManager,
                              IMRPProgressBar& progressBar) {
  collections = presenter;
  spinData = provider;
  grid = gridState;
  tiles = stoppedTiles;
  pool = poolManager;
  bar = progressBar;
  // From here on this view calls UpdateProgression itself, once the last basket of a spin has
  // landed.
  presenter.WaitForFlights = true;
  reels.Started.Add(this, &MRPCollectionsView::OnSpinStarted);
  reels.Completed.Add(this, [this] { spinning.Clear(); });
}

Engine::Node& MRPCollectionsView::GetParent(int reel) {
  if (Core::HasIndex(reelParents, reel) && reelParents[static_cast<std::size_t>(reel)])
    return *reelParents[static_cast<std::size_t>(reel)];
  return GetNode();
}

// Launches still waiting are cancelled, but baskets in the air fly on. The new generation makes
// their landings count for nothing; otherwise they would pull inFlight, just set to zero, below
// it.
void MRPCollectionsView::OnSpinStarted() {
  collectionSymbolsCoords.clear();
  for (Core::Handle& launch : launches) launch.Cancel();
  launches.clear();
  maxCollectibles = 0;
  inFlight = 0;
  ++generation;
  spinning.Clear();
  for (int reel = 0; reel < 5; ++reel)
    grid->GetReelSpinEvents(reel).BounceBackStarted.Add(&spinning,
                                                        [this](int stopped) { OnReelStopped(stopped); });
}

// The result is known by the time the first reel stops.
void MRPCollectionsView::OnReelStopped(int reel) {
  if (!spinData->CurrentSpinResult() || spinData->GameState() != kBaseGame) return;
  // True for the first reel of a spin only. Afterwards either the map has entries or the total is
  // -1, so later reels do not read the grid again.
  if (collectionSymbolsCoords.empty() && maxCollectibles == 0) PopulateCollectionSymbolCords();
  Launch(reel, 0);
}

// Each reel's cells that hold a basket, top row first; a spin without any is marked so that it is read once.
void MRPCollectionsView::PopulateCollectionSymbolCords() {
  const SymbolGrid& symbols = spinData->GetReelGridSymbols();
  for (int column = 0; column < std::min(Core::Count(symbols), 5); ++column) {
    const auto& cells = symbols[static_cast<std::size_t>(column)];
    for (int row = 0; row < Core::Count(cells); ++row) {
      if (cells[static_cast<std::size_t>(row)] != StaticFlyingSymbolId) continue;
      collectionSymbolsCoords[column].push_back({column, row});
      ++maxCollectibles;
    }
  }
  if (maxCollectibles == 0) maxCollectibles = -1;
}

void MRPCollectionsView::OnFlyComplete() {
  --inFlight;
  // Both must be used up. If the first of two baskets lands before the second has left, inFlight
  // is 0 but one is still waiting, so the bar stays until the second lands.
  if (maxCollectibles < 1 && inFlight == 0) collections->UpdateProgression();
}

// One basket every 0.1 s; the bar follows when none is waiting or in the air.
void MRPCollectionsView::Launch(int reel, std::size_t next) {
  const auto found = collectionSymbolsCoords.find(reel);
  if (found == collectionSymbolsCoords.end() || next >= found->second.size()) return;
  // Each basket schedules the next, so those of one reel leave 0.1, 0.2 and 0.3 s after it stops.
  // The handles are kept for OnSpinStarted to cancel.
  launches.push_back(Core::After(
      0.1, {this, [this, reel, next] {
              // Looked up again when the timer fires, since the iterator found before the wait may
              // no longer be valid.
              const auto cells = collectionSymbolsCoords.find(reel);
              if (cells == collectionSymbolsCoords.end() || next >= cells->second.size()) return;
              const GridCoord cell = cells->second[next];
              // Counted off whether or not a flight follows. Otherwise a basket that cannot fly
              // would keep the total above zero and hold the progression back.
              --maxCollectibles;
              CommonModules::Pooling::PoolableObjectView* pooled = pool->GetFromPool(StaticFlyingSymbolId);
              auto* flying = pooled ? pooled->GetNode().Get<MRPFlyingSymbolView>() : nullptr;
              const Core::Ref<ITileView> tile = tiles->GetTileForCoord(cell);
              if (flying != nullptr && tile) {
                // Inactive while it is moved, so the basket is not seen at the place of its last
                // flight.
                pooled->GetNode().SetActive(false);
                pooled->GetNode().SetParent(&GetParent(reel));
                const Engine::Vec2 from = tile->GlobalPosition();
                pooled->GetNode().SetPosition({from.x, from.y, 0});
                pooled->GetNode().SetActive(true);
                ++inFlight;
                // The generation is captured at launch. A basket launched in spin 4 that lands in
                // spin 5 still returns to the pool but no longer counts.
                flying->Fly(bar->CollectibleTargetPosition(), {this, [this, pooled, spin = generation] {
                                                                 pool->ReturnToPool(StaticFlyingSymbolId,
                                                                                    *pooled);
                                                                 if (spin == generation) OnFlyComplete();
                                                               }});
              } else if (maxCollectibles < 1 && inFlight == 0) {
                // When the last basket cannot fly and none is in the air, no landing will follow
                // to move the progression on, so it is done here.
                collections->UpdateProgression();
              }
              Launch(reel, next + 1);
            }}));
}

void RegisterFeatures(Core::TypeRegistry& registry) {
  registry.Add<MultiplierConfig, MRPStickyWildSymbolView, MRPStickyWildsPresenter, MRPStickyWildsView,
               BoosterVO, MajorNodeBoostersVO, MRPFreeSpinsFeatureHandler, MRPFreeGamesStickyWildFeatureView,
               MRPWildMultiplierPresenter, MRPFlyingSymbolView, MRPCollectionsView,
               MRPWildMultiplierSymbolView>();
}

}  // namespace Qor::Slots::MarramPath
