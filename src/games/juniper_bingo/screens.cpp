/*
 * Runs the screens of a bingo round: set-up, play and results, each opening and closing itself in
 * answer to game events. Set-up writes the bet and card count into BingoScoreCalculator and the
 * wager into BingoWallet, and play then sends the events that reset and fill the board. Results
 * reads the scores back, reports them, credits the wallet and later animates the payout. That
 * animation ends by raising the game reset event, on which the calculator clears the round. The
 * screens share a base that closes them at start and subscribes them to the common events, so an
 * override of OnStart or CleanupListeners has to call the base version as well.
 */
#include "games/juniper_bingo/screens.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/device/device.h"
#include "games/juniper_bingo/buttons.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/tutorial.h"

namespace Games::JuniperBingo {

namespace {
// Kept in the runtime's local storage rather than in a global. It names the play screen now in
// use, so that ShowMessage can find it.
struct ActingPlayScreen {
  Core::Ref<BingoPlayState> screen;
};

// Counts without the sign: 0 gives 1, and both 50000 and -50000 give 5.
std::int32_t Digits(std::int64_t value) {
  return static_cast<std::int32_t>(std::to_string(value < 0 ? -value : value).size());
}

// The count-down and count-up step: a thirtieth of the total, through single precision, at least 1.
std::int64_t CountStep(std::int64_t total) {
  // A total of 50000 gives a step of 1666 and is counted off in 31 frames, the last one taking the
  // remaining 20. A total of 20 would give 0 and never finish, hence the minimum of 1.
  const auto step = static_cast<std::int64_t>(static_cast<float>(total / 30));
  return std::max<std::int64_t>(step, 1);
}
}  // namespace

void JuniperBingoInstaller::Describe(Core::TypeTable<JuniperBingoInstaller>& type) {
  type.Base<Engine::InstallerComponent>();
}

// BingoResultsState::Init takes IBingoStateService and IScriptedBonusService, two of the
// interfaces bound here.
void JuniperBingoInstaller::InstallBindings(Core::Container& container) {
  container.Bind<BingoStateModel>().As<IBingoStateService, IBingoStateModel>();
  container.Bind<ScriptedBonusService>().As<IScriptedBonusService>();
}

// The base of the screens.

void BingoScreenState::Describe(Core::TypeTable<BingoScreenState>& type) {
  type.Base<Engine::Component>().Field("screenLayout", &BingoScreenState::screenLayout);
}

// A screen begins closed but subscribed, since the events that open it have to reach it in that
// state.
void BingoScreenState::OnStart() {
  ListenFor(*this, {BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(), BingoGameSetupEvent::Name()});
  Close();
}

bool BingoScreenState::CleanupListeners() {
  StopListeningFor(*this,
                   {BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(), BingoGameSetupEvent::Name()});
  return true;
}

// Tells whether this screen belongs to the layout in use, so that of a tablet and a phone version
// only one acts. Without a game control the layout counts as tablet.
bool BingoScreenState::LayoutMatches() const {
  const BingoGameControl* control = BingoGameControl::Instance();
  const bool tablet = control == nullptr || control->tabletLayout;
  switch (screenLayout) {
    case ScreenLayout::Tablet:
      return tablet;
    case ScreenLayout::Phone:
      return !tablet;
    case ScreenLayout::Universal:
      return true;
  }
  // Reached only when the stored value is none of the enumerators; such a screen is treated as
  // universal.
  return true;
}

// Set-up.

void BingoSetupState::Describe(Core::TypeTable<BingoSetupState>& type) {
  using Self = BingoSetupState;
  type.Base<BingoScreenState>()
      .Inject(&Self::Init)
      .Field("ENABLE_EXTRA_PATTERNS", &Self::ENABLE_EXTRA_PATTERNS)
      .Field("ABTestBetValues", &Self::ABTestBetValues)
      .Field("adjustStartingBetAtSetup", &Self::adjustStartingBetAtSetup)
      .Field("juniperBingoValueLabels", &Self::juniperBingoValueLabels)
      .Field("totalValueLabel", &Self::totalValueLabel)
      .Field("CardValueLabel", &Self::CardValueLabel)
      .Field("BingoValue", &Self::BingoValue)
      .Field("DoubleBingoValue", &Self::DoubleBingoValue)
      .Field("TripleBingoValue", &Self::TripleBingoValue)
      .Field("MegaBingoValue", &Self::MegaBingoValue)
      .Field("BonusBingoValue", &Self::BonusBingoValue)
      .Field("ResultBingoValue", &Self::ResultBingoValue)
      .Field("ResultDoubleBingoValue", &Self::ResultDoubleBingoValue)
      .Field("ResultTripleBingoValue", &Self::ResultTripleBingoValue)
      .Field("ResultMegaBingoValue", &Self::ResultMegaBingoValue)
      .Field("ResultBonusBingoValue", &Self::ResultBonusBingoValue)
      .Field("walletLabel", &Self::walletLabel)
      .Field("comboPackButton", &Self::comboPackButton)
      .Field("betValues", &Self::betValues)
      .Field("betValuesB", &Self::betValuesB)
      .Field("betIndex", &Self::betIndex)
      .Field("targetBetModifier", &Self::targetBetModifier);
}

// The balance model keeps a callback to this object from here on, which OnDestroy has to take
// back.
void BingoSetupState::Init(IBalanceModel& balanceModel, Qor::Services::UserService::IUserModel& userModel) {
  _balanceModel = &balanceModel;
  _userModel = &userModel;
  balanceModel.BalanceUpdated.Add(this, &BingoSetupState::HandleQorApplicationInstanceTokenBalanceChanged);
}

void BingoSetupState::OnDestroy() {
  if (_balanceModel) _balanceModel->BalanceUpdated.RemoveAll(this);
}

// The amounts passed in are ignored and the label is read from the wallet, as in UpdateTotals, so
// both show the same figure.
void BingoSetupState::HandleQorApplicationInstanceTokenBalanceChanged(std::int64_t, std::int64_t,
                                                                      BalanceType) {
  if (const BingoWallet* wallet = BingoWallet::Instance())
    SetText(walletLabel, Tokens(wallet->GetTokenBalance()));
}

BingoScoreCalculator& BingoSetupState::Scores() const {
  BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  // Set-up cannot work out a bet without the calculator, so this throws, where the other screens
  // simply skip their work.
  if (scores == nullptr) throw std::logic_error("The bingo scene has no score calculator");
  return *scores;
}

void BingoSetupState::OnStart() {
  BingoScreenState::OnStart();
  ListenFor(*this, {BingoSetupCardValueChange::Name(), BingoSetupCardNumberChange::Name()});
  ChooseStartingBet();
}

// Prefers the bet the player chose before and falls back to one derived from the balance. Both
// ways end in UpdateTotals, unless the ladder is empty, in which case nothing changes.
void BingoSetupState::ChooseStartingBet() {
  const std::optional<std::int32_t> stored = StoredBetIndex();
  if (!stored) {
    AdjustStartingBet();
    return;
  }
  betIndex = *stored;
  // StoredBetIndex gives no index for an empty ladder, so this lookup always has an entry.
  Scores().cardValue = betValues[static_cast<std::size_t>(betIndex)];
  UpdateTotals();
}

std::string BingoSetupState::StoredBetKey() const {
  // The user's id is part of the key, so players sharing a device keep separate bets. Without a
  // user model the key is the prefix alone.
  return "JuniperBingoBetPerCard_" + (_userModel ? _userModel->Id() : std::string());
}

// At the largest step not above the bet chosen, so that a changed ladder never charges more than the player
// chose; none before the player has chosen one.
std::optional<std::int32_t> BingoSetupState::StoredBetIndex() const {
  if (betValues.empty()) return std::nullopt;
  const Engine::Preferences& stored = Engine::Device::Current().preferences;
  const std::optional<std::int64_t> amount = Core::TryParseInt64(stored.GetString(StoredBetKey()));
  // Text that is not a number, or a bet below the lowest step, counts as no choice, and the bet
  // then follows the balance.
  if (!amount || *amount < betValues.front()) return std::nullopt;
  std::int32_t index = 0;
  // With steps of 1000, 2000 and 5000, a stored 3000 gives index 1, the bet of 2000. The last
  // match wins, so the steps must be in ascending order.
  for (std::size_t i = 0; i < betValues.size(); ++i) {
    if (betValues[i] <= *amount) index = static_cast<std::int32_t>(i);
  }
  return index;
}

void BingoSetupState::StoreChosenBet() {
  // Set-up screens of both layouts can hear the same event; only the one in use may write the
  // preference.
  if (!LayoutMatches()) return;
  Engine::Preferences& stored = Engine::Device::Current().preferences;
  stored.SetString(StoredBetKey(), std::to_string(Scores().cardValue));
  stored.Save();
}

void BingoSetupState::AdjustStartingBet() {
  if (betValues.empty()) return;
  const BingoWallet* wallet = BingoWallet::Instance();
  const std::int64_t balance = wallet == nullptr ? 0 : wallet->GetTokenBalance();
  // A balance of 100000 and a targetBetModifier of 20 aim at 5000 per card. The minimum of 1 keeps
  // a zero or negative modifier from dividing by zero or turning the target negative.
  const std::int64_t target = balance / std::max(targetBetModifier, 1);
  // Stays at the lowest step when even that is above the target, so a small balance still gets a
  // bet.
  std::size_t index = 0;
  for (std::size_t i = 0; i < betValues.size(); ++i) {
    if (betValues[i] <= target) index = i;
  }
  betIndex = static_cast<std::int32_t>(index);
  Scores().cardValue = betValues[index];
  UpdateTotals();
}

// Despite its name, maxBetIndex works as a count: 3 takes entries 0 to 2 of betValuesB. Negative
// values give an empty ladder and large ones the whole list. The bet and betIndex are not touched,
// so they have to be chosen again afterwards.
void BingoSetupState::SetupBetValues(std::int32_t maxBetIndex) {
  const auto count =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(maxBetIndex, 0)), 0, betValuesB.size());
  betValues.assign(betValuesB.begin(), betValuesB.begin() + static_cast<std::ptrdiff_t>(count));
}

