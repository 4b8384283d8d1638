/*
 * Shows the respin feature: it swaps the base reels for one-cell reels, places pooled symbols over
 * locked cells and plays their collection. The presenter drives the feature view, which registers
 * itself in Init and leaves the reels to the container view. Locked symbols are kept by cell until
 * the feature ends. The collection is a routine that visits them one by one, adds up the win and
 * calls the completion callback once, whether it runs to its end or is skipped.
 */
#include "slots/lock_n_spin/views.h"

#include "core/format.h"
#include "engine/animation/tweens.h"
#include "slots/logging/log.h"

namespace Qor::Slots::CommonModules::LockSpin {

using namespace CommonConstants;

void LockSpinSymbolView::Describe(Core::TypeTable<LockSpinSymbolView>& type) {
  using Self = LockSpinSymbolView;
  type.Base<PoolableObjectView>()
      .Field("tokensText", &Self::tokensText)
      .Field("symbolAnimator", &Self::symbolAnimator);
}

void LockSpinSymbolView::PlayAnimation(LockedSymbolAnimationType animation) {
  if (animation == LockedSymbolAnimationType::Tease) symbolAnimator->SetTrigger(TriggerTeaseHash);
  if (animation == LockedSymbolAnimationType::Dim) symbolAnimator->SetTrigger(TriggerDimHash);
  if (animation == LockedSymbolAnimationType::Win) symbolAnimator->SetTrigger(TriggerWinHash);
}

// Keeps the amount as well as showing it, since the collection later adds TokensAmount to the win.
// A symbol without a text still gets its trigger.
void LockSpinSymbolView::SetText(std::int64_t value, bool isToken, const std::string& jackpotType, bool dim) {
  if (tokensText) tokensText->text = isToken ? Slots::Utils::FormattingTools::FormatBMKC(value) : jackpotType;
  symbolAnimator->SetTrigger(dim ? TriggerDimHash : TriggerStopHash);
  TokensAmount = value;
}

void LockSpinSymbolView::Show(const LockedSymbolVO& entry, const LockSpinFeatureConfig& config,
                              const Jackpot::JackpotPresenter* jackpots) {
  const bool isToken = entry.SymbolType == config.TokenSymbolJackpotType;
  // None marks a symbol that pays an amount only, which the collection then counts without a
  // jackpot popup.
  JackpotType = isToken ? LockSpin::JackpotType::None
                        : ParseJackpotType(entry.SymbolType).value_or(LockSpin::JackpotType::None);
  // A jackpot that isn't enabled is dimmed. Without a jackpot presenter nothing is dimmed here.
  SetText(entry.Tokens, isToken, entry.SymbolType,
          !isToken && jackpots != nullptr && !jackpots->IsJackpotEnabled(TierOf(JackpotType)));
  X = entry.XCord;
  Y = entry.YCord;
}

void LockSpinReelContainerView::Describe(Core::TypeTable<LockSpinReelContainerView>& type) {
  using Self = LockSpinReelContainerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("config", &Self::config)
      .Field("reels", &Self::reels)
      .Field("extraReels", &Self::extraReels)
      .Field("reelWidthAndHeight", &Self::reelWidthAndHeight)
      .Field("topTilesPerSecond", &Self::topTilesPerSecond)
      .Field("reelStopDelayMultiplier", &Self::reelStopDelayMultiplier);
}

void LockSpinReelContainerView::Init(IReelsContainerPM& reelsContainer,
                                     Reels::IReelsAnimationGetter& animationGetter) {
  container = reelsContainer;
  animations = animationGetter;
  InitReelIndices();
}

// Sets the order in which the cells stop, counted down one column and then down the next. On a
// grid of 5 by 3, column 1 of row 0 is entry 1 and gets 0 + 1 * 3 = 3, so its delay follows those
// of column 0. The width has to equal BaseGameReelsCount, or the entries don't line up with
// CellIndex.
void LockSpinReelContainerView::InitReelIndices() {
  const int columns = std::max(0, static_cast<int>(reelWidthAndHeight.x));
  const int rows = std::max(0, static_cast<int>(reelWidthAndHeight.y));
  reelIndices.assign(static_cast<std::size_t>(columns * rows), 0);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column)
      reelIndices[static_cast<std::size_t>(row * columns + column)] = row + column * rows;
  }
}

