// The hand flow of a five-card table: deal, hold, draw and the turn of the cards as their clips call back,
// the win, the double game laid out on the same cards, the bet's ladder and the pay table's hold on DEAL.
// Each machine names its own class on this, with its cards, model and views in `Types`, and settles its own
// wins, counts its balance up and lays out its forced hands.
//
// `Types` names: Card, Cards (shared pointers to cards), Model (the game model), DoubleGame, CardView,
// MessageUI, DoubleGameUI, PayoutUI, Button (a PokerCommandButton), SoundName and Sounds (its dictionary),
// and has `static constexpr bool Card::* kHold`, `kSounds` (the sound of each PokerCue, in order), `static
// const auto& Bets()` and `static constexpr const char* kEventName` (the pay table's rows' message).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/enum.h"
#include "core/routine.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "games/shared/messenger.h"
#include "games/shared/poker/table.h"
#include "host/common.h"
#include "host/game_activation.h"
#include "host/network_services.h"
#include "host/presentation_services.h"

namespace Games::Shared::Poker {

// What a table plays its sounds for; each machine has its own sound for each.
CORE_ENUM(PokerCue, Flip, BetClick, CardHold, DoubleGame, DoubleGameWin, DoubleGameLose, Lose, Win, Token,
          FlipComplete, Intro, MainMusic);
inline constexpr std::size_t kPokerCueCount = 12;

template <class Types>
class PokerMachine : public Engine::Component, public PokerTableSounds {
 public:
  using Card = typename Types::Card;
  using Cards = typename Types::Cards;
  using Model = typename Types::Model;
  using DoubleGame = typename Types::DoubleGame;
  using CardView = typename Types::CardView;
  using SoundName = typename Types::SoundName;