// Derives everything that depends on the bet and the card count: the wager, the potential winnings
// and the labels. It has to run after each change of cardValue or SelectedCards, or the wallet
// keeps the old wager.
void BingoSetupState::UpdateTotals() {
  BingoScoreCalculator& scores = Scores();
  const std::int64_t value = scores.cardValue;
  SetText(CardValueLabel, Tokens(value));
  SetText(totalValueLabel, Tokens(value * scores.SelectedCards));
  // The bet is per card, so 2000 on 3 cards makes a wager of 6000.
  if (BingoWallet* wallet = BingoWallet::Instance()) wallet->currentWager = value * scores.SelectedCards;
  const auto multiplier = [&](std::size_t i) -> std::int64_t {
    return i < scores.bingoMultipliers.size() ? scores.bingoMultipliers[i] : 0;
  };
  // At a bet of 2000 and multipliers of 10, 25 and 100 these come to 20000, 50000 and 200000. The
  // in-round display and the scripted bonus report read them later.
  scores.potentialBingoWinning = value * multiplier(0);
  scores.potentialDoubleBingoWinning = value * multiplier(1);
  scores.potentialTripleBingoWinning = value * multiplier(2);
  scores.potentialMegaBingoWinning = value * scores.megaBingoMultiplier;
  const float firstScale = juniperBingoValueLabels.empty() || !juniperBingoValueLabels[0]
                               ? 1
                               : juniperBingoValueLabels[0]->GetNode().LocalScale().x;
  for (std::size_t i = 0; i < juniperBingoValueLabels.size(); ++i) {
    const Core::Ref<Engine::Label>& label = juniperBingoValueLabels[i];
    if (!label) continue;
    const std::int64_t amount = value * multiplier(i);
    label->text = Tokens(amount);
    const std::int32_t digits = Digits(amount);
    if (digits >= 7) {
      const float scale = firstScale * (static_cast<float>(digits - 7) / -9.0f + 1);
      label->GetNode().SetLocalScale(Engine::Vec3(scale, scale, 0));
    }
  }
  SetText(BingoValue, Tokens(scores.potentialBingoWinning));
  SetText(DoubleBingoValue, Tokens(scores.potentialDoubleBingoWinning));
  SetText(TripleBingoValue, Tokens(scores.potentialTripleBingoWinning));
  // The plus sign marks an amount paid on top of others; the scripted bonus report likewise adds
  // the mega amount to the first three.
  SetText(MegaBingoValue, "+" + Tokens(scores.potentialMegaBingoWinning));
  // A bonus bingo shows the double's amount because GetBingoScoreCard pays it by the same second
  // multiplier.
  SetText(BonusBingoValue, "+" + Tokens(scores.potentialDoubleBingoWinning));
  // Copies the finished text, so it must come after the source labels are set. If either label is
  // missing, the target keeps what it had.
  const auto copy = [](const Core::Ref<Engine::Label>& to, const Core::Ref<Engine::Label>& from) {
    if (to && from) to->text = from->text;
  };
  copy(ResultBingoValue, BingoValue);
  copy(ResultDoubleBingoValue, DoubleBingoValue);
  copy(ResultTripleBingoValue, TripleBingoValue);
  copy(ResultMegaBingoValue, MegaBingoValue);
  copy(ResultBonusBingoValue, BonusBingoValue);
  if (const BingoWallet* wallet = BingoWallet::Instance())
    SetText(walletLabel, Tokens(wallet->GetTokenBalance()));
}