// The tile settings go in before the reels, and the notification comes only after the last reel,
// so that it covers the full set.
void LockSpinReelContainerView::RegisterAll(const std::vector<Core::Ref<Reels::ReelView>>& views) {
  container->RegisterTileConfig(config);
  for (const Core::Ref<Reels::ReelView>& reel : views) {
    reel->GetNode().SetActive(true);
    reel->SetTileHeight(config.tileHeight);
    container->RegisterReel(reel->config, Engine::Vec2(reel->GetNode().Position()),
                            {reel.Get(), &Reels::ReelView::InstantiateTile});
  }
  container->NotifyReelsRegistered();
}

void LockSpinReelContainerView::OnReadyToRegister() {
  RegisterAll(reels);
}

void LockSpinReelContainerView::RegisterExtraReels() {
  if (!std::exchange(extraAlreadyRegistered, true)) RegisterAll(extraReels);
}

void LockSpinReelContainerView::RefreshReels() {
  for (const Core::Ref<Reels::ReelView>& reel : reels) {
    reel->SetTileHeight(config.tileHeight);
    container->RefreshReel(reel->config);
  }
}

void LockSpinReelContainerView::AddExtraTile() {
  for (const Core::Ref<Reels::ReelView>& reel : reels)
    container->RegisterTileWorldPosition(reel->config, -1, Engine::Vec2(reel->GetNode().Position()));
}

void LockSpinReelContainerView::UnregisterExtraReels() {
  for (const Core::Ref<Reels::ReelView>& reel : reels) container->UnregisterReel(reel->config);
  extraAlreadyRegistered = false;
}

void LockSpinReelContainerView::SetSpinAnimationConfigs(const Core::Action<>& complete) {
  for (const auto& [number, strategy] : container->ReelSpinningStrategies()) {
    // Base reels give a negative cell and are passed over.
    const int cell = number - BaseGameReelsCount;
    if (!Core::HasIndex(reelIndices, cell)) continue;
    // Cell reels are numbered row by row from 5, so the remainder is the column: reel 12 is cell
    // 7, in column 2.
    Reels::ReelSpinAnimationConfigVO motion =
        animations->GetCurrentReelAnimationConfigForReel(number % BaseGameReelsCount);
    motion.topTilesPerSecondSpeed = static_cast<float>(topTilesPerSecond);
    // With a multiplier of 0.1 and a stop order of 3, the delay is 0.3 seconds.
    motion.stopDelaySeconds = reelStopDelayMultiplier * static_cast<float>(Core::At(reelIndices, cell));
    strategy->SetAnimationConfig(motion);
  }
  if (complete) complete();
}

void LockSpinFeatureView::Describe(Core::TypeTable<LockSpinFeatureView>& type) {
  using Self = LockSpinFeatureView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("SkipCollectionsRoutine", &Self::SkipCollectionsRoutine)
      .Field("mainReelContainerView", &Self::mainReelContainerView)
      .Field("lockSpinReelContainerView", &Self::lockSpinReelContainerView)
      .Field("staticSymbolParents", &Self::staticSymbolParents)
      .Field("staticSymbolYPosition", &Self::staticSymbolYPosition)
      .Field("reSpinCounterText", &Self::reSpinCounterText)
      .Field("lockSpinCollectionTargetTransform", &Self::lockSpinCollectionTargetTransform)
      .Field("flyingObjectSpeed", &Self::flyingObjectSpeed)
      .Field("delayBetweenEachCollection", &Self::delayBetweenEachCollection)
      .Field("reSpinCounterGrp", &Self::reSpinCounterGrp)
      .Field("staticSymbolHasWinAnimation", &Self::staticSymbolHasWinAnimation)
      .Field("winAnimationDelay", &Self::winAnimationDelay)
      .Field("collectionSfx", &Self::collectionSfx);
}

void LockSpinFeatureView::Init(ILockSpinModel* lockSpinModel, Pooling::IPoolManager& poolManager,
                               const LockSpinFeatureConfig& featureConfig,
                               Jackpot::JackpotPresenter* jackpotPresenter, IWinPopupModel& winPopupModel,
                               Keypad::IWinBoxExecutor& winBoxExecutor,
                               Audio::IAnimationDrivenAudioPlayerController* audioPlayer) {
  audio = audioPlayer;
  model = lockSpinModel;
  pools = poolManager;
  config = featureConfig;
  jackpots = jackpotPresenter;
  winPopup = winPopupModel;
  winBox = winBoxExecutor;
  // The model may be null, and the view then stays unregistered. Registering comes last, when the
  // fields that the model's calls need are set.
  if (model) model->RegisterView(*this);
}

