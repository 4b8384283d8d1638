/*
 * Shows the bingo game's splash messages and times the end-of-round sequence. HandleEvent turns
 * bus events into routines, which pick a template, spawn it, wait for its clip and remove it. They
 * share spawnedMessages: Spawn adds a node, Forget takes it out, and the results event destroys
 * whatever is still showing. An end request can play a message per winning card and then the total
 * before it raises the results event, which comes back to HandleEvent and resets the skip and
 * bonus round flags.
 */
#include "games/juniper_bingo/messages.h"

#include "engine/animation/clip_player.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"
#include "games/shared/list_extensions.h"

namespace Games::JuniperBingo {
namespace {

// Callers go by position, first the count and then the tokens, so the order of labels in a
// template matters, hidden ones included.
std::vector<Engine::Label*> LabelsOf(Engine::Node& node) {
  return node.GetAllInChildren<Engine::Label>(Engine::Inactive::Include);
}

}  // namespace

void BingoMessageDisplay::Describe(Core::TypeTable<BingoMessageDisplay>& type) {
  using Self = BingoMessageDisplay;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("hasEndGameAnimation", &Self::hasEndGameAnimation)
      .Field("endGameAnimSkipButton", &Self::endGameAnimSkipButton)
      .Field("dynamicMessages", &Self::dynamicMessages)
      .Field("dynamicSplash", &Self::dynamicSplash)
      .Field("dynamicSplashWithTokenWinnings", &Self::dynamicSplashWithTokenWinnings)
      .Field("bingoSplash", &Self::bingoSplash)
      .Field("bingoSplash2", &Self::bingoSplash2)
      .Field("bingoSplash3", &Self::bingoSplash3)
      .Field("bingoSplash4", &Self::bingoSplash4)
      .Field("bingoSplashBonus", &Self::bingoSplashBonus)
      .Field("bingoSplashLarge1", &Self::bingoSplashLarge1)
      .Field("burstParticlesTemplate", &Self::burstParticlesTemplate)
      .Field("totalBingosSplash", &Self::totalBingosSplash)
      .Field("totalBingosAlternateSplash", &Self::totalBingosAlternateSplash)
      .Field("totalBingosSplashDelay", &Self::totalBingosSplashDelay)
      .Field("bonusBallRoundSplash", &Self::bonusBallRoundSplash)
      .Field("bonusBallRoundSplashDelay", &Self::bonusBallRoundSplashDelay)
      .Field("splashScale", &Self::splashScale)
      .Field("largeAnimations", &Self::largeAnimations)
      .Field("extraSplashNames", &Self::extraSplashNames)
      .Field("extraSplashes", &Self::extraSplashes)
      .Method("SkipButton", &Self::SkipButton);
}

void BingoMessageDisplay::Init(Core::Container& instantiator) {
  _instantiator = &instantiator;
}

void BingoMessageDisplay::OnCreate() {
  std::vector<const Engine::Template*> templates;
  for (const Core::Own<Engine::Template>& splash : extraSplashes) templates.push_back(splash.Get());
  for (const auto& [name, splash] : Shared::ListExtensions::CreateDictionary(extraSplashNames, templates)) {
    _splashes.emplace(name, splash);
  }
  // Keep these names the same as those in CleanupListeners; a name missing there would stay
  // registered after the cleanup.
  ListenFor(*this, {BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name(),
                    BingoGameResultsEvent::Name(), BingoGameEndAnimationEvent::Name(),
                    BingoSplashEvent::Name(), BingoBonusBallsStartingEvent::Name(),
                    BingoGameStartEvent::Name(), BingoContinueGameEvent::Name()});
  SetShown(endGameAnimSkipButton, false);
}

bool BingoMessageDisplay::CleanupListeners() {
  StopListeningFor(*this, {BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name(),
                           BingoGameResultsEvent::Name(), BingoGameEndAnimationEvent::Name(),
                           BingoSplashEvent::Name(), BingoBonusBallsStartingEvent::Name(),
                           BingoGameStartEvent::Name(), BingoContinueGameEvent::Name()});
  return true;
}

void BingoMessageDisplay::SkipButton() {
  // BeginEndGameAnimation reads this only between cards, so a press during its three-second wait
  // acts when that wait is over. The flag stays set until the results event clears it.
  skipToFanfare = true;
  SetShown(endGameAnimSkipButton, false);
}

void BingoMessageDisplay::ClearAllAnimations() {
  for (const Core::Ref<Engine::Node>& message : spawnedMessages) {
    if (message) message->Destroy();
  }
}

// Hands the routine to the game control when there is one, so that it does not run on this
// component. The bonus round message lifts the FANFARE pause, which would remain if its routine
// stopped halfway.
void BingoMessageDisplay::StartLasting(Core::Routine routine) {
  if (BingoGameControl* control = BingoGameControl::Instance()) {
    control->StartRoutine(std::move(routine));
  } else {
    StartRoutine(std::move(routine));
  }
}

// The returned reference is good only until the caller first waits, as ClearAllAnimations may
// destroy the node meanwhile; the routines therefore keep a Core::Ref across their waits.
Engine::Node& BingoMessageDisplay::Spawn(const Engine::Template& message, Engine::Node& parent) {
  Engine::Node& instance = message.Instantiate(&parent, _instantiator ? _instantiator.Get() : nullptr);
  spawnedMessages.emplace_back(&instance);
  return instance;
}

void BingoMessageDisplay::ApplyScale(Engine::Node& message) const {
  const BingoGameControl* control = BingoGameControl::Instance();
  const bool phone = control != nullptr && control->IsPhoneToolbar();
  // On a phone the scale goes halfway towards 1: a splashScale of 0.6 becomes (0.6 + 1) * 0.5 =
  // 0.8.
  message.SetLocalScale(phone ? (splashScale + Engine::Vec3(1)) * 0.5f : splashScale);
}

float BingoMessageDisplay::WaitFor(Engine::Node& message, float fixedSeconds) {
  const auto* player = message.Get<Engine::ClipPlayer>();
  const Engine::AnimationClip* clip = player == nullptr ? nullptr : player->FindClip(player->playOnEnable);
  // Ends a tenth of a second before the clip, so 2.5 s gives 2.4 s. The player's speed is not
  // counted, so DisplayBingoMessageLarge, which changes it, works out its own wait.
  return clip == nullptr ? fixedSeconds : clip->Length() - 0.1f;
}

void BingoMessageDisplay::Forget(const Core::Ref<Engine::Node>& message) {
  // Callers pass a Ref of their own, never an element of the list, because erasing moves the
  // elements. The test below covers a node that ClearAllAnimations has already destroyed.
  std::erase(spawnedMessages, message);
  if (message) message->Destroy();
}

Core::Routine BingoMessageDisplay::DisplayBingoMessage(Core::Ref<BingoCard> card, std::int32_t amount,
                                                       std::int64_t tokens) {
  const Engine::Template* chosen = nullptr;
  if (dynamicMessages) {
    chosen = tokens < 1 ? dynamicSplash.Get() : dynamicSplashWithTokenWinnings.Get();
  } else {
    // An amount of -1 is HandleEvent's mark for a bonus bingo. bingoSplash4 takes whatever is
    // left, so 4 and 7 look the same.
    chosen = amount == 1    ? bingoSplash.Get()
             : amount == 2  ? bingoSplash2.Get()
             : amount == 3  ? bingoSplash3.Get()
             : amount == -1 ? bingoSplashBonus.Get()
                            : bingoSplash4.Get();
  }
  if (chosen == nullptr) {
    Trigger(BingoPlayAudioEvent("BingoSplash"));
    co_return;
  }
  Engine::Node& instance = Spawn(*chosen, GetNode());
  const Core::Ref<Engine::Node> message = &instance;
  if (dynamicMessages) {
    const std::vector<Engine::Label*> labels = LabelsOf(instance);
    if (!labels.empty()) labels[0]->text = std::to_string(amount) + (amount == 1 ? " BINGO!" : " BINGOS!");
    if (labels.size() >= 2) labels[1]->text = "+" + Tokens(tokens);
  }
  ApplyScale(instance);
  if (card) {
    // The local position is read only after the change of parent, since the depth of -5 is meant
    // relative to the card.
    instance.SetParent(&card->GetNode(), Engine::Keep::World);
    instance.SetPosition(card->GetNode().Position());
    const Engine::Vec3 at = instance.LocalPosition();
    instance.SetLocalPosition(Engine::Vec3(at.x, at.y, -5));
  }
  Trigger(BingoPlayAudioEvent("BingoSplash"));
  co_await Core::Seconds(WaitFor(instance, 5));
  Forget(message);
}

Core::Routine BingoMessageDisplay::DisplayBingoMessageLarge(std::int32_t amount) {
  const Engine::Template* chosen = amount == 3   ? bingoSplash3.Get()
                                   : amount == 2 ? bingoSplash2.Get()
                                                 : bingoSplashLarge1.Get();
  if (chosen == nullptr) co_return;
  Engine::Node& instance = Spawn(*chosen, GetNode());
  const Core::Ref<Engine::Node> message = &instance;
  instance.SetLocalScale(0.65f);
  instance.SetLocalPosition(Engine::Vec3(0, 0, -5));
  std::vector<Core::Ref<Engine::Node>> bursts;
  if (burstParticlesTemplate) {
    for (int i = 0; i < 2; ++i) {
      Engine::Node& burst = Spawn(*burstParticlesTemplate, GetNode());
      burst.SetLocalScale(1);
      burst.SetLocalPosition(Engine::Vec3(burst.LocalPosition().x, -1536, -6));
      if (i == 1) burst.SetLocalEuler(Engine::Vec3(0, 180, 0));
      bursts.emplace_back(&burst);
    }
  }
  float wait = 4;
  if (auto* player = instance.Get<Engine::ClipPlayer>()) {
    const Engine::AnimationClip* clip = player->FindClip(player->playOnEnable);
    const BingoGameControl* control = BingoGameControl::Instance();
    // A larger GameSpeed slows the clip towards half speed. At 4, f is 4 / 28 + 0.5, about 0.643,
    // so a 2.35 s clip waits 2.25 / 0.643 = 3.5 s. The floor of 0.01 keeps the division away from
    // zero.
    const float s = control == nullptr ? 4 : std::max(control->GameSpeed(), 0.01f);
    const float f = 4 / (7 * s) + 0.5f;
    if (clip != nullptr) {
      player->speed *= f;
      wait = (clip->Length() - 0.1f) / f;
    }
  }
  co_await Core::Seconds(wait);
  Forget(message);
  for (const Core::Ref<Engine::Node>& burst : bursts) Forget(burst);
}

Core::Routine BingoMessageDisplay::DisplayGenericMessage(const Engine::Template* chosen) {
  if (chosen == nullptr) co_return;
  if (bonusBallRoundSplashDelay > 0) Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::FANFARE, true));
  Engine::Node& instance = Spawn(*chosen, GetNode());
  const Core::Ref<Engine::Node> message = &instance;
  const Engine::Vec3 at = instance.LocalPosition();
  instance.SetLocalPosition(Engine::Vec3(at.x, at.z, 0));
  ApplyScale(instance);
  Trigger(BingoPlayAudioEvent("BingoSplash"));
  co_await Core::Seconds(bonusBallRoundSplashDelay);
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::FANFARE, false));
  // The results event may have destroyed the message during the delay, so it is tested before use.
  // The message stays for the delay plus its clip time: 2 s and a 3.1 s clip give 5 s.
  const float wait = message ? WaitFor(*message, 5) : 5;
  co_await Core::Seconds(wait);
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::FANFARE, false));
  Forget(message);
}

