#include "games/deuces_wild/machine.h"

#include "core/format.h"
#include "core/type_table.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "games/deuces_wild/buttons.h"
#include "games/deuces_wild/common.h"
#include "games/shared/host_top_bar.h"
#include "games/shared/messenger.h"
#include "host/common.h"

namespace Games::DeucesWild {
namespace {

using Qor::Common::Logger::QorLog;
using Qor::Modules::Games::GameActivationState;
using Qor::Services::NetworkServices::BalanceType;
using Shared::Messenger;

DWCards HandOf(std::initializer_list<std::pair<std::int32_t, char>> cards) {
  DWCards hand;
  for (const auto& [rank, suit] : cards) hand.push_back(std::make_shared<DWCard>(rank, suit));
  return hand;
}

template <class T>
Core::Ref<T> Find(Engine::Node& root, std::string_view name) {
  Engine::Node* node = root.FindDescendant(name);
  if (node == nullptr) return {};
  if constexpr (std::is_same_v<T, Engine::Node>) {
    return Core::Ref<Engine::Node>(node);
  } else {
    T* component = node->Get<T>();
    if (component == nullptr) component = node->GetInChildren<T>(Engine::Inactive::Include);
    return component != nullptr ? Core::Ref<T>(component) : Core::Ref<T>();
  }
}

}  // namespace

void DWEnumSoundClipDictionary::Describe(Core::TypeTable<DWEnumSoundClipDictionary>& type) {
  type.Base<Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>>>();
}

void DeucesWild::Describe(Core::TypeTable<DeucesWild>& type) {
  using Self = DeucesWild;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("gameSounds", &Self::gameSounds)
      .Field("audioSource", &Self::audioSource)
      .Field("musicSource", &Self::musicSource)
      .Field("scoreTextScale", &Self::scoreTextScale)
      .Method("Deal", &Self::Deal)
      .Method("IncreaseBet", &Self::IncreaseBet)
      .Method("DecreaseBet", &Self::DecreaseBet)
      .Method("togglePayout", &Self::togglePayout)
      .Method("ToggleCardHold", &Self::ToggleCardHold)
      .Method("RemoveAllHolds", &Self::RemoveAllHolds)
      .Method("PlayDeal", &Self::PlayDeal)
      .Method("PlayFlip", &Self::PlayFlip)
      .Method("PlayBetClick", &Self::PlayBetClick)
      .Method("PlayCardHold", &Self::PlayCardHold)
      .Method("PlayDoubleGame", &Self::PlayDoubleGame)
      .Method("PlayDoubleGameWin", &Self::PlayDoubleGameWin)
      .Method("PlayDoubleGameLose", &Self::PlayDoubleGameLose)
      .Method("PlayLose", &Self::PlayLose)
      .Method("PlayWin", &Self::PlayWin)
      .Method("PlayToken", &Self::PlayToken)
      .Method("PlayFlipComplete", &Self::PlayFlipComplete)
      .Method("PlayIntroAudio", &Self::PlayIntroAudio)
      .Method("PlayMainMusicAudio", &Self::PlayMainMusicAudio)
      .Method("DelayedDoubleWinSFX", &Self::DelayedDoubleWinSFX)
      .Method("DelayedDoubleLoseSFX", &Self::DelayedDoubleLoseSFX)
      .Method("DelayedDoublePushSFX", &Self::DelayedDoublePushSFX);
}

void DeucesWild::Init(Qor::Modules::Games::IGameActivationService& gameActivationService,
                      Qor::Services::ScreenManagerService::IScreenModel& screenModel,
                      Core::Container& instantiator,
                      Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                      Qor::Services::NetworkServices::IBalanceService& balanceService,
                      Qor::Services::AudioManager::IAudioManagerService* audioManagerService) {
  // Effects go to the app's effects group, music to its music group.
  if (audioManagerService != nullptr) {
    if (audioSource) {
      audioSource->output = audioManagerService->GetAudioMixerGroup("FX");
      audioSource->SetClip({});
    }
    if (!musicSource) musicSource = Core::Ref<Engine::SoundSource>(&GetNode().Add<Engine::SoundSource>());
    musicSource->output = audioManagerService->GetAudioMixerGroup("Music");
  }
  _gameActivationService = &gameActivationService;
  _screenModel = &screenModel;
  _instantiatior = &instantiator;
  _balanceModel = &balanceModel;
  _balanceService = &balanceService;
}

void DeucesWild::Play(SoundName sound) {
  PlayOn(audioSource.Get(), sound);
}

void DeucesWild::PlayOn(Engine::SoundSource* source, SoundName sound) {
  if (source == nullptr || !gameSounds || !gameSounds->dictionary) return;
  const auto found = gameSounds->dictionary->find(sound);
  if (found != gameSounds->dictionary->end() && found->second) source->PlayOneShot(found->second);
}

void DeucesWild::PlayIntroAudio() {
  PlayOn(musicSource.Get(), SoundName::IntroLoop);
}

void DeucesWild::PlayMainMusicAudio() {
  PlayOn(musicSource.Get(), SoundName::BackgroundLoop);
}

void DeucesWild::OnStart() {
  Engine::Node& root = GetNode();
  if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Loading);
  allowCheats = kIsDevelopmentBuild;
  poker = _instantiatior->Create<DWPoker>();
  // The app's top bar shows the tokens; only a machine that runs without it shows its own.
  if (Core::Ref<Engine::Node> balance = Find<Engine::Node>(root, "Balance")) {
    if (auto* label = balance->GetInChildren<Engine::Label>(Engine::Inactive::Include))
      scoreText = Core::Ref<Engine::Label>(label);
    UpdateScoreText(poker->GetBalance());
    if (Shared::HostHasTopBar()) balance->SetActive(false);
  }
  if (Core::Ref<Engine::Node> bet = Find<Engine::Node>(root, "CurrentBet")) {
    if (auto* label = bet->GetInChildren<Engine::Label>(Engine::Inactive::Include))
      betText = Core::Ref<Engine::Label>(label);
  }
  if (betText) betText->text = Grouped(poker->GetBet());
  messageUI = Find<DwPokerMessageUI>(root, "GameMessages");
  dgGO = Find<Engine::Node>(root, "DoubleGame");
  if (dgGO) {
    doubleGameUI = Find<DwPokerDoubleGameUI>(root, "DoubleGame");
    dgGO->SetActive(false);
  }
  dealBtn = Find<DWButton>(root, "DealBtn");
  betPlusBtn = Find<DWButton>(root, "BetPlus");
  betMinusBtn = Find<DWButton>(root, "BetMinus");
  payout = Find<DwPokerPayoutUI>(root, "Payout");
  betCenterBtn = Find<Engine::Node>(root, "BetCenter");
  for (int i = 1; i <= 5; ++i) {
    Core::Ref<DwPokerPlayingCard> card = Find<DwPokerPlayingCard>(root, "Card" + std::to_string(i));
    playingCards.push_back(card);
    if (card) card->SetFaceDownAlpha(0);
  }
  Messenger::AddListener("LaunchDoubleGame", {this, &DeucesWild::OnLaunchDoubleGame});
  Messenger::AddListener("FinishDoubleGame", {this, &DeucesWild::OnFinishDoubleGame});
  Messenger::AddListener("FlipNextCard", {this, &DeucesWild::OnFlipNextCard});
  Messenger::AddListener("ShrinkComplete", {this, &DeucesWild::OnShrinkComplete});
  Messenger::AddListener("NoThanksSelected", {this, &DeucesWild::OnNoThanksSelected});
  Messenger::AddListener("DWEvent", {this, &DeucesWild::Cheat});
  Messenger::AddListener("OnShowPopup", {this, &DeucesWild::OnShowPopup});
  if (dealBtn) dealBtn->SetEnabled(false);
  Core::StartRoutine(this, FadeIntro());
  if (messageUI) messageUI->SetInfoMessage("Tap the DEAL button to begin a new hand.");
  if (_balanceModel) _balanceModel->BalanceUpdated.Add(this, &DeucesWild::tokensUpdated);
  PlayIntroAudio();
  if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Started);
}

