#include "games/quarry_poker/machine.h"

#include "core/format.h"
#include "core/type_table.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "games/quarry_poker/buttons.h"
#include "games/quarry_poker/common.h"
#include "games/shared/host_top_bar.h"
#include "games/shared/messenger.h"
#include "host/common.h"

namespace Games::QuarryPoker {
namespace {

using Qor::Common::Logger::QorLog;
using Qor::Modules::Games::GameActivationState;
using Qor::Services::NetworkServices::BalanceType;
using Shared::Messenger;

QvpCards HandOf(std::initializer_list<std::pair<CardRank, CardSuit>> cards) {
  QvpCards hand;
  for (const auto& [rank, suit] : cards) hand.push_back(std::make_shared<Card>(suit, rank));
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

void EnumSoundClipDictionary::Describe(Core::TypeTable<EnumSoundClipDictionary>& type) {
  type.Base<Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>>>();
}

void QuarryVideoPoker::Describe(Core::TypeTable<QuarryVideoPoker>& type) {
  using Self = QuarryVideoPoker;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("gameSounds", &Self::gameSounds)
      .Field("audioSource", &Self::audioSource)
      .Field("musicSource", &Self::musicSource)
      .Field("showScore", &Self::showScore)
      .Method("Deal", &Self::Deal)
      .Method("IncreaseBet", &Self::IncreaseBet)
      .Method("DecreaseBet", &Self::DecreaseBet)
      .Method("ShowPayout", &Self::ShowPayout)
      .Method("HidePayout", &Self::HidePayout)
      .Method("ToggleCardHold", &Self::ToggleCardHold)
      .Method("RemoveAllHolds", &Self::RemoveAllHolds)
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
      .Method("PlayMainMusicAudio", &Self::PlayMainMusicAudio);
}

void QuarryVideoPoker::Init(Qor::Modules::Games::IGameActivationService& gameActivationService,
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

void QuarryVideoPoker::Play(SoundName sound) {
  PlayOn(audioSource.Get(), sound);
}

void QuarryVideoPoker::PlayOn(Engine::SoundSource* source, SoundName sound) {
  if (source == nullptr || !gameSounds || !gameSounds->dictionary) return;
  const auto found = gameSounds->dictionary->find(sound);
  if (found == gameSounds->dictionary->end() || !found->second) {
    Core::Log(Core::LogLevel::Warning, "No sound for " + std::string(Core::EnumName(sound)));
    return;
  }
  source->PlayOneShot(found->second);
}

void QuarryVideoPoker::PlayIntroAudio() {
  PlayOn(musicSource.Get(), SoundName::IntroLoop);
}

void QuarryVideoPoker::PlayMainMusicAudio() {
  PlayOn(musicSource.Get(), SoundName::IntroLoop);
}

void QuarryVideoPoker::OnStart() {
  Engine::Node& root = GetNode();
  if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Loading);
  allowCheats = kIsDevelopmentBuild;
  // The table sits a little below the middle, clear of the app's bar along the top.
  if (Core::Ref<QVPCameraAnchor> middle = Find<QVPCameraAnchor>(root, "MiddleCentre"))
    middle->offset.y = Engine::Scene::Current().ViewSize().y / 768.0f * -44.8f;
  poker = _instantiatior->Create<QvpPoker>();
  // The app's top bar shows the tokens; only a machine that runs without it shows its own.
  if (Core::Ref<Engine::Node> balance = Find<Engine::Node>(root, "Balance")) {
    const bool hostBar = Shared::HostHasTopBar();
    if (!hostBar) {
      if (auto* label = balance->GetInChildren<Engine::Label>(Engine::Inactive::Include))
        scoreText = Core::Ref<Engine::Label>(label);
      UpdateScoreText(poker->GetBalance());
    }
    balance->SetActive(!hostBar && showScore);
    if (_screenModel && !_screenModel->IsTablet()) {
      Engine::Vec3 at = balance->LocalPosition();
      at.x += 150;
      balance->SetLocalPosition(at);
    }
  }
  if (Core::Ref<Engine::Node> bet = Find<Engine::Node>(root, "CurrentBet")) {
    if (auto* label = bet->GetInChildren<Engine::Label>(Engine::Inactive::Include))
      betText = Core::Ref<Engine::Label>(label);
  }
  poker->SetBetIndex(QvpPoker::StartingBetIndex(poker->GetBalance()));
  if (betText) betText->text = Grouped(poker->GetBet());
  messageUI = Find<QvpMessageUI>(root, "GameMessages");
  dgGO = Find<Engine::Node>(root, "DoubleGame");
  if (dgGO) {
    doubleGameUI = Find<QvpDoubleGameUI>(root, "DoubleGame");
    dgGO->SetActive(false);
  }
  dealBtn = Find<QVPButton>(root, "DealBtn");
  dealAnimation = Find<Engine::Node>(root, "StarAnimations");
  if (auto* stars = dealAnimation ? dealAnimation->Get<Engine::Image>() : nullptr) {
    if (stars->sprite && stars->sprite->AssetName() == "deal_stars0001") dealAnimationIdle = stars->sprite;
  }
  betPlusBtn = Find<QVPButton>(root, "BetPlus");
  betMinusBtn = Find<QVPButton>(root, "BetMinus");
  payout = Find<QvpPayoutUI>(root, "Payout");
  betCenterBtn = Find<Engine::Node>(root, "BetCenter");
  for (int i = 1; i <= 5; ++i) {
    Core::Ref<QvpPlayingCard> card = Find<QvpPlayingCard>(root, "Card" + std::to_string(i));
    playingCards.push_back(card);
    if (card) card->SetFaceDownAlpha(0);
  }
  Messenger::AddListener("LaunchDoubleGame", {this, &QuarryVideoPoker::OnLaunchDoubleGame});
  Messenger::AddListener("FinishDoubleGame", {this, &QuarryVideoPoker::OnFinishDoubleGame});
  Messenger::AddListener("FlipNextCard", {this, &QuarryVideoPoker::OnFlipNextCard});
  Messenger::AddListener("ShrinkComplete", {this, &QuarryVideoPoker::OnShrinkComplete});
  Messenger::AddListener("NoThanksSelected", {this, &QuarryVideoPoker::OnNoThanksSelected});
  Messenger::AddListener("QVPEvent", {this, &QuarryVideoPoker::Cheat});
  Messenger::AddListener("ToggleCheat", {this, &QuarryVideoPoker::OnToggleCheat});
  Messenger::AddListener("OnShowPopup", {this, &QuarryVideoPoker::OnShowPopup});
  if (dealBtn) dealBtn->SetEnabled(false);
  Core::StartRoutine(this, FadeIntro());
  if (messageUI) messageUI->SetInfoMessage("Tap the DEAL button to begin a new hand.");
  if (_balanceModel) _balanceModel->BalanceUpdated.Add(this, &QuarryVideoPoker::tokensUpdated);
  PlayIntroAudio();
  if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Started);
}

void QuarryVideoPoker::OnDestroy() {
  // A win whose cards were still turning is the player's all the same.
  CreditWin();
  // The listeners end with this component; the count-up does too.
  StopMachineRoutines();
}

void QuarryVideoPoker::CreditWin() {
  if (!winPending) return;
  winPending = false;
  if (currentHandWinning < 1) return;
  _balanceModel->AddToBalance(currentHandWinning, BalanceType::token);
  _balanceService->UpdateBalanceAsync(currentHandWinning, poker->_source, {}, BalanceType::token);
}

Core::Routine QuarryVideoPoker::FadeIntro() {
  for (flipCardIndex = 0; flipCardIndex < static_cast<std::int32_t>(playingCards.size()); ++flipCardIndex) {
    const Core::Ref<QvpPlayingCard> card = playingCards[static_cast<std::size_t>(flipCardIndex)];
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

bool QuarryVideoPoker::IsPayoutShown() const {
  return payout && payout->isActive;
}

bool QuarryVideoPoker::CanDeal() const {
  return dealBtn && dealBtn->Enabled() && dealBtn->isActive;
}

void QuarryVideoPoker::StopMachineRoutines() {
  routines.Clear();
  countUp.Clear();
}

void QuarryVideoPoker::Deal() {
  // The pay table and the opening fade-in hold the deal back; nothing is wagered while they do.
  if (IsPayoutShown() || !fadeIntroComplete) return;
  if (firstDeal) QorLog::BeginUserFlow(kDealFlow);
  doubleGamePrompt = false;
  if (messageUI) messageUI->StopPending();
  const QvpCards* dealt = nullptr;
  if (firstDeal) {
    poker->RemoveBonusFirstDeal();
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
      poker->RemoveBonusSecondDeal();
      dealt = &poker->SecondDeal();
    }
  }
  if (dealt == nullptr) {
    QorLog::LogError("No Hand");
    if (firstDeal) QorLog::FailUserFlow(kDealFlow);
    return;
  }
  hand = *dealt;
  disableCardSelection = true;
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
    winPending = currentHandWinning >= 1;
  } else {
    oldBalance = poker->GetBalance();
    if (messageUI) messageUI->ClearMessages();
    firstDeal = false;
    secondDeal = true;
    for (const auto& card : playingCards) {
      if (card) card->Reset();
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

void QuarryVideoPoker::OnFlipNextCard(const std::string&) {
  if (flipCardIndex > 4) {
    flipCardIndex = 0;
    OnFlippedLastCard();
    return;
  }
  const std::size_t next = static_cast<std::size_t>(flipCardIndex++);
  if (next < playingCards.size() && playingCards[next]) playingCards[next]->PlayFlipAnimation();
}

void QuarryVideoPoker::OnFlippedLastCard() {
  disableCardSelection = false;
  if (firstDeal && currentHandWinning == 0) ToggleBetAlpha(true, true);
  if (secondDeal) {
    if (messageUI) messageUI->SetInfoMessage("Select which cards to hold then tap DEAL.");
  } else {
    if (currentHandWinning < 1) {
      if (messageUI) messageUI->ShowLoseMessage(poker->getHand().WinningMsg, poker->GetBet());
    } else {
      doubleGamePrompt = true;
      if (messageUI)
        messageUI->ShowWinMessage(poker->getHand().WinningMsg, "Would you like to double your tokens?",
                                  currentHandWinning);
      CreditWin();
    }
    if (messageUI) {
      if (poker->BonusAdded()) messageUI->ShowBonusTokenMessage();
      if (currentHandWinning >= 1 && poker->BonusWon() > 0) messageUI->ShowBonusTokensWon(poker->BonusWon());
    }
    QorLog::EndUserFlow(kDealFlow);
  }
  ToggleDealAlpha(true, true);
}

void QuarryVideoPoker::FlipAllCardsBack() {
  flipCardIndex = 0;
  for (const auto& card : playingCards) {
    if (card) card->ClearHold();
  }
  flipCount = 0;
  Messenger::AddListener("FlipBackComplete", {this, &QuarryVideoPoker::OnFlipBackComplete});
  for (std::size_t i = 0; i < playingCards.size(); ++i) {
    if (playingCards[i]) playingCards[i]->FlipCardBack();
  }
  if (messageUI) messageUI->HideInfoMsg();
}

void QuarryVideoPoker::OnFlipBackComplete(const std::string&) {
  if (++flipCount < 5) return;
  flipCount = 0;
  Messenger::RemoveListener("FlipBackComplete", {this, &QuarryVideoPoker::OnFlipBackComplete});
  if (!isDoubleGame) {
    StopMachineRoutines();
    Core::StartRoutine(&routines, FlipAfter(0.5f));
  } else {
    for (const auto& card : playingCards) {
      if (card) card->ShrinkCard();
    }
  }
}

Core::Routine QuarryVideoPoker::FlipAfter(float seconds) {
  co_await Core::Seconds(seconds);
  OnFlipNextCard();
}

void QuarryVideoPoker::ToggleCardHold(const std::string& sender) {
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

void QuarryVideoPoker::RemoveAllHolds() {
  for (const CardRef& card : poker->getHand().GetCards()) {
    if (card) card->Hold = false;
  }
  for (const auto& card : playingCards) {
    if (card) card->ClearHold();
  }
}

void QuarryVideoPoker::OnLaunchDoubleGame(const std::string&) {
  QorLog::LeaveBreadcrumbTrail();
  ToggleBetAlpha(false, true);
  ToggleDealAlpha(false, true);
  StopMachineRoutines();
  PlayDoubleGame();
  doubleGamePrompt = false;
  ShowNode(dgGO, true);
  if (doubleGameUI) doubleGameUI->Begin();
  if (isDoubleGame) {
    poker->continueDouble();
  } else {
    doubleGame = &poker->LaunchDouble(currentHandWinning);
  }
  for (const auto& card : playingCards) {
    if (card) card->Reset();
  }
  if (messageUI) messageUI->ClearMessages();
  UpdateScoreText(poker->GetBalance());
  isDoubleGame = true;
  disableCardSelection = true;
  FlipAllCardsBack();
}

void QuarryVideoPoker::OnShrinkComplete(const std::string&) {
  if (++shrinkCount < 5) return;
  shrinkCount = 0;
  if (!doubleGame) return;
  const QvpCards& dealt = doubleGame->DealDouble();
  hand = dealt;
  for (std::size_t i = 0; i < playingCards.size() && i < dealt.size(); ++i) {
    if (playingCards[i]) playingCards[i]->ReflectSimCard(dealt[i], true, false, false);
  }
  if (doubleGameUI) doubleGameUI->Launch(dealt, currentHandWinning);
  if (messageUI) messageUI->SetInfoMessage(doubleGame->getGameMsg());
  disableCardSelection = false;
}

void QuarryVideoPoker::CheckDoubleGameState(std::int32_t number) {
  const QvpDoubleGame::DoubleResult result = doubleGame->CheckWinning(number - 1);
  const std::int64_t amount = doubleGame->getWinningNum();
  switch (result) {
    case QvpDoubleGame::DoubleResult::Win:
      doubleGamePrompt = true;
      PlayDoubleGameWin();
      currentHandWinning = amount;
      if (messageUI) messageUI->ShowWinMessage(doubleGame->getWinningMsg(), doubleGame->getGameMsg(), amount);
      oldBalance = poker->GetBalance();
      ToggleBetAlpha(false, true);
      break;
    case QvpDoubleGame::DoubleResult::Lose:
      doubleGamePrompt = false;
      PlayDoubleGameLose();
      if (messageUI) {
        messageUI->ShowLoseMessage(doubleGame->getWinningMsg(), currentHandWinning, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      ToggleBetAlpha(true, true);
      break;
    case QvpDoubleGame::DoubleResult::Push:
      doubleGamePrompt = false;
      PlayDoubleGame();
      if (messageUI) {
        messageUI->ShowPushMessage(doubleGame->getWinningMsg(), amount, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      ToggleBetAlpha(true, true);
      break;
    case QvpDoubleGame::DoubleResult::Final:
      doubleGamePrompt = false;
      PlayDoubleGameWin();
      if (messageUI) messageUI->SetFinalMessage(doubleGame->getGameMsg(), amount);
      currentHandWinning = amount;
      ToggleBetAlpha(true, true);
      break;
  }
  ToggleDealAlpha(true, true);
  OnFinishDoubleGame();
}

void QuarryVideoPoker::OnFinishDoubleGame(const std::string&) {
  poker->FinishDouble();
  QorLog::EndUserFlow(kDoubleFlow);
}

void QuarryVideoPoker::OnNoThanksSelected(const std::string&) {
  QorLog::LeaveBreadcrumbTrail("Declining double");
  poker->NoThanks();
  doubleGamePrompt = false;
  ToggleBetAlpha(true, true);
  ToggleDealAlpha(true, true);
}

void QuarryVideoPoker::OnShowPopup(const std::string& popup) {
  if (isDoubleGame) return;
  if (popup == "PopupYouWin") {
    PlayWin();
  } else if (popup == "PopupYouLose" || popup == "PopupYouPush") {
    PlayLose();
  }
}

void QuarryVideoPoker::IncreaseBet() {
  if (_screenModel && _screenModel->ModalState()) return;
  PlayBetClick();
  poker->IncreaseBet();
  if (betText) betText->text = Grouped(poker->GetBet());
  if (betAtMin && messageUI) messageUI->HideMinBetMsg();
  betAtMin = false;
  if (poker->GetBet() == Qvp::BETS.back()) {
    if (betAtMax && messageUI) messageUI->ShowLimitWarning(true);
    betAtMax = true;
  }
}

void QuarryVideoPoker::DecreaseBet() {
  if (_screenModel && _screenModel->ModalState()) return;
  PlayBetClick();
  poker->DecreaseBet();
  if (betText) betText->text = Grouped(poker->GetBet());
  if (betAtMax && messageUI) messageUI->HideLimitWarningtMsg();
  betAtMax = false;
  if (poker->GetBet() == Qvp::BETS.front()) {
    if (betAtMin && messageUI) messageUI->ShowMinBetMsg();
    betAtMin = true;
  }
}

void QuarryVideoPoker::ShowPayout() {
  if (!payout || payout->isActive) return;
  QorLog::LeaveBreadcrumbTrail();
  if (dealBtn) dealBtn->SetEnabled(false);
  if (betPlusBtn) betPlusBtn->SetEnabled(false);
  if (betMinusBtn) betMinusBtn->SetEnabled(false);
  payout->SlideIn();
  if (messageUI) messageUI->SetOfferButtonsEnabled(false);
  SetCardButtonsEnabled(false);
}

void QuarryVideoPoker::HidePayout() {
  if (!payout || !payout->isActive) return;
  if (_screenModel && _screenModel->ModalState()) return;
  if (messageUI) messageUI->SetOfferButtonsEnabled(true);
  SetCardButtonsEnabled(true);
  payout->SlideOut();
  if (isDoubleGame && !(doubleGameUI && doubleGameUI->GameOver())) return;
  if (firstDeal && !doubleGamePrompt) {
    if (betPlusBtn) betPlusBtn->SetEnabled(true);
    if (betMinusBtn) betMinusBtn->SetEnabled(true);
  }
  ShowDealControl();
}

void QuarryVideoPoker::SetCardButtonsEnabled(bool enabled) {
  for (const auto& card : playingCards) {
    if (!card) continue;
    if (Engine::Node* touch = card->GetNode().FindDescendant("Touch")) {
      if (auto* button = touch->Get<Engine::Button>()) button->SetInteractable(enabled);
    }
  }
}

void QuarryVideoPoker::UpdateScoreText(std::int64_t amount) {
  if (scoreText) scoreText->text = Core::FormatNumber(amount, "n0");
}

void QuarryVideoPoker::tokensUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType) {
  if ((openingDeal && firstDeal) || newValue - oldValue < 1) {
    UpdateScoreText(newValue);
    return;
  }
  // The count runs from the balance before this change, which already holds any bet taken before it.
  oldBalance = oldValue;
  // A later change takes over the count; the flip of a hand goes on.
  countUp.Clear();
  Core::StartRoutine(&countUp, CountUp(newValue - oldValue));
}

Core::Routine QuarryVideoPoker::CountUp(std::int64_t increase) {
  co_await Core::Seconds(1);
  const std::int64_t step = increase <= 50 ? 1 : increase / 40;
  const std::int64_t cap = Core::SaturatingAdd(oldBalance, increase);
  for (;;) {
    oldBalance = Core::SaturatingAdd(oldBalance, step);
    if (oldBalance >= cap) {
      UpdateScoreText(poker->GetBalance());
      co_return;
    }
    UpdateScoreText(oldBalance);
    PlayToken();
    co_await Core::Seconds(0.05);
  }
}

Core::Routine QuarryVideoPoker::Later(float seconds, void (QuarryVideoPoker::*step)()) {
  co_await Core::Seconds(seconds);
  (this->*step)();
}

void QuarryVideoPoker::SetBetAlpha(float alpha) {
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

void QuarryVideoPoker::ShowBetControls() {
  if (betPlusBtn) betPlusBtn->SetEnabled(true);
  if (betMinusBtn) betMinusBtn->SetEnabled(true);
  SetBetAlpha(1);
}

void QuarryVideoPoker::ShowDealControl() {
  if (disableCardSelection || IsPayoutShown() || !dealBtn) return;
  dealBtn->SetEnabled(true);
  if (auto* image = dealBtn->GetNode().Get<Engine::Image>()) image->alpha = 1;
  if (auto* stars = dealAnimation ? dealAnimation->Get<Engine::ClipPlayer>() : nullptr) {
    if (!stars->IsPlaying()) stars->Play("Sparkle");
  }
}

void QuarryVideoPoker::ToggleBetAlpha(bool showFull, bool forceImmediate) {
  if (showFull && !forceImmediate) {
    Core::StartRoutine(&routines, Later(1, &QuarryVideoPoker::ShowBetControls));
    return;
  }
  if (betPlusBtn) betPlusBtn->SetEnabled(showFull);
  if (betMinusBtn) betMinusBtn->SetEnabled(showFull);
  SetBetAlpha(showFull ? 1 : 0.5f);
}

void QuarryVideoPoker::ToggleDealAlpha(bool showFull, bool forceImmediate) {
  if (showFull && !forceImmediate && firstDeal) {
    Core::StartRoutine(&routines, Later(1, &QuarryVideoPoker::ShowDealControl));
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
  if (dealAnimation) {
    if (auto* stars = dealAnimation->Get<Engine::ClipPlayer>()) stars->Stop();
    if (auto* image = dealAnimation->Get<Engine::Image>(); image && dealAnimationIdle)
      image->sprite = dealAnimationIdle;
  }
}

std::string QuarryVideoPoker::GetRankName(std::int32_t rank) {
  return Qvp::CardNames[static_cast<std::size_t>(std::clamp(rank, 0, 14))];
}

CardRef QuarryVideoPoker::NextCardRank(const Card& card) {
  const std::int32_t rank = static_cast<std::int32_t>(card.Rank);
  return std::make_shared<Card>(card.Suit, rank >= 14 ? CardRank::Two : static_cast<CardRank>(rank + 1));
}

std::string QuarryVideoPoker::GetSuitName(CardSuit suit) {
  return Shared::Cards::CardUtils::GetCardSuitDisplayName(suit);
}

CardRef QuarryVideoPoker::NextCardSuit(const Card& card) {
  const auto next = static_cast<CardSuit>((static_cast<std::int32_t>(card.Suit) + 1) % 4);
  return std::make_shared<Card>(next, card.Rank);
}

void QuarryVideoPoker::OnToggleCheat(const std::string&) {
  // Forced hands never act in a release build, whatever the pay table's switch says.
  allowCheats = kIsDevelopmentBuild && !allowCheats;
}

void QuarryVideoPoker::Cheat(const std::string& name) {
  if (!kIsDevelopmentBuild || !allowCheats) return;
  // Chosen on the pay table while a hand waits for its draw, it forces that draw.
  if (secondDeal && selectedCheat.empty() && !name.empty() && name != selectedCheat) {
    selectedCheat = name;
  }
  if (name == QVPEvent::CUSTOM_DEBUG_HAND) {
    if (!cheatHand.empty()) cards = cheatHand;
    return;
  }
  using R = CardRank;
  using S = CardSuit;
  QvpCards forced;
  if (name == QVPEvent::ROYAL_FLUSH)
    forced = HandOf({{R::Ten, S::Hearts},
                     {R::Jack, S::Hearts},
                     {R::Queen, S::Hearts},
                     {R::King, S::Hearts},
                     {R::Ace, S::Hearts}});
  if (name == QVPEvent::STRAIGHT_FLUSH)
    forced = HandOf({{R::Six, S::Spades},
                     {R::Seven, S::Spades},
                     {R::Eight, S::Spades},
                     {R::Nine, S::Spades},
                     {R::Ten, S::Spades}});
  if (name == QVPEvent::FOUR_OF_A_KIND)
    forced = HandOf({{R::Three, S::Spades},
                     {R::Three, S::Hearts},
                     {R::Three, S::Diamonds},
                     {R::Three, S::Clubs},
                     {R::Queen, S::Diamonds}});
  if (name == QVPEvent::FULL_HOUSE)
    forced = HandOf({{R::Nine, S::Spades},
                     {R::Nine, S::Hearts},
                     {R::Nine, S::Diamonds},
                     {R::Ace, S::Spades},
                     {R::Ace, S::Hearts}});
  if (name == QVPEvent::FLUSH)
    forced = HandOf({{R::Two, S::Hearts},
                     {R::Six, S::Hearts},
                     {R::Seven, S::Hearts},
                     {R::Jack, S::Hearts},
                     {R::Ace, S::Hearts}});
  if (name == QVPEvent::STRAIGHT)
    forced = HandOf({{R::Seven, S::Clubs},
                     {R::Eight, S::Hearts},
                     {R::Nine, S::Diamonds},
                     {R::Ten, S::Clubs},
                     {R::Jack, S::Hearts}});
  if (name == QVPEvent::THREE_OF_A_KIND)
    forced = HandOf({{R::Queen, S::Clubs},
                     {R::Queen, S::Hearts},
                     {R::Queen, S::Spades},
                     {R::Three, S::Diamonds},
                     {R::Nine, S::Clubs}});
  if (name == QVPEvent::TWO_PAIR)
    forced = HandOf({{R::Four, S::Clubs},
                     {R::Four, S::Hearts},
                     {R::King, S::Spades},
                     {R::King, S::Diamonds},
                     {R::Nine, S::Clubs}});
  if (name == QVPEvent::JACKS_OR_BETTER)
    forced = HandOf({{R::Jack, S::Clubs},
                     {R::Jack, S::Hearts},
                     {R::Two, S::Spades},
                     {R::Six, S::Diamonds},
                     {R::Nine, S::Clubs}});
  if (!forced.empty()) cards = forced;
}

}  // namespace Games::QuarryPoker
