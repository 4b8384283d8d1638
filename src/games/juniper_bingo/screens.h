// The set-up, play and results screens, the game's small state model and its installer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "core/routine.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "games/juniper_bingo/events.h"
#include "games/juniper_bingo/wallet.h"
#include "host/game_analytics.h"

namespace Games::JuniperBingo {

class BingoCardResults;
class BingoCardWinningsRow;
class BingoFTUEControl;
class BingoGameOptionButton;
class BingoScoreCalculator;

class IBingoStateService {
 public:
  virtual ~IBingoStateService() = default;
  virtual void ShowProgression() = 0;
  virtual void CloseProgression() = 0;
  virtual void ReportModelReady() = 0;
  virtual void UpdatePipLabel(const std::string& label) = 0;
};

class IBingoStateModel {
 public:
  virtual ~IBingoStateModel() = default;
  Core::Event<> ShowProgressionRequested;
  Core::Event<> CloseProgressionRequested;
  Core::Event<> ModelReady;
  Core::Event<std::string> UpdatePipLabelRequested;
};

class BingoStateModel final : public Core::Object, public IBingoStateService, public IBingoStateModel {
 public:
  void ShowProgression() override { ShowProgressionRequested.Raise(); }
  void CloseProgression() override { CloseProgressionRequested.Raise(); }
  void ReportModelReady() override { ModelReady.Raise(); }
  void UpdatePipLabel(const std::string& label) override { UpdatePipLabelRequested.Raise(label); }
};

class JuniperBingoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<JuniperBingoInstaller>& type);
  void InstallBindings(Core::Container& container) override;
};

CORE_ENUM(ScreenLayout, Universal, Tablet, Phone);

// A screen that opens and closes itself on the round's events. Every screen begins hidden.
class BingoScreenState : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoScreenState>& type);

  virtual void ActivateScreen() {}
  virtual void DeactivateScreen() {}
  bool HandleEvent(const IBingoEvent& evt) override { return false; }
  bool CleanupListeners() override;

  ScreenLayout screenLayout = ScreenLayout::Universal;

 protected:
  void OnStart() override;
  // Whether the controller's layout lets this copy open.
  bool LayoutMatches() const;
  void Open() { GetNode().SetActive(true); }
  void Close() { GetNode().SetActive(false); }
};

class BingoSetupState final : public BingoScreenState {
 public:
  static void Describe(Core::TypeTable<BingoSetupState>& type);

  void Init(IBalanceModel& balanceModel, Qor::Services::UserService::IUserModel& userModel);

  std::int32_t BetIndex() const { return betIndex; }
  void SetBetIndex(std::int32_t index) { betIndex = index; }
  void AdjustStartingBet();
  // The bet per card that the player last chose, on the ladder's largest step not above it; for a player who
  // has chosen none, the starting bet for the balance.
  void ChooseStartingBet();
  void SetupBetValues(std::int32_t maxBetIndex);
  void UpdateTotals();
  void ProcessCardSelection(std::int32_t newSelection);
  // Plays again at the card value of the round just played, whatever starting bet a set-up chose meanwhile:
  // its step of the ladder becomes the bet, and the totals and the wallet's wager follow it. Only the set-up
  // screen of the layout in use takes it.
  void KeepCardValue(std::int64_t value);
  void ProcessCardValueChange(const BingoSetupCardValueChange& valueChangeEvent);
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  // Scene flags that the round does not read.
  bool ENABLE_EXTRA_PATTERNS = false;
  bool ABTestBetValues = false;
  bool adjustStartingBetAtSetup = false;
  std::vector<Core::Ref<Engine::Label>> juniperBingoValueLabels;
  Core::Ref<Engine::Label> totalValueLabel;
  Core::Ref<Engine::Label> CardValueLabel;
  Core::Ref<Engine::Label> BingoValue;
  Core::Ref<Engine::Label> DoubleBingoValue;
  Core::Ref<Engine::Label> TripleBingoValue;
  Core::Ref<Engine::Label> MegaBingoValue;
  Core::Ref<Engine::Label> BonusBingoValue;
  Core::Ref<Engine::Label> ResultBingoValue;
  Core::Ref<Engine::Label> ResultDoubleBingoValue;
  Core::Ref<Engine::Label> ResultTripleBingoValue;
  Core::Ref<Engine::Label> ResultMegaBingoValue;
  Core::Ref<Engine::Label> ResultBonusBingoValue;
  Core::Ref<Engine::Label> walletLabel;
  Core::Ref<BingoGameOptionButton> comboPackButton;
  std::vector<std::int32_t> betValues{100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
  std::vector<std::int32_t> betValuesB{100,   200,    500,    1000,   2000,    5000,    10000,   20000,
                                       50000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000};
  std::int32_t betIndex = 4;
  std::int32_t targetBetModifier = 20;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void HandleQorApplicationInstanceTokenBalanceChanged(std::int64_t oldBalance, std::int64_t newBalance,
                                                       BalanceType type);
  BingoScoreCalculator& Scores() const;
  // The bet per card that the player chose with the bet buttons or played a paid round at is kept on the
  // device for each player, and is the bet of the next visit.
  std::string StoredBetKey() const;
  std::optional<std::int32_t> StoredBetIndex() const;
  void StoreChosenBet();

  Core::Ref<IBalanceModel> _balanceModel;
  Core::Ref<Qor::Services::UserService::IUserModel> _userModel;
};

class BingoPlayState final : public BingoScreenState {
 public:
  static void Describe(Core::TypeTable<BingoPlayState>& type);