// The name is taken by value, as the event it came from may be gone while the routine still runs.
// An unknown name shows nothing.
Core::Routine BingoMessageDisplay::DisplaySplash(std::string name) {
  const auto found = _splashes.find(name);
  if (found == _splashes.end() || found->second == nullptr) co_return;
  Engine::Node& instance = Spawn(*found->second, GetNode());
  const Core::Ref<Engine::Node> message = &instance;
  instance.SetLocalPosition(Engine::Vec3(0, 0, -60));
  co_await Core::Seconds(WaitFor(instance, 5));
  Forget(message);
}

Core::Routine BingoMessageDisplay::DisplayTotalBingosMessage() {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  std::int32_t total = 0;
  if (scores != nullptr) {
    for (const BingoCardScore& score : scores->CardScores()) total += score.bingosReceived;
  }
  // The alternate splash needs both a total of exactly one and a template set for it; otherwise
  // the ordinary one serves, for a total of zero too.
  const Engine::Template* chosen =
      total == 1 && totalBingosAlternateSplash ? totalBingosAlternateSplash.Get() : totalBingosSplash.Get();
  if (chosen == nullptr) co_return;
  Engine::Node& instance = Spawn(*chosen, GetNode());
  const Core::Ref<Engine::Node> message = &instance;
  const Engine::Vec3 at = instance.LocalPosition();
  instance.SetLocalPosition(Engine::Vec3(at.x, at.z, 0));
  const std::vector<Engine::Label*> labels = LabelsOf(instance);
  if (!labels.empty()) labels[0]->text = std::to_string(total);
  ApplyScale(instance);
  Trigger(BingoPlayAudioEvent("BingoSplashTotal"));
  co_await Core::Seconds(WaitFor(instance, 5));
  Forget(message);
}

