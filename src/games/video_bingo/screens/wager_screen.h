// The wager screen: the bet per card, the number of cards, their credit prices and the play button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// Sets its panels up in the order that its node's OrderedExecution lists them, while the screen may still be
// hidden, so that each panel hears the game's opening.
class WagerScreenView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<WagerScreenView>& type);
  bool InitView() override;
  void Cleanup() override;

  Core::Ref<OrderedExecution> _exec;
};

class ScreenTransition;

// Each showing of the wager screen: a first-time player finds only PLAY working, and a returning player of an
// active meta game is taken into it.
class WagerScreenMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<WagerScreenMediator>& type);
  void Init(WagerScreenView& view, GameModel& gameModel, PlayerModel& playerModel,
            ProgressionModel& progressionModel, OnShowWagerScreen& onShowWagerScreen,
            meta::INodeProgressionModel* nodeProgressionModel, meta::IMetaGameModel* metaGameModel,
            ScreenTransition* screenTransition);
  void OnInit() override;
  void Cleanup() override;

  void OnShowWagerScreen();
  // Switches the buttons and toggles of every panel but the play button off, or on again.
  void DisableWagerScreenButtons(bool disable);
  void AutoOpenMetaGame();

 private:
  WagerScreenView* wagerView = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  Core::Ref<::com::qorgames::videobingo::OnShowWagerScreen> onShowWagerScreen;
  meta::INodeProgressionModel* nodeProgressionModel = nullptr;
  meta::IMetaGameModel* metaGameModel = nullptr;
  ScreenTransition* screenTransition = nullptr;
  OrderedExecution* orderedExecution = nullptr;
  bool isDiabledOnFTUE = false;
};

class BetPanelView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<BetPanelView>& type);
  bool InitView() override;
  void Cleanup() override;
  void OnToggle(bool value) override;
  void OnBetAmountChanged(std::int64_t betPerCard);
  void ShowFreeGameUI();

  Core::Ref<Engine::Button> minusBtn;
  Core::Ref<Engine::Button> plusBtn;
  Core::Ref<Engine::Label> text;
};

class BetPanelMediator final : public VBSceneMediator {
 public:
  // The default bet is the one nearest this share of the token balance.
  static constexpr float DEFAULT_BET_PERCENT_OF_TOKEN_BALANCE = 0.05f;

  static void Describe(Core::TypeTable<BetPanelMediator>& type);
  void Init(BetPanelView& view, GameModel& gameModel, PlayerModel& playerModel, ConfigModel& configModel,
            ProgressionModel& progressionModel, OnBetAmountUpdate& onBetAmountUpdate,
            OnBetAmountChanged& onBetAmountChanged, ResetDefaultBetAmount& resetDefaultBetAmount,
            HideLoadingScreenSignal& hideLoadingScreen,
            FreeRoundOptionSelectedSignal& freeRoundOptionSelected, IContainerManager& containerManager,
            VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;
  void OnToggleInteraction(const InteractionVO& vo) override;

  // The bet per card nearest to a twentieth of the balance; a tie goes to the larger bet.
  static std::int32_t GetAvailableBetIndex(std::int64_t balance, const std::vector<std::int64_t>& options);

 private:
  void UpdateModel(std::int32_t index);
  void UpdateButtonState(std::int32_t index);
  void OnBetAmountReduced();
  void OnBetAmountIncreased();
  void SetDefaultBetAmount();
  void OnHideLoadingScreen();
  void OnFreeRoundSelected();
  std::int32_t OptionCount() const;
  // The bet per card that the player chose with the buttons is kept on the device for each player, and is
  // the bet of the next visit.
  std::string StoredBetKey() const;
  std::optional<std::int32_t> StoredBetIndex() const;
  void StoreChosenBet(std::int32_t index);

  BetPanelView* panel = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  ConfigModel* configModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  Core::Ref<OnBetAmountUpdate> onBetAmountUpdate;
  Core::Ref<OnBetAmountChanged> onBetAmountChanged;
  Core::Ref<ResetDefaultBetAmount> resetDefaultBetAmount;
  Core::Ref<HideLoadingScreenSignal> hideLoadingScreen;
  Core::Ref<FreeRoundOptionSelectedSignal> freeRoundOptionSelected;
  IContainerManager* containerManager = nullptr;
  VBAudioController* audioController = nullptr;
};

class CardsSelectionView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CardsSelectionView>& type);
  bool InitView() override;
  void Cleanup() override;
  void OnToggle(bool value) override;
  // The toggle of the count on, the others off; a count beyond the toggles is logged and ignored.
  void UpdateCardSelection(std::int32_t index);
  // A toggle's change: the count is chosen when its toggle is now on.
  void OnCardSelected(std::int32_t index);

  std::vector<Core::Ref<Engine::Toggle>> toggles;
  Core::Own<injection::Signal<std::int32_t>> onCardsSelected = Core::Make<injection::Signal<std::int32_t>>();
};

class CardsSelectionMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CardsSelectionMediator>& type);
  void Init(CardsSelectionView& view, GameModel& gameModel, OnCardsSelectionChanged& changed,
            VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnCardsSelected(std::int32_t index);

  CardsSelectionView* selection = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<OnCardsSelectionChanged> changed;
  VBAudioController* audioController = nullptr;
};

// The credit prices of the boosts at the present bet.
class CreditsView final : public VBSceneView {
 public:
  static constexpr char DISCOUNT_TEXT_DEFAULT[] = "HOT ITEM!";
  static constexpr char DISCOUNT_TEXT_ON_BET[] = "SAVE {0}%";

  static void Describe(Core::TypeTable<CreditsView>& type);
  bool InitView() override;
  void Cleanup() override;
  // Showing the whole wager screen again refreshes the prices, whether credits are on or off.
  void ToggleInteraction(const InteractionVO& vo) override;
  // The four prices of the wager screen's boosts.
  void ShowCreditElements(bool show);
  void SetCredits();
  void SetComboDiscountText(std::int64_t totalBet);
  // "HOT ITEM!" with credits off or no single prices to compare; else the combo's saving.
  static std::string DiscountText(bool creditsEnabled, std::int32_t wild, std::int32_t bonus,
                                  std::int32_t extra, std::int32_t combo);

  ProductPurchaseConfigModel* productConfigModel = nullptr;
  GameModel* gameModel = nullptr;
  BoostsModel* boostModel = nullptr;
  bool IsCreditsEnabled = false;
  Core::Ref<Engine::Label> _WildBallCredits, _BonusPatternCredits, _ExtraPatternCredits, _ComboCredits,
      _SingleDaubCredits, _ExtraBallsCredits, _ExtraDaubCredits, comboDiscountText;
};

class CreditsMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CreditsMediator>& type);
  void Init(CreditsView& view, ProductPurchaseConfigModel& productConfig, GameModel& gameModel,
            BoostsModel& boostModel, OnBetAmountChanged& betChanged, OnCardsSelectionChanged& cardsChanged,
            ExtraBallsPurchasedSignal& extraBallsPurchased,
            SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            ExtraDaubsBoostPurchasedSignal& extraDaubPurchased, GameEndCallSignal& gameEndSignal,
            IContainerManager& containerManager);
  void OnInit() override;
  void Cleanup() override;

 private:
  void Refresh() { credits->SetCredits(); }
  void OnGameEnd(const GameOverData&) { Refresh(); }

  CreditsView* credits = nullptr;
  ProductPurchaseConfigModel* productConfig = nullptr;
  GameModel* gameModel = nullptr;
  BoostsModel* boostModel = nullptr;
  Core::Ref<OnBetAmountChanged> betChanged;
  Core::Ref<OnCardsSelectionChanged> cardsChanged;
  Core::Ref<ExtraBallsPurchasedSignal> extraBallsPurchased;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> extraDaubPurchased;
  Core::Ref<GameEndCallSignal> gameEndSignal;
  IContainerManager* containerManager = nullptr;
};

