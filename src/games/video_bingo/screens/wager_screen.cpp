/*
 * Turns the player's taps on the screen before a round into a bet, a number of cards and a start
 * signal, and keeps the prices and the token balance on show up to date. Views hold the widgets
 * and mediators hold the models and signals: OnInit has the view set itself up, hooks the
 * listeners and pushes the first values, and Cleanup unhooks listeners again. The panels do not
 * call one another but meet in the shared GameModel and in signals. A new bet goes out as an index
 * through OnBetAmountUpdate, while the bet label and the credit prices follow the amount per card
 * that OnBetAmountChanged carries. Init has to run before OnInit, which uses the pointers that
 * Init stores.
 */
#include "games/video_bingo/screens/wager_screen.h"

#include <fmt/core.h>

#include <cmath>

#include "core/text.h"
#include "engine/device/device.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo {
namespace {

// A control that was not set on the view is passed over, so a layout may leave out a button
// without its view having to check for it.
void SetInteractable(const Core::Ref<Engine::Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

void SetLabel(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

// Without an audio controller the game simply stays silent; callers pass their pointer on
// unchecked.
void Play(VBAudioController* audio, const std::string& clip) {
  if (audio != nullptr) audio->PlaySound(clip);
}

// A price of the product's tier at the bet, or none when the configuration has no such price.
std::optional<std::int32_t> Price(const ProductPurchaseConfigModel& config, const std::string& name,
                                  std::int64_t bet, std::int32_t bought) {
  // Two lookups and an index: the product by name, its price list by the exact bet, then the price
  // by how many were bought already. With the list 5, 10, 15 at a bet, one earlier purchase gives
  // 10 and three give none. A bet that is not a key finds nothing, as there is no fallback to a
  // neighbouring tier.
  const PurchaseProduct* product = config.GetProductByName(name);
  if (product == nullptr) return std::nullopt;
  const auto tier = product->creditTierDictionary.find(bet);
  // The negative count is ruled out before the cast to size_t below, where it would turn into a
  // huge index.
  if (tier == product->creditTierDictionary.end() || bought < 0 ||
      bought >= static_cast<std::int32_t>(tier->second.size()))
    return std::nullopt;
  return tier->second[static_cast<std::size_t>(bought)];
}

}  // namespace

void WagerScreenView::Describe(Core::TypeTable<WagerScreenView>& type) {
  type.Base<VBSceneView>();
}

bool WagerScreenView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::WAGER_SCREEN);
  // The ordered list sits on the screen's own node and is optional. Without it the view still
  // counts as initialised, and the mediator falls back on the node's children.
  _exec = GetNode().Get<OrderedExecution>();
  if (_exec) _exec->Init();
  return true;
}

void WagerScreenView::Cleanup() {
  VBSceneView::Cleanup();
  _exec = nullptr;
}

void WagerScreenMediator::Describe(Core::TypeTable<WagerScreenMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&WagerScreenMediator::Init);
}

// The word class is needed in the parameter list: the mediator has a method called
// OnShowWagerScreen too, which hides the signal type of that name in this scope.
void WagerScreenMediator::Init(WagerScreenView& view, GameModel& game, PlayerModel& player,
                               ProgressionModel& progression, class OnShowWagerScreen& showWager,
                               meta::INodeProgressionModel* nodeProgression, meta::IMetaGameModel* metaGame,
                               ScreenTransition* transition) {
  wagerView = &view;
  gameModel = &game;
  playerModel = &player;
  progressionModel = &progression;
  onShowWagerScreen = &showWager;
  nodeProgressionModel = nodeProgression;
  metaGameModel = metaGame;
  screenTransition = transition;
}

void WagerScreenMediator::OnInit() {
  VBSceneMediator::OnInit();
  wagerView->InitView();
  // Read again from the node and kept by the mediator, because DisableWagerScreenButtons needs the
  // list of panels on later showings.
  orderedExecution = wagerView->GetNode().Get<OrderedExecution>();
  // Removing first means that a second OnInit does not leave the listener registered twice, which
  // would run the showing logic twice for one signal.
  onShowWagerScreen->RemoveListener(this, &WagerScreenMediator::OnShowWagerScreen);
  onShowWagerScreen->AddListener(this, &WagerScreenMediator::OnShowWagerScreen);
}

void WagerScreenMediator::Cleanup() {
  try {
    VBSceneMediator::Cleanup();
    if (onShowWagerScreen) onShowWagerScreen->RemoveListener(this, &WagerScreenMediator::OnShowWagerScreen);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[WagerScreenMediator]: Cleanup: Error", error));
  }
}

