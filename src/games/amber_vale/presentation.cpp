/*
 * Shows the game's state on the screen: it shortens token amounts, stops and restarts tiles on
 * looping win lines, moves the wild figures over the reels, pages the paytable and sorts wild
 * tiles into layers. Most views get data or a trigger from outside and pass it to scene nodes,
 * which may be unbound, so the small helpers at the top ignore a null node. Figures that cover a
 * reel fade that reel out and have to fade it in again when they leave. Where a step takes an
 * onComplete action, the paths that cannot play the step still call it, as a sequence may be
 * waiting. The order of calls matters in the win line looper and in the walking figure, because
 * both remember what they showed last.
 */
#include "games/amber_vale/presentation.h"

#include <cmath>

#include "core/format.h"
#include "engine/animation/tweens.h"
#include "engine/render/canvas.h"
#include "games/amber_vale/collections.h"
#include "slots/tiles/tile.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::AmberVale {
namespace {

// A null node and a node without an Animator are both passed over, so an unbound field costs the
// animation and nothing else.
void SetTrigger(const Core::Ref<Engine::Node>& node, const std::string& trigger) {
  if (!node) return;
  if (auto* animator = node->Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

// TallowbyWildView has a member of the same name that hides this function, which is why calls from
// the views are written with the namespace in front.
void Show(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// A reel keeps spinning and stopping while it is out of sight, so it is faded rather than switched off.
void FadeReel(const Core::Ref<Engine::Node>& reel, bool shown) {
  // GetOrAdd attaches the Group on first use, so the reel's node need not carry one beforehand.
  if (reel) reel->GetOrAdd<Engine::Group>().alpha = shown ? 1.0f : 0.0f;
}

}  // namespace

namespace AmberValeTokensFormatter {

// For example, 1.15 times 100 comes out in binary as 114.99999999999999, which would floor to
// 1.14; with the small addition it floors to 115 and gives 1.15.
double RoundDown(double tokens, int decimalPlaces) {
  const double scale = std::pow(10.0, decimalPlaces);
  // A little above the value, so that a decimal that binary cannot hold exactly is not floored below itself.
  return std::floor(tokens * scale + 1e-7) / scale;
}

// "#.###" with the suffix: no trailing zeros, no separators.
std::string Shortened(double value, char suffix) {
  // The block below runs only if there is a decimal point, because stripping zeros from a whole
  // number such as 100 would change its value.
  std::string text = Core::Format("{0}", value);
  if (const auto point = text.find('.'); point != std::string::npos) {
    // Keeps the point and at most three digits after it, so 12.3456 becomes 12.345. The zero loop
    // below ends at the point at the latest, and 12.000 goes through "12." to 12.
    text = text.substr(0, std::min(text.size(), point + 4));
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text + suffix;
}

// Drops the decimals when the first of them is 0 and keeps the last character, which is the
// suffix: "10.05M" becomes "10M", while "10.5M" is returned as it came. Text without a point, or
// with nothing after it, is also returned unchanged.
std::string FormatTokens(const std::string& text) {
  const auto point = text.rfind('.');
  if (point == std::string::npos || point + 1 >= text.size() || text[point + 1] != '0') return text;
  return text.substr(0, point) + text.back();
}

// Amounts under 10000 are shown whole, with any fraction cut off. Above that the amount is scaled
// and rounded down, so the text does not promise more than there is: 12345 gives 12.3K and
// 12345678 gives 12.34M. The largest threshold is tested first, since a billion also passes the
// test for a million.
std::string FormatBMKC(double tokens) {
  if (tokens < 10000) return std::to_string(static_cast<std::int64_t>(tokens));
  std::string text;
  char suffix = 'K';
  if (tokens >= 1e9) {
    suffix = 'B';
    text = Shortened(RoundDown(tokens / 1e9, 2), suffix);
  } else if (tokens >= 1e6) {
    suffix = 'M';
    text = Shortened(RoundDown(tokens / 1e6, 2), suffix);
  } else {
    text = Shortened(RoundDown(tokens / 1e3, 1), suffix);
  }
  // Five characters or fewer, suffix included, already fit, such as 12.3K.
  if (text.size() < 6) return text;
  // Cuts the number to five characters and puts the suffix back, as the cut may have taken it:
  // 123.45M becomes 123.4M. The cut can leave a lone zero, as when 100.05M becomes 100.0M, and
  // FormatTokens then turns that into 100M.
  return FormatTokens(text.substr(0, 5) + suffix);
}

}  // namespace AmberValeTokensFormatter

void AmberValeWinlinesAnimationLooper::Describe(Core::TypeTable<AmberValeWinlinesAnimationLooper>& type) {
  type.Base<WinLinesAnimationLooper>().Inject(&AmberValeWinlinesAnimationLooper::Init);
}

void AmberValeWinlinesAnimationLooper::Init(ITileHighlightPresenter& tileHighlight) {
  highlight = tileHighlight;
}

void AmberValeWinlinesAnimationLooper::StartLooping(std::vector<WinLineVO> winLineVOs,
                                                    const InformationPhase::LoopingOptions& options) {
  // Returning here leaves a loop that is already running as it is; an empty list does not stop it.
  if (winLineVOs.empty()) return;
  WinLinesAnimationLooper::StartLooping(std::move(winLineVOs), options);
}

// Finds the tiles through current, so it has to run before current is changed or reset. Otherwise
// the old line's tiles would go on animating.
void AmberValeWinlinesAnimationLooper::StopTiles() {
  for (const Core::Ref<ITileView>& tile : GetCurrentLoopingWinline()) {
    if (!tile) continue;
    if (auto* view = tile->TileNode().Get<AmberValeTileView>()) view->SetAnimation("TriggerStop");
  }
}

// Stops the old line's tiles and then records the new line. It starts no animation itself:
// AmberValeTileView::ReTriggerWin reads the recorded line and starts the tiles that lie on it.
void AmberValeWinlinesAnimationLooper::AnimateLine(const WinLineVO& line) {
  StopTiles();
  current = line;
}

void AmberValeWinlinesAnimationLooper::StopLooping(Core::Action<> onStopComplete) {
  StopTiles();
  current.reset();
  // The base class is handed a callable action in either case; an empty one is replaced by one
  // that does nothing.
  WinLinesAnimationLooper::StopLooping(onStopComplete ? onStopComplete : Core::Action<>{this, [] {}});
}

// Looks the tiles up afresh from the line's coordinates on each call, so the result follows what
// stands on the grid now. With no current line the list is empty, which makes StopTiles do nothing
// and isWild return false.
TileList AmberValeWinlinesAnimationLooper::GetCurrentLoopingWinline() const {
  if (!current || !tiles) return {};
  return tiles->GetTilesForCoords(current->WinCoordinates);
}

bool AmberValeWinlinesAnimationLooper::isWild() const {
  for (const Core::Ref<ITileView>& tile : GetCurrentLoopingWinline()) {
    if (tile && tile->SymbolId() == WILD_SYMBOL_ID) return true;
  }
  return false;
}

// The registered names are plain strings apart from the C++ identifiers, so renaming a member does
// not rename its entry here.
void AmberValeTileView::Describe(Core::TypeTable<AmberValeTileView>& type) {
  type.Base<Component>()
      .Inject(&AmberValeTileView::Init)
      .Method("ReTriggerWin", &AmberValeTileView::ReTriggerWin)
      .Field("animator", &AmberValeTileView::animator);
}

void AmberValeTileView::Init(Core::Container& game, ISpinDataProvider& provider) {
  container = game;
  spinData = provider;
}

void AmberValeTileView::SetAnimation(const std::string& name) {
  // Cleared on each request, even if the animator is unbound and nothing plays.
  isDone = false;
  SetTrigger(animator, name);
}

// The looper is found on first use, as the tiles are made before it.
void AmberValeTileView::ReTriggerWin() {
  // Tiles are restarted only in the base game and only once a spin result exists; in other states
  // the call does nothing.
  if (!spinData->CurrentSpinResult() || spinData->GameState() != BASE_GAME_STATE) return;
  auto& looper = container->Resolve<IAmberValeWinlinesAnimationLooper>();
  if (!looper.GetWinLine() || !looper.isWild()) return;
  for (const Core::Ref<ITileView>& tile : looper.GetCurrentLoopingWinline()) {
    // Compares node addresses to find out whether this very tile is on the line. It returns at the
    // first match, so the trigger is set at most once per call.
    if (tile && &tile->TileNode() == &GetNode()) return SetTrigger(animator, "TriggerLoop");
  }
}

void TallowbyWildView::Describe(Core::TypeTable<TallowbyWildView>& type) {
  type.Base<Component>()
      .Field("tallowbyWild", &TallowbyWildView::tallowbyWild)
      .Field("reelThreePosition", &TallowbyWildView::reelThreePosition)
      .Field("tallowByAnimator", &TallowbyWildView::tallowByAnimator)
      .Field("middleReel", &TallowbyWildView::middleReel)
      .Field("avgBetGroup", &TallowbyWildView::avgBetGroup);
}

void TallowbyWildView::Show() {
  if (tallowbyWild) {
    // The position is set before the node is switched on, so the figure does not appear where it
    // last stood.
    tallowbyWild->SetLocalPosition(reelThreePosition);
    tallowbyWild->SetActive(true);
  }
  FadeReel(middleReel, false);
  AmberVale::Show(avgBetGroup, true);
}

void TallowbyWildView::Hide(Core::Action<> onComplete) {
  // The callback runs before anything is hidden, so it still finds the figure on the reels. It
  // must not call Show directly, because the lines below would undo that at once.
  if (onComplete) onComplete();
  AmberVale::Show(tallowbyWild, false);
  FadeReel(middleReel, true);
  AmberVale::Show(avgBetGroup, false);
}

void TallowbyWildView::SetAnimationTrigger(const std::string& trigger) {
  SetTrigger(tallowByAnimator, trigger);
}

void AmberValeCorbelinPresenter::ShowCorbelin() {
  if (view) view->ShowCorbelin();
}

void AmberValeCorbelinPresenter::HideCorbelin() {
  if (view) view->HideCorbelin();
}

// Without a view there is no walk to wait for, so the callback runs at once and the caller's
// sequence goes on. SetAnimationTrigger below keeps the same rule.
void AmberValeCorbelinPresenter::SlideWild(int reel, Core::Action<> onComplete) {
  if (view) return view->SlideCorbelinToReel(reel, std::move(onComplete));
  if (onComplete) onComplete();
}

void AmberValeCorbelinPresenter::SetAnimationTrigger(const std::string& trigger, Core::Action<> onComplete) {
  if (view) return view->SetAnimationTrigger(trigger, std::move(onComplete));
  if (onComplete) onComplete();
}

void AmberValeCorbelinView::Describe(Core::TypeTable<AmberValeCorbelinView>& type) {
  using Self = AmberValeCorbelinView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("corbelinStartPosition", &Self::corbelinStartPosition)
      .Field("mask", &Self::mask)
      .Field("travelTime", &Self::travelTime)
      .Field("delayToSetIdleAnimation", &Self::delayToSetIdleAnimation)
      .Field("delayBeforeMovement", &Self::delayBeforeMovement)
      .Field("reels", &Self::reels)
      .Field("xPositionsForReels", &Self::xPositionsForReels)
      .Field("target", &Self::target)
      .Field("originReel", &Self::originReel)
      .Field("corbelinAnimator", &Self::corbelinAnimator)
      .Field("avgBetGroup", &Self::avgBetGroup);
}

void AmberValeCorbelinView::Init(AmberValeCorbelinPresenter& presenter, const AudioClipNamesConfig& clipNames,
                                 Audio::IAnimationDrivenAudioPlayerController* player) {
  clips = &clipNames;
  audio = player;
  presenter.RegisterView(*this);
}

// A position without an entry falls back to the x of the start position, so the figure still gets
// a place to walk to.
float AmberValeCorbelinView::XOf(int position) const {
  return Core::HasIndex(xPositionsForReels, position) ? xPositionsForReels[position]
                                                      : corbelinStartPosition.x;
}

void AmberValeCorbelinView::ShowReel(int position, bool shown) {
  // An index that is no reel is ignored, so callers can pass a stop that lies outside the reels.
  if (Core::HasIndex(reels, position)) FadeReel(reels[position], shown);
}

void AmberValeCorbelinView::ShowCorbelin() {
  AmberVale::Show(mask, true);
  if (target) target->SetLocalPosition(corbelinStartPosition);
  AmberVale::Show(avgBetGroup, true);
  AmberVale::Show(target, true);
}

void AmberValeCorbelinView::HideCorbelin() {
  AmberVale::Show(mask, false);
  AmberVale::Show(avgBetGroup, false);
  AmberVale::Show(target, false);
  // The figure may be standing on a faded reel, which has to come back before currentReel is reset
  // and the index is lost.
  if (currentReel >= 0 && currentReel <= kEntry) ShowReel(currentReel, true);
  currentReel = kEntry;
  previousReel = 4;
  if (target) Engine::Tweens::MoveLocalX(*target, XOf(originReel), 0.01f);
}

// currentReel names the destination from the moment of the request, not from the arrival, so a
// second request for the same reel completes at once without a walk. previousReel changes only
// when a leg ends.
void AmberValeCorbelinView::SlideCorbelinToReel(int reel, Core::Action<> onComplete) {
  if (reel == currentReel) {
    if (onComplete) onComplete();
    return;
  }
  // A request for -1 ends on reel 4, so 4 is recorded. The negative number itself still goes to
  // Slide, which needs it to choose the way round: Move to kEntry, a jump to the start position,
  // then Move to 4.
  currentReel = reel < 0 ? 4 : reel;
  Slide(reel, std::move(onComplete));
}

// A request for the reel before the first walks out past the last reel and back in at it, from any reel.
void AmberValeCorbelinView::Slide(int reel, Core::Action<> onComplete) {
  SetTrigger(corbelinAnimator, "TriggerWalk");
  // The walk animation is triggered before this pause, so the figure is already stepping when it
  // begins to move. Each nested action captures its own copy of onComplete, since this function
  // has returned by the time they run.
  Engine::Tweens::Delay(GetNode(), delayBeforeMovement,
                        {this, [this, reel, onComplete] {
                           if (reel >= 0) return Move(reel, onComplete);
                           Move(kEntry, {this, [this, onComplete] {
                                           // The jump back to the start happens between the two
                                           // legs, and the last leg begins from there.
                                           if (target) target->SetLocalPosition(corbelinStartPosition);
                                           Move(4, onComplete);
                                         }});
                         }});
}

// Walks one leg. The reel being left is shown as the leg begins, and the reel arrived at is faded
// out at the end, as the figure then stands in its place.
void AmberValeCorbelinView::Move(int reel, Core::Action<> onComplete) {
  // A leg to reel 4 brings no reel back. On the way round, the first leg to kEntry has already
  // shown the reel that was left.
  if (reel != 4) ShowReel(previousReel, true);
  if (audio && clips) audio->PlayOneShotClip(clips->CorbelinWalkId);
  if (!target) {
    if (onComplete) onComplete();
    return;
  }
  // No stop is triggered on the leg to kEntry, because the figure walks straight on into the
  // second leg.
  if (reel != kEntry) {
    // delayToSetIdleAnimation is counted back from the arrival: with a travelTime of 1 and a value
    // of 0.25 the trigger comes after 0.75. A value longer than the walk is held at 0, since the
    // wait cannot be negative.
    Engine::Tweens::Delay(GetNode(), std::max(travelTime - delayToSetIdleAnimation, 0.0f),
                          {this, [this] { SetTrigger(corbelinAnimator, "TriggerStop"); }});
  }
  Engine::Tweens::MoveLocalX(*target, XOf(reel), travelTime)
      .WithEase(Engine::Ease::OutCubic)
      .OnComplete({this, [this, reel, onComplete] {
                     // The callback comes first, so it runs while the reel is still visible and
                     // previousReel still names the earlier stop. On the way round this is the
                     // call that starts the second leg, and that leg later overwrites previousReel
                     // with 4.
                     if (onComplete) onComplete();
                     if (reel != kEntry) ShowReel(reel, false);
                     previousReel = reel;
                   }});
}

// The callback waits for the figure's animator to enter the state that carries the title's behaviour.
void AmberValeCorbelinView::SetAnimationTrigger(const std::string& trigger, Core::Action<> onComplete) {
  if (trigger == "TriggerWin" && audio && clips) audio->PlayOneShotClip(clips->CorbelinJumpId);
  SetTrigger(corbelinAnimator, trigger);
  if (!onComplete) return;
  auto* animator = corbelinAnimator ? corbelinAnimator->Get<Engine::Animator>() : nullptr;
  auto* behaviour = animator ? animator->Behaviour<AmberValeCorbelinAnimationStateBehaviour>() : nullptr;
  // With no behaviour to report the state, the callback would wait for good, so it is run at once.
  if (behaviour == nullptr) return onComplete();
  // The assignment replaces an action still waiting there, so of two requests in a row only the
  // later one is called back.
  behaviour->OnStateEnterEvent = std::move(onComplete);
}

void AmberValePaytableNotificationView::Describe(Core::TypeTable<AmberValePaytableNotificationView>& type) {
  using Self = AmberValePaytableNotificationView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OpenPaytableNotification", &Self::OpenPaytableNotification)
      .Method("NextPage", &Self::NextPage)
      .Method("PreviousPage", &Self::PreviousPage)
      .Method("ClosePaytable", &Self::ClosePaytable)
      .Field("pages", &Self::pages)
      .Field("mainPaytableObject", &Self::mainPaytableObject);
}

void AmberValePaytableNotificationView::Init(IAutoSpinModel& autoSpinModel, AmberValeProgressBarView& bar) {
  autoSpin = autoSpinModel;
  progressBar = bar;
}

void AmberValePaytableNotificationView::ShowPage(int page, bool shown) {
  if (Core::HasIndex(pages, page) && pages[page]) pages[page]->SetActive(shown);
}

void AmberValePaytableNotificationView::OpenPaytableNotification() {
  // Both page numbers follow the player's level even when auto spins keep the paytable shut, so
  // they are set before the check.
  currentPage = previousPage = static_cast<int>(progressBar->LevelIndex());
  if (autoSpin->IsAutoSpins()) return;
  AmberVale::Show(mainPaytableObject, true);
  ShowPage(currentPage, true);
}

void AmberValePaytableNotificationView::TogglePage(bool isNext) {
  // Guards the remainder below against a division by zero.
  if (pages.empty()) return;
  // Hiding comes before showing because with a single page both numbers are equal, and the other
  // order would leave that page hidden.
  ShowPage(previousPage, false);
  const int count = Core::Count(pages);
  // In C++ the remainder of a negative number is negative, hence the added count. With five pages,
  // going back from 0 gives -1, then 4; going on from 4 gives 5, then 0.
  currentPage = ((currentPage + (isNext ? 1 : -1)) % count + count) % count;
  ShowPage(currentPage, true);
  previousPage = currentPage;
}

void AmberValePaytableNotificationView::ClosePaytable() {
  AmberVale::Show(mainPaytableObject, false);
  for (int page = 0; page < Core::Count(pages); ++page) ShowPage(page, false);
  currentPage = previousPage = static_cast<int>(progressBar->LevelIndex());
}

void AmberValeWildSymbolView::SetLayer(int layer) {
  GetNode().GetOrAdd<Engine::SortingGroup>().sortingOrder = layer;
}

void AmberValeWildSymbolView::OnStart() {
  // Resets the order when the tile is removed, so that a layer set for one stop does not outlast
  // the tile's stay on the reels.
  if (auto* tile = GetNode().Get<Tiles::TileView>())
    tile->OnRemove.Add(this, [this](ITileView&) { ResetLayer(); });
}

void AmberValePaytableView::Describe(Core::TypeTable<AmberValePaytableView>& type) {
  using Self = AmberValePaytableView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("clickableButton", &Self::clickableButton)
      .Field("paylinesCountText", &Self::paylinesCountText)
      .Field("respinsTriggerCountText", &Self::respinsTriggerCountText)
      .Field("betTierOneSpinFeeText", &Self::betTierOneSpinFeeText)
      .Field("betTierFourSpinFeeText", &Self::betTierFourSpinFeeText)
      .Field("emeraldsCountTexts", &Self::emeraldsCountTexts)
      .Field("tallowBySpinsCountTexts", &Self::tallowBySpinsCountTexts)
      .Field("corbelinSpinsCountTexts", &Self::corbelinSpinsCountTexts)
      .Field("majorSpinsCountTexts", &Self::majorSpinsCountTexts);
}

void AmberValePaytableView::Init(AmberValeProgressBarView& bar) {
  progressBar = bar;
}

// Picks the count for the current level and holds the level within the list: with five counts,
// level 7 reads the last one. The empty list is answered first because the upper bound would be
// -1. Without a progress bar the first count is used.
std::int64_t AmberValePaytableView::At(const std::vector<std::int64_t>& counts) const {
  if (counts.empty()) return 0;
  const std::int64_t level = progressBar ? progressBar->LevelIndex() : 0;
  return counts[static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, Core::Count(counts) - 1))];
}

// Each list shows twice: labels 0 to 4, and 5 on. A label beyond the list's is left.
void AmberValePaytableView::Fill(const std::vector<Core::Ref<Engine::Label>>& labels, const Core::Value& list,
                                 std::vector<std::int64_t>* kept) {
  // The kept copy is emptied first, so filling again replaces the old counts instead of adding to
  // them.
  if (kept) kept->clear();
  for (std::size_t index = 0; index < list.Size(); ++index) {
    // An entry that is no integer becomes 0 and is not skipped, so the position in the kept list
    // still matches the level.
    const std::int64_t value = list[index].TryInt64().value_or(0);
    if (kept) kept->push_back(value);
    // Entry 2 goes to labels 2 and 7. This relies on lists of at most five entries, as a sixth
    // would share label 5 with entry 0.
    for (const std::size_t label : {index, index + 5}) {
      if (label < labels.size() && labels[label]) labels[label]->text = std::to_string(value);
    }
  }
}

// The single emeraldCount goes to the respins trigger label, while the list emeraldsCount fills
// its own labels. That list is the one shown without being kept, hence the null at the end.
void AmberValePaytableView::InitPaytableValues(
    std::int64_t paylinesCount, std::int64_t emeraldCount, std::int64_t betTierOneSpinFee,
    std::int64_t betTierFourSpinFee, const Core::Value& tallowBySpins, const Core::Value& corbelinSpins,
    const Core::Value& majorSpins, const Core::Value& emeraldsCount) {
  if (paylinesCountText) paylinesCountText->text = std::to_string(paylinesCount);
  if (respinsTriggerCountText) respinsTriggerCountText->text = std::to_string(emeraldCount);
  if (betTierOneSpinFeeText) betTierOneSpinFeeText->text = std::to_string(betTierOneSpinFee);
  if (betTierFourSpinFeeText) betTierFourSpinFeeText->text = std::to_string(betTierFourSpinFee);
  Fill(tallowBySpinsCountTexts, tallowBySpins, &tallowbySpinsCount);
  Fill(corbelinSpinsCountTexts, corbelinSpins, &corbelinSpinsCount);
  Fill(majorSpinsCountTexts, majorSpins, &majorSpinsCount);
  Fill(emeraldsCountTexts, emeraldsCount, nullptr);
}

void AmberValePaytableView::TogglePaytableClickArea(bool value) {
  AmberVale::Show(clickableButton, value);
}

void AmberValeUpdateRemainingSpins::Describe(Core::TypeTable<AmberValeUpdateRemainingSpins>& type) {
  type.Base<Component>()
      .Field("spinCounterText", &AmberValeUpdateRemainingSpins::spinCounterText)
      .Field("counter", &AmberValeUpdateRemainingSpins::counter);
}

void AmberValeUpdateRemainingSpins::ToggleRespinsCounter(bool value) {
  AmberVale::Show(counter, value);
}

// The total is stored first because UpdateRemainingSpins prints both numbers. After a call with 8
// the text shows 8 and 8, and UpdateRemainingSpins(7) then shows 7 and 8.
void AmberValeUpdateRemainingSpins::UpdateTotalSpins(std::int64_t count) {
  totalSpinsCount = count;
  UpdateRemainingSpins(count);
}

void AmberValeUpdateRemainingSpins::UpdateRemainingSpins(std::int64_t count) {
  if (spinCounterText)
    spinCounterText->text = std::to_string(count) + kSeparator + std::to_string(totalSpinsCount);
}

void AmberValeAdjustReelLayers::Describe(Core::TypeTable<AmberValeAdjustReelLayers>& type) {
  type.Base<Component>().Inject(&AmberValeAdjustReelLayers::Init);
}

void AmberValeAdjustReelLayers::Init(ISpinDataProvider& provider, IReelsGridStateModel& grid,
                                     IReelsContainerPM& reels, IVisibleStoppedTilesModel& stoppedTiles) {
  spinData = provider;
  gridState = grid;
  tiles = stoppedTiles;
  // Started and Completed are subscribed for the life of this object, while the reel handlers go
  // into duringSpin and last for one spin.
  reels.Started.Add(this, &AmberValeAdjustReelLayers::OnSpinStarted);
  reels.Completed.Add(this, [this] { duringSpin.Clear(); });
}

void AmberValeAdjustReelLayers::OnSpinStarted() {
  // Clears again at the start, so that a spin whose completion was not reported does not leave a
  // second set of handlers behind.
  duringSpin.Clear();
  for (int reel = 0; reel < kMainReels; ++reel) {
    // Each reel is handled on its own as its bounce back begins, so the wilds of a stopped reel
    // are sorted while other reels may still be turning.
    gridState->GetReelSpinEvents(reel).BounceBackStarted.Add(
        &duringSpin, [this](int stopped) { SetLayers(*tiles, *spinData, stopped); });
  }
}

// Works on its parameters alone, which hide the members of the same names. It does nothing if
// there is no spin result or no stop for the reel.
void AmberValeAdjustReelLayers::SetLayers(IVisibleStoppedTilesModel& tiles, const ISpinDataProvider& spinData,
                                          int reel) {
  if (!spinData.CurrentSpinResult()) return;
  const std::vector<std::int32_t> stops = spinData.GetReelStops();
  if (!Core::HasIndex(stops, reel)) return;
  for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(reel, WILD_SYMBOL_ID)) {
    if (!tile) continue;
    // A wild with its own view is set through SetLayer, and that view resets the order when the
    // tile is removed. Other wild tiles get the same order directly on their sorting group.
    if (auto* wild = tile->TileNode().Get<AmberValeWildSymbolView>()) {
      wild->SetLayer(LayerOf(tile->Index(), stops[reel]));
    } else {
      tile->TileNode().GetOrAdd<Engine::SortingGroup>().sortingOrder = LayerOf(tile->Index(), stops[reel]);
    }
  }
}

}  // namespace Qor::Slots::AmberVale