void DeucesWild::OnUpdate() {
  if (scoreText && Core::CharacterCount(scoreText->text) > 9)
    scoreText->GetNode().SetLocalScale(Engine::Vec3(scoreTextScale, scoreTextScale, 1));
}

void DeucesWild::OnDestroy() {
  // The listeners end with this component; the count-up does too.
  routines.Clear();
}

Core::Routine DeucesWild::FadeIntro() {
  for (flipCardIndex = 0; flipCardIndex < static_cast<std::int32_t>(playingCards.size()); ++flipCardIndex) {
    const Core::Ref<DwPokerPlayingCard> card = playingCards[static_cast<std::size_t>(flipCardIndex)];
    for (float alpha = 0; card && alpha < 1;) {
      alpha = std::min(1.0f, alpha + 0.1f);
      card->SetFaceDownAlpha(alpha);
      co_await Core::Seconds(0.025);
    }
  }
  fadeIntroComplete = true;
  flipCardIndex = 0;
  if (dealBtn) dealBtn->isActive = true;
  ShowDealControl();
}

bool DeucesWild::IsPayoutShown() const {
  return payout && payout->isActive;
}

bool DeucesWild::CanDeal() const {
  return dealBtn && dealBtn->Enabled() && dealBtn->isActive;
}

void DeucesWild::StopMachineRoutines() {
  routines.Clear();
}