// The count is set before ResetScores, which sizes the slots by it. The scores gathered so far are
// lost, so this belongs before a round and not within one.
void BingoSetupState::ProcessCardSelection(std::int32_t newSelection) {
  BingoScoreCalculator& scores = Scores();
  scores.SelectedCards = newSelection;
  scores.ResetScores();
  UpdateTotals();
}

void BingoSetupState::KeepCardValue(std::int64_t value) {
  if (!LayoutMatches()) return;
  const auto step = std::ranges::find(betValues, value);
  // A value that is not on the ladder still becomes the bet; betIndex then stays where it was, and
  // the next step up or down starts from there.
  if (step != betValues.end()) betIndex = static_cast<std::int32_t>(step - betValues.begin());
  Scores().cardValue = value;
  UpdateTotals();
}

void BingoSetupState::ProcessCardValueChange(const BingoSetupCardValueChange& valueChangeEvent) {
  if (betValues.empty()) return;
  const auto last = static_cast<std::int32_t>(betValues.size()) - 1;
  // Any ValueChange below 1, zero included, goes one step down and anything else one step up,
  // whatever its size. At either end of the ladder the bet stays put.
  betIndex = std::clamp(valueChangeEvent.ValueChange < 1 ? betIndex - 1 : betIndex + 1, 0, last);
  BingoScoreCalculator& scores = Scores();
  scores.cardValue = betValues[static_cast<std::size_t>(betIndex)];
  UpdateTotals();
  // All three flags together mean the combo pack, since ToggleGameOption sets them together for no
  // other option. Its button is called only after the new bet is in place.
  if (comboPackButton && scores.ExtraPatternsSelected && scores.BonusPatternsSelected &&
      scores.OptionalBallsSelected) {
    comboPackButton->IsComboPackValid();
  }
}

