// The one controller of the bingo scene: the round's state, the ball timer, the pause reasons, the speed and
// the purchase of extra balls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/events.h"
#include "games/juniper_bingo/wallet.h"
#include "games/shared/bit_field.h"
#include "host/game_activation.h"
#include "host/game_analytics.h"
#include "host/presentation_services.h"
#include "host/purchases.h"

namespace Games::JuniperBingo {

// Holds the round state of the bingo scene in one component that is also a bingo event listener.
// Collaborators come in through Init, while other code reaches the controller through the static
// Instance and reads its state, speed and pause reasons. Pausing is a set of bits rather than a
// state of its own, so the round's phase and the reasons for a pause are kept apart. The public
// fields are mostly scene references and settings, and the private ones hold the services and the
// event object.
CORE_ENUM(BINGO_GAME_STATE, PAUSED, PLAYING, SETUP, RESULTS, INITIALIZING);

using Shared::BitField;

class BingoGameControl final : public Engine::Component, public IBingoEventListener {
 public:
  static constexpr char GameSpeedIndexName[] = "GameSpeedIndex";
  static constexpr char UserFlowBingoPlaying[] = "BingoPlaying";

  static void Describe(Core::TypeTable<BingoGameControl>& type);
  // Returns a pointer, so test it before use. BingoBonusTokenAnimation does so and falls back to a
  // speed of 4 when there is no controller.
  static BingoGameControl* Instance();

  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel,
            Qor::Modules::Games::IGameActivationService& gameActivationService,
            IScriptedBonusService& scriptedBonusService,
            Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService,
            Qor::Services::Purchases::IInteractivePurchaseService& interactivePurchaseService,
            Qor::Services::NetworkServices::INetworkStoreService& storeService,
            Core::Container& instantiator);

  BINGO_GAME_STATE CurrentState() const { return currentState; }
  // Only stores the value, with no event and no check of the previous state. ChangeState is the
  // separate entry point for a transition.
  void SetCurrentState(BINGO_GAME_STATE state) { currentState = state; }
  std::int32_t GameSpeedIndex();
  void SetGameSpeedIndex(std::int32_t value);
  // The bonus-token burst divides by this value, so a larger number makes its fade slower: at 4
  // the fade rate is 120 / 4 = 30 per second.
  float GameSpeed() const { return gameSpeed; }
  void SetGameSpeed(float speed) { gameSpeed = speed; }
  // There is no public setter, because the flag behind it is private and changes only from inside
  // the class.
  bool GameOver() const { return gameOver; }
  // Tests a single bit, so whenever this is true IsPaused is true as well, while the reverse need
  // not hold.
  bool IsMinigame() const { return pauseFlags.IsSetBit(BINGO_PAUSE_STATE::MINIGAME); }
  // Paused means that at least one reason is set. With two reasons set, clearing one leaves the
  // value nonzero and the game still paused.
  bool IsPaused() const { return pauseFlags.value != 0; }
  bool IsPhoneToolbar() const;
  // A purchase's dialogs are still on the screen.
  bool PurchaseDialogsOpen() const;

  void PauseGame(BINGO_PAUSE_STATE type);
  void UnpauseGame(BINGO_PAUSE_STATE type);
  void OnModalStateChanged(bool isModal);
  void ShowHelp();
  void ChangeState(BINGO_GAME_STATE targetState);
  void ContinueGame();
  void SkipDelay();
  void StartGameRequest();
  void StartGameSuccess();
  void BoostPurchaseFailure();
  void QueryForBallPurchase(std::int32_t timesPurchased);
  void QueryForRocketPurchase(std::int32_t timesPurchased);
  std::string GetBallPurchaseID(std::int32_t timesPurchased) const;
  std::string GetRocketPurchaseID(std::int32_t timesPurchased) const;
  std::string GetPurchaseBoostProductID() const;
  void ToggleMessageText(bool shown);
  void SetMessageText(const std::string& text);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Own<Engine::Template> extraBallsPopupImage;
  // Public, so it can be written without SetCurrentState. It starts as INITIALIZING, not as the
  // enum's first value.
  BINGO_GAME_STATE currentState = BINGO_GAME_STATE::INITIALIZING;
  bool isBingomill = false;
  std::vector<float> GameSpeeds;
  std::int32_t GameSpeedIndexAtStart = 0;
  // The same 4 is the fallback in BingoBonusTokenAnimation::AnimateBurst, so change both together
  // if the effect should look the same without a controller.
  float gameSpeed = 4;
  Core::Ref<Engine::Node> activityIndicator;
  Core::Ref<Engine::Node> helpPanel;
  Core::Ref<Engine::Node> inputBlocker;
  bool tabletLayout = false;
  Core::Ref<Engine::Node> playStatePhone;
  Core::Ref<Engine::Node> playStateTablet;
  Core::Ref<Engine::Node> backgroundPhone;
  Core::Ref<Engine::Node> backgroundTablet;
  bool ballsExpire = true;
  bool autoDaubCards = false;
  bool showMessageOnFinish = false;
  bool useMillMessages = false;
  Core::Ref<Engine::Label> messageLabel;
  std::string setupMessageText;
  std::string resultsMessageText;
  std::string resultsBadMessageText;
  Core::Ref<Engine::Label> puzzleProgressionHelpLabel;
  Core::Ref<Engine::Label> helpTokensLabel;
  // One bit for each pause reason, which lets reasons overlap without a counter. Setting the same
  // reason twice therefore still needs only one clear.
  BitField pauseFlags;
  bool playingIntro = false;
  float timeSinceLastBall = 0;
  std::int32_t timesExtraPurchased = 0;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void RunBallTimer();
  std::int32_t StoredSpeedIndex(bool writeDefault);
  void OnBallProduct(const Qor::Modules::Purchases::BoostPtr& product);

  bool gameOver = false;
  Core::Own<BingoGameEvents> bingoGameEvents;
  Core::Ref<Qor::Services::ScreenManagerService::IScreenModel> _screenModel;
  Core::Ref<Qor::Modules::Games::IGameActivationService> _gameActivationService;
  Core::Ref<IScriptedBonusService> _scriptedBonusService;
  Core::Ref<Qor::Services::Purchases::IInteractivePurchaseService> _interactivePurchaseService;
  Core::Ref<Qor::Services::NetworkServices::INetworkStoreService> _storeService;
  Core::Ref<Qor::Modules::Games::IGameAnalyticsService> _gameAnalyticsService;
  Core::Ref<Core::Container> instantiator;
};

}  // namespace Games::JuniperBingo