void DeucesWild::Deal() {
  // The pay table and the opening fade-in hold the deal back; nothing is wagered while they do.
  if (IsPayoutShown() || !fadeIntroComplete) return;
  if (firstDeal) QorLog::BeginUserFlow(kDealFlow);
  if (messageUI) {
    messageUI->StopPending();
    messageUI->HideInfoMsg();
  }
  PlayDeal();
  const DWCards* dealt = nullptr;
  if (firstDeal) {
    dealt = poker->FirstDeal();
  } else {
    if (kIsDevelopmentBuild && !selectedCheat.empty()) {
      Cheat(selectedCheat);
      selectedCheat.clear();
    }
    if (!cards.empty() && allowCheats) {
      poker->getHand().SetCards(cards);
      poker->getHand().EvaluateHand();
      cards.clear();
      dealt = &poker->getHand().GetCards();
    } else {
      dealt = &poker->SecondDeal();
    }
  }
  if (dealt == nullptr) {
    QorLog::LogError("No Hand");
    if (firstDeal) QorLog::CancelUserFlow(kDealFlow);
    return;
  }
  hand = *dealt;
  disableCardSelection = true;
  animate = true;
  PlayFlip();
  StopMachineRoutines();
  ToggleBetAlpha(false, true);
  ToggleDealAlpha(false, true);
  currentHandWinning = 0;
  flipCardIndex = 0;
  isDoubleGame = false;
  ShowNode(dgGO, false);
  if (openingDeal && !firstDeal) openingDeal = false;
  for (std::size_t i = 0; i < playingCards.size() && i < hand.size(); ++i) {
    if (playingCards[i]) playingCards[i]->ReflectSimCard(hand[i], false, firstDeal, openingDeal);
  }
  if (secondDeal) {
    firstDeal = true;
    secondDeal = false;
    currentHandWinning = poker->CheckWinning();
  } else {
    oldBalance = poker->GetBalance();
    if (messageUI) messageUI->ClearMessages();
    firstDeal = false;
    secondDeal = true;
    for (const auto& card : playingCards) {
      if (card) card->Reset(false);
    }
    UpdateScoreText(poker->GetBalance());
  }
  if (openingDeal) {
    OnFlipNextCard();
  } else {
    for (const auto& card : playingCards) {
      if (auto* player = card ? card->GetNode().Get<Engine::ClipPlayer>() : nullptr) player->Stop();
    }
    FlipAllCardsBack();
  }
}

void DeucesWild::OnFlipNextCard(const std::string&) {
  if (!firstDeal && flipCardIndex > 0) {
    const std::size_t flipped = static_cast<std::size_t>(flipCardIndex - 1);
    if (flipped < hand.size() && hand[flipped]->mRank == -1 && playingCards[flipped]) {
      // A dealt deuce is held: its view says so.
      if (!playingCards[flipped]->isHeld) playingCards[flipped]->ToggleHold();
    }
  }
  if (flipCardIndex > 4) {
    flipCardIndex = 0;
    OnFlippedLastCard();
    return;
  }
  const std::size_t next = static_cast<std::size_t>(flipCardIndex++);
  if (next < playingCards.size() && playingCards[next]) playingCards[next]->PlayFlipAnimation();
}