// Runs on a showing of the screen. A first-time user gets the controls switched off and nothing
// more, so the meta screen cannot open by itself for them; other players may be taken on to it.
void WagerScreenMediator::OnShowWagerScreen() {
  if (playerModel->IsFirstTimeUser) {
    DisableWagerScreenButtons(true);
    return;
  }
  if (isDiabledOnFTUE) DisableWagerScreenButtons(false);
  // Coming back from the meta screen, the collectibles that it keeps for later would send the player straight
  // back to it; the screen opens it by itself only on the other showings.
  const bool backFromMetaGame = gameModel->gameState == ENUM_GAME_STATE::META_GAME ||
                                gameModel->gameState == ENUM_GAME_STATE::AUTO_OPEN_META_GAME;
  if (!playerModel->IsUserNewToMetagame() && progressionModel->isMetaGameActive && !backFromMetaGame)
    AutoOpenMetaGame();
}

// The panels of the screen's ordered list, or its children's views where it has none. The components are
// switched, not their look, so the controls stay as they are drawn.
void WagerScreenMediator::DisableWagerScreenButtons(bool disable) {
  isDiabledOnFTUE = true;
  std::vector<VBSceneView*> views;
  // The list may hold empty entries, which are dropped here. The fallback looks at direct children
  // only, so a view nested deeper is reached through its parent view's node below or not at all.
  if (orderedExecution != nullptr) {
    for (const auto& view : orderedExecution->_sceneViews) {
      if (view) views.push_back(view.Get());
    }
  } else {
    for (const Core::Own<Engine::Node>& child : wagerView->GetNode().Children()) {
      if (auto* view = child->Get<VBSceneView>()) views.push_back(view);
    }
  }
  for (VBSceneView* view : views) {
    // The play button is left out, so it is the one panel that a first-time user can still press.
    // The same skip applies when the controls are switched back on.
    if (dynamic_cast<PlayButtonView*>(view) != nullptr) continue;
    Engine::Node& node = view->GetNode();
    for (auto* button : node.GetAllInChildren<Engine::Button>()) button->SetEnabled(!disable);
    for (auto* toggle : node.GetAllInChildren<Engine::Toggle>()) toggle->SetEnabled(!disable);
  }
}

void WagerScreenMediator::AutoOpenMetaGame() {
  // A missing node progression stops the opening, since nothing can then say that it is due. A
  // missing meta game model does not: it only means that the check for a completed meta game is
  // passed over.
  if (nodeProgressionModel == nullptr || !nodeProgressionModel->CanAutoOpenMetagame()) return;
  if (metaGameModel != nullptr && metaGameModel->isMetaGameComplete()) return;
  if (screenTransition != nullptr)
    screenTransition->DoAutoOpenMetagame(
        std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), false, 1.0f, 3));
}

void BetPanelView::Describe(Core::TypeTable<BetPanelView>& type) {
  type.Base<VBSceneView>()
      .Field("minusBtn", &BetPanelView::minusBtn)
      .Field("plusBtn", &BetPanelView::plusBtn)
      .Field("text", &BetPanelView::text);
}

bool BetPanelView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::WAGER_SCREEN_BET_PER_CARD_PANEL);
  return true;
}

void BetPanelView::Cleanup() {
  DestroyOwnImage();
  VBSceneView::Cleanup();
}

void BetPanelView::OnToggle(bool value) {
  SetInteractable(minusBtn, value);
  SetInteractable(plusBtn, value);
}

void BetPanelView::OnBetAmountChanged(std::int64_t betPerCard) {
  // A negative amount is raised to zero before the cast, because -1 as an unsigned 64-bit number
  // would be shown as 18446744073709551615.
  SetLabel(text, Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(0, betPerCard))));
}

// Has to come after the bet has been updated, since a bet change would write an amount over this
// text.
void BetPanelView::ShowFreeGameUI() {
  OnToggle(false);
  SetLabel(text, "Free Round");
}

void BetPanelMediator::Describe(Core::TypeTable<BetPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&BetPanelMediator::Init);
}

void BetPanelMediator::Init(BetPanelView& view, GameModel& game, PlayerModel& player, ConfigModel& config,
                            ProgressionModel& progression, OnBetAmountUpdate& update,
                            OnBetAmountChanged& changed, ResetDefaultBetAmount& reset,
                            HideLoadingScreenSignal& hideLoading, FreeRoundOptionSelectedSignal& freeRound,
                            IContainerManager& manager, VBAudioController* audio) {
  // The members in the tie and the arguments after it stand in the same order, so a new dependency
  // has to be put at the same place in both lists. The audio controller is assigned apart, as it
  // is a pointer that may be null.
  injection::Keep(std::tie(panel, gameModel, playerModel, configModel, progressionModel, onBetAmountUpdate,
                           onBetAmountChanged, resetDefaultBetAmount, hideLoadingScreen,
                           freeRoundOptionSelected, containerManager),
                  view, game, player, config, progression, update, changed, reset, hideLoading, freeRound,
                  manager);
  audioController = audio;
}