bool BingoSetupState::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    if (!LayoutMatches()) return false;
    Open();
    if (adjustStartingBetAtSetup) {
      // The flag is used up here, so later set-ups keep the bet the player has reached.
      adjustStartingBetAtSetup = false;
      ChooseStartingBet();
    }
    // Passes the unchanged count, which clears the last round's scores and refreshes the amounts
    // for the new one.
    ProcessCardSelection(Scores().SelectedCards);
  } else if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    // A paid round's bet is the player's; the free first round's, which costs nothing, is not.
    const BingoWallet* wallet = BingoWallet::Instance();
    if (wallet != nullptr && wallet->GetCurrentWager() > 0) StoreChosenBet();
    Close();
  } else if (const auto* value = dynamic_cast<const BingoSetupCardValueChange*>(&evt)) {
    // Comes before StoreChosenBet, which saves the calculator's cardValue and would otherwise
    // store the previous step.
    ProcessCardValueChange(*value);
    StoreChosenBet();
  } else if (const auto* count = dynamic_cast<const BingoSetupCardNumberChange*>(&evt)) {
    ProcessCardSelection(count->CardNumber);
  }
  return false;
}

bool BingoSetupState::CleanupListeners() {
  BingoScreenState::CleanupListeners();
  StopListeningFor(*this, {BingoSetupCardValueChange::Name(), BingoSetupCardNumberChange::Name()});
  return true;
}

// Play.

void BingoPlayState::Describe(Core::TypeTable<BingoPlayState>& type) {
  using Self = BingoPlayState;
  type.Base<BingoScreenState>()
      .Field("MessageDisplay", &Self::MessageDisplay)
      .Field("LetsPlayTitle", &Self::LetsPlayTitle)
      .Field("introAnimationDelay", &Self::introAnimationDelay)
      .Field("playAgainButton", &Self::playAgainButton)
      .Field("changeBetButton", &Self::changeBetButton)
      .Field("pauseButton", &Self::pauseButton)
      .Field("walletDisplay", &Self::walletDisplay)
      .Field("winningsDisplay", &Self::winningsDisplay);
}

void BingoPlayState::OnStart() {
  BingoScreenState::OnStart();
  ListenFor(*this,
            {BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name(), BingoGameResetEvent::Name()});
}

bool BingoPlayState::CleanupListeners() {
  BingoScreenState::CleanupListeners();
  StopListeningFor(
      *this, {BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name(), BingoGameResetEvent::Name()});
  return true;
}

