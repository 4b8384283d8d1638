// The classic machine's card slots, pay table, win and balance labels and sounds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/routine.h"
#include "engine/animation/curve.h"
#include "engine/animation/easing.h"
#include "engine/audio/sound_clip.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "games/shared/cards/cards.h"
#include "games/shared/event_manager.h"
#include "games/shared/poker/table.h"
#include "host/network_services.h"
#include "host/presentation_services.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_model.h"

namespace Engine {
class SoundSource;
}

namespace Games::ClassicVideoPoker {

// Digits grouped by threes with commas, no decimals.
inline std::string Tokens(std::int64_t amount) {
  return Core::FormatNumber(amount, "#,0");
}

using Shared::Poker::ShowNode;

// One card slot: face down at 360 degrees about the vertical axis, face up at 180.
class CardView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CardView>& type);

  void Initialize(const Shared::Cards::Card& card);
  Core::Routine Rotate(Engine::Ease flipTween, bool flipSound);
  void FlipBack();
  void FlipCard(float p);
  void Hold(bool hold);
  void WinningCard(bool firstDeal);
  void LosingCard();
  void UpdateAlpha(float p);
  std::int32_t CardValue() const { return cardValue; }
  void SetFlipSpeedIndex(std::int32_t index) { flipSpeedIndex = index; }

  // The names of the pictures, by face (rank less 2) or by suit.
  static const std::array<std::string, 13> BlackValues;
  static const std::array<std::string, 13> RedValues;
  static const std::array<std::string, 4> BigSuits;
  static const std::array<std::string, 4> SmallSuits;
  static const std::array<std::string, 3> CourtFigures;

  Core::Ref<Engine::Image> faceSprite;
  Core::Ref<Engine::Image> iconSprite;
  Core::Ref<Engine::Image> suitBigSprite;
  Core::Ref<Engine::Image> suitSmallSprite;
  Core::Ref<Engine::Node> back;
  Core::Ref<Engine::Node> holdObject;
  Core::Ref<Engine::Node> winBackgroundFirstDeal;
  Core::Ref<Engine::Node> winBackgroundSecondDeal;
  Core::Ref<Engine::Node> loseForeground;
  // Every picture of the tables above, found by its name.
  std::vector<Core::Own<Engine::Sprite>> sprites;
  bool glow = true;
  float alphaGlowStart = 0.5f;
  float glowTime = 1;
  std::vector<float> FlipSpeed = {0.1f, 0.06f, 0.03f};

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void SetAngle(float degrees);
  void SetSprite(const Core::Ref<Engine::Image>& image, const std::string& name) const;

  std::int32_t cardValue = 0;
  std::int32_t flipSpeedIndex = 0;
  double glowStarted = 0;
};

// Plays a named clip for "PlaySound" once; unknown names play nothing.
class CardsSoundController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CardsSoundController>& type);
  // Absent under a host without the app's mixer.
  void Init(Qor::Services::AudioManager::IAudioManagerService* audioManagerService);

  std::vector<std::string> clipNames;
  std::vector<Core::Own<Engine::SoundClip>> clipList;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnPlaySound(const Shared::EventParams& param);

  Core::OrderedMap<std::string, Core::Own<Engine::SoundClip>> clips;
  Core::Ref<Engine::MixerGroup> effects;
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

// Follows the framework's balance model and tells the balance display what to show: a drop at once, a rise
// counted up from the balance of the last synchronisation.
class BalanceController final : public Engine::Component {
 public:
  static constexpr const char* AnimateBalanceView = "AnimateBalanceView";
  static constexpr const char* UpdateBalanceView = "UpdateBalanceView";
  static constexpr const char* SyncBalance = "SyncBalance";

  static void Describe(Core::TypeTable<BalanceController>& type);
  // Absent under a host without the framework's balances.
  void Init(Plinth::Balance::IBalanceModel* balanceModel);

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnPokerInit(const Shared::EventParams&);
  void OnSync(const Shared::EventParams&);
  void OnBalanceUpdated(const std::string& balanceId, std::int64_t oldValue, std::int64_t newValue);

  Plinth::Balance::IBalanceModel* balances = nullptr;
  std::int64_t currentBalance = 0;
};

// The token balance label. It stays hidden under the app's own top bar, which shows the tokens itself.
class BalanceView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceView>& type);

  Core::Ref<Engine::Label> balanceLabel;
  float tickStartDelay = 0.2f;
  std::string hostTopBarName = "Canvas_UI_TopBar";

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdateView(const Shared::EventParams& param);
  void OnAnimateView(const Shared::EventParams& param);
  void Write(std::int64_t value);
  Core::Routine CountUp(std::int64_t final, std::int64_t start);

  Core::Handle counting;
};

// The double's offer, which glides along its path as it appears; the first point is where it rests.
class DONPopup final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DONPopup>& type);

  std::vector<Engine::Vec3> position;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

// The last win.
class WinController final : public Engine::Component, public Qor::Modules::FX::IWinArea {
 public:
  static void Describe(Core::TypeTable<WinController>& type);
  void SetWin(std::int64_t win);
  Engine::Node& WinAreaNode() override { return winValue ? winValue->GetNode() : GetNode(); }

  Core::Ref<Engine::Label> winValue;
};

// Two overlays of the screen; the finer one goes when the machine starts.
class ScanlineController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ScanlineController>& type);

  Core::Ref<Engine::Node> scanlineHi;
  Core::Ref<Engine::Node> scanlineLow;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnPokerInit(const Shared::EventParams&);
};

// A clock for timed steps that stands still while it is paused.
class GameClock {
 public:
  static bool Paused();
  static void SetPaused(bool paused);
  // Called with the new value.
  static Core::Event<bool>& OnPaused();
  // Counts only the time of frames that pass unpaused.
  static Core::Routine WaitForSeconds(double time);
  // Engine time, then on while paused.
  static Core::Routine WaitUntilSeconds(double time);
  static Core::Handle WaitForSeconds(Engine::Component& component, double time);
  static Core::Handle WaitUntilSeconds(Engine::Component& component, double time);
};

}  // namespace Games::ClassicVideoPoker