// Finds the option nearest to a fixed share of the balance. If the target comes to 30 and the
// options are 10, 20 and 40, the distances are 20, 10 and 10, and index 2 is chosen because a
// later option wins a tie. An empty list gives 0, so the result is not proof that an option
// exists.
std::int32_t BetPanelMediator::GetAvailableBetIndex(std::int64_t balance,
                                                    const std::vector<std::int64_t>& options) {
  const auto target =
      static_cast<std::int64_t>(static_cast<float>(balance) * DEFAULT_BET_PERCENT_OF_TOKEN_BALANCE);
  std::int32_t best = 0;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto distance = static_cast<std::int64_t>(std::fabs(static_cast<float>(options[i] - target)));
    if (i == 0 || distance <= bestDistance) {
      best = static_cast<std::int32_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

std::string BetPanelMediator::StoredBetKey() const {
  // The user's id is part of the key, so players who share a device keep separate bets.
  return "VideoBingoBetPerCard_" + containerManager->UserId();
}

// The bet per card that the player last chose, at the largest option not above it, so that a changed list of
// options never charges more than the player chose; none before the player has chosen one.
std::optional<std::int32_t> BetPanelMediator::StoredBetIndex() const {
  if (!configModel->betOptions || configModel->betOptions->empty()) return std::nullopt;
  const Engine::Preferences& stored = Engine::Device::Current().preferences;
  const std::optional<std::int64_t> amount = Core::TryParseInt64(stored.GetString(StoredBetKey()));
  // Text that is missing or is not a number yields no amount. An amount below the first option is
  // refused as well, because no option lies at or under it: with options from 50 upwards, a stored
  // 20 counts as no choice. This relies on the options being in ascending order.
  if (!amount || *amount < configModel->betOptions->front()) return std::nullopt;
  return configModel->GetBetIndexForAmount(*amount);
}

// Saves the amount and not the index, since the same index can mean another bet once the list of
// options changes. An index outside the list, such as the -1 of a game without a bet, is not
// stored.
void BetPanelMediator::StoreChosenBet(std::int32_t index) {
  if (!configModel->betOptions || index < 0 || index >= OptionCount()) return;
  Engine::Preferences& stored = Engine::Device::Current().preferences;
  stored.SetString(StoredBetKey(),
                   std::to_string((*configModel->betOptions)[static_cast<std::size_t>(index)]));
  stored.Save();
}

// Gives 0 when no options are configured, so that the comparisons with the last index, -1 then,
// keep the plus button off.
std::int32_t BetPanelMediator::OptionCount() const {
  return configModel->betOptions ? static_cast<std::int32_t>(configModel->betOptions->size()) : 0;
}

void BetPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  panel->InitView();
  using Self = BetPanelMediator;
  // The view itself listens for the amount, so its label follows changes whoever causes them. The
  // listeners are in place before UpdateModel at the end, or the label could miss the first
  // amount.
  onBetAmountChanged->AddListener(panel, &BetPanelView::OnBetAmountChanged);
  resetDefaultBetAmount->AddListener(this, &Self::SetDefaultBetAmount);
  hideLoadingScreen->AddListener(this, &Self::OnHideLoadingScreen);
  if (panel->minusBtn) panel->minusBtn->onClick.Add(this, &Self::OnBetAmountReduced);
  if (panel->plusBtn) panel->plusBtn->onClick.Add(this, &Self::OnBetAmountIncreased);
  // Free rounds are heard of only if the meta game is active at this moment; a later change of
  // that flag does not add the listener.
  if (progressionModel->isMetaGameActive)
    freeRoundOptionSelected->AddListener(this, &Self::OnFreeRoundSelected);
  // A bet already in the game model is kept, so coming back to the screen does not reset it. With
  // -1 the player's stored bet is used if there is one, and otherwise the option suggested by the
  // balance.
  std::int32_t index = gameModel->betIndex;
  if (index == -1)
    index = StoredBetIndex().value_or(GetAvailableBetIndex(
        containerManager->GetTokenBalance(), configModel->betOptions.value_or(std::vector<std::int64_t>{})));
  UpdateModel(index);
}

void BetPanelMediator::Cleanup() {
  try {
    using Self = BetPanelMediator;
    if (onBetAmountChanged) onBetAmountChanged->RemoveListener(panel, &BetPanelView::OnBetAmountChanged);
    if (resetDefaultBetAmount) resetDefaultBetAmount->RemoveListener(this, &Self::SetDefaultBetAmount);
    if (hideLoadingScreen) hideLoadingScreen->RemoveListener(this, &Self::OnHideLoadingScreen);
    if (freeRoundOptionSelected) freeRoundOptionSelected->RemoveListener(this, &Self::OnFreeRoundSelected);
    if (panel->minusBtn) panel->minusBtn->onClick.RemoveAll(this);
    if (panel->plusBtn) panel->plusBtn->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[BetPanelMediator]: Cleanup: Error", error));
  }
  // Stands outside the try block, so the base is cleaned up even if removing a listener throws.
  VBSceneMediator::Cleanup();
}

void BetPanelMediator::OnToggleInteraction(const InteractionVO& vo) {
  VBSceneMediator::OnToggleInteraction(vo);
  // Switching interaction on may enable both buttons, so the limits are applied again afterwards;
  // otherwise minus could be pressed at the lowest bet.
  if (vo.value) UpdateButtonState(gameModel->betIndex);
}

// The index is not written to the game model here but sent out with the signal. The buttons are
// therefore set from the argument and not from gameModel->betIndex.
void BetPanelMediator::UpdateModel(std::int32_t index) {
  UpdateButtonState(index);
  onBetAmountUpdate->Dispatch(index);
}

void BetPanelMediator::UpdateButtonState(std::int32_t index) {
  // With four options, index 0 leaves only plus usable, 1 and 2 leave both, and 3 leaves only
  // minus.
  SetInteractable(panel->minusBtn, index > 0);
  SetInteractable(panel->plusBtn, index < OptionCount() - 1);
  // Comes last because it overrides both limits: during a selected free round the bet is fixed and
  // neither button may work.
  if (playerModel->IsFreeRoundEnabled && playerModel->IsFreeRoundSelected) panel->OnToggle(false);
}

// Steps down by one option and stops at the first. At the limit there is no sound, but the bet is
// still sent out and stored.
void BetPanelMediator::OnBetAmountReduced() {
  std::int32_t index = gameModel->betIndex;
  if (index > 0) {
    Play(audioController, "SFX_DecreaseBet");
    --index;
  }
  UpdateModel(index);
  StoreChosenBet(index);
}

// The mirror of OnBetAmountReduced, with the last option as its limit; with no options the limit
// is -1 and the index stays as it is.
void BetPanelMediator::OnBetAmountIncreased() {
  std::int32_t index = gameModel->betIndex;
  if (index < OptionCount() - 1) {
    Play(audioController, "SFX_IncreaseBet");
    ++index;
  }
  UpdateModel(index);
  StoreChosenBet(index);
}

// Goes back to the bet suggested by the current balance and passes over the stored one. It does
// not store the result either, so the player's own choice survives the reset.
void BetPanelMediator::SetDefaultBetAmount() {
  UpdateModel(GetAvailableBetIndex(containerManager->GetTokenBalance(),
                                   configModel->betOptions.value_or(std::vector<std::int64_t>{})));
}

void BetPanelMediator::OnHideLoadingScreen() {
  // A first-time user starts at the lowest bet, which replaces the one that OnInit worked out from
  // the balance.
  if (playerModel->IsFirstTimeUser) UpdateModel(0);
}

void BetPanelMediator::OnFreeRoundSelected() {
  if (!playerModel->IsFreeRoundSelected) return;
  // The update comes first because it can re-enable the buttons and bring a new amount to the
  // label; ShowFreeGameUI then settles both for the free round.
  UpdateModel(playerModel->FreeRoundBetIndex);
  panel->ShowFreeGameUI();
}

void CardsSelectionView::Describe(Core::TypeTable<CardsSelectionView>& type) {
  type.Base<VBSceneView>().Field("toggles", &CardsSelectionView::toggles);
}

bool CardsSelectionView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::WAGER_SCREEN_CARDS_SELECTION_PANEL);
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    // An unset toggle is skipped but keeps its place, so the card count of the toggles after it
    // does not shift.
    if (!toggles[i]) continue;
    // The position decides the number of cards: the toggle at index 2 stands for 3 cards. The
    // lambda copies the count, as the loop variable is gone by the time it runs.
    const auto count = static_cast<std::int32_t>(i + 1);
    toggles[i]->onValueChanged.Add(this, [this, count](bool) { OnCardSelected(count); });
  }
  return true;
}