  static void Describe(Core::TypeTable<PokerMachine>& type) {
    using Self = PokerMachine;
    type.template Base<Engine::Component>()
        .Inject(&Self::Init)
        .Field("gameSounds", &Self::gameSounds)
        .Field("audioSource", &Self::audioSource)
        .Field("musicSource", &Self::musicSource)
        .Method("Deal", &Self::Deal)
        .Method("IncreaseBet", &Self::IncreaseBet)
        .Method("DecreaseBet", &Self::DecreaseBet)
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

  void Init(Qor::Modules::Games::IGameActivationService& gameActivationService,
            Qor::Services::ScreenManagerService::IScreenModel& screenModel, Core::Container& instantiator,
            Qor::Services::NetworkServices::IBalanceModel& balanceModel,
            Qor::Services::NetworkServices::IBalanceService& balanceService,
            // Absent under a host without the app's mixer.
            Qor::Services::AudioManager::IAudioManagerService* audioManagerService) {
    // Effects go to the app's effects group, music to its music group.
    if (audioManagerService != nullptr) {
      if (audioSource) {
        audioSource->output = audioManagerService->GetAudioMixerGroup("FX");
        audioSource->SetClip({});
      }
      if (!musicSource)
        musicSource = Core::Ref<Engine::SoundSource>(&GetNode().template Add<Engine::SoundSource>());
      musicSource->output = audioManagerService->GetAudioMixerGroup("Music");
    }
    _gameActivationService = &gameActivationService;
    _screenModel = &screenModel;
    _instantiatior = &instantiator;
    _balanceModel = &balanceModel;
    _balanceService = &balanceService;
  }

  void Deal() {
    // The pay table and the opening fade-in hold the deal back; nothing is wagered while they do.
    if (IsPayoutShown() || !fadeIntroComplete) return;
    if (firstDeal) QorLog::BeginUserFlow(kDealFlow);
    doubleGamePrompt = false;
    if (messageUI) messageUI->StopPending();
    DealPressed();
    const Cards* dealt = nullptr;
    if (firstDeal) {
      dealt = FirstDeal();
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
        dealt = &SecondDeal();
      }
    }
    if (dealt == nullptr) {
      QorLog::LogError("No Hand");
      if (firstDeal) DealRefused();
      return;
    }
    hand = *dealt;
    disableCardSelection = true;
    Dealt();
    PlayFlip();
    StopMachineRoutines();
    ToggleBetAlpha(false, true);
    ToggleDealAlpha(false, true);
    currentHandWinning = 0;
    flipCardIndex = 0;
    isDoubleGame = false;
    ShowNode(dgGO, false);
    if (openingDeal && !firstDeal) openingDeal = false;
    SetCardData();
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
        if (card) card->Reset(false);
      }
      UpdateScoreText(poker->GetBalance());
    }
    if (openingDeal) {
      OnFlipNextCard();
    } else {
      for (const auto& card : playingCards) {
        if (auto* player = card ? card->GetNode().template Get<Engine::ClipPlayer>() : nullptr)
          player->Stop();
      }
      FlipAllCardsBack();
    }
  }

  void IncreaseBet() {
    if (_screenModel && _screenModel->ModalState()) return;
    PlayBetClick();
    poker->IncreaseBet();
    UpdateBetText();
    if (betAtMin && messageUI) messageUI->HideMinBetMsg();
    betAtMin = false;
    if (poker->GetBet() == Types::Bets().back()) {
      if (betAtMax && messageUI) messageUI->ShowLimitWarning(true);
      betAtMax = true;
    }
  }

  void DecreaseBet() {
    if (_screenModel && _screenModel->ModalState()) return;
    PlayBetClick();
    poker->DecreaseBet();
    UpdateBetText();
    if (betAtMax && messageUI) messageUI->HideLimitWarningtMsg();
    betAtMax = false;
    if (poker->GetBet() == Types::Bets().front()) {
      if (betAtMin && messageUI) messageUI->ShowMinBetMsg();
      betAtMin = true;
    }
  }

  // The name of the card that was tapped: "Card" and its number.
  void ToggleCardHold(const std::string& sender) {
    if ((firstDeal && !isDoubleGame) || disableCardSelection || sender.empty()) return;
    const std::int32_t number = sender.back() - '0';
    if (number < 1 || number > 5) return;
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= playingCards.size() || !playingCards[index]) return;
    if (!isDoubleGame) {
      if (index >= hand.size()) return;
      playingCards[index]->ToggleHold();
      hand[index]->ToggleHold();
    } else {
      if (number == 1 || !doubleGameUI || doubleGameUI->GameOver()) return;
      doubleGameUI->SetSelectedCard(*playingCards[index], number);
      CheckDoubleGameState(number);
    }
    PlayCardHold();
  }

  void RemoveAllHolds() {
    for (const auto& card : poker->getHand().GetCards()) {
      if (card) (*card).*Types::kHold = false;
    }
    for (const auto& card : playingCards) {
      if (card) card->ClearHold();
    }
  }

  void PlayFlip() override { Play(PokerCue::Flip); }
  void PlayBetClick() { Play(PokerCue::BetClick); }
  void PlayCardHold() { Play(PokerCue::CardHold); }
  void PlayDoubleGame() { Play(PokerCue::DoubleGame); }
  void PlayDoubleGameWin() { Play(PokerCue::DoubleGameWin); }
  void PlayDoubleGameLose() { Play(PokerCue::DoubleGameLose); }
  void PlayLose() { Play(PokerCue::Lose); }
  void PlayWin() { Play(PokerCue::Win); }
  void PlayToken() { Play(PokerCue::Token); }
  void PlayFlipComplete() override { Play(PokerCue::FlipComplete); }
  void PlayIntroAudio() { PlayOn(musicSource.Get(), SoundOf(PokerCue::Intro)); }
  void PlayMainMusicAudio() { PlayOn(musicSource.Get(), SoundOf(PokerCue::MainMusic)); }

  // Cheats, which act only in development builds. Chosen on the pay table while a hand waits for its draw,
  // a hand's name forces that draw.
  void Cheat(const std::string& name) {
    if (!kIsDevelopmentBuild || !allowCheats) return;
    if (secondDeal && selectedCheat.empty() && !name.empty() && name != selectedCheat) selectedCheat = name;
    if (name == "CUSTOM_DEBUG_HAND") {
      if (!cheatHand.empty()) cards = cheatHand;
      return;
    }
    Cards forced = ForcedHand(name);
    if (!forced.empty()) cards = std::move(forced);
  }

  void UpdateScoreText(std::int64_t amount) {
    if (scoreText) scoreText->text = Core::FormatNumber(amount, "n0");
  }
  bool IsPayoutShown() const { return payout && payout->isActive; }
  Model* Poker() const { return poker.Get(); }
  const std::string& SelectedCheat() const { return selectedCheat; }
  // For the debug menus of development builds: the cheat that the next draw applies, empty for none, and the
  // hand on show, which the custom hand follows.
  void SelectCheat(std::string name) { selectedCheat = std::move(name); }
  const Cards& HandOnShow() const { return hand; }
  void FollowHandOnShow() { cheatHand = hand; }
  void ReplaceCardOnShow(std::size_t index, typename Cards::value_type card) {
    if (index < hand.size()) hand[index] = std::move(card);
    cheatHand = hand;
  }
  bool IsDoubleGame() const { return isDoubleGame; }
  bool IsWaitingForDraw() const { return secondDeal; }
  bool CanDeal() const { return dealBtn && dealBtn->Enabled() && dealBtn->isActive; }

  Core::Own<typename Types::Sounds> gameSounds;
  Core::Ref<Engine::SoundSource> audioSource;
  Core::Ref<Engine::SoundSource> musicSource;

 protected:
  using QorLog = Qor::Common::Logger::QorLog;
  using BalanceType = Qor::Services::NetworkServices::BalanceType;

  // What the machine does as DEAL is pressed, before the cards are asked for.
  virtual void DealPressed() {}
  virtual const Cards* FirstDeal() { return poker->FirstDeal(); }
  virtual const Cards& SecondDeal() { return poker->SecondDeal(); }
  // The first deal was refused: the deal's flow has begun and must end.
  virtual void DealRefused() = 0;
  // A hand was dealt, before its cards turn.
  virtual void Dealt() {}
  // A dealt card has turned face up.
  virtual void CardTurned(std::size_t /*index*/) {}
  // Every card of the deal or of the draw has turned.
  virtual void OnFlippedLastCard() = 0;
  // The double game's pick of card `number` (2 to 5) has been laid out.
  virtual void CheckDoubleGameState(std::int32_t number) = 0;
  virtual void tokensUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType type) = 0;
  // The hand of a cheat's name; none for a name that is no hand.
  virtual Cards ForcedHand(const std::string& name) const = 0;
  // Finds the balance readout, which shows only where the app's top bar does not.
  virtual void SetUpBalance(Engine::Node& balance) = 0;
  // Finds what only this machine's scene has, after the shared parts.
  virtual void FindOwnParts(Engine::Node& /*root*/) {}
  // DEAL lights up, or dims.
  virtual void DealShown() {}
  virtual void DealDimmed() {}
  virtual void StopMachineRoutines() { routines.Clear(); }

  // Pays the final hand's win, once: when its last card has turned, or when the table goes first.
  void CreditWin() {
    if (!winPending) return;
    winPending = false;
    if (currentHandWinning < 1) return;
    _balanceModel->AddToBalance(currentHandWinning, BalanceType::token);
    _balanceService->UpdateBalanceAsync(currentHandWinning, poker->_source, {}, BalanceType::token);
  }

  static SoundName SoundOf(PokerCue cue) { return Types::kSounds[static_cast<std::size_t>(cue)]; }

  void Play(PokerCue cue) { PlayOn(audioSource.Get(), SoundOf(cue)); }

  void PlayOn(Engine::SoundSource* source, SoundName sound) {
    if (source == nullptr || !gameSounds || !gameSounds->dictionary) return;
    const auto found = gameSounds->dictionary->find(sound);
    if (found == gameSounds->dictionary->end() || !found->second) {
      if (warnOfMissingSounds)
        Core::Log(Core::LogLevel::Warning, "No sound for " + std::string(Core::EnumName(sound)));
      return;
    }
    source->PlayOneShot(found->second);
  }

  Core::Routine Later(float seconds, void (PokerMachine::*step)()) {
    co_await Core::Seconds(seconds);
    (this->*step)();
  }

  void ToggleBetAlpha(bool showFull, bool forceImmediate) {
    if (showFull && !forceImmediate) {
      Core::StartRoutine(&routines, Later(1, &PokerMachine::ShowBetControls));
      return;
    }
    if (betPlusBtn) betPlusBtn->SetEnabled(showFull);
    if (betMinusBtn) betMinusBtn->SetEnabled(showFull);
    SetBetAlpha(showFull ? 1 : 0.5f);
  }

  void ToggleDealAlpha(bool showFull, bool forceImmediate) {
    if (showFull && !forceImmediate && firstDeal) {
      Core::StartRoutine(&routines, Later(1, &PokerMachine::ShowDealControl));
      return;
    }
    if (showFull) {
      ShowDealControl();
      return;
    }
    DisableDealButton();
    if (dealBtn) {
      if (auto* image = dealBtn->GetNode().template Get<Engine::Image>()) image->alpha = 0.5f;
    }
    DealDimmed();
  }

  void ShowBetControls() {
    if (betPlusBtn) betPlusBtn->SetEnabled(true);
    if (betMinusBtn) betMinusBtn->SetEnabled(true);
    SetBetAlpha(1);
  }

  void ShowDealControl() {
    if (!EnableDealButton()) return;
    if (auto* image = dealBtn->GetNode().template Get<Engine::Image>()) image->alpha = 1;
    DealShown();
  }

  // Enables DEAL unless the cards are busy, the pay table is in or the opening fade-in, which holds the deal
  // back, still runs (its end enables it); says whether it did.
  bool EnableDealButton() {
    if (disableCardSelection || IsPayoutShown() || !fadeIntroComplete || !dealBtn) return false;
    dealBtn->SetEnabled(true);
    return true;
  }

  void DisableDealButton() {
    if (dealBtn) dealBtn->SetEnabled(false);
  }

  void UpdateBetText() {
    if (betText) betText->text = Grouped(poker->GetBet());
  }

  // Binds the five card views to the hand.
  void SetCardData() {
    for (std::size_t i = 0; i < playingCards.size() && i < hand.size(); ++i) {
      if (playingCards[i]) playingCards[i]->ReflectSimCard(hand[i], false, firstDeal, openingDeal);
    }
  }

  Qor::Modules::Games::IGameActivationService* _gameActivationService = nullptr;
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
  Core::Container* _instantiatior = nullptr;
  Qor::Services::NetworkServices::IBalanceModel* _balanceModel = nullptr;
  Qor::Services::NetworkServices::IBalanceService* _balanceService = nullptr;

  Core::Own<Model> poker;
  DoubleGame* doubleGame = nullptr;
  Cards hand;
  Core::Ref<typename Types::MessageUI> messageUI;
  Core::Ref<typename Types::DoubleGameUI> doubleGameUI;
  Core::Ref<typename Types::PayoutUI> payout;
  std::vector<Core::Ref<CardView>> playingCards;
  Core::Ref<Engine::Node> dgGO;
  Core::Ref<typename Types::Button> dealBtn;
  Core::Ref<typename Types::Button> betPlusBtn;
  Core::Ref<typename Types::Button> betMinusBtn;
  Core::Ref<Engine::Node> betCenterBtn;
  Core::Ref<Engine::Label> betText;
  Core::Ref<Engine::Label> scoreText;

  bool firstDeal = true;
  bool secondDeal = false;
  bool openingDeal = true;
  bool isDoubleGame = false;
  bool doubleGamePrompt = false;
  bool disableCardSelection = false;
  bool fadeIntroComplete = false;
  std::int32_t flipCardIndex = 0;
  std::int32_t flipCount = 0;
  std::int32_t shrinkCount = 0;
  std::int64_t currentHandWinning = 0;
  std::int64_t oldBalance = 0;
  bool betAtMin = false;
  bool betAtMax = false;
  // The final hand's win waits to be credited until its last card has turned.
  bool winPending = false;
  bool allowCheats = false;
  bool warnOfMissingSounds = false;
  std::string selectedCheat;
  Cards cheatHand;
  Cards cards;
  Core::Scope routines{this};

 private:
  void OnStart() override {
    using Qor::Modules::Games::GameActivationState;
    Engine::Node& root = GetNode();
    if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Loading);
    allowCheats = kIsDevelopmentBuild;
    poker = _instantiatior->template Create<Model>();
    if (Core::Ref<Engine::Node> balance = FindNamed<Engine::Node>(root, "Balance")) SetUpBalance(*balance);
    if (Core::Ref<Engine::Node> bet = FindNamed<Engine::Node>(root, "CurrentBet")) {
      if (auto* label = bet->template GetInChildren<Engine::Label>(Engine::Inactive::Include))
        betText = Core::Ref<Engine::Label>(label);
    }
    FindOwnParts(root);
    UpdateBetText();
    messageUI = FindNamed<typename Types::MessageUI>(root, "GameMessages");
    dgGO = FindNamed<Engine::Node>(root, "DoubleGame");
    if (dgGO) {
      doubleGameUI = FindNamed<typename Types::DoubleGameUI>(root, "DoubleGame");
      dgGO->SetActive(false);
    }
    dealBtn = FindNamed<typename Types::Button>(root, "DealBtn");
    betPlusBtn = FindNamed<typename Types::Button>(root, "BetPlus");
    betMinusBtn = FindNamed<typename Types::Button>(root, "BetMinus");
    payout = FindNamed<typename Types::PayoutUI>(root, "Payout");
    betCenterBtn = FindNamed<Engine::Node>(root, "BetCenter");
    for (int i = 1; i <= 5; ++i) {
      Core::Ref<CardView> card = FindNamed<CardView>(root, "Card" + std::to_string(i));
      playingCards.push_back(card);
      if (card) card->SetFaceDownAlpha(0);
    }
    Messenger::AddListener("LaunchDoubleGame", {this, &PokerMachine::OnLaunchDoubleGame});
    Messenger::AddListener("FinishDoubleGame", {this, &PokerMachine::OnFinishDoubleGame});
    Messenger::AddListener("FlipNextCard", {this, &PokerMachine::OnFlipNextCard});
    Messenger::AddListener("ShrinkComplete", {this, &PokerMachine::OnShrinkComplete});
    Messenger::AddListener("NoThanksSelected", {this, &PokerMachine::OnNoThanksSelected});
    Messenger::AddListener(Types::kEventName, {this, &PokerMachine::Cheat});
    Messenger::AddListener("OnShowPopup", {this, &PokerMachine::OnShowPopup});
    AddOwnListeners();
    DisableDealButton();
    OnAudioLoaded();
    if (_balanceModel) _balanceModel->BalanceUpdated.Add(this, &PokerMachine::OnTokensUpdated);
    PlayIntroAudio();
    if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Started);
  }

  void OnDestroy() override {
    // A win whose cards were still turning is the player's all the same.
    CreditWin();
    // The listeners end with this component; the count-up does too.
    StopMachineRoutines();
  }

  // The intro: the cards fade in one by one, and the info line invites the first hand.
  void OnAudioLoaded() {
    Core::StartRoutine(this, FadeIntro());
    if (messageUI) messageUI->SetInfoMessage("Tap the DEAL button to begin a new hand.");
  }

  // Listens to what only this machine hears.
  virtual void AddOwnListeners() {}

  void OnTokensUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType type) {
    tokensUpdated(oldValue, newValue, type);
  }

  Core::Routine FadeIntro() {
    for (flipCardIndex = 0; flipCardIndex < static_cast<std::int32_t>(playingCards.size()); ++flipCardIndex) {
      const Core::Ref<CardView> card = playingCards[static_cast<std::size_t>(flipCardIndex)];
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

  void OnFlipNextCard(const std::string& = {}) {
    if (!firstDeal && flipCardIndex > 0) CardTurned(static_cast<std::size_t>(flipCardIndex - 1));
    if (flipCardIndex > 4) {
      flipCardIndex = 0;
      OnFlippedLastCard();
      return;
    }
    const auto next = static_cast<std::size_t>(flipCardIndex++);
    if (next < playingCards.size() && playingCards[next]) playingCards[next]->PlayFlipAnimation();
  }

  void FlipAllCardsBack() {
    flipCardIndex = 0;
    for (const auto& card : playingCards) {
      if (card) card->ClearHold();
    }
    flipCount = 0;
    Messenger::AddListener("FlipBackComplete", {this, &PokerMachine::OnFlipBackComplete});
    for (const auto& card : playingCards) {
      if (card) card->FlipCardBack();
    }
    if (messageUI) messageUI->HideInfoMsg();
  }

  void OnFlipBackComplete(const std::string& = {}) {
    if (++flipCount < 5) return;
    flipCount = 0;
    Messenger::RemoveListener("FlipBackComplete", {this, &PokerMachine::OnFlipBackComplete});
    if (!isDoubleGame) {
      StopMachineRoutines();
      Core::StartRoutine(&routines, FlipAfter(0.5f));
    } else {
      for (const auto& card : playingCards) {
        if (card) card->ShrinkCard();
      }
    }
  }

  Core::Routine FlipAfter(float seconds) {
    co_await Core::Seconds(seconds);
    OnFlipNextCard();
  }

  void OnLaunchDoubleGame(const std::string& = {}) {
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
      if (card) card->Reset(false);
    }
    if (messageUI) messageUI->ClearMessages();
    UpdateScoreText(poker->GetBalance());
    isDoubleGame = true;
    disableCardSelection = true;
    FlipAllCardsBack();
  }

  void OnShrinkComplete(const std::string& = {}) {
    if (++shrinkCount < 5) return;
    shrinkCount = 0;
    if (!doubleGame) return;
    const Cards& dealt = doubleGame->DealDouble();
    hand = dealt;
    for (std::size_t i = 0; i < playingCards.size() && i < dealt.size(); ++i) {
      if (playingCards[i]) playingCards[i]->ReflectSimCard(dealt[i], true, false, false);
    }
    if (doubleGameUI) doubleGameUI->Launch(dealt, currentHandWinning);
    if (messageUI) messageUI->SetInfoMessage(doubleGame->getGameMsg());
    disableCardSelection = false;
  }

 protected:
  void OnFinishDoubleGame(const std::string& = {}) {
    poker->FinishDouble();
    QorLog::EndUserFlow(kDoubleFlow);
  }

 private:
  void OnNoThanksSelected(const std::string& = {}) {
    QorLog::LeaveBreadcrumbTrail("Declining double");
    poker->NoThanks();
    doubleGamePrompt = false;
    ToggleBetAlpha(true, true);
    ToggleDealAlpha(true, true);
  }

  void OnShowPopup(const std::string& popup) {
    if (isDoubleGame) return;
    if (popup == "PopupYouWin") {
      PlayWin();
    } else if (popup == "PopupYouLose" || popup == "PopupYouPush") {
      PlayLose();
    }
  }

  void SetBetAlpha(float alpha) {
    for (const auto* button : {&betPlusBtn, &betMinusBtn}) {
      if (*button) {
        if (auto* image = (*button)->GetNode().template Get<Engine::Image>()) image->alpha = alpha;
      }
    }
    if (betCenterBtn) {
      if (auto* image = betCenterBtn->template Get<Engine::Image>()) image->alpha = alpha;
    }
    if (betText) betText->alpha = alpha;
  }
};

}  // namespace Games::Shared::Poker
