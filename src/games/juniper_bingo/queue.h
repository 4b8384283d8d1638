// The row of called balls and the remaining-balls label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/tweens.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/cards.h"

namespace Games::JuniperBingo {

// One ball on screen. It remembers its number so that it can report the expiry when it removes
// itself.
class BingoBallDisplay final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoBallDisplay>& type);

  void SetCurrentBallDisplay(const BingoBall& ball);
  void ChangeBallSprite(const std::string& name);
  void ClearBallDisplay();
  void ShrinkOut(float time);
  void KillSelf();
  void TweenToColor(float r, float g, float b, float a, float duration);
  // True from TweenToColor until KillColorTween, as the tween loops without an end of its own.
  bool hasColorTween() const { return static_cast<bool>(_tweenColor); }
  void KillColorTween();
  std::int32_t Number() const { return number; }

  Core::Ref<Engine::Label> numberLabel;
  Core::Ref<Engine::Label> letterLabel;
  std::vector<std::string> ballTypes;
  std::vector<Core::Ref<Engine::Node>> ballSprites;

 private:
  void OnCreate() override;

  StampSet _sprites;
  Core::Ref<Engine::Tween> _tweenColor;
  // The sprite that was tinted, kept because another sprite may be showing when the tint is
  // removed.
  Core::Ref<Engine::Node> tinted;
  std::int32_t number = 0;
};

// Owns the timing between a ball being queued and being picked. Other code hands balls in through
// events or AddBallDisplay and learns of the pick from BingoBallPickEvent.
class BingoBallQueue final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoBallQueue>& type);

  void AddBallDisplay(const BallPtr& ball);
  void ShiftQueueBalls(const BallPtr& ball);
  void ClearBallDisplay();
  bool WillBallExpire(std::int32_t number) const;

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Own<Engine::Template> queueBallDisplayTemplate;
  // The row's capacity; below 2 the shift animation is skipped and the old ball simply shrinks
  // away.
  std::int32_t maxQueueBalls = 6;
  // How far the row slides for each new ball. It changes at run time, while
  // originalBallShiftVector keeps the starting value.
  Engine::Vec3 ballShiftVector{0};
  Engine::Vec3 ballInitialShiftVector{0};
  float ballInitialScaleValue = 1;
  float ballScaleValue = 1;
  Engine::Vec3 ballScaleAdjustment{0};
  bool ballsSpin = true;
  bool scaleFromZero = true;
  bool bingomillStyleBonusBalls = false;
  float addBallDelay = 0.6f;
  // Speeds are in animations per second, so 3 takes a third of a second and 1.5 two thirds.
  float addBallSpeed = 3;
  float shiftBallSpeed = 1.5f;
  // One-shot flag, used up by the next ShiftQueueBalls call.
  bool continuePurchased = false;
  bool forceNextPrize = false;
  bool forceNextBonus = false;
  // Appearance effects the scene may carry; no step of the round places them.
  Core::Own<Engine::Template> ballAppearanceAnimation1;
  Core::Own<Engine::Template> ballAppearanceAnimation2;

 private:
  void OnStart() override;
  Core::Routine AddNextBallGraphic(float delay);
  Core::Routine AppearanceAnimation(Core::Ref<Engine::Node> display);
  Core::Routine ShiftQueueBallsAnimation();
  void DestroyTailBall();
  void CallQueuedBall();

  // Displays, oldest first; entries may be empty once a node is destroyed.
  std::vector<Core::Ref<Engine::Node>> queueBalls;
  // Balls announced but not yet picked, in order of arrival.
  std::vector<BallPtr> ballsInQueue;
  BallPtr nextBallToDisplay;
  // The display that is shrinking out, already taken off queueBalls; the next shift destroys it if
  // it is still there.
  Core::Ref<Engine::Node> currentDisplayedBall;
  Engine::Vec3 originalBallShiftVector{0};
  Core::Scope displayWork{this};
};

class BingoRemainingBallsDisplay final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoRemainingBallsDisplay>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<BingoSelectionBasket> ballBasket;
  Core::Ref<Engine::Label> numberLabel;
  // Set by a continue and cleared by a board reset.
  bool extraBallBehavior = false;

  void ShowCount();

 private:
  void OnCreate() override;
};

}  // namespace Games::JuniperBingo
