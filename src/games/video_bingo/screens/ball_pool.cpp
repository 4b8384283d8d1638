// The hopper's balls: each ball's view, and the pool they are taken from in turn with their places in the
// row.
#include "engine/animation/tweens.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo {

void BingoBallView::Describe(Core::TypeTable<BingoBallView>& type) {
  type.Base<VBView>()
      .Field("bg", &BingoBallView::bg)
      .Field("number", &BingoBallView::number)
      .Field("letter", &BingoBallView::letter);
}

void BingoBallView::UpdateView(const BingoNumber& value, const std::string& ballType, Engine::Sprite* skin) {
  bingoNumber = value;
  // The face of a wild ball stays blank, but bingoNumber above still holds its number.
  if (ballType == BingoBallType::WILD_BALL) {
    UpdateView(skin, "", "");
    return;
  }
  UpdateView(skin, std::to_string(value.number), Core::EnumName(Utility::NumberToBingoLetter(value.number)));
}

void BingoBallView::UpdateView(Engine::Sprite* skin, const std::string& numberText,
                               const std::string& letterText) {
  // A null skin clears the background instead of keeping it, so a reused ball cannot show the skin
  // of its previous call.
  if (bg) bg->sprite = skin != nullptr ? Core::Own<Engine::Sprite>(skin) : Core::Own<Engine::Sprite>();
  if (number) number->text = numberText;
  if (letter) letter->text = letterText;
}

void BingoBallView::Cleanup() {
  try {
    // UpdateView tests each of these, so a call after the cleanup changes only bingoNumber.
    bg = nullptr;
    number = nullptr;
    letter = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[BingoBallView]: Cleanup: Error", error));
  }
  VBView::Cleanup();
}

void BingoBallMediator::Describe(Core::TypeTable<BingoBallMediator>& type) {
  type.Base<VBMediator>().Inject(&BingoBallMediator::Init);
}

void BingoBallMediator::Init(BingoBallView& view, OnBingoNumberCallSignal& numCall, AssetManager* assets) {
  ball = &view;
  numCallSignal = &numCall;
  assetManager = assets;
}

void BingoBallMediator::OnInit() {
  VBMediator::OnInit();
  ball->InitView();
  // Assigned after InitView, so the view's initialisation cannot count on this mediator having
  // supplied the asset manager.
  ball->assetManager = assetManager;
}
// Three places under the history panel on a phone, the authored ones on a tablet; index 0 is nearest the
// selected panel.
void BallHopperView::RefreshActiveBallCache() {
  _cachedPositions.clear();
  if (isPhone && historyPanel) {
    const Engine::Vec2 anchored = historyPanel->AnchoredPosition();
    const float width = historyPanel->Size().x;
    const float z = historyPanel->LocalPosition().z;
    // The panel's left edge, middle and right edge: x 200 and width 300 give 50, 200 and 350,
    // assuming a centred pivot.
    for (float x : {anchored.x - width / 2, anchored.x, anchored.x + width / 2})
      _cachedPositions.emplace_back(x, anchored.y, z);
  } else {
    _cachedPositions = cachedPositionsTablet;
  }
}

void BallHopperView::CacheBalls() {
  _cachedBalls.clear();
  // Without a prefab the pool stays empty, and ShowBall then treats the missing ball as the end of
  // the calls.
  if (!ballPrefab) return;
  // The balls become siblings of the history panel because the phone places are computed from that
  // panel's position in its parent.
  Engine::Node* parent =
      historyPanel && historyPanel->Parent() != nullptr ? historyPanel->Parent() : &GetNode();
  for (std::int32_t i = 0; i < cacheSize; ++i) {
    Engine::Node& ball = ballPrefab->Instantiate(parent);
    ball.SetLocalPosition(Engine::Vec3(0));
    ball.SetLocalScale(Engine::Vec3(0));
    if (auto* view = ball.Get<BingoBallView>()) view->ForceInitView();
    // The number 0 is a placeholder; ShowBall sets the real one on its own copy, not in the pool.
    _cachedBalls.push_back({&ball, 0});
  }
}

// The pool in turn, from the first again after the last.
BallHopperView::BallInfo BallHopperView::GetNewBallFromCache() {
  if (_cachedBalls.empty()) return {};
  // A pool of five hands out 0 to 4 and then 0 again. Nothing checks whether a ball is still in
  // the row, so the pool must hold more balls than are visible at once.
  if (_activeCachedBallIndex >= static_cast<std::int32_t>(_cachedBalls.size())) _activeCachedBallIndex = 0;
  BallInfo ball = _cachedBalls[static_cast<std::size_t>(_activeCachedBallIndex++)];
  // A ball that comes round again may still be moving, and its old tweens would work against the
  // new call's.
  if (ball.gameObject && Engine::Tweens::IsRunning(*ball.gameObject))
    Engine::Tweens::Cancel(*ball.gameObject);
  return ball;
}

std::string BallHopperView::GetSkinByBallType(const std::string& ballType, ENUM_BINGO letter) {
  // Wild and prize balls have one skin each and are settled before the letter is looked at; bonus
  // and normal balls need a letter, so DEFAULT gives them no skin name.
  if (ballType == BingoBallType::WILD_BALL) return "ball_wild";
  if (ballType == BingoBallType::PRIZE_BALL) return "ball_prize";
  if (letter == ENUM_BINGO::DEFAULT) return "";
  if (ballType == BingoBallType::BONUS_BALL) return "ball_bonus_" + Core::EnumName(letter);
  if (ballType == BingoBallType::NORMAL_BALL) return BALL_SKIN_PREFIX + Core::EnumName(letter);
  return "";
}

// Compares asset names in list order and takes the first match; null makes UpdateView clear the
// background.
Engine::Sprite* BallHopperView::GetBallSkinByName(const std::string& name) const {
  for (const auto& sprite : ballSkin) {
    if (sprite && sprite->AssetName() == name) return sprite.Get();
  }
  return nullptr;
}

void BallHopperView::SkinBall(Engine::Node& ball, const CallerBall& data, std::int32_t number) {
  const BingoNumber bingo(number);
  auto* view = ball.Get<BingoBallView>();
  // A ball without this view goes through the call unskinned.
  if (view != nullptr)
    view->UpdateView(bingo, data.ballType, GetBallSkinByName(GetSkinByBallType(data.ballType, bingo.letter)));
}

std::vector<std::int32_t> BallHopperView::RowNumbers() const {
  std::vector<std::int32_t> numbers;
  // Newest first, as OnCompleteShift inserts at the front. A ball joins once its shift has ended
  // and stays listed while it rolls out.
  for (const BallInfo& ball : _activeCachedBalls) numbers.push_back(ball.id);
  return numbers;
}
}  // namespace com::qorgames::videobingo