void LockSpinFeatureView::OnFeatureStart() {
  reSpinCounterGrp->SetActive(true);
  winAmount = 0;
  // The base reels are unregistered before the cell reels are registered, and OnFeatureEnd
  // likewise removes one set before it brings back the other.
  mainReelContainerView->UnregisterReels();
  lockSpinReelContainerView->OnReadyToRegister();
}

void LockSpinFeatureView::OnFeatureEnd() {
  lockSpinReelContainerView->UnregisterExtraReels();
  mainReelContainerView->RegisterReels();
  for (const auto& [cell, symbol] : std::exchange(lockedSymbols, {})) symbol->SendToPool();
  reSpinCounterGrp->SetActive(false);
}

// Indexed by the enumerator's number, with None sharing the tokens object. A number past Grand
// gives an empty id.
std::string LockSpinFeatureView::GetObjectIdForSymbol(JackpotType type) const {
  const std::array ids{config.TokenStaticSymbolId, config.TokenStaticSymbolId, config.MiniStaticSymbolId,
                       config.MinorStaticSymbolId, config.MajorStaticSymbolId, config.GrandStaticSymbolId};
  const auto index = static_cast<std::size_t>(type);
  return index < ids.size() ? ids[index] : "";
}

// Swaps a cell's reel for a pooled symbol. A cell that already holds one is left alone, so
// repeated calls change nothing.
void LockSpinFeatureView::LockSymbol(const LockedSymbolVO& entry) {
  if (IsSymbolLocked(entry.Cell())) return;
  // Comes before the checks below, so the cell's reel is unregistered even when no symbol can be
  // placed.
  lockSpinReelContainerView->UnregisterReel(CellIndex(entry.Cell()));
  const std::optional<JackpotType> type = ParseJackpotType(entry.SymbolType);
  if (!type) return Log::ERROR("Invalid JP {0} for string {1}", "None", entry.SymbolType);
  if (!Core::HasIndex(staticSymbolParents, entry.XCord) ||
      !Core::HasIndex(staticSymbolYPosition, entry.YCord))
    return Log::ERROR("No place for a locked symbol at {0}-{1}", entry.XCord, entry.YCord);
  Pooling::PoolableObjectView* placed = pools->GetFromPool(GetObjectIdForSymbol(*type));
  if (placed == nullptr) return Log::ERROR("No pool holds the locked symbol {0}", entry.SymbolType);
  placed->GetNode().SetParent(staticSymbolParents[entry.XCord].Get());
  placed->GetNode().SetLocalPosition(Engine::Vec3(0, staticSymbolYPosition[entry.YCord], 0));
  auto* symbol = placed->GetNode().Get<LockSpinSymbolView>();
  if (symbol == nullptr) return;
  symbol->PlayAnimation(LockedSymbolAnimationType::Tease);
  lockedSymbols.emplace(entry.Cell(), *symbol);
  symbol->Show(entry, config, jackpots.Get());
}

void LockSpinFeatureView::UpdateSpinCounter(std::int64_t count) {
  reSpinCounterText->text = Core::Format("{0}/{1}", count, config.MaxRespins);
}

// Copies the references, so a caller may go through them while the map changes. They come in the
// map's order of cells.
std::vector<Core::Ref<LockSpinSymbolView>> LockSpinFeatureView::GetAllLockedSymbols() const {
  std::vector<Core::Ref<LockSpinSymbolView>> symbols;
  for (const auto& [cell, symbol] : lockedSymbols) symbols.push_back(symbol);
  return symbols;
}

void LockSpinFeatureView::DimAllLockedSymbols() {
  for (const auto& [cell, symbol] : lockedSymbols) symbol->PlayAnimation(LockedSymbolAnimationType::Dim);
}

void LockSpinFeatureView::StartCollections(Core::Action<> onComplete) {
  // Stored before the routine starts, because with no symbols to collect the routine comes
  // straight to the callback.
  onCollectionComplete = std::move(onComplete);
  collection = StartRoutine(StartCollectionsRoutine());
}