void CardsSelectionView::Cleanup() {
  DestroyOwnImage();
  // With the signal dropped and the toggles cleared, a late OnCardSelected or OnToggle finds
  // nothing to work on and returns quietly.
  onCardsSelected = nullptr;
  toggles.clear();
  VBSceneView::Cleanup();
}

void CardsSelectionView::OnCardSelected(std::int32_t index) {
  if (index < 1 || index > static_cast<std::int32_t>(toggles.size())) return;
  const Core::Ref<Engine::Toggle>& toggle = toggles[static_cast<std::size_t>(index - 1)];
  // Asks the toggle for its state, so one that has just been switched off reports nothing and a
  // change of selection is sent only for the toggle that went on.
  if (toggle && toggle->IsOn() && onCardsSelected) onCardsSelected->Dispatch(index);
}

void CardsSelectionView::OnToggle(bool value) {
  for (const auto& toggle : toggles) {
    if (toggle) toggle->SetInteractable(value);
  }
}

// Takes a number of cards, counted from 1, and marks that one toggle alone. A count outside the
// list is logged and leaves the toggles as they were.
void CardsSelectionView::UpdateCardSelection(std::int32_t index) {
  if (index < 1 || static_cast<std::int32_t>(toggles.size()) < index) {
    VBLog::LogHandledException(LogException("Error : Selected card index is out of cards collection count."));
    return;
  }
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    // The silent setter matters here: a change event would run through OnCardSelected and
    // OnCardsSelected, which plays a click and dispatches the signal that led here.
    if (toggles[i]) toggles[i]->SetOnSilently(static_cast<std::int32_t>(i) == index - 1);
  }
}

