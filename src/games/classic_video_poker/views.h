// The classic machine's card slots, pay table, win and balance labels and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/routine.h"
#include "engine/animation/easing.h"
#include "engine/audio/sound_clip.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "games/shared/cards/cards.h"
#include "games/shared/event_manager.h"
#include "host/network_services.h"

namespace Engine {
class SoundSource;
}

namespace Games::ClassicVideoPoker {

// Digits grouped by threes with commas, no decimals.
inline std::string Tokens(std::int64_t amount) {
  return Core::FormatNumber(amount, "#,0");
}

inline void Show(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// One card slot: face down at 360 degrees about the vertical axis, face up at 180.
class CardView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CardView>& type);

  void Initialize(const Shared::Cards::Card& card);
  Core::Routine Rotate(bool flipSound);
  void FlipBack();
  void FlipCard(float p);
  void Hold(bool hold);
  void WinningCard(bool firstDeal);
  void LosingCard();
  void UpdateAlpha(float p);
  std::int32_t CardValue() const { return cardValue; }
  void SetFlipSpeedIndex(std::int32_t index) { flipSpeedIndex = index; }

  Core::Ref<Engine::Label> rankLabel;
  Core::Ref<Engine::Image> suitBigSprite;
  Core::Ref<Engine::Image> suitSmallSprite;
  Core::Ref<Engine::Label> iconLabel;
  Core::Ref<Engine::Node> back;
  Core::Ref<Engine::Node> holdObject;
  Core::Ref<Engine::Node> winBackgroundFirstDeal;
  Core::Ref<Engine::Node> winBackgroundSecondDeal;
  Core::Ref<Engine::Node> loseForeground;
  // By suit: clubs, diamonds, hearts, spades.
  std::vector<Core::Own<Engine::Sprite>> suitSprites;
  Engine::Color redColor{0.8f, 0.1f, 0.15f, 1};
  Engine::Color blackColor{0.1f, 0.1f, 0.12f, 1};
  bool glow = true;
  float alphaGlowStart = 0.5f;
  float glowTime = 1;
  std::vector<float> FlipSpeed = {0.1f, 0.06f, 0.03f};

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void SetAngle(float degrees);

  std::int32_t cardValue = 0;
  std::int32_t flipSpeedIndex = 0;
  double glowStarted = 0;
};

// Plays a named clip for "PlaySound" once; unknown names play nothing.
class CardsSoundController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CardsSoundController>& type);

  std::vector<std::string> clipNames;
  std::vector<Core::Own<Engine::SoundClip>> clipList;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnPlaySound(const Shared::EventParams& param);

  Core::OrderedMap<std::string, Core::Own<Engine::SoundClip>> clips;
};

// One column of the pay table: what the nine paying hands pay at a bet.
class PayRow final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PayRow>& type);
  static const std::vector<std::int32_t> PayoutValues;

  void PopulatePrizes(std::int64_t betValue);
  void Selected(bool select);
  void BlinkPrize(std::int32_t index);
  void StopBlink() { blink = false; }

  std::vector<Core::Ref<Engine::Label>> prizes;
  Core::Ref<Engine::Node> blueBackground;
  Core::Ref<Engine::Node> redBackground;
  float blinkTime = 0.5f;

 private:
  Core::Routine Blink(Core::Ref<Engine::Label> label);

  bool blink = false;
};

// The table of every bet's column, the current one lit and slid into view.
class Paytable final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Paytable>& type);

  void Build(const std::vector<std::int64_t>& bets);
  void SelectNextBet();
  void SelectPrevBet();
  void WinPrize(std::int32_t prize);
  void ResetPrize();
  void UpdateScroll();

  std::vector<Core::Ref<PayRow>> payrows;
  Core::Ref<PayRow> titles;
  Core::Ref<Engine::Node> paytableScroll;
  float firstColumn = 350;
  float columnStep = 250;
  float selectedAt = 600;

 private:
  Core::Routine Slide(float target);

  std::int32_t currentBet = 0;
  std::vector<float> rowPositions;
  Core::Handle sliding;
};

// The token balance, written at once or counted up. It stays hidden under the app's own top bar.
class BalanceView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceView>& type);
  void Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel);

  Core::Ref<Engine::Label> balanceLabel;
  float tickStartDelay = 0.2f;
  // The node that holds the app's top bar, which shows the balance while a game plays.
  std::string hostTopBarName = "Canvas_UI_TopBar";

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnPokerInit(const Shared::EventParams&);
  void OnSync(const Shared::EventParams&);
  void OnBalanceUpdated(std::int64_t oldValue, std::int64_t newValue,
                        Qor::Services::NetworkServices::BalanceType);
  void Write(std::int64_t value);
  Core::Routine CountUp(std::int64_t final, std::int64_t start);

  Qor::Services::NetworkServices::IBalanceModel* balances = nullptr;
  std::int64_t currentBalance = 0;
  Core::Handle counting;
};

}  // namespace Games::ClassicVideoPoker