void DeucesWild::OnFlippedLastCard() {
  disableCardSelection = false;
  if (secondDeal) {
    if (messageUI) messageUI->SetInfoMessage("Select which cards to hold, then tap DEAL.");
    UpdateScoreText(poker->GetBalance());
  } else if (currentHandWinning >= 1) {
    doubleGamePrompt = true;
    if (messageUI)
      messageUI->ShowWinMessage(poker->getHand().WinningMsg(), "Would you like to double your tokens?",
                                currentHandWinning);
    _balanceModel->AddToBalance(currentHandWinning, BalanceType::token);
    Core::StartRoutine(&routines, AnimateWinnings(currentHandWinning, 1));
    _balanceService->UpdateBalanceAsync(currentHandWinning, poker->_source, {}, BalanceType::token);
  } else {
    if (messageUI) messageUI->ShowLoseMessage(poker->getHand().WinningMsg(), poker->GetBet());
    UpdateScoreText(poker->GetBalance());
    ToggleBetAlpha(true, false);
  }
  if (!secondDeal) QorLog::EndUserFlow(kDealFlow);
  ToggleDealAlpha(true, true);
}

void DeucesWild::FlipAllCardsBack() {
  flipCardIndex = 0;
  for (const auto& card : playingCards) {
    if (card) card->ClearHold();
  }
  flipCount = 0;
  Messenger::AddListener("FlipBackComplete", {this, &DeucesWild::OnFlipBackComplete});
  for (std::size_t i = 0; i < playingCards.size(); ++i) {
    if (playingCards[i]) playingCards[i]->FlipCardBack();
  }
  if (messageUI) messageUI->HideInfoMsg();
}

void DeucesWild::OnFlipBackComplete(const std::string&) {
  if (++flipCount < 5) return;
  flipCount = 0;
  Messenger::RemoveListener("FlipBackComplete", {this, &DeucesWild::OnFlipBackComplete});
  if (!isDoubleGame) {
    StopMachineRoutines();
    Core::StartRoutine(&routines, FlipAfter(0.5f));
  } else {
    for (const auto& card : playingCards) {
      if (card) card->ShrinkCard();
    }
  }
}

Core::Routine DeucesWild::FlipAfter(float seconds) {
  co_await Core::Seconds(seconds);
  OnFlipNextCard();
}

void DeucesWild::ToggleCardHold(const std::string& sender) {
  if ((firstDeal && !isDoubleGame) || disableCardSelection || sender.empty()) return;
  const std::int32_t number = sender.back() - '0';
  if (number < 1 || number > 5) return;
  const std::size_t index = static_cast<std::size_t>(number - 1);
  if (!playingCards[index]) return;
  if (!isDoubleGame) {
    playingCards[index]->ToggleHold();
    hand[index]->ToggleHold();
  } else {
    if (number == 1 || !doubleGameUI || doubleGameUI->GameOver()) return;
    doubleGameUI->SetSelectedCard(*playingCards[index], number);
    CheckDoubleGameState(number);
  }
  PlayCardHold();
}

void DeucesWild::RemoveAllHolds() {
  for (const DWCardRef& card : poker->getHand().GetCards()) {
    if (card) card->mHold = false;
  }
  for (const auto& card : playingCards) {
    if (card) card->ClearHold();
  }
}

void DeucesWild::OnLaunchDoubleGame(const std::string&) {
  QorLog::LeaveBreadcrumbTrail();
  ToggleBetAlpha(false, true);
  ToggleDealAlpha(false, true);
  StopMachineRoutines();
  PlayDoubleGame();
  doubleGamePrompt = false;
  ShowNode(dgGO, true);
  if (isDoubleGame) {
    poker->continueDouble();
  } else {
    doubleGame = &poker->LaunchDouble(currentHandWinning);
  }
  for (const auto& card : playingCards) {
    if (card) card->Reset(false);
  }
  if (messageUI) messageUI->ClearMessages();
  UpdateScoreText(poker->GetBalance());
  isDoubleGame = true;
  disableCardSelection = true;
  FlipAllCardsBack();
}