void CardsSelectionMediator::Describe(Core::TypeTable<CardsSelectionMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CardsSelectionMediator::Init);
}

void CardsSelectionMediator::Init(CardsSelectionView& view, GameModel& game, OnCardsSelectionChanged& change,
                                  VBAudioController* audio) {
  selection = &view;
  gameModel = &game;
  changed = &change;
  audioController = audio;
}

void CardsSelectionMediator::OnInit() {
  VBSceneMediator::OnInit();
  selection->InitView();
  // The view's signal is used unchecked, so it must exist before OnInit runs.
  selection->onCardsSelected->AddListener(this, &CardsSelectionMediator::OnCardsSelected);
  changed->AddListener(selection, &CardsSelectionView::UpdateCardSelection);
  // The view is set directly and no signal is sent, as the number of cards has not changed; it is
  // only being shown.
  selection->UpdateCardSelection(gameModel->cardsSelected);
}

void CardsSelectionMediator::Cleanup() {
  try {
    if (changed) changed->RemoveListener(selection, &CardsSelectionView::UpdateCardSelection);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsSelectionMediator]: Cleanup: Error", error));
  }
}

void CardsSelectionMediator::OnCardsSelected(std::int32_t index) {
  Play(audioController, "Click");
  // The model is written before the signal goes out, because listeners read it:
  // CreditsView::SetCredits multiplies the bet by cardsSelected.
  gameModel->cardsSelected = index;
  changed->Dispatch(index);
}

void CreditsView::Describe(Core::TypeTable<CreditsView>& type) {
  using Self = CreditsView;
  type.Base<VBSceneView>()
      .Field("_WildBallCredits", &Self::_WildBallCredits)
      .Field("_BonusPatternCredits", &Self::_BonusPatternCredits)
      .Field("_ExtraPatternCredits", &Self::_ExtraPatternCredits)
      .Field("_ComboCredits", &Self::_ComboCredits)
      .Field("_SingleDaubCredits", &Self::_SingleDaubCredits)
      .Field("_ExtraBallsCredits", &Self::_ExtraBallsCredits)
      .Field("_ExtraDaubCredits", &Self::_ExtraDaubCredits)
      .Field("comboDiscountText", &Self::comboDiscountText);
}

std::string CreditsView::DiscountText(bool creditsEnabled, std::int32_t wild, std::int32_t bonus,
                                      std::int32_t extra, std::int32_t combo) {
  // Added up in 64 bits, so three large 32-bit prices cannot overflow.
  const std::int64_t sum = std::int64_t{wild} + bonus + extra;
  // A sum of zero would be divided by below, so it ends here with the default text.
  if (!creditsEnabled || sum == 0) return DISCOUNT_TEXT_DEFAULT;
  // Compares the combo with the three boosts bought singly and rounds down. Prices of 10, 20 and
  // 30 add up to 60; a combo at 40 saves a third, and 33.3 becomes "SAVE 33%".
  const auto percent = static_cast<std::int32_t>(
      std::floor((1.0f - static_cast<float>(combo) / static_cast<float>(sum)) * 100));
  return fmt::format("SAVE {0}%", percent);
}