void BingoPlayState::OnDestroy() {
  ActingPlayScreen& acting = Core::Runtime::Current().Local<ActingPlayScreen>();
  // Gives the slot up only if it still names this screen, so destroying one play screen does not
  // silence another.
  if (acting.screen.Get() == this) acting.screen.Reset();
}

// Writes to the play screen in use, whichever object the call is made on, and drops the message
// when there is none.
void BingoPlayState::ShowMessage(const std::string& message) {
  BingoPlayState* acting = Core::Runtime::Current().Local<ActingPlayScreen>().screen.Get();
  if (acting == nullptr || !acting->MessageDisplay) return;
  // Inactive children are searched too, because the message display is hidden at the start of each
  // round and its label would not be found otherwise. The text is set without showing the display.
  if (auto* label = acting->MessageDisplay->GetInChildren<Engine::Label>(Engine::Inactive::Include))
    label->text = message;
}

// The pause button goes against the rest: it is shown while the balls are being played and hidden
// once the round is finished.
void BingoPlayState::ToggleGameFinishedButtons(bool on) {
  SetShown(playAgainButton, on);
  SetShown(changeBetButton, on);
  SetShown(walletDisplay, on);
  SetShown(winningsDisplay, on);
  SetShown(pauseButton, !on);
}

// The reset goes out first, so that the cards are filled on a cleared board. It also makes the
// winnings display refresh its amounts.
void BingoPlayState::PopulateGame() {
  Trigger(BingoBoardResetEvent());
  Trigger(BingoPopulateCardEvent());
}

void BingoPlayState::HideLetsPlay() {
  SetText(LetsPlayTitle, "");
}

// With an introAnimationDelay of 3 the finished event is queued after 3 seconds and the title
// disappears after 5.5.
Core::Routine BingoPlayState::Intro() {
  co_await Core::Seconds(introAnimationDelay);
  Queue<BingoGameStartAnimationFinishedEvent>();
  co_await Core::Seconds(2.5);
  HideLetsPlay();
}

void BingoPlayState::CloseScreen() {
  ActingPlayScreen& acting = Core::Runtime::Current().Local<ActingPlayScreen>();
  // Once the slot is empty, ShowMessage drops whatever is still sent to a closed screen.
  if (acting.screen.Get() == this) acting.screen.Reset();
  Close();
}

bool BingoPlayState::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    Open();
    // Set before the board is filled, so that a message sent during PopulateGame already reaches
    // this screen.
    Core::Runtime::Current().Local<ActingPlayScreen>().screen = this;
    SetShown(MessageDisplay, false);
    ToggleGameFinishedButtons(false);
    PopulateGame();
    StartRoutine(Intro());
  } else if (dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    ToggleGameFinishedButtons(true);
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    ToggleGameFinishedButtons(false);
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    // A reset closes the screen as well, because a round can be reset without the results being
    // shown.
    CloseScreen();
  }
  return false;
}

// Results.

void BingoResultsState::Describe(Core::TypeTable<BingoResultsState>& type) {
  using Self = BingoResultsState;
  type.Base<BingoScreenState>()
      .Inject(&Self::Init)
      .Field("totalWallet", &Self::totalWallet)
      .Field("cardsPlayed", &Self::cardsPlayed)
      .Field("betPerCard", &Self::betPerCard)
      .Field("totalBet", &Self::totalBet)
      .Field("prizeBallWinnings", &Self::prizeBallWinnings)
      .Field("globalWinnings", &Self::globalWinnings)
      .Field("totalWinnings", &Self::totalWinnings)
      .Field("prizeWinningsTitleLabel", &Self::prizeWinningsTitleLabel)
      .Field("bingoFTUE", &Self::bingoFTUE)
      .Field("freeGameLabel", &Self::freeGameLabel)
      .Field("winningRows", &Self::winningRows)
      .Field("tickStartDelay", &Self::tickStartDelay)
      .Field("coinStartDelay", &Self::coinStartDelay)
      .Field("coinStart", &Self::coinStart)
      .Field("coinEnd", &Self::coinEnd)
      .Field("coinToCopy", &Self::coinToCopy)
      .Field("isCoinAnimation", &Self::isCoinAnimation)
      .Field("cardResults", &Self::cardResults)
      .Field("ShowBalance", &Self::ShowBalance);
}