void DeucesWild::OnShrinkComplete(const std::string&) {
  if (++shrinkCount < 5) return;
  shrinkCount = 0;
  if (!doubleGame) return;
  const DWCards& dealt = doubleGame->DealDouble();
  hand = dealt;
  for (std::size_t i = 0; i < playingCards.size() && i < dealt.size(); ++i) {
    if (playingCards[i]) playingCards[i]->ReflectSimCard(dealt[i], true, false, false);
  }
  if (doubleGameUI) doubleGameUI->Launch(dealt, currentHandWinning);
  if (messageUI) messageUI->SetInfoMessage(doubleGame->getGameMsg());
  disableCardSelection = false;
}

void DeucesWild::CheckDoubleGameState(std::int32_t number) {
  const DWDoubleGame::DoubleResult result = doubleGame->CheckWinning(number - 1);
  const std::int64_t amount = doubleGame->getWinningNum();
  switch (result) {
    case DWDoubleGame::DoubleResult::Win:
      doubleGamePrompt = true;
      CallLater("DelayedDoubleWinSFX", 0.75);
      currentHandWinning = amount;
      if (messageUI) messageUI->ShowWinMessage(doubleGame->getWinningMsg(), doubleGame->getGameMsg(), amount);
      animate = true;
      oldBalance = poker->GetBalance();
      Core::StartRoutine(&routines, AnimateWinnings(amount, 1));
      ToggleBetAlpha(false, true);
      break;
    case DWDoubleGame::DoubleResult::Lose:
      doubleGamePrompt = false;
      CallLater("DelayedDoubleLoseSFX", 0.75);
      if (messageUI) {
        messageUI->ShowLoseMessage(doubleGame->getWinningMsg(), currentHandWinning, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      ToggleBetAlpha(true, false);
      break;
    case DWDoubleGame::DoubleResult::Push:
      doubleGamePrompt = false;
      if (messageUI) {
        messageUI->ShowPushMessage(doubleGame->getWinningMsg(), amount, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      animate = true;
      oldBalance = poker->GetBalance();
      Core::StartRoutine(&routines, AnimateWinnings(amount, 1));
      CallLater("DelayedDoublePushSFX", 0.75);
      ToggleBetAlpha(true, false);
      break;
    case DWDoubleGame::DoubleResult::Final:
      doubleGamePrompt = false;
      CallLater("DelayedDoubleWinSFX", 0.75);
      if (messageUI) messageUI->SetFinalMessage(doubleGame->getGameMsg(), amount);
      currentHandWinning = amount;
      animate = true;
      oldBalance = poker->GetBalance();
      Core::StartRoutine(&routines, AnimateWinnings(amount, 1));
      ToggleBetAlpha(true, false);
      break;
  }
  ToggleDealAlpha(true, false);
  OnFinishDoubleGame();
}

void DeucesWild::OnFinishDoubleGame(const std::string&) {
  poker->FinishDouble();
  QorLog::EndUserFlow(kDoubleFlow);
}

void DeucesWild::OnNoThanksSelected(const std::string&) {
  QorLog::LeaveBreadcrumbTrail("Declining double");
  poker->NoThanks();
  doubleGamePrompt = false;
  ToggleBetAlpha(true, true);
  ToggleDealAlpha(true, true);
}

void DeucesWild::OnShowPopup(const std::string& popup) {
  if (isDoubleGame) return;
  if (popup == "PopupYouWin") {
    PlayWin();
  } else if (popup == "PopupYouLose" || popup == "PopupYouPush") {
    PlayLose();
  }
}

void DeucesWild::IncreaseBet() {
  if (_screenModel && _screenModel->ModalState()) return;
  PlayBetClick();
  poker->IncreaseBet();
  if (betText) betText->text = Grouped(poker->GetBet());
  if (betAtMin && messageUI) messageUI->HideMinBetMsg();
  betAtMin = false;
  if (poker->GetBet() == DW::BETS.back()) {
    if (betAtMax && messageUI) messageUI->ShowLimitWarning(true);
    betAtMax = true;
  }
}

void DeucesWild::DecreaseBet() {
  if (_screenModel && _screenModel->ModalState()) return;
  PlayBetClick();
  poker->DecreaseBet();
  if (betText) betText->text = Grouped(poker->GetBet());
  if ((betAtMax || betWasTooHigh) && messageUI) messageUI->HideLimitWarningtMsg();
  betAtMax = false;
  betWasTooHigh = false;
  if (poker->GetBet() == DW::BETS.front()) {
    if (betAtMin && messageUI) messageUI->ShowMinBetMsg();
    betAtMin = true;
  }
}

void DeucesWild::togglePayout() {
  if (!payout) return;
  if (!payout->isActive) {
    QorLog::LeaveBreadcrumbTrail();
    if (dealBtn) dealBtn->SetEnabled(false);
    if (betPlusBtn) betPlusBtn->SetEnabled(false);
    if (betMinusBtn) betMinusBtn->SetEnabled(false);
    payout->SlideIn();
    disableCardSelection = true;
    if (messageUI) messageUI->SetOfferButtonsEnabled(false);
    return;
  }
  if (_screenModel && _screenModel->ModalState()) return;
  disableCardSelection = false;
  payout->SlideOut();
  if (!isDoubleGame || (doubleGameUI && doubleGameUI->GameOver())) {
    if (firstDeal && !doubleGamePrompt) {
      if (betPlusBtn) betPlusBtn->SetEnabled(true);
      if (betMinusBtn) betMinusBtn->SetEnabled(true);
    }
    ShowDealControl();
  }
  if (messageUI) messageUI->SetOfferButtonsEnabled(true);
}

void DeucesWild::UpdateScoreText(std::int64_t amount) {
  if (scoreText) scoreText->text = Core::FormatNumber(amount, "n0");
}

void DeucesWild::tokensUpdated(std::int64_t, std::int64_t newValue, BalanceType) {
  if (newValue < poker->GetBet()) {
    DWPoker::SetIgnoreNextBalanceUpdate(false);
    UpdateScoreText(newValue);
  } else if (DWPoker::ignoreNextBalanceUpdate()) {
    DWPoker::SetIgnoreNextBalanceUpdate(false);
  } else {
    UpdateScoreText(newValue);
  }
}

Core::Routine DeucesWild::AnimateWinnings(std::int64_t winnings, float delay) {
  if (delay > 0) co_await Core::Seconds(delay);
  const std::int64_t target = Core::SaturatingAdd(oldBalance, winnings);
  const std::int64_t step = winnings <= 50 ? 1 : winnings / 40;
  while (animate) {
    oldBalance = std::min(target, Core::SaturatingAdd(oldBalance, step));
    if (oldBalance >= target) {
      UpdateScoreText(poker->GetBalance());
      animate = false;
      co_return;
    }
    UpdateScoreText(oldBalance);
    PlayToken();
    co_await Core::Seconds(0.05);
  }
}

Core::Routine DeucesWild::Later(float seconds, void (DeucesWild::*step)()) {
  co_await Core::Seconds(seconds);
  (this->*step)();
}

void DeucesWild::SetBetAlpha(float alpha) {
  for (const auto* button : {&betPlusBtn, &betMinusBtn}) {
    if (*button) {
      if (auto* image = (*button)->GetNode().Get<Engine::Image>()) image->alpha = alpha;
    }
  }
  if (betCenterBtn) {
    if (auto* image = betCenterBtn->Get<Engine::Image>()) image->alpha = alpha;
  }
  if (betText) betText->alpha = alpha;
}

void DeucesWild::ShowBetControls() {
  if (betPlusBtn) betPlusBtn->SetEnabled(true);
  if (betMinusBtn) betMinusBtn->SetEnabled(true);
  SetBetAlpha(1);
}

void DeucesWild::ShowDealControl() {
  if (disableCardSelection || IsPayoutShown() || !dealBtn) return;
  dealBtn->SetEnabled(true);
  if (auto* image = dealBtn->GetNode().Get<Engine::Image>()) image->alpha = 1;
}

void DeucesWild::ToggleBetAlpha(bool showFull, bool forceImmediate) {
  if (showFull && !forceImmediate) {
    Core::StartRoutine(&routines, Later(1, &DeucesWild::ShowBetControls));
    return;
  }
  if (betPlusBtn) betPlusBtn->SetEnabled(showFull);
  if (betMinusBtn) betMinusBtn->SetEnabled(showFull);
  SetBetAlpha(showFull ? 1 : 0.5f);
}

void DeucesWild::ToggleDealAlpha(bool showFull, bool forceImmediate) {
  if (showFull && !forceImmediate && firstDeal) {
    Core::StartRoutine(&routines, Later(1, &DeucesWild::ShowDealControl));
    return;
  }
  if (showFull) {
    ShowDealControl();
    return;
  }
  if (dealBtn) {
    dealBtn->SetEnabled(false);
    if (auto* image = dealBtn->GetNode().Get<Engine::Image>()) image->alpha = 0.5f;
  }
}

std::string DeucesWild::GetRankName(std::int32_t rank) {
  if (rank == -1) return "Wild Two";
  return DW::CardNames[static_cast<std::size_t>(std::clamp(rank, 0, 14))];
}

DWCardRef DeucesWild::NextCardRank(const DWCard& card) {
  const std::int32_t rank = card.mRank == -1 ? 3 : card.mRank == 14 ? -1 : card.mRank + 1;
  return std::make_shared<DWCard>(rank, card.mSuit);
}

std::string DeucesWild::GetSuitName(char suit) {
  switch (suit) {
    case 'h':
      return "Hearts";
    case 's':
      return "Spades";
    case 'c':
      return "Clubs";
    case 'd':
      return "Diamonds";
    default:
      return "";
  }
}

DWCardRef DeucesWild::NextCardSuit(const DWCard& card) {
  const char next = card.mSuit == 'c' ? 'd' : card.mSuit == 'd' ? 'h' : card.mSuit == 'h' ? 's' : 'c';
  return std::make_shared<DWCard>(card.mRank, next);
}

void DeucesWild::Cheat(const std::string& name) {
  if (!kIsDevelopmentBuild || !allowCheats) return;
  // Chosen on the pay table while a hand waits for its draw, it forces that draw.
  if (secondDeal && selectedCheat.empty() && !name.empty() && name != selectedCheat) {
    selectedCheat = name;
  }
  if (name == DWEvent::CUSTOM_DEBUG_HAND) {
    if (!cheatHand.empty()) cards = cheatHand;
    return;
  }
  DWCards forced;
  if (name == "NATURAL_ROYAL_FLUSH") forced = HandOf({{10, 'h'}, {11, 'h'}, {12, 'h'}, {13, 'h'}, {14, 'h'}});
  if (name == "FOUR_WILD_CARDS") forced = HandOf({{-1, 'c'}, {-1, 'h'}, {-1, 's'}, {-1, 'd'}, {9, 'c'}});
  if (name == "WILD_ROYAL_FLUSH") forced = HandOf({{-1, 'h'}, {11, 'h'}, {12, 'h'}, {13, 'h'}, {14, 'h'}});
  if (name == "FIVE_OF_A_KIND") forced = HandOf({{-1, 'h'}, {3, 's'}, {3, 'h'}, {3, 'd'}, {3, 'c'}});
  if (name == "STRAIGHT_FLUSH") forced = HandOf({{6, 's'}, {7, 's'}, {8, 's'}, {9, 's'}, {10, 's'}});
  if (name == "FOUR_OF_A_KIND") forced = HandOf({{3, 's'}, {3, 'h'}, {3, 'd'}, {3, 'c'}, {12, 'd'}});
  if (name == "FULL_HOUSE") forced = HandOf({{9, 's'}, {9, 'h'}, {9, 'd'}, {14, 's'}, {14, 'h'}});
  if (name == "FLUSH") forced = HandOf({{2, 'h'}, {6, 'h'}, {7, 'h'}, {11, 'h'}, {14, 'h'}});
  if (name == "STRAIGHT") forced = HandOf({{7, 'c'}, {8, 'h'}, {9, 'd'}, {10, 'c'}, {11, 'h'}});
  if (name == "THREE_OF_A_KIND") forced = HandOf({{12, 'c'}, {12, 'h'}, {12, 's'}, {3, 'd'}, {9, 'c'}});
  if (!forced.empty()) cards = forced;
}

}  // namespace Games::DeucesWild