void CreditsView::SetCredits() {
  // The mediator hands over the models only after InitView, so a call that comes earlier returns
  // without touching the labels.
  if (productConfigModel == nullptr || gameModel == nullptr || boostModel == nullptr) return;
  std::int64_t betPerCard = 0;
  try {
    betPerCard = gameModel->betPerCard();
  } catch (const std::out_of_range&) {
    return;
  }
  // Boosts are priced by the whole stake: 100 per card on 3 cards looks up the tier for 300. The
  // single daub further down is the exception and uses the 100 of one card.
  const std::int64_t totalBet = betPerCard * gameModel->cardsSelected;
  const auto show = [this](const Core::Ref<Engine::Label>& label, const char* name, std::int64_t bet,
                           std::int32_t bought) {
    if (!label) return;
    const auto price = Price(*productConfigModel, name, bet, bought);
    // A product without a price at this bet clears its label, so the price of an earlier bet does
    // not stay on show.
    label->text = price ? std::to_string(*price) : "";
  };
  show(_WildBallCredits, PurchaseProduct::BOOST_NAME_WILDBALLS, totalBet, 0);
  show(_BonusPatternCredits, PurchaseProduct::BOOST_NAME_BONUSPATTERNS, totalBet, 0);
  show(_ExtraPatternCredits, PurchaseProduct::BOOST_NAME_EXTRAPATTERNS, totalBet, 0);
  show(_ComboCredits, PurchaseProduct::BOOST_NAME_COMBOPACK, totalBet, 0);
  show(_SingleDaubCredits, PurchaseProduct::BOOST_NAME_SINGLEDAUB, betPerCard,
       boostModel->numberOfSingleDaubsPurchased);
  // While extra balls are not available their label is left untouched, not cleared.
  if (boostModel->isExtraBallsAvailable()) {
    show(_ExtraBallsCredits, PurchaseProduct::BOOST_NAME_EXTRABALLS, totalBet,
         boostModel->numberOfExtraDaubsPurchased + boostModel->numberOfExtraBallsPurchased);
  }
  show(_ExtraDaubCredits, PurchaseProduct::BOOST_NAME_EXTRADAUBS, totalBet,
       boostModel->numberOfExtraBallsPurchased);
  SetComboDiscountText(totalBet);
}

void CreditsView::SetComboDiscountText(std::int64_t totalBet) {
  if (!comboDiscountText || productConfigModel == nullptr) return;
  const auto price = [&](const char* name) {
    // A missing price counts as zero here. If none of the three single boosts has one, their sum
    // is zero and DiscountText falls back on its default.
    return Price(*productConfigModel, name, totalBet, 0).value_or(0);
  };
  comboDiscountText->text = DiscountText(IsCreditsEnabled, price(PurchaseProduct::BOOST_NAME_WILDBALLS),
                                         price(PurchaseProduct::BOOST_NAME_BONUSPATTERNS),
                                         price(PurchaseProduct::BOOST_NAME_EXTRAPATTERNS),
                                         price(PurchaseProduct::BOOST_NAME_COMBOPACK));
}

bool CreditsView::InitView() {
  VBSceneView::InitView();
  ShowCreditElements(IsCreditsEnabled);
  return true;
}

void CreditsView::Cleanup() {
  for (const Core::Ref<Engine::Label>* label :
       {&_WildBallCredits, &_BonusPatternCredits, &_ExtraPatternCredits, &_ComboCredits, &_SingleDaubCredits,
        &_ExtraBallsCredits, &_ExtraDaubCredits, &comboDiscountText}) {
    if (*label) (*label)->GetNode().Destroy();
  }
  VBSceneView::Cleanup();
}

void CreditsView::ToggleInteraction(const InteractionVO& vo) {
  VBSceneView::ToggleInteraction(vo);
  // Prices are worked out anew when the wager screen is toggled, in either direction; toggles
  // meant for other objects are ignored.
  if (vo.toggleObjectId == UIConstants::WAGER_SCREEN) SetCredits();
}

void CreditsView::ShowCreditElements(bool show) {
  // Covers the four boost prices alone. The labels for daubs and extra balls, and the discount
  // text, keep their state when credits are off.
  for (const Core::Ref<Engine::Label>* label :
       {&_WildBallCredits, &_BonusPatternCredits, &_ExtraPatternCredits, &_ComboCredits}) {
    if (*label) (*label)->GetNode().SetActive(show);
  }
}

void CreditsMediator::Describe(Core::TypeTable<CreditsMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CreditsMediator::Init);
}

void CreditsMediator::Init(CreditsView& view, ProductPurchaseConfigModel& products, GameModel& game,
                           BoostsModel& boosts, OnBetAmountChanged& bet, OnCardsSelectionChanged& cards,
                           ExtraBallsPurchasedSignal& extraBalls, SingleDaubBoostPurchasedSignal& singleDaub,
                           ExtraDaubsBoostPurchasedSignal& extraDaub, GameEndCallSignal& gameEnd,
                           IContainerManager& manager) {
  injection::Keep(
      std::tie(credits, productConfig, gameModel, boostModel, betChanged, cardsChanged, extraBallsPurchased,
               singleDaubPurchased, extraDaubPurchased, gameEndSignal, containerManager),
      view, products, game, boosts, bet, cards, extraBalls, singleDaub, extraDaub, gameEnd, manager);
}

void CreditsMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Has to be set before InitView, which shows or hides the price labels by it.
  credits->IsCreditsEnabled = containerManager->IsCreditsEnabled();
  credits->InitView();
  credits->productConfigModel = productConfig;
  credits->gameModel = gameModel;
  credits->boostModel = boostModel;
  // With credits off no listener is added and no price is worked out here; the discount label gets
  // its default text once.
  if (!credits->IsCreditsEnabled) {
    if (credits->comboDiscountText) credits->comboDiscountText->text = CreditsView::DISCOUNT_TEXT_DEFAULT;
    return;
  }
  using Self = CreditsMediator;
  // The prices depend on the bet, the number of cards and the purchases so far, so a change in any
  // of these leads to the same refresh.
  betChanged->AddListener(this, &Self::Refresh);
  cardsChanged->AddListener(this, &Self::Refresh);
  gameEndSignal->AddListener(this, &Self::OnGameEnd);
  extraBallsPurchased->AddListener(this, &Self::Refresh);
  singleDaubPurchased->AddListener(this, &Self::Refresh);
  extraDaubPurchased->AddListener(this, &Self::Refresh);
  Refresh();
}

void CreditsMediator::Cleanup() {
  try {
    using Self = CreditsMediator;
    if (betChanged) betChanged->RemoveListener(this, &Self::Refresh);
    if (cardsChanged) cardsChanged->RemoveListener(this, &Self::Refresh);
    if (gameEndSignal) gameEndSignal->RemoveListener(this, &Self::OnGameEnd);
    if (extraBallsPurchased) extraBallsPurchased->RemoveListener(this, &Self::Refresh);
    if (singleDaubPurchased) singleDaubPurchased->RemoveListener(this, &Self::Refresh);
    if (extraDaubPurchased) extraDaubPurchased->RemoveListener(this, &Self::Refresh);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CreditsMediator]: Cleanup: Error", error));
  }
}

void PlayButtonView::Describe(Core::TypeTable<PlayButtonView>& type) {
  type.Base<VBSceneView>()
      .Field("playButton", &PlayButtonView::playButton)
      .Field("continueButton", &PlayButtonView::continueButton)
      .Field("changeBetButton", &PlayButtonView::changeBetButton)
      .Field("betIncreasePanel", &PlayButtonView::betIncreasePanel);
}

bool PlayButtonView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::WAGER_SCREEN_PLAY_BINGO);
  return true;
}

// Only the play button follows the toggle; the continue and change-bet buttons stay as they are.
void PlayButtonView::OnToggle(bool value) {
  SetInteractable(playButton, value);
}

void PlayButtonMediator::Describe(Core::TypeTable<PlayButtonMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlayButtonMediator::Init);
}

void PlayButtonMediator::Init(PlayButtonView& view, OnClickPlayBingo& play) {
  button = &view;
  onClickPlayBingo = &play;
}

void PlayButtonMediator::OnInit() {
  VBSceneMediator::OnInit();
  button->InitView();
  using Self = PlayButtonMediator;
  if (button->playButton) button->playButton->onClick.Add(this, &Self::OnPlayBingo);
  if (button->continueButton) button->continueButton->onClick.Add(this, &Self::OnContinue);
  if (button->changeBetButton) button->changeBetButton->onClick.Add(this, &Self::OnChangeBet);
}

void PlayButtonMediator::Cleanup() {
  try {
    for (const auto* control : {&button->playButton, &button->continueButton, &button->changeBetButton}) {
      if (*control) (*control)->onClick.RemoveAll(this);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PlayButtonMediator]: Cleanup: Error", error));
  }
  // Kept outside the try block so that an exception while unhooking the buttons does not skip the
  // base's cleanup.
  VBSceneMediator::Cleanup();
}

// The button sounds its own click.
void PlayButtonMediator::OnPlayBingo() {
  onClickPlayBingo->Dispatch();
}

// Closes the bet panel before the play signal goes out, so the panel is no longer open when
// listeners start the round. The round then goes the same way as from the play button.
void PlayButtonMediator::OnContinue() {
  OnChangeBet();
  onClickPlayBingo->Dispatch();
}

// Only hides the panel and leaves the bet as it is.
void PlayButtonMediator::OnChangeBet() {
  if (button->betIncreasePanel) button->betIncreasePanel->SetActive(false);
}