void BingoResultsState::Init(IBalanceModel& balanceModel, IBingoStateService& bingoStateService,
                             IScriptedBonusService& scriptedBonusService,
                             Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService) {
  _balanceModel = &balanceModel;
  _bingoStateService = &bingoStateService;
  _scriptedBonusService = &scriptedBonusService;
  _gameAnalyticsService = &gameAnalyticsService;
  balanceModel.BalanceUpdated.Add(this, &BingoResultsState::HandleQorApplicationInstanceTokenBalanceChanged);
}

void BingoResultsState::OnDestroy() {
  if (_balanceModel) _balanceModel->BalanceUpdated.RemoveAll(this);
}

void BingoResultsState::HandleQorApplicationInstanceTokenBalanceChanged(std::int64_t, std::int64_t,
                                                                        BalanceType) {
  if (const BingoWallet* wallet = BingoWallet::Instance())
    SetText(totalWallet, Tokens(wallet->GetTokenBalance()));
}

void BingoResultsState::OnStart() {
  BingoScreenState::OnStart();
  ListenFor(*this, {BingoPurchaseExtraBallsResponse::Name(), BingoGameResetEvent::Name(),
                    BingoGameRequestResetEvent::Name()});
}

bool BingoResultsState::CleanupListeners() {
  BingoScreenState::CleanupListeners();
  StopListeningFor(*this, {BingoPurchaseExtraBallsResponse::Name(), BingoGameResetEvent::Name(),
                           BingoGameRequestResetEvent::Name()});
  return true;
}

// The object must be both present and enabled; a tutorial that has been switched off counts as not
// running.
bool BingoResultsState::TutorialRunning() const {
  return bingoFTUE && bingoFTUE->Enabled();
}

std::int32_t BingoResultsState::CountBonusBalls() const {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return 0;
  std::int32_t total = 0;
  for (const BingoCardScore& score : scores->CardScores()) total += score.bingosReceived;
  // Bingos of all cards are added before the limit is applied, so the cap is for the round and not
  // for each card.
  return std::min(total, MAX_BONUS_BALLS);
}

// Fills the results screen and settles the round: it reports the outcome, credits the wallet and
// reports a scripted bonus. Because of these side effects it should run once per round and not as
// a mere refresh.
void BingoResultsState::PopulateScores() {
  BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return;
  for (const Core::Ref<BingoCardWinningsRow>& row : winningRows) {
    if (row) row->PopulateRow();
  }
  SetText(cardsPlayed, std::to_string(scores->SelectedCards) + " x");
  SetText(betPerCard, Tokens(scores->cardValue));
  SetText(prizeBallWinnings, Tokens(scores->GetPrizeTotal()));
  SetText(globalWinnings, Tokens(scores->GetGlobalPrizeTotal()));
  SetText(totalBet, Tokens(scores->TotalBet()));
  for (std::size_t i = 0; i < cardResults.size(); ++i) {
    // The list counts from 0 and the cards from 1, so entry 0 shows card 1.
    if (cardResults[i]) cardResults[i]->SetupFromCard(static_cast<std::int32_t>(i) + 1);
  }
  std::int32_t completed = 0;
  std::int32_t missed = 0;
  if (const BingoCardManager* manager = BingoCardManager::Instance()) {
    for (const Core::Ref<BingoCard>& card : manager->cardList) {
      if (!card) continue;
      completed += card->GetDaubedNumbers();
      missed += card->GetNonDaubedNumbers();
    }
  }
  const std::int64_t total = scores->GetResultsTotal();
  BingoGameControl* control = BingoGameControl::Instance();
  // Speeds are reported from 1 although the control counts them from 0; without a control 1 is
  // reported.
  const std::int32_t startSpeed = control == nullptr ? 1 : control->GameSpeedIndexAtStart + 1;
  const std::int32_t endSpeed = control == nullptr ? 1 : control->GameSpeedIndex() + 1;
  if (_gameAnalyticsService) {
    _gameAnalyticsService->FireBingoResult(
        scores->GetTotalBingos(), scores->GetTotalMegaBingos(), static_cast<std::uint64_t>(total),
        static_cast<std::uint64_t>(scores->TotalBet()), scores->SelectedCards, CountBonusBalls(),
        extraBallsPurchases * ExtraBallsPerPurchase, extraBallsPurchases, completed, missed, startSpeed,
        endSpeed);
  }
  BingoWallet* wallet = BingoWallet::Instance();
  // The winnings are credited at once. The counting in ProcessReset and TickWallet only changes
  // labels, so cutting it short costs the player nothing.
  if (wallet != nullptr) wallet->CreditRound(total);
  if (_scriptedBonusService) {
    const std::vector<std::string> active = _scriptedBonusService->GetActiveBonuses();
    if (!active.empty()) {
      // Only the first active bonus is reported, even if there are several.
      const std::string& name = active.front();
      const std::int64_t single = scores->potentialBingoWinning;
      // Each level includes those below it. With potentials of 20000, 50000 and 200000 a double
      // reports 70000 and a triple 270000, and a mega amount of 100000 brings it to 370000. A name
      // not listed reports 0.
      const std::int64_t two = single + scores->potentialDoubleBingoWinning;
      const std::int64_t three = two + scores->potentialTripleBingoWinning;
      const std::int64_t tokens = name == "SingleBingo"   ? single
                                  : name == "DoubleBingo" ? two
                                  : name == "TripleBingo" ? three
                                  : name == "MegaBingo"   ? three + scores->potentialMegaBingoWinning
                                                          : 0;
      _scriptedBonusService->ReportBonusAwarded(name, ScriptedBonusReportParams(tokens));
    }
  }
  const std::int64_t balance = wallet == nullptr ? 0 : wallet->GetTokenBalance();
  // Shows the balance as it was before the payout: 150000 with a total of 50000 starts at 100000,
  // and TickWallet counts up from there. It has to follow CreditRound, since balance updates write
  // the full amount into the same label.
  SetText(totalWallet, Tokens(balance - total));
  SetText(totalWinnings, Tokens(total));
  StartRoutine(PlayAudioLater());
}

