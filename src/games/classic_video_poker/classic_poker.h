// The classic jacks-or-better machine: a bet from the ladder, five cards, one draw, a fixed pay table, and a
// double-or-nothing of up to three steps. Only balance adjustments leave the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/routine.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "games/classic_video_poker/cheats.h"
#include "games/classic_video_poker/controls.h"
#include "games/classic_video_poker/views.h"
#include "games/shared/cards/poker_hand.h"
#include "games/shared/cards/reporting.h"
#include "host/game_activation.h"
#include "host/network_services.h"
#include "host/presentation_services.h"

namespace Games::ClassicVideoPoker {

using Shared::Cards::PokerHandResult;

class ClassicPoker final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ClassicPoker>& type);
  static const std::vector<std::int64_t> BETS;

  void Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel,
            Qor::Services::NetworkServices::IBalanceService& balanceService,
            Qor::Modules::Games::IGameActivationService& gameActivationService,
            Qor::Services::ScreenManagerService::IScreenModel& screenModel,
            // Absent where the host shows no spinner.
            Qor::Services::ScreenManagerService::IScreenManager* screenManager, Core::Container& container,
            // Absent under a host without the app's mixer.
            Qor::Services::AudioManager::IAudioManagerService* audioManagerService = nullptr);

  void Deal();
  bool IncreaseBet();
  bool DecreaseBet();
  // The slot is the last digit of the name of the tapped card's slot.
  void ToggleCardHold(std::int32_t slot);
  void ShowHelpPanel();
  void YesDON();
  void DONNoThanks();
  // Stops the prompts' blinking and hides this one.
  void CancelBlink(Engine::Node* sprite);
  void BetChange(std::int64_t selected, std::int64_t previous);
  void SpeedChange(std::int32_t gameSpeed, std::int32_t change);

  // Cheats, which act only in development builds: the next draw shows the hand that the name stands for.
  void OnToggleCheat();
  void Cheat(const std::string& name);
  static Shared::Cards::CardRef NextCardRank(const Shared::Cards::Card& card);
  static Shared::Cards::CardRef NextCardSuit(const Shared::Cards::Card& card);
  // The prepared cheat hand, when a cheat is selected; it is used once.
  std::vector<Shared::Cards::CardRef> GetCheatCards();

  std::int64_t GetBet() const { return BETS[static_cast<std::size_t>(betIndex)]; }
  std::int32_t BetIndex() const { return betIndex; }
  bool IsBalanceUpdateInProgress() const {
    return balanceService && balanceService->IsBalanceUpdateInProgress();
  }
  static std::string GetPokerResultName(PokerHandResult result);
  static std::int64_t GetPokerResultModifier(PokerHandResult result);
  static std::int32_t MapResultToPrize(PokerHandResult result);
  std::int32_t Speed() const;

  Core::Ref<Engine::Label> results;
  Core::Ref<Engine::Label> betValue;
  Core::Ref<Engine::Label> DealLabel;
  Core::Ref<Engine::Node> dealToBegin;
  Core::Ref<Engine::Node> dealToAgain;
  Core::Ref<Engine::Button> betUp;
  Core::Ref<Engine::Button> betDown;
  Core::Ref<Engine::Button> yesButton;
  Core::Ref<Engine::Node> HelpPanel;
  Core::Ref<Engine::Node> donPopup;
  Core::Ref<Engine::Label> donBet;
  std::vector<Core::Ref<CardView>> playerHand;
  Core::Ref<WinController> winController;
  Core::Ref<SpeedController> speedController;
  Core::Ref<Paytable> paytable;

  std::vector<float> gameSpeeds = {0.4f, 1.0f, 1.0f, 4.0f};
  // The easing of each card's turn.
  Engine::Ease flipTween = Engine::Ease::OutQuad;
  float timeToHoldFirstDeal = 0.5f;
  float timeToHighlightCardFirstDeal = 2;
  float timeToHighlightCardSecondDeal = 1;
  float timeToShowWinnings = 0.3f;
  float messageBlinkSpeed = 0.8f;
  float timeToDONPopup = 1;
  float DONWaitBeforeFlippingCards = 0.2f;
  float DONWaitAfterFlippingCards = 0.2f;
  std::string _source = "videoPoker";
  // Switched off and on again over the first frames, so that their layout settles once the table is up.
  std::int32_t _framesToReenable = 2;
  std::vector<Core::Ref<Engine::Node>> _toDisableAndEnable;
  // "CUSTOM_DEBUG_HAND": five cards, each a `Cards` name such as "AceOfSpades".
  std::vector<Shared::Cards::Cards> cheatHand;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void Event_Init(const Shared::EventParams&);
  void Event_BetPhase(const Shared::EventParams&);
  void Event_DON(const Shared::EventParams&);
  void Event_DON_Deal(const Shared::EventParams&);
  void Event_Pause(const Shared::EventParams&);
  void OnModalStateChanged(bool modal);
  void HandleOnBalanceUpdateStarted();
  void HandleOnBalanceUpdateCompleted();

  void ShowBet();
  bool StepBet(std::int32_t direction, bool report);
  void ChooseInitialBet();
  void Adjust(std::int64_t amount);
  void Pay(std::int64_t amount);
  void PlaySound(const char* name);
  void EnableBetButtons();
  void HideDONPopup();
  void DonSelect(std::int32_t index);

  Core::Routine Blink(Core::Ref<Engine::Node> prompt);
  Core::Routine FirstDealPresentation();
  Core::Routine HighlightFirstDeal();
  Core::Routine SecondDealPresentation();
  Core::Routine DONDealSequence();
  Core::Routine DONPick(std::int32_t index);
  Core::Routine ShowSpinnerLater();
  Core::Routine ReenableLater();
  Core::Routine Later(float seconds, std::string state);
  void ShowResultCards();
  void CheckWinning();
  float Delay() const;

  Qor::Services::NetworkServices::IBalanceModel* balanceModel = nullptr;
  Qor::Services::NetworkServices::IBalanceService* balanceService = nullptr;
  Qor::Modules::Games::IGameActivationService* activation = nullptr;
  Qor::Services::ScreenManagerService::IScreenModel* screenModel = nullptr;
  Qor::Services::ScreenManagerService::IScreenManager* screenManager = nullptr;
  Core::Container* container = nullptr;

  std::int32_t betIndex = 0;
  std::unique_ptr<Shared::Cards::Deck> cardsDeck;
  std::unique_ptr<Shared::Cards::PokerHand> pokerHand;
  std::vector<Shared::Cards::CardRef> hand;
  std::int64_t currentHandWinning = 0;
  std::int32_t timesDONWin = 0;
  bool firstDeal = true;
  bool blink = true;
  bool blinking = false;
  bool dealtOnce = false;
  // The stake of the offered double has been taken, so a repeated announcement takes nothing more.
  bool donStakeTaken = false;
  bool displayingWaitForBalanceUpdate = false;
  bool allowCheats = false;
  Cheats cheats;
  Core::Own<Shared::Cards::PokerGameEventPropertyWrapper> _wrapper;
};

}  // namespace Games::ClassicVideoPoker
