/*
 * Shows a bingo card laid out in fives, a token counter and a progress meter, and drives them from
 * injected signals. Mediators turn signals into calls on the views; the views run tweens and
 * routines and report their end through signals or callbacks. A spin result fills the card with
 * symbols and daub states, a bingo highlights its cells and advances the meter, and later the card
 * slides out, which triggers the reset. The sprite cache has to be filled before symbols are set,
 * and the board initialised before anything listens to its signals, because initialising creates
 * them.
 */
#include "games/video_bingo/meta/theme_board/views.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/random.h"
#include "engine/animation/tweens.h"
#include "engine/content/bundle.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::metaBingo {
namespace {

// Keeps what follows the last slash, so "symbols/icon 7" becomes "icon 7", the form UpdateSymbols
// asks for. A name without a slash comes back whole.
std::string ShortName(const std::string& assetName) {
  const std::size_t slash = assetName.rfind('/');
  return slash == std::string::npos ? assetName : assetName.substr(slash + 1);
}

void SetActive(const Core::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// A flat list by cell id from five rows of five columns.
template <class T>
std::vector<T> ByCellId(const std::vector<std::vector<T>>& rows) {
  std::vector<T> cells;
  for (std::size_t column = 0; column < 5; ++column) {
    for (std::size_t row = 0; row < 5; ++row) {
      if (row < rows.size() && column < rows[row].size()) cells.push_back(rows[row][column]);
    }
  }
  return cells;
}

}  // namespace

// Sprite cache

void MetaBingoReferenceCache::Describe(Core::TypeTable<MetaBingoReferenceCache>& type) {
  type.Base<Engine::Component>().Field("MetaBingoSymbols", &MetaBingoReferenceCache::MetaBingoSymbols);
}

// Starts from an empty map, so a second call does not collide with the names of the first. Names
// are compared after shortening: "a/icon 3" and "b/icon 3" clash and throw.
// MetaBingoMediator::OnInit calls this before it initialises the board or adds listeners, so the
// exception stops it at that point.
void MetaBingoReferenceCache::Init() {
  _spriteMap.clear();
  for (const Core::Own<Engine::Sprite>& sprite : MetaBingoSymbols) {
    // An empty slot is no error here; it matters only when the missing symbol is later asked for
    // by name.
    if (!sprite) continue;
    const std::string name = ShortName(sprite->AssetName());
    if (!_spriteMap.emplace(name, sprite).second)
      throw std::invalid_argument("[MetaBingoReferenceCache]: a second sprite named " + name);
  }
}

// The result is a reference, so a missing sprite has to be an exception. It is logged before the
// throw, which lets UpdateSymbols swallow it without a second report.
Engine::Sprite& MetaBingoReferenceCache::GetSpriteByName(const std::string& name) const {
  const auto found = _spriteMap.find(name);
  if (found == _spriteMap.end() || !found->second) {
    const LogException error(
        fmt::format("[MetaBingoReferenceCache]: Sprite with id {} could not be found2", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// The list and the map both hold the sprites, so both are emptied before unused assets are
// released.
void MetaBingoReferenceCache::OnDestroy() {
  MetaBingoSymbols.clear();
  _spriteMap.clear();
  Engine::ReleaseUnusedAssets();
}

// Cells

void MetaBingoCellView::Describe(Core::TypeTable<MetaBingoCellView>& type) {
  using Self = MetaBingoCellView;
  type.Base<VBSceneView>()
      .Field("_cellId", &Self::_cellId)
      .Field("stateDaubed", &Self::stateDaubed)
      .Field("stateNotDaubed", &Self::stateNotDaubed)
      .Field("anticipationHighlight", &Self::anticipationHighlight)
      .Field("bingoHighlight", &Self::bingoHighlight)
      .Field("count", &Self::count);
}

bool MetaBingoCellView::InitView() {
  VBSceneView::InitView();
  id = _cellId;
  // Ids run in groups of five: id 7 gives gridX 1 and gridY 2.
  gridX = _cellId / 5;
  gridY = _cellId % 5;
  Engine::Vec3 position = GetNode().LocalPosition();
  position.z = 0;
  GetNode().SetLocalPosition(position);
  if (stateDaubed) stateDaubed->GetNode().SetLocalScale(Engine::Vec3(1));
  SetActive(anticipationHighlight, false);
  SetActive(bingoHighlight, false);
  // The count starts hidden on each cell. MetaBingoCellMediator::OnInit shows it again on the
  // centre cell, so that step has to follow this call.
  ShowCount(false);
  return true;
}

// Both pictures get the same sprite and both highlights go off. The daubed picture ends at full
// scale, so the cell looks daubed until UpdateState corrects it; symbols must therefore be set
// before daub states.
void MetaBingoCellView::ResetView(Engine::Sprite& sprite) {
  if (stateDaubed) stateDaubed->sprite = Core::Own<Engine::Sprite>(&sprite);
  if (stateNotDaubed) stateNotDaubed->sprite = Core::Own<Engine::Sprite>(&sprite);
  if (stateDaubed) stateDaubed->GetNode().SetLocalScale(Engine::Vec3(1));
  DisableAnticipation();
  DisableBingoHiglight();
}

// The daubed picture is hidden by scale 0, not by deactivating its node. State 0 leaves only the
// undaubed picture visible, 1 shows both, and -1 shows the daubed picture with the count. Other
// values change nothing, and neither 0 nor 1 hides a count that is already shown.
void MetaBingoCellView::UpdateState(std::int32_t state) {
  if (state == -1) {
    ShowCount(true);
    if (stateNotDaubed) stateNotDaubed->GetNode().SetActive(false);
    if (stateDaubed) stateDaubed->GetNode().SetLocalScale(Engine::Vec3(1));
  } else if (state == 0) {
    if (stateNotDaubed) stateNotDaubed->GetNode().SetActive(true);
    if (stateDaubed) stateDaubed->GetNode().SetLocalScale(Engine::Vec3(0));
  } else if (state == 1) {
    if (stateNotDaubed) stateNotDaubed->GetNode().SetActive(true);
    if (stateDaubed) stateDaubed->GetNode().SetLocalScale(Engine::Vec3(1));
  }
}

// A bounce: a shake of 5 degrees and a punch of the daubed picture, whose end calls back.
void MetaBingoCellView::PlayDaub(OnMetaBingoDaubAnimCallback callback) {
  if (vbAudioController != nullptr) vbAudioController->PlaySound("DabGood", false);
  if (!stateDaubed) {
    // With no picture there is no tween to finish, so the callback runs at once; otherwise whoever
    // waits for the end of the daub would wait forever.
    callback();
    return;
  }
  Engine::Node& picture = stateDaubed->GetNode();
  // State 0 leaves the scale at zero, so full size is restored before the punch starts.
  picture.SetLocalScale(Engine::Vec3(1));
  Engine::Tweens::Rotate(picture, {0, 0, 5}, 0.5f).WithEase(Engine::Ease::Shake);
  // The callback hangs on this tween because it is the longer one: at 0.6 s the 0.5 s shake has
  // already run its time.
  Engine::Tweens::Scale(picture, Engine::Vec3(0.3f, 0.3f, 1), 0.6f)
      .WithEase(Engine::Ease::Punch)
      .OnComplete(std::move(callback));
}

// Animates the count label instead of the picture. As in PlayDaub, a cell without the label calls
// back immediately.
void MetaBingoCellView::PlayMetaDaub(OnMetaBingoDaubAnimCallback callback) {
  if (!count) {
    callback();
    return;
  }
  Engine::Tweens::Scale(count->GetNode(), Engine::Vec3(2, 2, 1), 0.25f)
      .WithEase(Engine::Ease::Shake)
      .OnComplete(std::move(callback));
}

// A bingo replaces the anticipation highlight. The reverse does not hold: EnableAnticipation
// leaves a bingo highlight on.
void MetaBingoCellView::EnableBingoHiglight() {
  SetActive(anticipationHighlight, false);
  SetActive(bingoHighlight, true);
}

void MetaBingoCellView::DisableBingoHiglight() {
  SetActive(bingoHighlight, false);
}

void MetaBingoCellView::EnableAnticipation() {
  SetActive(anticipationHighlight, true);
}

void MetaBingoCellView::DisableAnticipation() {
  SetActive(anticipationHighlight, false);
}

void MetaBingoCellView::UpdateCount(std::int32_t value) {
  if (count) count->text = std::to_string(value);
}

void MetaBingoCellView::ShowCount(bool show) {
  if (count) count->GetNode().SetActive(show);
}

void MetaBingoCellView::Cleanup() {
  try {
    anticipationHighlight = nullptr;
    bingoHighlight = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaBingoCellView]: Cleanup: Error", error));
  }
  // Placed after the catch so that the base cleanup runs even when releasing the highlights
  // throws.
  VBSceneView::Cleanup();
}

// Card

bool MetaBingoCardView::InitView() {
  VBSceneView::InitView();
  // Clearing first keeps a repeated call from listing each cell twice; the card mediator calls
  // this directly, and the board also initialises its card.
  _cells.clear();
  // Inactive cells are included, since a cell hidden at this moment must still be found by id
  // later.
  for (MetaBingoCellView* cell : GetNode().GetAllInChildren<MetaBingoCellView>(Engine::Inactive::Include))
    _cells.emplace_back(cell);
  std::ranges::sort(_cells, {}, [](const Core::Ref<MetaBingoCellView>& cell) { return cell->CellId(); });
  for (const Core::Ref<MetaBingoCellView>& cell : _cells) cell->Init();
  return true;
}

// Returns null for an unknown id. Callers here rely on that: highlights skip the cell, and
// animations call back at once.
MetaBingoCellView* MetaBingoCardView::GetCellById(std::int32_t id) const {
  for (const Core::Ref<MetaBingoCellView>& cell : _cells) {
    if (cell && cell->CellId() == id) return cell.Get();
  }
  return nullptr;
}

// Each cell takes the symbol at the position of its own id, so symbol 12 at index 3 puts the
// sprite "icon 12" on cell 3. Does nothing until assetManager is set and its References point to a
// cache.
void MetaBingoCardView::UpdateSymbols(const std::vector<std::int32_t>& symbolIds) {
  MetaBingoReferenceCache* cache = assetManager != nullptr ? assetManager->References.Get() : nullptr;
  if (cache == nullptr) return;
  for (const Core::Ref<MetaBingoCellView>& cell : _cells) {
    // A negative id turns into a huge unsigned number and fails the range check below, so one
    // comparison covers both ends.
    const auto index = static_cast<std::size_t>(cell->CellId());
    if (index >= symbolIds.size()) continue;
    // The try sits inside the loop so that one missing sprite costs one cell, not the rest of the
    // card.
    try {
      cell->ResetView(cache->GetSpriteByName("icon " + std::to_string(symbolIds[index])));
    } catch (const std::exception&) {
      // Reported by the cache; the cell keeps its pictures and the card goes on loading.
    }
  }
}

// Call after UpdateSymbols, which puts the daubed picture at full scale. Cells beyond the end of a
// short list keep their present state.
void MetaBingoCardView::UpdateDaubState(const std::vector<std::int32_t>& states) {
  for (const Core::Ref<MetaBingoCellView>& cell : _cells) {
    const auto index = static_cast<std::size_t>(cell->CellId());
    if (index < states.size()) cell->UpdateState(states[index]);
  }
}

// The callback is used on either path, so an unknown id does not stall the caller.
void MetaBingoCardView::PlayAutoDaub(std::int32_t id, OnMetaBingoDaubAnimCallback callback) {
  if (MetaBingoCellView* cell = GetCellById(id)) {
    cell->PlayDaub(std::move(callback));
  } else {
    callback();
  }
}

void MetaBingoCardView::UpdateBingoHiglightForCellId(std::int32_t id) {
  if (MetaBingoCellView* cell = GetCellById(id)) cell->EnableBingoHiglight();
}

void MetaBingoCardView::UpdateHighlightsForCellId(std::int32_t id) {
  if (MetaBingoCellView* cell = GetCellById(id)) cell->EnableAnticipation();
}

// Remembers the cell for PlayMetaDaub. An unknown id stores null, which also drops an earlier
// choice, and PlayMetaDaub then only calls back.
void MetaBingoCardView::SelectMetaDaub(std::int32_t id) {
  _metaDaub = GetCellById(id);
}

void MetaBingoCardView::PlayMetaDaub(OnMetaBingoDaubAnimCallback callback) {
  if (_metaDaub) {
    _metaDaub->PlayMetaDaub(std::move(callback));
  } else {
    callback();
  }
}

// Board

void MetaBingoView::Describe(Core::TypeTable<MetaBingoView>& type) {
  using Self = MetaBingoView;
  type.Base<VBSceneView>()
      .Field("card", &Self::card)
      .Field("metaGameEndPopup", &Self::metaGameEndPopup)
      .Field("coinAnimStartPos", &Self::coinAnimStartPos)
      .Field("coinAnimTargetPosPhone", &Self::coinAnimTargetPosPhone)
      .Field("coinAnimTargetPosTablet", &Self::coinAnimTargetPosTablet)
      .Field("cardTargetPos", &Self::cardTargetPos)
      .Field("cardStartPos", &Self::cardStartPos)
      .Field("coinUpdateCounter", &Self::coinUpdateCounter)
      .Field("coin", &Self::coin)
      .Field("fanfare", &Self::fanfare)
      .Field("_assets", &Self::_assets)
      .Method("OnCloseMetaGameEndPopup", &Self::OnCloseMetaGameEndPopup);
}

// Needs metaGameObjectRefs beforehand, because the back button is looked up here once. The three
// signals are created anew, so listeners have to be added after this call, and a further call
// would leave earlier listeners on the old signals.
bool MetaBingoView::InitView() {
  VBSceneView::InitView();
  _backToMainGame = metaGameObjectRefs != nullptr ? metaGameObjectRefs->GetBackToBingoBtn() : nullptr;
  onCardMoveOut = Core::Make<injection::Signal<>>();
  onCardMoveIn = Core::Make<injection::Signal<>>();
  processMetaBingoOnFTUEComplete = Core::Make<injection::Signal<>>();
  ShowMetaGameEndPopup(false);
  // The card is moved to its start before cardInitPos is read, so MoveCardIn later returns it to
  // that start. Without cardStartPos the position from the scene is used.
  if (card && cardStartPos) card->GetNode().SetLocalPosition(cardStartPos->LocalPosition());
  if (card) {
    cardInitPos = card->GetNode().LocalPosition();
    card->Init();
  }
  if (coinUpdateCounter) coinUpdateCounter->GetNode().SetActive(false);
  return true;
}

// Until this has run the coin target is empty, and PlayCoinAnimation updates the counter without
// any coins flying.
void MetaBingoView::InitDeviceSpecificCmpts(bool isPhone) {
  _coinAnimTargetPos = isPhone ? coinAnimTargetPosPhone : coinAnimTargetPosTablet;
}

// Slides the card away in one second, then hides the token counter and dispatches onCardMoveOut.
// With no card or target the signal goes out immediately, because the card reset depends on it.
void MetaBingoView::MoveCardOut() {
  if (!card || !cardTargetPos) {
    onCardMoveOut->Dispatch();
    return;
  }
  Engine::Tweens::MoveLocal(card->GetNode(), cardTargetPos->LocalPosition(), 1.0f)
      .WithEase(Engine::Ease::Linear)
      .OnComplete({this, [this] {
                     if (coinUpdateCounter) coinUpdateCounter->GetNode().SetActive(false);
                     onCardMoveOut->Dispatch();
                   }});
}

// Brings the card back to cardInitPos. The signal on arrival makes the mediator dispatch
// onUpdateDaubbedData, so it is sent even when there is no card to move.
void MetaBingoView::MoveCardIn() {
  if (!card) {
    onCardMoveIn->Dispatch();
    return;
  }
  Engine::Tweens::MoveLocal(card->GetNode(), cardInitPos, 1.0f)
      .WithEase(Engine::Ease::Linear)
      .OnComplete({this, [this] { onCardMoveIn->Dispatch(); }});
}

// A negative amount counts as 0: cast straight to unsigned, -5 would show up as an enormous
// number.
void MetaBingoView::PlayCoinAnimation(std::int32_t amount) {
  if (coinUpdateCounter) {
    coinUpdateCounter->GetNode().SetActive(true);
    coinUpdateCounter->text =
        "+" + Utility::FormatNumber(static_cast<std::uint64_t>(std::max(amount, 0))) + " Tokens";
  }
  if (coin && coinAnimStartPos && _coinAnimTargetPos) {
    const auto tokens = static_cast<std::uint64_t>(std::max(amount, 0));
    CoinAnimator::CoinCountRunnerWithFlyAnim(tokens, tokens, nullptr, coin.Get(), coinAnimStartPos.Get(),
                                             _coinAnimTargetPos.Get(), {}, 1.0f, 0.25f);
  }
}

// The delay is a running total and each wait covers only the difference. With draws of 0.2 and
// 0.15 the total goes 0.2, 0.35 and the waits are 0.2 and 0.15, so items appear one after another,
// 0.1 to 0.3 s apart.
Core::Routine MetaBingoView::PlayCompletionFanFare() {
  float delay = 0;
  float waited = 0;
  for (const Core::Ref<Engine::Node>& item : fanfare) {
    delay += Core::SharedRandom().Range(0.1f, 0.3f);
    co_await Core::Seconds(delay - waited);
    waited = delay;
    SetActive(item, true);
  }
}

void MetaBingoView::PlayFanFare() {
  StartRoutine(PlayCompletionFanFare());
}

// Hides the counter before the card starts to move, whereas MoveCardOut alone hides it only on
// arrival.
Core::Routine MetaBingoView::PlayCardMoveOutAnim() {
  co_await Core::Seconds(2);
  if (coinUpdateCounter) coinUpdateCounter->GetNode().SetActive(false);
  MoveCardOut();
}

void MetaBingoView::EnableBackToBingoBtn(bool on) {
  if (_backToMainGame) _backToMainGame->GetNode().SetActive(on);
}

void MetaBingoView::ShowMetaGameEndPopup(bool on) {
  SetActive(metaGameEndPopup, on);
}

// After a completed game no timer moves the card out; closing the popup does, and so leads on to
// the reset.
void MetaBingoView::OnCloseMetaGameEndPopup() {
  ShowMetaGameEndPopup(false);
  MoveCardOut();
}

void MetaBingoView::OnMetaGameFTUEComplete() {
  processMetaBingoOnFTUEComplete->Dispatch();
}

// Meter

void MetaBingoProgressbarView::Describe(Core::TypeTable<MetaBingoProgressbarView>& type) {
  using Self = MetaBingoProgressbarView;
  type.Base<VBSceneView>()
      .Field("_progressionSkeletonAnimation", &Self::_progressionSkeletonAnimation)
      .Field("_tokensSkeletonAnimation", &Self::_tokensSkeletonAnimation)
      .Field("_sfxSkeletonAnimation", &Self::_sfxSkeletonAnimation)
      .Field("_10kSkeletonAnimation", &Self::_10kSkeletonAnimation)
      .Field("_20kSkeletonAnimation", &Self::_20kSkeletonAnimation)
      .Field("_30kSkeletonAnimation", &Self::_30kSkeletonAnimation)
      .Field("_40kSkeletonAnimation", &Self::_40kSkeletonAnimation)
      .Field("_50kSkeletonAnimation", &Self::_50kSkeletonAnimation)
      .Field("pole", &Self::pole)
      .Field("flag", &Self::flag)
      .Field("bingosText", &Self::bingosText);
}

bool MetaBingoProgressbarView::InitView() {
  VBSceneView::InitView();
  if (!_isAnimInitialized) InitAnim();
  return true;
}

// Measures the clips and the resting places once. UpdateProgress calls it too, so progress may
// arrive before InitView. Without the progression skeleton it leaves at the top each time, and
// tokensLength stays unset by it.
void MetaBingoProgressbarView::InitAnim() {
  if (_isAnimInitialized || !_progressionSkeletonAnimation) return;
  progressionLength = _progressionSkeletonAnimation->Length(PROGRESSION_CLIP);
  tokensLength = _tokensSkeletonAnimation ? _tokensSkeletonAnimation->Length(TOKENS_CLIP) : 0;
  if (flag) {
    // Start and end are equal at first, so the first UpdateProgress moves the flag from where the
    // scene put it.
    _flagStartPos = _flagEndPos = flag->LocalPosition();
    _flagInitPos = flag->LocalPosition().y;
  }
  // Takes half the height off the pole's position to get its foot. A pole at y 100 with height 400
  // gives -100, and a fraction of 0.5 then puts the flag at -100 + 200 = 100, the middle.
  if (pole) _poleRefInitPos = pole->LocalPosition().y - pole->Size().y / 2;
  _currTime = 0;
  _isAnimInitialized = true;
}

void MetaBingoProgressbarView::UpdateMetaBingoCount(std::int32_t value) {
  if (bingosText) bingosText->text = std::to_string(value);
}

// Sets the goal for the clip and the flag, then leaves the movement to MeterRoutine. Fractions
// above 1 are cut to 1, so 15 of 12 bingos still stops at the top of the pole.
void MetaBingoProgressbarView::UpdateProgress(float fraction) {
  InitAnim();
  // The previous goal becomes the new starting point, so this has to happen before _flagEndPos is
  // overwritten.
  _flagStartPos = _flagEndPos;
  _lastTime = _currTime;
  _progressPercentage = fraction;
  if (fraction >= 1) {
    _progressPercentage = 1;
    if (_tokensSkeletonAnimation) _tokensSkeletonAnimation->GetNode().SetActive(false);
  }
  const float height = _poleRefInitPos + (pole ? pole->Size().y : 0) * _progressPercentage;
  if (flag) {
    const Engine::Vec3 at = flag->LocalPosition();
    _flagEndPos = {at.x, height, at.z};
    // A height below the flag's resting place is ignored: the goal falls back to the previous one
    // instead of pulling the flag down.
    if (height < _flagInitPos) _flagEndPos = _flagStartPos;
  }
  if (fraction != 0) {
    StartRoutine(MeterRoutine());
  } else if (_progressionSkeletonAnimation) {
    _progressionSkeletonAnimation->ShowPose(PROGRESSION_CLIP, 0);
  }
}

// Plays the progression clip forward from where it last stopped. With a 5 s clip and a fraction of
// 0.4 the target is 2 s; if _currTime is already 1 s, only the second from 1 to 2 is played.
Core::Routine MetaBingoProgressbarView::MeterRoutine() {
  const float target = progressionLength * _progressPercentage;
  while (_currTime < target) {
    _lastTime = _currTime;
    // Capping at the target makes the last pose exact and ends the loop, whatever the length of
    // the frame.
    _currTime = std::min(_currTime + Core::Time().delta, target);
    if (_progressionSkeletonAnimation) _progressionSkeletonAnimation->ShowPose(PROGRESSION_CLIP, _currTime);
    if (flag) {
      const float progress = target > 0 ? std::clamp(_currTime / target, 0.f, 1.f) : 1.f;
      flag->SetLocalPosition(glm::mix(_flagStartPos, _flagEndPos, progress));
    }
    co_await Core::NextFrame();
  }
  // The clip time does not run backwards: a target below the present time skips the loop and keeps
  // the larger value.
  _currTime = std::max(_currTime, target);
  const float reached = _progressPercentage;
  // Only the marker of the highest step reached is started. A fraction of 0.65 starts
  // _30kSkeletonAnimation and not the two below it; under 0.2 none starts.
  if (reached >= 1) {
    StartMarker(_50kSkeletonAnimation);
    StartMarker(_tokensSkeletonAnimation);
    StartMarker(_sfxSkeletonAnimation);
  } else if (reached >= 0.8f) {
    StartMarker(_40kSkeletonAnimation);
  } else if (reached >= 0.6f) {
    StartMarker(_30kSkeletonAnimation);
  } else if (reached >= 0.4f) {
    StartMarker(_20kSkeletonAnimation);
  } else if (reached >= 0.2f) {
    StartMarker(_10kSkeletonAnimation);
  }
}

// Sets normal speed, so starting a marker that already runs at that speed changes nothing.
void MetaBingoProgressbarView::StartMarker(Core::Ref<Engine::Skeleton>& marker) {
  if (marker) marker->timeScale = 1;
}

// Does nothing while tokensLength is 0, as when the skeleton is absent.
void MetaBingoProgressbarView::PlayTokensAnim() {
  if (!_tokensSkeletonAnimation || tokensLength <= 0) return;
  // A run still in progress is cancelled first; otherwise two routines would pose the same
  // skeleton at different times.
  tokensRoutine.Cancel();
  _tokensSkeletonAnimation->ShowPose(TOKENS_CLIP, 0);
  tokensRoutine = StartRoutine(TokensRoutine());
}

Core::Routine MetaBingoProgressbarView::TokensRoutine() {
  float time = 0;
  while (time < tokensLength) {
    time = std::min(time + Core::Time().delta, tokensLength);
    // The skeleton is checked on each frame because it may have gone while the routine was
    // suspended.
    if (_tokensSkeletonAnimation) _tokensSkeletonAnimation->ShowPose(TOKENS_CLIP, time);
    co_await Core::NextFrame();
  }
}

// Mediators

void MetaBingoMediator::Describe(Core::TypeTable<MetaBingoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaBingoMediator::Init);
}

// Only common may be null, and OnPlayMetaBingoAnimation then plays no sound. The signals are just
// stored; listening begins in OnInit.
void MetaBingoMediator::Init(MetaBingoView& view, ConfigModel& config, MetaBingoTheme1Model& newModel,
                             OnUpdateDaubbedData& update, MetaBingoResetCard& reset,
                             ProcessMetaSpinResult& process, PlayMetaBingoAnimation& animation,
                             ShowAnticipationHighlightSignal& anticipation,
                             OnMetaGameProgressUpdate& progress, MetaBingoAssets& assets,
                             MetaGameObjectRefs& refs, CommonGameObjectRefs* common) {
  board = &view;
  configModel = &config;
  model = &newModel;
  onUpdateDaubbedData = &update;
  resetCard = &reset;
  processMetaSpinResult = &process;
  playMetaBingoAnimation = &animation;
  showAnticipation = &anticipation;
  progressUpdate = &progress;
  assetManager = &assets;
  metaGameObjectRefs = &refs;
  commonGameObjectRefs = common;
}

// The order matters. The object refs come first because the board's InitView reads them, the cache
// is filled before any symbols are requested, and listeners come last because onCardMoveIn and
// onCardMoveOut exist only after InitView.
void MetaBingoMediator::OnInit() {
  VBSceneMediator::OnInit();
  _isMetaGameAnimCompleted = false;
  board->metaGameObjectRefs = metaGameObjectRefs;
  assetManager->References = board->AssetList();
  if (MetaBingoReferenceCache* cache = board->AssetList()) cache->Init();
  if (board->card) board->card->assetManager = assetManager;
  board->InitView();
  board->InitDeviceSpecificCmpts(ConfigModel::isPhone());
  using Self = MetaBingoMediator;
  board->onCardMoveIn->AddListener(this, &Self::OnCardMoveIn);
  board->onCardMoveOut->AddListener(this, &Self::OnCardMoveOut);
  processMetaSpinResult->AddListener(this, &Self::ProcessMetaSpinResultHandler);
  playMetaBingoAnimation->AddListener(this, &Self::OnPlayMetaBingoAnimation);
  showAnticipation->AddListener(this, &Self::OnShowAnticipation);
}

void MetaBingoMediator::Cleanup() {
  try {
    using Self = MetaBingoMediator;
    // The signal is tested as well as the board, since it is empty if the board was never
    // initialised.
    if (board != nullptr && board->onCardMoveIn)
      board->onCardMoveIn->RemoveListener(this, &Self::OnCardMoveIn);
    if (board != nullptr && board->onCardMoveOut)
      board->onCardMoveOut->RemoveListener(this, &Self::OnCardMoveOut);
    if (processMetaSpinResult)
      processMetaSpinResult->RemoveListener(this, &Self::ProcessMetaSpinResultHandler);
    if (playMetaBingoAnimation) playMetaBingoAnimation->RemoveListener(this, &Self::OnPlayMetaBingoAnimation);
    if (showAnticipation) showAnticipation->RemoveListener(this, &Self::OnShowAnticipation);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaBingoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Daub data is asked for only once the card has arrived; when no reset is under way,
// ProcessMetaSpinResultHandler asks for it directly.
void MetaBingoMediator::OnCardMoveIn() {
  onUpdateDaubbedData->Dispatch();
}

void MetaBingoMediator::OnCardMoveOut() {
  resetCard->Dispatch();
}

// Puts the model's daub data on the card. isReset tells whether the card has been moved out and
// must slide in before onUpdateDaubbedData is dispatched.
void MetaBingoMediator::ProcessMetaSpinResultHandler(bool isReset) {
  Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn();
  const VBMetaBingoDaubData* data = model->GetDaubData();
  // No daub data means there is nothing to play, so the back and help buttons are released. With
  // data they are locked, and this handler frees them only on a later call without data.
  if (data == nullptr) {
    board->EnableBackToBingoBtn(true);
    if (help != nullptr) help->SetInteractable(true);
    return;
  }
  board->EnableBackToBingoBtn(false);
  if (help != nullptr) help->SetInteractable(false);
  if (board->card) {
    // Both grids are transposed before flattening, because the position in the flat list is taken
    // as the cell id. Symbols go first, since setting them resets the daubed scale that the next
    // line decides.
    board->card->UpdateSymbols(Utility::ToList(Utility::Transpose(Utility::StrToIntList(data->cardConfig))));
    board->card->UpdateDaubState(Utility::ToList(Utility::Transpose(data->daubConfig)));
  }
  if (isReset) {
    board->MoveCardIn();
  } else {
    onUpdateDaubbedData->Dispatch();
  }
}

// Highlights the winning cells, plays the sound, shows the tokens and advances the meter, then
// picks how the round ends. Pattern ids the model does not know are skipped.
void MetaBingoMediator::OnPlayMetaBingoAnimation(std::vector<std::int32_t> patternIds) {
  for (const std::int32_t id : patternIds) {
    const Pattern* pattern = model->GetPatternById(id);
    if (pattern == nullptr || !board->card) continue;
    const std::vector<std::int32_t> cells = Utility::ToList(pattern->overlay);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      // The position in the overlay is the cell id: ones at positions 0 and 5 highlight cells 0
      // and 5. A cell shared by two patterns is simply switched on twice.
      if (cells[cell] == 1) board->card->UpdateBingoHiglightForCellId(static_cast<std::int32_t>(cell));
    }
  }
  VBAudioController* audio =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
  if (audio != nullptr)
    audio->PlaySound(model->isMetaGameCompleted() ? "MUSIC_Collection_Completion_Fanfare" : "SFX_MetaBingo",
                     false);
  board->PlayCoinAnimation(model->tokensEarned());
  // Reaches the meter through MetaBingoProgressbarMediator::OnProgress. With 3 bingos of 12 the
  // fraction is 0.25, which starts the 0.2 marker.
  progressUpdate->Dispatch(static_cast<float>(model->currentBingoCount()),
                           static_cast<float>(model->maxProgress));
  // The flag lets the closing scene run once per OnInit; any further bingo takes the ordinary card
  // reset even though the game is still complete.
  if (model->isMetaGameCompleted() && !_isMetaGameAnimCompleted) {
    _isMetaGameAnimCompleted = true;
    StartCoroutine(EndScenarioRoutine());
  } else {
    StartCoroutine(CardResetRoutine());
  }
}

void MetaBingoMediator::OnShowAnticipation(std::int32_t cellId) {
  if (board->card) board->card->UpdateHighlightsForCellId(cellId);
}

// Leaves the highlights on view for four seconds. The move then ends in onCardMoveOut, from which
// OnCardMoveOut dispatches the reset.
Core::Routine MetaBingoMediator::CardResetRoutine() {
  co_await Core::Seconds(4);
  board->MoveCardOut();
}

// The bonus and the fanfare start after 2 s and the popup opens at 8 s. PlayFanFare runs as a
// routine of its own, so its delays do not add to these waits. The card stays until the popup is
// closed.
Core::Routine MetaBingoMediator::EndScenarioRoutine() {
  co_await Core::Seconds(2);
  board->PlayCoinAnimation(model->metaGameCompleteBonusTokens);
  board->PlayFanFare();
  co_await Core::Seconds(4);
  co_await Core::Seconds(2);
  board->ShowMetaGameEndPopup(true);
}

void MetaBingoCardMediator::Describe(Core::TypeTable<MetaBingoCardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaBingoCardMediator::Init);
}

void MetaBingoCardMediator::Init(MetaBingoCardView& view, MetaBingoAssets& newAssets,
                                 PlayMetaBingoAutoDaub& daub, OnPlayAutoDaubCellComplete& done) {
  cardView = &view;
  assets = &newAssets;
  autoDaub = &daub;
  complete = &done;
}

// The asset manager is handed over before InitView, and daubs are accepted only once the cells
// have been collected.
void MetaBingoCardMediator::OnInit() {
  VBSceneMediator::OnInit();
  cardView->assetManager = assets;
  cardView->InitView();
  autoDaub->AddListener(this, &MetaBingoCardMediator::OnAutoDaub);
}

void MetaBingoCardMediator::Cleanup() {
  try {
    if (autoDaub) autoDaub->RemoveListener(this, &MetaBingoCardMediator::OnAutoDaub);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaBingoCardMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The completion signal follows the end of the bounce, or comes at once when the cell or its
// picture is absent, so each auto daub is answered.
void MetaBingoCardMediator::OnAutoDaub(VBMetaBingoDaub daub) {
  cardView->PlayAutoDaub(daub.GetCellId(), {this, [this] {
                                              if (complete) complete->Dispatch();
                                            }});
}

void MetaBingoCellMediator::Describe(Core::TypeTable<MetaBingoCellMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaBingoCellMediator::Init);
}

void MetaBingoCellMediator::Init(MetaBingoCellView& view, UpdateMetaDaubCount& count,
                                 PlayMetaBingoAnimation& bingo, MetaBingoResetCard& reset,
                                 VBAudioController* audio) {
  cell = &view;
  daubCount = &count;
  animation = &bingo;
  resetCard = &reset;
  vbAudioController = audio;
}

// Each cell gets its view and sound, but only the centre cell carries the count and listens to the
// three signals.
void MetaBingoCellMediator::OnInit() {
  VBSceneMediator::OnInit();
  cell->InitView();
  cell->vbAudioController = vbAudioController;
  if (cell->CellId() != CENTRE_CELL) return;
  cell->ShowCount(true);
  cell->UpdateCount(0);
  // Records that listeners were added, so Cleanup removes them for the centre cell and leaves the
  // others alone.
  listening = true;
  using Self = MetaBingoCellMediator;
  daubCount->AddListener(this, &Self::OnDaubCount);
  animation->AddListener(this, &Self::OnBingo);
  resetCard->AddListener(this, &Self::OnReset);
}

void MetaBingoCellMediator::Cleanup() {
  try {
    if (listening) {
      using Self = MetaBingoCellMediator;
      if (daubCount) daubCount->RemoveListener(this, &Self::OnDaubCount);
      if (animation) animation->RemoveListener(this, &Self::OnBingo);
      if (resetCard) resetCard->RemoveListener(this, &Self::OnReset);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaBingoCellMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MetaBingoCellMediator::OnDaubCount(std::int32_t value) {
  cell->UpdateCount(value);
}

// The count gives way while the bingo is shown; OnReset brings it back once the card has moved
// out. The pattern ids play no part here.
void MetaBingoCellMediator::OnBingo(std::vector<std::int32_t>) {
  cell->ShowCount(false);
}

void MetaBingoCellMediator::OnReset() {
  cell->ShowCount(true);
}

void MetaBingoProgressbarMediator::Describe(Core::TypeTable<MetaBingoProgressbarMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaBingoProgressbarMediator::Init);
}

void MetaBingoProgressbarMediator::Init(MetaBingoProgressbarView& view, MetaBingoTheme1Model& newModel,
                                        OnMetaGameProgressUpdate& update, UpdateMetaBingoCount& count,
                                        OnShowMetaGame& shown) {
  meter = &view;
  model = &newModel;
  progress = &update;
  bingoCount = &count;
  onShowMetaGame = &shown;
}

// The meter is initialised before listening, so its clip lengths are measured by the time OnShown
// asks for the token animation.
void MetaBingoProgressbarMediator::OnInit() {
  VBSceneMediator::OnInit();
  meter->InitView();
  progress->AddListener(this, &MetaBingoProgressbarMediator::OnProgress);
  bingoCount->AddListener(this, &MetaBingoProgressbarMediator::OnBingoCount);
  onShowMetaGame->AddListener(this, &MetaBingoProgressbarMediator::OnShown);
}

void MetaBingoProgressbarMediator::Cleanup() {
  try {
    if (progress) progress->RemoveListener(this, &MetaBingoProgressbarMediator::OnProgress);
    if (bingoCount) bingoCount->RemoveListener(this, &MetaBingoProgressbarMediator::OnBingoCount);
    if (onShowMetaGame) onShowMetaGame->RemoveListener(this, &MetaBingoProgressbarMediator::OnShown);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaBingoProgressbarMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MetaBingoProgressbarMediator::OnBingoCount(std::int32_t value) {
  meter->UpdateMetaBingoCount(value);
}

void MetaBingoProgressbarMediator::OnShown() {
  meter->PlayTokensAnim();
}

// The number is refreshed from the model in any case, but the meter moves only for a positive
// fraction. Testing required first avoids a division by zero, and a count of 0 leaves the meter
// where it is.
void MetaBingoProgressbarMediator::OnProgress(float collected, float required) {
  meter->UpdateMetaBingoCount(model->currentBingoCount());
  if (required > 0 && collected / required > 0) meter->UpdateProgress(collected / required);
}

}  // namespace com::qorgames::videobingo::meta::metaBingo
