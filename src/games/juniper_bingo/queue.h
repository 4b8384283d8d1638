// The row of called balls, the card manager that deals and lays out the cards, and the remaining-balls label.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/tweens.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/wallet.h"

namespace Games::JuniperBingo {

class BingoBallDisplay final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoBallDisplay>& type);

  void SetCurrentBallDisplay(const BingoBall& ball);
  void ChangeBallSprite(const std::string& name);
  void ClearBallDisplay();
  void ShrinkOut(float time);
  void KillSelf();
  void TweenToColor(float r, float g, float b, float a, float duration);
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
  Core::Ref<Engine::Node> tinted;
  std::int32_t number = 0;
};

class BingoBallQueue final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoBallQueue>& type);

  void AddBallDisplay(const BallPtr& ball);
  void ShiftQueueBalls(const BallPtr& ball);
  void ClearBallDisplay();
  bool WillBallExpire(std::int32_t number) const;
  std::int32_t DisplayCount() const { return static_cast<std::int32_t>(queueBalls.size()); }

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Own<Engine::Template> queueBallDisplayTemplate;
  std::int32_t maxQueueBalls = 6;
  Engine::Vec3 ballShiftVector{0};
  Engine::Vec3 ballInitialShiftVector{0};
  float ballInitialScaleValue = 1;
  float ballScaleValue = 1;
  Engine::Vec3 ballScaleAdjustment{0};
  bool ballsSpin = true;
  bool scaleFromZero = true;
  bool bingomillStyleBonusBalls = false;
  float addBallDelay = 0.6f;
  float addBallSpeed = 3;
  float shiftBallSpeed = 1.5f;
  bool continuePurchased = false;
  bool forceNextPrize = false;
  bool forceNextBonus = false;

 private:
  void OnStart() override;
  Core::Routine AddNextBallGraphic(float delay);
  Core::Routine AppearanceAnimation(Core::Ref<Engine::Node> display);
  Core::Routine ShiftQueueBallsAnimation();
  void DestroyTailBall();
  void CallQueuedBall();

  std::vector<Core::Ref<Engine::Node>> queueBalls;
  std::vector<BallPtr> ballsInQueue;
  BallPtr nextBallToDisplay;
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
  bool extraBallBehavior = false;

  void ShowCount();

 private:
  void OnCreate() override;
};

CORE_ENUM(CARD_DISPLAY_TYPE, SHOW_ALL, SHOW_SINGLE, SHOW_DOUBLE, SHOW_ALL_ANIMATED);

class BingoCardManager final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoCardManager>& type);
  static BingoCardManager* Instance();

  void Init(IScriptedBonusService& scriptedBonusService);

  bool AllowSwipe() const { return _allowSwipe; }
  void SetAllowSwipe(bool allow) { _allowSwipe = allow; }
  bool WildMode() const { return _wildMode; }
  void SetWildMode(bool wild);
  BingoCard* GetCard(std::int32_t index) const;
  bool AllCardsDaubed() const;
  Core::Routine SetupCards();
  void SpawnCard(std::int32_t index, std::int32_t maxCards, const std::string* scriptedBonusResult);
  void InitCardToggles(std::int32_t count);
  void ClearCards();
  void DestroyCards();
  void DisplayDaubEffect(BingoCardNumber& daubedObject);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  CARD_DISPLAY_TYPE cardDisplayType = CARD_DISPLAY_TYPE::SHOW_ALL;
  std::vector<Core::Own<Engine::Template>> cardTemplates;
  std::vector<Core::Ref<Engine::Node>> cardToggleButtonPositions;
  std::vector<Core::Own<Engine::Template>> cardToggleButtonTemplates;
  float cardWidth = 250;
  float cardHeight = 250;
  float cardSpacing = 20;
  float cardPostScale = 1;
  std::vector<Core::Ref<Engine::Node>> switchArrows;
  std::vector<Core::Ref<BingoCard>> cardList;
  Core::Own<Engine::Template> daubEffect;
  float daubEffectZPosition = -80;
  Core::Ref<BingoWildBallSelection> wildBallSelection;
  bool phoneLayout = false;
  bool clickCardToDaub = false;
  Core::Ref<Engine::Node> puzzlePieceAnimTarget;
  std::int32_t totalCards = 1;
  std::int32_t currentCard = 1;
  bool scriptedBonusEnabled = false;
  std::int32_t swipeThreshold = 40;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void ShowCard(BingoCard& card, Engine::Vec3 position);
  void HideCard(BingoCard& card);
  void InitCardVisibilityState(BingoCard& card);

  std::shared_ptr<std::vector<Engine::Vec3>> cardPositions;
  std::vector<Core::Ref<Engine::Node>> cardToggleButtons;
  Core::Ref<IScriptedBonusService> _scriptedBonusService;
  bool _allowSwipe = true;
  bool firstTime = true;
  bool _wildMode = false;
  bool tracking = false;
  float swipeXStart = -1;
};

// The strip under the phone layout's cards, which slides when the player switches cards.
class CardMovementPhone final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<CardMovementPhone>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Engine::Vec3 distance{0};

 private:
  void OnCreate() override;

  Engine::Vec3 _startPos{0};
  std::int32_t _pos = 0;
};

}  // namespace Games::JuniperBingo