class PlayButtonView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlayButtonView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;

  Core::Ref<Engine::Button> playButton;
  Core::Ref<Engine::Button> continueButton;
  Core::Ref<Engine::Button> changeBetButton;
  Core::Ref<Engine::Node> betIncreasePanel;
};

class PlayButtonMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PlayButtonMediator>& type);
  void Init(PlayButtonView& view, OnClickPlayBingo& play);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnPlayBingo();
  void OnContinue();
  void OnChangeBet();

  PlayButtonView* button = nullptr;
  Core::Ref<OnClickPlayBingo> onClickPlayBingo;
};

// The token balance in the game's own bar.
class HUDTokenView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<HUDTokenView>& type);
  void SetBalance(std::int64_t balance) { UpdateTokenBalanceText(balance); }
  void UpdateTokenBalanceText(std::int64_t tokens);
  // On the web the panel always shows.
  void ShowTokenBalancePanel(bool show);
  void Cleanup() override;

  Core::Ref<Engine::Label> balanceLabel;
  Core::Ref<Engine::Node> tokenPanel;
  Core::Ref<Engine::Node> coinFlyTo;
};

// The game's own token balance, shown only while the app's new toolbar is off, on the screens that have room.
class HUDTokenMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<HUDTokenMediator>& type);
  void Init(HUDTokenView& view, PlayerModel& playerModel, ConfigModel& configModel,
            OnShowMainGame& onShowMainGame, videobingo::OnShowWagerScreen& onShowWagerScreen,
            OnShowMetaGame& onShowMetaGame, OnTokenBalanceChanged& onTokenBalanceChanged,
            QorTokenBalanceChangedSignal& qorTokenBalanceChangedSignal,
            ShowPuzzleProgression& showPuzzleProgression, ShowGameOverDialog& showGameOverDialog,
            OutOfBallsSignal& outOfBallsSignal);
  void OnInit() override;
  void Cleanup() override;

  void OnShowMainGame() { token->ShowTokenBalancePanel(!ConfigModel::isPhone()); }
  void OnShowWagerScreen() { token->ShowTokenBalancePanel(true); }
  void OnShowMetaGame() { token->ShowTokenBalancePanel(false); }
  void OnShowPuzzleProgression() { token->ShowTokenBalancePanel(false); }
  void OnGameOverDialogShown(const GameOverData&) { token->ShowTokenBalancePanel(true); }
  void OnOutOfBalls() {
    if (!ConfigModel::isPhone()) token->ShowTokenBalancePanel(false);
  }
  void OnTokenBalanceChanged(std::int64_t before, std::int64_t after, std::int64_t change) {
    token->UpdateTokenBalanceText(after);
  }
  void OnHostTokenBalanceChanged(std::int64_t balance) { token->UpdateTokenBalanceText(balance); }

 private:
  HUDTokenView* token = nullptr;
  PlayerModel* playerModel = nullptr;
  ConfigModel* configModel = nullptr;
  Core::Ref<videobingo::OnShowMainGame> onShowMainGame;
  Core::Ref<videobingo::OnShowWagerScreen> onShowWagerScreen;
  Core::Ref<videobingo::OnShowMetaGame> onShowMetaGame;
  Core::Ref<videobingo::OnTokenBalanceChanged> onTokenBalanceChanged;
  Core::Ref<QorTokenBalanceChangedSignal> qorTokenBalanceChangedSignal;
  Core::Ref<ShowPuzzleProgression> showPuzzleProgression;
  Core::Ref<ShowGameOverDialog> showGameOverDialog;
  Core::Ref<OutOfBallsSignal> outOfBallsSignal;
  bool listening = false;
};

}  // namespace com::qorgames::videobingo