Core::Routine BingoMessageDisplay::BeginEndGameAnimation() {
  bool showTotal = false;
  const BingoCardManager* manager = BingoCardManager::Instance();
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (manager != nullptr && scores != nullptr) {
    // A copy, because the routine sleeps between cards and the manager's list could change
    // meanwhile.
    const std::vector<Core::Ref<BingoCard>> cards = manager->cardList;
    for (std::size_t i = 0; i < cards.size() && !skipToFanfare; ++i) {
      const auto number = static_cast<std::int32_t>(i) + 1;
      const std::vector<BingoCardScore>& entries = scores->CardScores();
      // Card i has its score at index i + 1. With four cards and three entries, indexes 1 and 2
      // are read and the loop stops at 3.
      if (static_cast<std::size_t>(number) >= entries.size()) break;
      const std::int32_t bingos = entries[static_cast<std::size_t>(number)].bingosReceived;
      if (bingos < 1) continue;
      showTotal = true;
      SetShown(endGameAnimSkipButton, true);
      // Started, not awaited: the next card follows after three seconds even if this message is
      // still showing. Cards without a bingo take no time.
      StartRoutine(DisplayBingoMessage(cards[i], bingos, scores->GetBingoScoreCard(number)));
      co_await Core::Seconds(3);
    }
  }
  // Called here to hide the button. A skip cuts short the cards but not the total, as showTotal is
  // already set by then.
  SkipButton();
  if (showTotal) {
    StartRoutine(DisplayTotalBingosMessage());
    co_await Core::Seconds(totalBingosSplashDelay);
  }
  // This comes straight back to HandleEvent, which destroys what is still showing, so
  // totalBingosSplashDelay also limits how long the total can be seen.
  Trigger(BingoGameResultsEvent());
}