Core::Routine BingoResultsState::PlayAudioLater() {
  co_await Core::Seconds(1);
  PlayAudio();
}

void BingoResultsState::PlayAudio() {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return;
  // Checked before the total, so a mega bingo plays its own sound in place of the ordinary win.
  if (scores->HasMegaBingo()) {
    Trigger(BingoPlayAudioEvent("MegaWin"));
  } else {
    Trigger(BingoPlayAudioEvent(scores->GetResultsTotal() < 1 ? "CardLose" : "CardWin"));
  }
}

void BingoResultsState::OpenResults() {
  Open();
  const BingoProgressionManager* progression = BingoProgressionManager::Instance();
  SetText(prizeWinningsTitleLabel, progression != nullptr && progression->IsPuzzleProgressionActive()
                                       ? "Puzzle Piece Winnings"
                                       : "Prize Ball Winnings");
  PopulateScores();
}

void BingoResultsState::SetRequesterTouch(bool on) {
  // The requester may be gone by the time the counting ends, or may carry no push button; in both
  // cases nothing is done.
  if (!resetRequester) return;
  if (auto* button = resetRequester->Get<BingoPushButton>()) button->SetCollider(on);
}

// Counts the winnings down to 0 while TickWallet, started alongside, counts the balance up.
// TickWallet also ends the round, so it is started even when ShowBalance is off and nothing is
// counted here.
Core::Routine BingoResultsState::ProcessReset(bool openProgressionOnFinish) {
  co_await Core::NextFrame();
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  const std::int64_t total = scores == nullptr ? 0 : scores->GetResultsTotal();
  StartRoutine(TickWallet(openProgressionOnFinish));
  if (!ShowBalance) co_return;
  if (total > 0) {
    if (isCoinAnimation) {
      // Both routines loop without an end of their own, so their handles are kept for TickWallet
      // to cancel.
      ticksRoutine = StartRoutine(TickSounds());
      coinsRoutine = StartRoutine(FlyCoins());
    }
    Trigger(BingoPlayAudioEvent("CoinWin"));
  }
  const std::int64_t step = CountStep(total);
  std::int64_t shown = total;
  while (shown >= 1) {
    // Held at 0, so the last step does not show a negative amount.
    shown = std::max<std::int64_t>(shown - step, 0);
    SetText(totalWinnings, Tokens(shown));
    co_await Core::EndOfFrame();
  }
}

