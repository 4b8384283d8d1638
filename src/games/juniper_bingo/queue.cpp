/*
 * Shows called balls as a row of displays and keeps the remaining-balls label current, both driven
 * by bingo events. A BingoBallQueueEvent retires the oldest display when the row is full, shifts
 * the others and adds a new one, which sends the BingoBallPickEvent once its delay is over. A ball
 * is therefore picked when its display appears, not when it is queued. Balls waiting to be picked
 * and displays on screen sit in separate lists, oldest first, and a board reset or the game
 * results empty both. When balls expire, the oldest display can pulse red before it leaves.
 */
#include "games/juniper_bingo/queue.h"

#include <algorithm>

#include "engine/render/image.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"

namespace Games::JuniperBingo {
namespace {

using State = BINGO_BALL_SCORE_STATE;

// Without a game control the answer is false, so the queue then neither listens for daubs nor
// gives expiry warnings.
bool BallsExpire() {
  const BingoGameControl* control = BingoGameControl::Instance();
  return control != nullptr && control->ballsExpire;
}

// The clamp matters on a late frame: f = 1.2 still gives 360 degrees rather than overshooting to
// 432.
Engine::Vec3 Turn(float f) {
  // A half turn by f = 0.5, a whole one by f = 1, about the viewing axis.
  return Engine::Vec3(0, 0, 360.0f * std::clamp(f, 0.0f, 1.0f));
}

}  // namespace

// Called-ball displays.

void BingoBallDisplay::Describe(Core::TypeTable<BingoBallDisplay>& type) {
  using Self = BingoBallDisplay;
  // ShrinkOut schedules KillSelf by its name, so the method entry here and the string there have
  // to match.
  type.Base<Engine::Component>()
      .Field("numberLabel", &Self::numberLabel)
      .Field("letterLabel", &Self::letterLabel)
      .Field("ballTypes", &Self::ballTypes)
      .Field("ballSprites", &Self::ballSprites)
      .Method("KillSelf", &Self::KillSelf);
}

// Pairs the type names with the sprite nodes, then shows "B" until a ball is set.
void BingoBallDisplay::OnCreate() {
  _sprites.Build(ballTypes, ballSprites);
  _sprites.ShowStamp("B");
}

// Fills the labels and picks a sprite name in rising priority: the letter, then the special type,
// then "Purchased". The number is stored even for a numberless ball, because the expiry event
// sends it later.
void BingoBallDisplay::SetCurrentBallDisplay(const BingoBall& ball) {
  const std::string letter = Core::EnumName(ball.letter);
  SetText(letterLabel, letter);
  SetText(numberLabel, std::to_string(ball.number));
  number = ball.number;
  std::string sprite = letter;
  if (ball.IsSpecial()) {
    const BingoSpecialBallType* type = BingoSpecialBallType::GetType(ball.specialType);
    if (type != nullptr && type->numberless) {
      SetText(letterLabel, "");
      SetText(numberLabel, "");
    }
    // With matchColor, a "Prize" ball under the letter B looks for the sprite "Prize_B"; without
    // it, or when the type is unknown, it looks for plain "Prize".
    sprite = type != nullptr && type->matchColor ? ball.specialType + "_" + letter : ball.specialType;
  }
  // Purchased balls fall back to the sprite chosen above when this display has no "Purchased" one.
  if (ball.purchased && _sprites.Has("Purchased")) sprite = "Purchased";
  ChangeBallSprite(sprite);
}

// An unknown name throws before any sprite changes, so scene data must hold a sprite for each
// letter and special type that can be drawn.
void BingoBallDisplay::ChangeBallSprite(const std::string& name) {
  if (!_sprites.Has(name)) throw std::invalid_argument("The ball display has no sprite " + name);
  _sprites.ShowStamp(name);
}

// Blanks the labels only; the stored number and the sprite stay as they were.
void BingoBallDisplay::ClearBallDisplay() {
  SetText(numberLabel, "");
  SetText(letterLabel, "");
}

// The removal is timed to the same duration as the shrink, so the node goes when it has reached
// zero size.
void BingoBallDisplay::ShrinkOut(float time) {
  Engine::Tweens::Scale(GetNode(), Engine::Vec3(0), time);
  CallLater("KillSelf", time);
}

// The event goes out before the node is destroyed, while this component can still supply its
// number.
void BingoBallDisplay::KillSelf() {
  Trigger(BingoNumberExpiredEvent(number));
  GetNode().Destroy();
}

// Tints the first sprite that is active in the hierarchy and has an image, then stops looking. The
// tween swings back and forth between the present colour and the given one until KillColorTween
// cancels it; with no such sprite nothing starts.
void BingoBallDisplay::TweenToColor(float r, float g, float b, float a, float duration) {
  for (const auto& [name, sprite] : _sprites.All()) {
    if (!sprite || !sprite->ActiveInHierarchy()) continue;
    auto* image = sprite->Get<Engine::Image>();
    if (image == nullptr) continue;
    tinted = &*sprite;
    const Engine::Color from = image->color;
    const Engine::Color to{r, g, b, a};
    // The callback holds a reference it can test, since the image may be gone by the time a later
    // step of the tween runs.
    Core::Ref<Engine::Image> target = image;
    _tweenColor = &Engine::Tweens::Start(*sprite, duration, nullptr, [target, from, to](float t) {
                     if (!target) return;
                     target->color =
                         Engine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                       from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
                   }).WithLoop(Engine::Looping::PingPong);
    return;
  }
}

// Cancelling leaves the image at whatever blend it had reached, so the colour is set back
// explicitly. It becomes white, not the colour it had before the tween.
void BingoBallDisplay::KillColorTween() {
  if (_tweenColor) _tweenColor->Cancel();
  _tweenColor.Reset();
  if (tinted) {
    if (auto* image = tinted->Get<Engine::Image>()) image->color = Engine::Color::White();
  }
}

// The ball queue.

void BingoBallQueue::Describe(Core::TypeTable<BingoBallQueue>& type) {
  using Self = BingoBallQueue;
  type.Base<Engine::Component>()
      .Field("queueBallDisplayTemplate", &Self::queueBallDisplayTemplate)
      .Field("maxQueueBalls", &Self::maxQueueBalls)
      .Field("ballShiftVector", &Self::ballShiftVector)
      .Field("ballInitialShiftVector", &Self::ballInitialShiftVector)
      .Field("ballInitialScaleValue", &Self::ballInitialScaleValue)
      .Field("ballScaleValue", &Self::ballScaleValue)
      .Field("ballScaleAdjustment", &Self::ballScaleAdjustment)
      .Field("ballsSpin", &Self::ballsSpin)
      .Field("scaleFromZero", &Self::scaleFromZero)
      .Field("bingomillStyleBonusBalls", &Self::bingomillStyleBonusBalls)
      .Field("addBallDelay", &Self::addBallDelay)
      .Field("addBallSpeed", &Self::addBallSpeed)
      .Field("shiftBallSpeed", &Self::shiftBallSpeed)
      .Field("ballAppearanceAnimation1", &Self::ballAppearanceAnimation1)
      .Field("ballAppearanceAnimation2", &Self::ballAppearanceAnimation2);
}

void BingoBallQueue::OnStart() {
  // Must be saved before the first ball is added, because AddNextBallGraphic overwrites
  // ballShiftVector and later restores it from this copy.
  originalBallShiftVector = ballShiftVector;
  ListenFor(*this, {BingoBallQueueEvent::Name(), BingoBoardResetEvent::Name(), BingoGameFinishedEvent::Name(),
                    BingoGameResultsEvent::Name(), BingoContinueGameEvent::Name(),
                    BingoHopperHideBallsEvent::Name()});
  // Daubs matter here only for calling off an expiry warning, so they are listened for only if
  // balls expire when the component starts.
  if (BallsExpire()) ListenFor(*this, {BingoDaubEvent::Name()});
}

bool BingoBallQueue::CleanupListeners() {
  StopListeningFor(*this,
                   {BingoBallQueueEvent::Name(), BingoBoardResetEvent::Name(), BingoGameFinishedEvent::Name(),
                    BingoGameResultsEvent::Name(), BingoContinueGameEvent::Name(),
                    BingoHopperHideBallsEvent::Name(), BingoDaubEvent::Name()});
  return true;
}

// True as soon as one card holds the number in the PLAYED state. After the first matching cell on
// a card the search moves to the next card, so a number is checked once per card.
bool BingoBallQueue::WillBallExpire(std::int32_t number) const {
  const BingoCardManager* manager = BingoCardManager::Instance();
  if (manager == nullptr) return false;
  for (const Core::Ref<BingoCard>& card : manager->cardList) {
    if (!card) continue;
    for (const Core::Ref<BingoCardNumber>& cell : card->Numbers()) {
      if (!cell || cell->Number() != number) continue;
      if (cell->scoreState == State::PLAYED) return true;
      break;
    }
  }
  return false;
}

// The shift is started before the new display is added, so that the row makes room first. A row of
// fewer than two balls has nothing to slide, and its new ball appears without the delay.
void BingoBallQueue::AddBallDisplay(const BallPtr& ball) {
  Trigger(BingoPlayAudioEvent("NewBall"));
  ShiftQueueBalls(ball);
  nextBallToDisplay = ball;
  Core::StartRoutine(&displayWork, AddNextBallGraphic(maxQueueBalls < 2 ? 0 : addBallDelay));
}

void BingoBallQueue::ShiftQueueBalls(const BallPtr& ball) {
  // A null ball shifts the row without queueing anything, as happens when the game finishes. The
  // push comes before the early return below, so a ball is queued even when the shift is skipped.
  if (ball) ballsInQueue.push_back(ball);
  // After a continue, the next call skips its shift once; the finished event may already have made
  // room for the first extra ball.
  if (continuePurchased) {
    continuePurchased = false;
    return;
  }
  if (maxQueueBalls > 1) {
    Core::StartRoutine(&displayWork, ShiftQueueBallsAnimation());
  } else {
    DestroyTailBall();
  }
}

// Creates the display at once but nearly invisible, waits, then brings it to size and picks the
// ball. A missing ball or template ends the routine before any pick.
Core::Routine BingoBallQueue::AddNextBallGraphic(float delay) {
  if (!nextBallToDisplay || !queueBallDisplayTemplate) co_return;
  // Keeps its own pointer, since nextBallToDisplay may be replaced or cleared during the wait.
  const BallPtr ball = nextBallToDisplay;
  Engine::Node& display = queueBallDisplayTemplate->Instantiate(&GetNode());
  display.SetLocalPosition(Engine::Vec3(0));
  const Engine::Vec3 size = display.LocalScale();
  display.SetLocalScale(Engine::Vec3(0.001f, 0.001f, 1));
  // Offsets the ball for its larger or smaller entry size. With an initial scale of 1.5, a row
  // scale of 1 and an adjustment of (0, 20, 0), it starts 10 higher; the next shift takes the 10
  // off again.
  display.SetLocalPosition(display.LocalPosition() +
                           ballScaleAdjustment * (ballInitialScaleValue - ballScaleValue));
  if (auto* shown = display.Get<BingoBallDisplay>()) shown->SetCurrentBallDisplay(*ball);
  const Core::Ref<Engine::Node> kept = &display;
  // Joining the list before the wait lets a shift or a clear that comes in meanwhile count this
  // display too.
  queueBalls.push_back(kept);
  co_await Core::Seconds(delay);
  // If the display was destroyed during the wait, its ball is not picked.
  if (!kept) co_return;
  kept->SetLocalScale(size * ballInitialScaleValue);
  Core::StartRoutine(&displayWork, AppearanceAnimation(kept));
  // Purchased balls in this style stack downwards by list size: one display gives an offset of 0,
  // three give 240 - 720 = -480. The zero shift vector keeps the displays already shown from
  // sliding at the next shift.
  if (bingomillStyleBonusBalls && ball->purchased) {
    ballShiftVector = Engine::Vec3(0);
    ballInitialShiftVector = Engine::Vec3(0, 240 - 240 * static_cast<float>(queueBalls.size()), 0);
  } else {
    ballShiftVector = originalBallShiftVector;
  }
  CallQueuedBall();
}

// Takes the scale and position at its start as the base, so the caller sets the full size first.
// The offset is read from the member on each step, so a change made after the start still applies.
Core::Routine BingoBallQueue::AppearanceAnimation(Core::Ref<Engine::Node> display) {
  if (!display) co_return;
  const Engine::Vec3 startScale = display->LocalScale();
  const Engine::Vec3 start = display->LocalPosition();
  float f = 0;
  // The first pass draws the starting pose without waiting a frame. At addBallSpeed 3 the
  // animation lasts about a third of a second.
  for (bool first = true;; first = false) {
    if (!first) {
      co_await Core::NextFrame();
      if (!display) co_return;
      f += Core::Time().delta * addBallSpeed;
    }
    if (f >= 1) {
      display->SetLocalScale(startScale);
      display->SetLocalEuler(Engine::Vec3(0));
      display->SetLocalPosition(start + ballInitialShiftVector);
      co_return;
    }
    const float t = std::clamp(f, 0.0f, 1.0f);
    if (scaleFromZero) display->SetLocalScale(Engine::Vec3(0.05f) + (startScale - Engine::Vec3(0.05f)) * t);
    display->SetLocalPosition(start + ballInitialShiftVector * t);
    if (ballsSpin) display->SetLocalEuler(Turn(f));
  }
}

// Makes room for one ball. With maxQueueBalls 6, five live displays are left alone, while a sixth
// makes the front one shrink out over half a second, leaving five.
void BingoBallQueue::DestroyTailBall() {
  if (currentDisplayedBall) currentDisplayedBall->Destroy();
  currentDisplayedBall.Reset();
  // Displays destroyed elsewhere are dropped first, or they would count towards the limit and
  // could be taken as the front.
  std::erase_if(queueBalls, [](const Core::Ref<Engine::Node>& ball) { return !ball; });
  if (static_cast<std::int32_t>(queueBalls.size()) < maxQueueBalls) return;
  currentDisplayedBall = queueBalls.front();
  queueBalls.erase(queueBalls.begin());
  if (auto* display = currentDisplayedBall->Get<BingoBallDisplay>()) display->ShrinkOut(0.5f);
}

Core::Routine BingoBallQueue::ShiftQueueBallsAnimation() {
  DestroyTailBall();
  struct Move {
    Core::Ref<Engine::Node> ball;
    Engine::Vec3 from;
    Engine::Vec3 to;
    Engine::Vec3 fromScale;
    Engine::Vec3 toScale;
  };
  // Start and end poses are fixed before the first wait, so displays added or removed later do not
  // disturb the moves under way.
  std::vector<Move> moves;
  for (std::size_t i = 0; i < queueBalls.size(); ++i) {
    const Core::Ref<Engine::Node>& ball = queueBalls[i];
    if (!ball) continue;
    Move move{ball, ball->LocalPosition(), ball->LocalPosition() + ballShiftVector, ball->LocalScale(),
              ball->LocalScale()};
    // The newest ball alone trades its entry offset and size for those of the row; the older ones
    // have already done so and just slide.
    if (i + 1 == queueBalls.size()) {
      move.to -= ballScaleAdjustment * (ballInitialScaleValue - ballScaleValue);
      move.toScale = move.fromScale * ballScaleValue;
    }
    moves.push_back(move);
  }
  // Looks one ball ahead: with maxQueueBalls 6, five displays after the removal become six with
  // the new ball, and the next shift then retires the front one. That is the last chance to daub
  // it, hence the warning.
  if (BallsExpire() && static_cast<std::int32_t>(queueBalls.size()) >= maxQueueBalls - 1 &&
      !queueBalls.empty() && queueBalls.front()) {
    if (auto* oldest = queueBalls.front()->Get<BingoBallDisplay>();
        oldest != nullptr && WillBallExpire(oldest->Number())) {
      Trigger(BingoNumberWillExpireEvent(oldest->Number()));
      oldest->TweenToColor(1, 0, 0, 1, 0.6f);
    }
  }
  float f = 0;
  for (bool first = true;; first = false) {
    if (!first) {
      co_await Core::NextFrame();
      f += Core::Time().delta * shiftBallSpeed;
    }
    const bool done = f >= 1;
    const float t = std::clamp(f, 0.0f, 1.0f);
    for (const Move& move : moves) {
      // A display can be destroyed between frames, so each is tested again on every step.
      if (!move.ball) continue;
      move.ball->SetLocalPosition(done ? move.to : move.from + (move.to - move.from) * t);
      move.ball->SetLocalScale(done ? move.toScale : move.fromScale + (move.toScale - move.fromScale) * t);
      move.ball->SetLocalEuler(done || !ballsSpin ? Engine::Vec3(0) : Turn(f));
    }
    if (done) co_return;
  }
}

// Picks the oldest waiting ball, which need not be the one whose display has just been created.
void BingoBallQueue::CallQueuedBall() {
  if (ballsInQueue.empty()) return;
  const BallPtr ball = ballsInQueue.front();
  ballsInQueue.erase(ballsInQueue.begin());
  // Changes the ball itself before its type is looked up, so that the announcement, the pick event
  // and BallPicked all treat it as a prize. Both force flags last for one ball.
  if (forceNextPrize) {
    ball->SetIsSpecial(true);
    ball->SetSpecialType("Prize");
  }
  forceNextPrize = false;
  forceNextBonus = false;
  BingoSpecialBallType* type = ball->IsSpecial() ? BingoSpecialBallType::GetType(ball->specialType) : nullptr;
  if (type != nullptr) type->PlayAnnouncement();
  const BingoGameControl* control = BingoGameControl::Instance();
  Trigger(BingoBallPickEvent(ball, control != nullptr && control->autoDaubCards, false, true));
  // The type's own effect comes after the pick event, so listeners have been told of the ball
  // before it acts.
  if (type != nullptr) type->BallPicked();
  Trigger(BingoPlayAudioEvent("BallSpawn"));
}

// The scope is cleared first, because its routines work on the displays and lists that are emptied
// next.
void BingoBallQueue::ClearBallDisplay() {
  displayWork.Clear();
  for (const Core::Ref<Engine::Node>& ball : queueBalls) {
    if (ball) ball->Destroy();
  }
  queueBalls.clear();
  if (currentDisplayedBall) currentDisplayedBall->Destroy();
  currentDisplayedBall.Reset();
  ballsInQueue.clear();
  nextBallToDisplay = nullptr;
}

bool BingoBallQueue::HandleEvent(const IBingoEvent& evt) {
  if (const auto* queued = dynamic_cast<const BingoBallQueueEvent*>(&evt)) {
    AddBallDisplay(queued->BallQueued);
  } else if (const auto* finished = dynamic_cast<const BingoGameFinishedEvent*>(&evt)) {
    if (finished->ShiftBalls) ShiftQueueBalls(nullptr);
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    continuePurchased = true;
    // Also undoes a hide requested by BingoHopperHideBallsEvent.
    for (const Core::Own<Engine::Node>& child : GetNode().Children()) child->SetActive(true);
  } else if (const auto* hide = dynamic_cast<const BingoHopperHideBallsEvent*>(&evt)) {
    for (const Core::Ref<Engine::Node>& ball : queueBalls) SetShown(ball, !hide->HideBalls);
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    ClearBallDisplay();
  } else if (dynamic_cast<const BingoDaubEvent*>(&evt) != nullptr) {
    // A daub may have dealt with the last card that held the oldest number as PLAYED; the warning
    // tint then stops.
    if (!queueBalls.empty() && queueBalls.front()) {
      auto* oldest = queueBalls.front()->Get<BingoBallDisplay>();
      if (oldest != nullptr && oldest->hasColorTween() && !WillBallExpire(oldest->Number()))
        oldest->KillColorTween();
    }
  }
  return false;
}

// Remaining balls.

void BingoRemainingBallsDisplay::Describe(Core::TypeTable<BingoRemainingBallsDisplay>& type) {
  using Self = BingoRemainingBallsDisplay;
  type.Base<Engine::Component>()
      .Field("ballBasket", &Self::ballBasket)
      .Field("numberLabel", &Self::numberLabel)
      .Method("ShowCount", &Self::ShowCount);
}

void BingoRemainingBallsDisplay::OnCreate() {
  ListenFor(*this, {BingoBallQueueEvent::Name(), BingoBallPickEvent::Name(), BingoBoardResetEvent::Name(),
                    BingoContinueGameEvent::Name()});
  ShowCount();
}

// Without a basket the label keeps its last text.
void BingoRemainingBallsDisplay::ShowCount() {
  if (ballBasket) SetText(numberLabel, std::to_string(ballBasket->RemainingBalls()));
}

bool BingoRemainingBallsDisplay::HandleEvent(const IBingoEvent& evt) {
  if (const auto* queued = dynamic_cast<const BingoBallQueueEvent*>(&evt)) {
    // Bonus calls leave the shown count untouched.
    if (queued->BonusCall) return false;
    const BingoGameControl* control = BingoGameControl::Instance();
    if (control != nullptr && control->tabletLayout) {
      // The tablet layout updates a second later, and the count is read then, not when the ball
      // was queued.
      CallLater("ShowCount", 1);
    } else {
      ShowCount();
    }
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    extraBallBehavior = false;
    ShowCount();
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    extraBallBehavior = true;
    ShowCount();
  } else if (dynamic_cast<const BingoBallPickEvent*>(&evt) != nullptr) {
    // Picks refresh the count only between a continue and the next board reset; in normal play the
    // queue event does it.
    if (extraBallBehavior) ShowCount();
  }
  return false;
}

bool BingoRemainingBallsDisplay::CleanupListeners() {
  StopListeningFor(*this, {BingoBallQueueEvent::Name(), BingoBallPickEvent::Name(),
                           BingoBoardResetEvent::Name(), BingoContinueGameEvent::Name()});
  return true;
}

}  // namespace Games::JuniperBingo