bool BingoMessageDisplay::HandleEvent(const IBingoEvent& evt) {
  if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt)) {
    if (largeAnimations) {
      StartRoutine(DisplayBingoMessageLarge(bingo->BingoStyle));
    } else {
      StartRoutine(DisplayBingoMessage(bingo->Card, bingo->BingoStyle, 0));
    }
  } else if (const auto* bonus = dynamic_cast<const BingoGotBonusBingoEvent*>(&evt)) {
    StartRoutine(DisplayBingoMessage(bonus->Card, -1, 0));
  } else if (const auto* splash = dynamic_cast<const BingoSplashEvent*>(&evt)) {
    StartRoutine(DisplaySplash(splash->Splash));
  } else if (dynamic_cast<const BingoBonusBallsStartingEvent*>(&evt) != nullptr) {
    // The first bonus round shows the splash and passes its delay on with the new ball event;
    // later rounds pass 0, until the results event sets firstBonusRound again. The flag drops
    // before that event goes out, as listeners run inside Trigger.
    if (firstBonusRound && bonusBallRoundSplash) {
      Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::FANFARE, true));
      firstBonusRound = false;
      StartLasting(DisplayGenericMessage(bonusBallRoundSplash.Get()));
      Trigger(BingoNewBallEvent(bonusBallRoundSplashDelay));
    } else {
      Trigger(BingoNewBallEvent(0));
    }
  } else if (dynamic_cast<const BingoGameEndAnimationEvent*>(&evt) != nullptr) {
    // The finish and force-finish buttons may both ask in one frame: the round ends once.
    if (ending) return false;
    // Set before the results event can go out below. Only a game start or a continue clears it, so
    // a continued game can end a second time.
    ending = true;
    if (hasEndGameAnimation) {
      StartRoutine(BeginEndGameAnimation());
    } else {
      Trigger(BingoGameResultsEvent());
    }
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    skipToFanfare = false;
    firstBonusRound = true;
    ClearAllAnimations();
  } else if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    ending = false;
  }
  return false;
}

}  // namespace Games::JuniperBingo