Core::Routine BingoResultsState::TickWallet(bool openProgressionOnFinish) {
  if (ShowBalance) {
    const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
    const std::int64_t total = scores == nullptr ? 0 : scores->GetResultsTotal();
    if (total > 0) co_await Core::Seconds(tickStartDelay);
    const std::int64_t step = CountStep(total);
    const BingoWallet* wallet = BingoWallet::Instance();
    // The winnings are already in this balance, so the count starts at the balance less the total
    // and stops exactly at the balance. With a total of 0 the loop does not run.
    const std::int64_t final = wallet == nullptr ? 0 : wallet->GetTokenBalance();
    std::int64_t shown = final - total;
    while (shown < final) {
      shown = std::min(shown + step, final);
      SetText(totalWallet, Tokens(shown));
      co_await Core::EndOfFrame();
    }
  }
  SetRequesterTouch(true);
  // Stops the sounds and coins as the wallet reaches its final amount; without this they would go
  // on into the next round.
  ticksRoutine.Cancel();
  coinsRoutine.Cancel();
  if (openProgressionOnFinish) {
    if (_bingoStateService) _bingoStateService->ShowProgression();
    // To every active object of the screen, the screen's own included: the progression button sits inside it.
    for (Engine::Component* component : GetNode().GetAllInChildren<Engine::Component>())
      component->CallByName("ShowProgression");
  }
  // Raised last, because BingoScoreCalculator clears the scores on it and the play screen closes.
  // Both counting routines have read their totals by then.
  Trigger(BingoGameResetEvent());
}

Core::Routine BingoResultsState::FlyCoins() {
  co_await Core::Seconds(coinStartDelay);
  // Runs until it is cancelled or one of the three nodes is gone.
  while (coinToCopy && coinStart && coinEnd) {
    Engine::Node& coin = coinToCopy->Instantiate(&GetNode());
    coin.SetLocalScale(0.3f);
    coin.SetPosition(coinStart->Position() + Engine::Vec3(0, 0, -1));
    Engine::Tweens::Move(coin, coinEnd->Position() + Engine::Vec3(0, 0, -1), 0.25f);
    Engine::Tweens::Scale(coin, Engine::Vec3(0.15f), 0.25f);
    // Must match the tween times above: a shorter life would cut the flight off, and a longer one
    // would leave coins lying at the end point. With a new coin every 0.1 seconds about three are
    // in the air at once.
    coin.DestroyAfter(0.25);
    co_await Core::Seconds(0.1);
  }
}

Core::Routine BingoResultsState::TickSounds() {
  // Twenty ticks a second until TickWallet cancels the routine.
  while (true) {
    Trigger(BingoPlayAudioEvent("CoinTick"));
    co_await Core::Seconds(0.05);
  }
}

bool BingoResultsState::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    // Only the screen of the layout in use may open, since opening also reports the result and
    // credits the wallet.
    if (LayoutMatches()) OpenResults();
  } else if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    extraBallsPurchases = 0;
    // A tutorial skipped before its free round leaves the free round's marks: a paid round clears them.
    if (!TutorialRunning()) {
      if (totalBet) totalBet->GetNode().SetActive(true);
      SetText(freeGameLabel, "");
    }
    const BingoWallet* wallet = BingoWallet::Instance();
    const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
    BingoGameControl* control = BingoGameControl::Instance();
    if (_gameAnalyticsService && scores != nullptr) {
      _gameAnalyticsService->FireBingoSessionStarted(
          TutorialRunning(), static_cast<std::uint64_t>(wallet == nullptr ? 0 : wallet->GetCurrentWager()),
          static_cast<std::uint64_t>(scores->cardValue), scores->SelectedCards,
          static_cast<float>(control == nullptr ? 1 : control->GameSpeedIndex() + 1));
    }
  } else if (const auto* purchase = dynamic_cast<const BingoPurchaseExtraBallsResponse*>(&evt)) {
    // Failed purchases are not counted. PopulateScores multiplies this number by
    // ExtraBallsPerPurchase to report the balls bought.
    if (purchase->Response_Success) ++extraBallsPurchases;
  } else if (dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    if (TutorialRunning()) {
      // The tutorial's round is free, so the total bet gives way to the free game label until a
      // reset, or a paid start, restores it.
      if (totalBet) totalBet->GetNode().SetActive(false);
      SetText(freeGameLabel, "FREE GAME!");
    }
    Close();
  } else if (dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    if (totalBet) totalBet->GetNode().SetActive(true);
    SetText(freeGameLabel, "");
  } else if (const auto* request = dynamic_cast<const BingoGameRequestResetEvent*>(&evt)) {
    // A request made while ProcessReset is still running is dropped, and the first requester is
    // kept.
    if (resetRoutine.IsActive()) return false;
    resetRequester = request->Requester;
    // The kind of button that asked decides what follows: one with a BingoProgressionButton opens
    // the progression once the counting is done.
    const bool progression = resetRequester && resetRequester->Get<BingoProgressionButton>() != nullptr;
    resetRoutine = StartRoutine(ProcessReset(progression));
  }
  return false;
}

}  // namespace Games::JuniperBingo