void HUDTokenView::Describe(Core::TypeTable<HUDTokenView>& type) {
  type.Base<VBSceneView>()
      .Field("balanceLabel", &HUDTokenView::balanceLabel)
      .Field("tokenPanel", &HUDTokenView::tokenPanel)
      .Field("coinFlyTo", &HUDTokenView::coinFlyTo);
}

void HUDTokenView::UpdateTokenBalanceText(std::int64_t tokens) {
  SetLabel(balanceLabel,
           Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(0, tokens))));
}

void HUDTokenView::ShowTokenBalancePanel(bool show) {
  // Without a separate panel the view's own node is switched instead.
  Engine::Node& panel = tokenPanel ? *tokenPanel : GetNode();
  // In the browser build the balance stays visible whatever the caller asks for. Elsewhere the
  // node is touched only when its state really changes.
  if (ConfigModel::DeviceType() == ENUM_DEVICE_TYPE::WEBGL) {
    panel.SetActive(true);
  } else if (panel.ActiveSelf() != show) {
    panel.SetActive(show);
  }
}

void HUDTokenView::Cleanup() {
  if (balanceLabel) balanceLabel->GetNode().Destroy();
  // Cleared after its node is destroyed, so that a late balance update finds no label and does
  // nothing.
  balanceLabel = nullptr;
  VBSceneView::Cleanup();
}

void HUDTokenMediator::Describe(Core::TypeTable<HUDTokenMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HUDTokenMediator::Init);
}

// The signal types are qualified because the mediator has handlers with the same names, which
// would otherwise be found in their place.
void HUDTokenMediator::Init(HUDTokenView& view, PlayerModel& player, ConfigModel& config,
                            videobingo::OnShowMainGame& mainGame, videobingo::OnShowWagerScreen& wager,
                            videobingo::OnShowMetaGame& metaGame, videobingo::OnTokenBalanceChanged& changed,
                            QorTokenBalanceChangedSignal& hostChanged, ShowPuzzleProgression& puzzle,
                            ShowGameOverDialog& gameOver, OutOfBallsSignal& outOfBalls) {
  injection::Keep(std::tie(token, playerModel, configModel, onShowMainGame, onShowWagerScreen, onShowMetaGame,
                           onTokenBalanceChanged, qorTokenBalanceChangedSignal, showPuzzleProgression,
                           showGameOverDialog, outOfBallsSignal),
                  view, player, config, mainGame, wager, metaGame, changed, hostChanged, puzzle, gameOver,
                  outOfBalls);
}

// With the app's new toolbar the game shows no balance of its own and hears nothing.
void HUDTokenMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The node is switched in both cases, so one hidden earlier appears again when the new toolbar
  // is not active.
  token->GetNode().SetActive(!configModel->IsNewToolbarActive);
  if (configModel->IsNewToolbarActive) return;
  token->InitView();
  token->UpdateTokenBalanceText(playerModel->tokenBalance);
  using Self = HUDTokenMediator;
  // Set before the first listener is added, so Cleanup also removes listeners if OnInit fails
  // partway. After the early return above it stays unset, and Cleanup has nothing to remove.
  listening = true;
  outOfBallsSignal->AddListener(this, &Self::OnOutOfBalls);
  onShowMainGame->AddListener(this, &Self::OnShowMainGame);
  onShowWagerScreen->AddListener(this, &Self::OnShowWagerScreen);
  onShowMetaGame->AddListener(this, &Self::OnShowMetaGame);
  onTokenBalanceChanged->AddListener(this, &Self::OnTokenBalanceChanged);
  qorTokenBalanceChangedSignal->AddListener(this, &Self::OnHostTokenBalanceChanged);
  showGameOverDialog->AddListener(this, &Self::OnGameOverDialogShown);
  showPuzzleProgression->AddListener(this, &Self::OnShowPuzzleProgression);
}

void HUDTokenMediator::Cleanup() {
  try {
    // Reads and clears the flag in one step, so a second Cleanup does not try to remove the
    // listeners again.
    if (std::exchange(listening, false)) {
      using Self = HUDTokenMediator;
      outOfBallsSignal->RemoveListener(this, &Self::OnOutOfBalls);
      onShowMainGame->RemoveListener(this, &Self::OnShowMainGame);
      onShowWagerScreen->RemoveListener(this, &Self::OnShowWagerScreen);
      onShowMetaGame->RemoveListener(this, &Self::OnShowMetaGame);
      onTokenBalanceChanged->RemoveListener(this, &Self::OnTokenBalanceChanged);
      qorTokenBalanceChangedSignal->RemoveListener(this, &Self::OnHostTokenBalanceChanged);
      showGameOverDialog->RemoveListener(this, &Self::OnGameOverDialogShown);
      showPuzzleProgression->RemoveListener(this, &Self::OnShowPuzzleProgression);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HUDTokenMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

}  // namespace com::qorgames::videobingo