  void ToggleGameFinishedButtons(bool on);
  void PopulateGame();
  void HideLetsPlay();
  static void ShowMessage(const std::string& message);
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Node> MessageDisplay;
  Core::Ref<Engine::Label> LetsPlayTitle;
  float introAnimationDelay = 1;
  Core::Ref<Engine::Node> playAgainButton;
  Core::Ref<Engine::Node> changeBetButton;
  Core::Ref<Engine::Node> pauseButton;
  Core::Ref<Engine::Node> walletDisplay;
  Core::Ref<Engine::Node> winningsDisplay;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void CloseScreen();
  Core::Routine Intro();
};

class BingoResultsState final : public BingoScreenState {
 public:
  static constexpr std::int32_t ExtraBallsPerPurchase = 3;
  static constexpr std::int32_t MAX_BONUS_BALLS = 10;
  // The most cards a round offers; nothing reads it.
  static constexpr std::int32_t NumberOfCards = 3;

  static void Describe(Core::TypeTable<BingoResultsState>& type);

  void Init(IBalanceModel& balanceModel, IBingoStateService& bingoStateService,
            IScriptedBonusService& scriptedBonusService,
            Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService);

  void PopulateScores();
  std::int32_t CountBonusBalls() const;
  void PlayAudio();
  bool HandleEvent(const IBingoEvent& evt) override;

  Core::Ref<Engine::Label> totalWallet;
  Core::Ref<Engine::Label> cardsPlayed;
  Core::Ref<Engine::Label> betPerCard;
  Core::Ref<Engine::Label> totalBet;
  Core::Ref<Engine::Label> prizeBallWinnings;
  Core::Ref<Engine::Label> globalWinnings;
  Core::Ref<Engine::Label> totalWinnings;
  Core::Ref<Engine::Label> prizeWinningsTitleLabel;
  Core::Ref<BingoFTUEControl> bingoFTUE;
  Core::Ref<Engine::Label> freeGameLabel;
  std::vector<Core::Ref<BingoCardWinningsRow>> winningRows;
  Core::Ref<Engine::Node> resetRequester;
  float tickStartDelay = 1;
  float coinStartDelay = 0.01f;
  Core::Ref<Engine::Node> coinStart;
  Core::Ref<Engine::Node> coinEnd;
  Core::Own<Engine::Template> coinToCopy;
  bool isCoinAnimation = true;
  std::vector<Core::Ref<BingoCardResults>> cardResults;
  bool ShowBalance = true;
  std::int32_t extraBallsPurchases = 0;

 private:
  void OnDestroy() override;
  void HandleQorApplicationInstanceTokenBalanceChanged(std::int64_t oldBalance, std::int64_t newBalance,
                                                       BalanceType type);
  void OpenResults();
  bool TutorialRunning() const;
  void SetRequesterTouch(bool on);
  Core::Routine ProcessReset(bool openProgressionOnFinish);
  Core::Routine TickWallet(bool openProgressionOnFinish);
  Core::Routine FlyCoins();
  Core::Routine TickSounds();
  Core::Routine PlayAudioLater();

  Core::Ref<IBalanceModel> _balanceModel;
  Core::Ref<IBingoStateService> _bingoStateService;
  Core::Ref<IScriptedBonusService> _scriptedBonusService;
  Core::Ref<Qor::Modules::Games::IGameAnalyticsService> _gameAnalyticsService;
  Core::Handle coinsRoutine;
  Core::Handle ticksRoutine;
  Core::Handle resetRoutine;

  void OnStart() override;
  bool CleanupListeners() override;
};

}  // namespace Games::JuniperBingo