Core::Routine LockSpinFeatureView::StartCollectionsRoutine() {
  for (const Core::Ref<LockSpinSymbolView>& symbol : GetAllLockedSymbols()) {
    const bool isJackpot = symbol->JackpotType != JackpotType::None;
    // A jackpot that isn't enabled is neither flown nor counted.
    if (isJackpot && jackpots && !jackpots->IsJackpotEnabled(TierOf(symbol->JackpotType))) continue;
    co_await FlyFrom(symbol);
    if (isJackpot) co_await AwardJackpot(symbol);
    // The running sum stops at the integer limit instead of overflowing. Amounts of 200 and 300
    // show 200, then 500.
    winAmount = Core::SaturatingAdd(winAmount, symbol->TokensAmount);
    winBox->ShowWinAmount(winAmount);
    co_await Core::Seconds(delayBetweenEachCollection);
  }
  // Taken out before the call, so that a later skip can't run it again.
  if (const Core::Action<> done = std::exchange(onCollectionComplete, {})) done();
}

Core::Routine LockSpinFeatureView::FlyFrom(Core::Ref<LockSpinSymbolView> symbol) {
  if (staticSymbolHasWinAnimation) {
    symbol->PlayAnimation(LockedSymbolAnimationType::Win);
    co_await Core::Seconds(winAnimationDelay);
  }
  symbol->PlayAnimation(LockedSymbolAnimationType::Dim);
  // A member, so that a skip can still find the object and return it to the pool.
  flyer = pools->GetFromPool(config.CollectionPrefabName);
  // Without an object there is no flight, but the caller still counts the amount.
  if (!flyer) co_return;
  const Engine::Vec3 from = symbol->GetNode().Position();
  const Engine::Vec3 to = lockSpinCollectionTargetTransform->Position();
  constexpr float kSwing = 110;
  // Bends the path sideways: from (300, 100) to (0, 500) the control point is (190, 300).
  const Engine::Vec3 control(from.x - kSwing, (from.y + to.y) / 2, 0);
  Engine::Node& node = flyer->GetNode();
  node.SetActive(false);
  node.SetPosition(from);
  node.SetActive(true);
  Engine::Tweens::MoveAlong(node, Engine::BezierPath({from, control, control, to}), flyingObjectSpeed);
  if (audio && !collectionSfx.empty()) audio->PlayOneShotClip(collectionSfx);
  co_await Core::Until([&node] { return !Engine::Tweens::IsRunning(node); });
  ReturnFlyer();
}

Core::Routine LockSpinFeatureView::AwardJackpot(Core::Ref<LockSpinSymbolView> symbol) {
  const int tier = TierOf(symbol->JackpotType);
  // Set before the call, since the popup may close within it and clear the flag.
  isPopupOpen = true;
  try {
    // Popup numbers are the tier plus one, because 0 is the summary: Mini is 1 and Grand 4.
    winPopup->ShowFeaturePopup(tier + 1, symbol->TokensAmount, {this, [this] { isPopupOpen = false; }});
  } catch (const std::out_of_range& error) {
    // The collection goes on without the popup, so that the feature ends and its win is credited.
    Log::ERROR("No popup for the jackpot {0}: {1}", Core::EnumName(symbol->JackpotType), error.what());
    isPopupOpen = false;
  }
  co_await Core::Until([this] { return !isPopupOpen; });
  if (jackpots) jackpots->ResetJackpot(tier);
}

// A second call finds no object and does nothing. The movement is cancelled first, so that an
// object in the pool isn't moved.
void LockSpinFeatureView::ReturnFlyer() {
  if (!flyer) return;
  Engine::Tweens::Cancel(flyer->GetNode());
  std::exchange(flyer, {})->SendToPool();
}

// Ends a running collection early. The win box jumps to the reply's total in place of the partial
// sum, and the routine is cancelled before the callback runs, so it adds nothing afterwards.
void LockSpinFeatureView::SkipCollectionsRoutine() {
  if (!collection.IsActive()) return;
  if (model) winBox->ShowWinAmount(model->TokensWon());
  collection.Cancel();
  DimAllLockedSymbols();
  ReturnFlyer();
  if (const Core::Action<> done = std::exchange(onCollectionComplete, {})) done();
}

}  // namespace Qor::Slots::CommonModules::LockSpin
