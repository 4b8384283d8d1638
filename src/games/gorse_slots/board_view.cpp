/*
 * Shows the board of a pick-a-case bonus: cases, gold bars, banker's offers and the final result,
 * with the game logic left to the controller. InitialiseGame builds the board after Init has
 * supplied the configuration and services, and taps on cases go straight to the controller.
 * Opening a case queues both the case and its bar, and SelectGoldBars and HideSelectedCases later
 * empty those two queues. Longer steps are routines or tweens that report through a Done callback.
 * RevealBars and RevealInTurn share one counter of pending animations, so they must not overlap.
 */
#include "games/gorse_slots/board_view.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "core/format.h"
#include "core/numbers.h"
#include "core/timer.h"
#include "games/gorse_slots/controller.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

// Gap between neighbours in a wave, used for the bars' entrance and for the spotlight sweep.
constexpr float kRippleSeconds = 0.1f;

// Moves an animator to a state and reports when it is entered. The state's enum name must match
// the name that the animator's enter event carries.
template <class State>
void ShowAnimatorState(Engine::Animator& animator, const char* parameter, State state,
                       Core::Action<> onComplete) {
  // No enter event would follow from setting the same value again, so the callback runs at once.
  // This compares the parameter, not the state the animator has reached so far.
  if (animator.GetInt(parameter) == static_cast<int>(state)) return onComplete();
  // Subscribed before the parameter changes, so that the enter event cannot come before there is a
  // listener.
  AnimationStateEvent::Await(animator, Core::EnumName(state), &AnimationStateEvent::StateEnter,
                             std::move(onComplete));
  animator.SetInt(parameter, static_cast<int>(state));
}

}  // namespace

void GorseMiniGameView::Describe(Core::TypeTable<GorseMiniGameView>& type) {
  using Self = GorseMiniGameView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("barAnimator", &Self::barAnimator)
      .Field("backgroundAnimator", &Self::backgroundAnimator)
      .Field("HUDAnimator", &Self::HUDAnimator)
      .Field("myCasePosition", &Self::myCasePosition)
      .Field("openCasePosition", &Self::openCasePosition)
      .Field("finalMyCasePosition", &Self::finalMyCasePosition)
      .Field("finalRevealPosition", &Self::finalRevealPosition)
      .Field("suitCasePositions", &Self::suitCasePositions)
      .Field("barViews", &Self::barViews)
      .Field("roundNumberText", &Self::roundNumberText)
      .Field("roundInfoText", &Self::roundInfoText)
      .Field("bankersOfferGoldBarMultiplierText", &Self::bankersOfferGoldBarMultiplierText)
      .Field("bankersOfferSumMultiplierText", &Self::bankersOfferSumMultiplierText)
      .Field("bankersOfferSumLineBetText", &Self::bankersOfferSumLineBetText)
      .Field("bankersOfferSumTotalBonusText", &Self::bankersOfferSumTotalBonusText)
      .Field("bankersOfferNumCasesOnNoPactText", &Self::bankersOfferNumCasesOnNoPactText)
      .Field("bankerPreviousOffers", &Self::bankerPreviousOffers)
      .Field("finalPactMadeText", &Self::finalPactMadeText)
      .Field("finalPactTopTotalText", &Self::finalPactTopTotalText)
      .Field("finalPactBonusText", &Self::finalPactBonusText)
      .Field("finalPactLineBetText", &Self::finalPactLineBetText)
      .Field("finalPactBottomTotalText", &Self::finalPactBottomTotalText)
      .Field("textPopInterval", &Self::textPopInterval)
      .Field("textPopCurve", &Self::textPopCurve)
      .Field("textRollCurve", &Self::textRollCurve)
      .Field("hideCaseCurve", &Self::hideCaseCurve)
      .Field("moveMyCaseToMyCasePositionXY", &Self::moveMyCaseToMyCasePositionXY)
      .Field("moveMyCaseToMyCasePositionZ", &Self::moveMyCaseToMyCasePositionZ)
      .Field("moveCaseToCasePosition", &Self::moveCaseToCasePosition)
      .Field("rotateCaseToCasePosition", &Self::rotateCaseToCasePosition)
      .Field("caseMoveDuration", &Self::caseMoveDuration)
      .Field("rollUpDuration", &Self::rollUpDuration)
      .Field("delayBetweenOpeningEachCaseInQuickPick", &Self::delayBetweenOpeningEachCaseInQuickPick)
      .Field("coinFormat", &Self::coinFormat)
      .Method("PlayBankerOfferSound", &Self::PlayBankerOfferSound)
      .Method("PlayCrowdReactionToOfferSound", &Self::PlayCrowdReactionToOfferSound)
      .Method("PlayNoPactCrowdReactionSound", &Self::PlayNoPactCrowdReactionSound);
}

void GorseMiniGameView::Init(GorseMiniGameController& game, const GorseConfig& config,
                             Audio::IAudioSources& sources, Core::Container& services) {
  // Links both ways: the controller gets this view, and the view keeps the controller as the
  // target for taps.
  game.View = this;
  controller = &game;
  gorseConfig = &config;
  audioSources = sources;
  container = services;
}

// Can be called again for a new game, since it tears down the old board first. suitCasePositions
// and barViews need an entry for each multiplier in the configuration, as one index runs through
// all three.
void GorseMiniGameView::InitialiseGame(std::int32_t numCasesToOpen, std::int32_t roundNumber) {
  UninitialiseGame();
  showBars = true;
  for (std::int32_t index = 0; index < Core::Count(gorseConfig->multiplerValues); ++index) {
    Engine::Node* slot = Core::At(suitCasePositions, index).Get();
    auto& spotlight =
        gorseConfig->spotlightTemplate->Instantiate(slot, container.Get()).Require<BonusSpotlightView>();
    auto& made =
        gorseConfig->miniGameCaseTemplate->Instantiate(slot, container.Get()).Require<MiniGameCaseView>();
    // Cases are numbered from 1, while the lists count from 0.
    made.Init(index + 1, -1);
    // RevealInTurn reaches the light through the case, so the two are tied together here.
    made.SpotLight = spotlight;
    made.Tapped.Add(controller, &GorseMiniGameController::SelectCase);
    spotLightViews.emplace_back(spotlight);
    caseViews.emplace_back(made);
    Core::At(barViews, index)->SetMultiplier(gorseConfig->multiplerValues[index]);
  }
  // Kept apart from caseViews, so Unopened and GetFinalCase do not count it. It starts hidden.
  FinalCase = gorseConfig->miniGameFinalCaseTemplate->Instantiate(finalMyCasePosition.Get(), container.Get())
                  .Require<MiniGameCaseView>();
  ShowFinalCase(false);
  InitSelectMyCase(numCasesToOpen, roundNumber);
}

// Also runs before the first game, when the lists are empty and there is no FinalCase. Cases
// already taken out by HideSelectedCases are no longer in caseViews; their own tween destroys
// them.
void GorseMiniGameView::UninitialiseGame() {
  for (const auto& old : std::exchange(caseViews, {})) old->GetNode().Destroy();
  for (const auto& old : std::exchange(spotLightViews, {})) old->GetNode().Destroy();
  if (FinalCase) FinalCase->GetNode().Destroy();
  casesToHide.clear();
  barViewsToSelect.clear();
  // The first offer of the next game is rated against this starting value, not against the last
  // game's offer.
  previousBankerOffer = kOfferToBeat;
  for (const Text& label : bankerPreviousOffers) label->text.clear();
  for (const Text& label : {finalPactMadeText, finalPactTopTotalText, finalPactBonusText,
                            finalPactLineBetText, finalPactBottomTotalText})
    label->text.clear();
}

// Works on a copy, so callers may shuffle or shorten the result without disturbing caseViews.
CaseList GorseMiniGameView::Unopened() const {
  CaseList cases = caseViews;
  std::erase_if(cases, [](const auto& candidate) { return candidate->Selected; });
  return cases;
}

// Shuffles first and then keeps the front part, which makes the choice random. Asking for 6 with 4
// left gives those 4.
CaseList GorseMiniGameView::GetRandomCases(std::size_t count) const {
  CaseList cases = Unopened();
  Core::SharedRandom().Shuffle(cases);
  cases.resize(std::min(count, cases.size()));
  return cases;
}

// Valid only when a single case is still unselected; with none or several it throws. This is the
// case on the board, not the FinalCase member.
MiniGameCaseView& GorseMiniGameView::GetFinalCase() const {
  const CaseList left = Unopened();
  if (left.size() == 1) return *left.front();
  throw std::logic_error("GetFinalCase is being called but number of cases left is " +
                         std::to_string(left.size()));
}

void GorseMiniGameView::ShowHudState(HudState state, Done onComplete) {
  ShowAnimatorState(*HUDAnimator, "HUD", state, std::move(onComplete));
}

void GorseMiniGameView::ShowBackgroundState(BackgroundState state, Done onComplete) {
  ShowAnimatorState(*backgroundAnimator, "Background", state, std::move(onComplete));
}

// The bars make their entrance only the first time after InitialiseGame; later calls show the
// panel and report as soon as it is up.
void GorseMiniGameView::ShowBars(Done onComplete) {
  barAnimator->Show(true, {this, [this, onComplete] {
                             if (!std::exchange(showBars, false)) return onComplete();
                             StartRoutine(RevealBars(onComplete));
                           }});
}

// Shows the bars in pairs, one from each half, from the end of the halves to the start. With 10
// bars the pairs are 4 and 9, 3 and 8, down to 0 and 5.
Core::Routine GorseMiniGameView::RevealBars(Done onComplete) {
  Play(gorseConfig->onMiniGameBarIntro);
  const std::int32_t half = Core::Count(barViews) / 2;
  const Done countOne{this, [this] { --pendingAnimations; }};
  // Set to the full number before any bar starts, so bars that finish early cannot bring the count
  // to zero while others are still to come.
  pendingAnimations = 2 * half;
  for (std::int32_t row = half - 1; row >= 0; --row) {
    barViews[row]->Show(countOne);
    barViews[half + row]->Show(countOne);
    co_await Core::Seconds(kRippleSeconds);
  }
  co_await Core::Until([this] { return pendingAnimations == 0; });
  onComplete();
}

// Empties the queue and selects its bars together; only the last one carries the callback. An
// empty queue reports at once.
void GorseMiniGameView::SelectGoldBars(Done onComplete) {
  const auto bars = std::exchange(barViewsToSelect, {});
  if (bars.empty()) return onComplete();
  // Compares addresses within the list rather than the bars themselves, so exactly one entry
  // matches.
  for (const auto& bar : bars) bar->Select(&bar == &bars.back() ? onComplete : Done());
}

// Each light goes off the given delay after it came on, whatever the others do. With a delay of
// 0.5 s the first goes off at 0.5 s and the second at 0.6 s, so several are lit together. The last
// light's switch-off reports the end.
Core::Routine GorseMiniGameView::SweepSpotlights(Done onComplete, float delay) {
  for (const auto& spotlight : spotLightViews) {
    const Done done = spotlight == spotLightViews.back() ? onComplete : Done();
    spotlight->TurnOnSpotlight({});
    Core::After(delay, {spotlight.Get(), [spotlight, done] { spotlight->TurnOffSpotlight(done); }});
    co_await Core::Seconds(kRippleSeconds);
  }
}

void GorseMiniGameView::InitSelectMyCase(std::int32_t numCasesToOpen, std::int32_t roundNumber) {
  roundNumberText->text = Core::Format("ROUND {0}", roundNumber);
  roundInfoText->text = Core::Format("{0} CASES TO OPEN", numCasesToOpen);
}

// Same texts as for picking the player's own case, except that a count of 1 gets the singular
// wording.
void GorseMiniGameView::InitSelectCases(std::int32_t numCasesToOpen, std::int32_t roundNumber) {
  InitSelectMyCase(numCasesToOpen, roundNumber);
  if (numCasesToOpen == 1) roundInfoText->text = "1 CASE TO OPEN";
}

void GorseMiniGameView::MoveCase(MiniGameCaseView& moved, Done onComplete) {
  roundInfoText->text = Core::Format("OPENING CASE {0}", moved.Number());
  Fly(moved, *openCasePosition, std::move(onComplete));
}

void GorseMiniGameView::MoveToMyCaseSelectedPosition(MiniGameCaseView& moved, Done onComplete) {
  Engine::Node& node = moved.GetNode();
  node.SetParent(myCasePosition.Get(), Engine::Keep::World);
  Engine::Tweens::Scale(node, Engine::Vec3(1), caseMoveDuration);
  // Read after the change of parent, so it is the offset from myCasePosition, and scaling it to
  // zero brings the case there. With an x of 4 and a planar curve value of 0.75, x is 1.
  const Engine::Vec3 from = node.LocalPosition();
  Engine::Tweens::Start(node, caseMoveDuration, {}, [this, &node, from](float progress) {
    const float planar = moveMyCaseToMyCasePositionXY.Evaluate(progress);
    const float depth = moveMyCaseToMyCasePositionZ.Evaluate(progress);
    node.SetLocalPosition({from.x * (1 - planar), from.y * (1 - planar), from.z * (1 - depth)});
  }).OnComplete(std::move(onComplete));
}

// Reparents the case with its world pose kept, then runs three tweens of equal length for scale,
// rotation and position. Only the position tween carries the callback.
void GorseMiniGameView::Fly(MiniGameCaseView& moved, Engine::Node& target, Done onComplete) {
  Engine::Node& node = moved.GetNode();
  node.SetParent(&target, Engine::Keep::World);
  Engine::Tweens::Scale(node, Engine::Vec3(1), caseMoveDuration);
  // Turned over while it flies, as far as the curve says, and back.
  const Engine::Quat start = node.Rotation();
  const Engine::Quat faceUp = Engine::FromAngleAxis(-90, {1, 0, 0});
  Engine::Tweens::Start(node, caseMoveDuration, {}, [this, &node, start, faceUp](float progress) {
    node.SetRotation(glm::slerp(start, faceUp, rotateCaseToCasePosition.Evaluate(progress)));
  });
  Engine::Tweens::MoveLocal(node, Engine::Vec3(0), caseMoveDuration)
      .WithCurve(moveCaseToCasePosition)
      .OnComplete(std::move(onComplete));
}

void GorseAudioHelper::Describe(Core::TypeTable<GorseAudioHelper>& type) {
  using Self = GorseAudioHelper;
  type.Base<Component>()
      .Field("gorseMiniGameView", &Self::gorseMiniGameView)
      .Method("PlayBankerOfferSound", &Self::PlayBankerOfferSound)
      .Method("PlayCrowdReactionToOfferSound", &Self::PlayCrowdReactionToOfferSound)
      .Method("PlayNoPactCrowdSound", &Self::PlayNoPactCrowdSound);
}

// The bar is found by its multiplier, so the case must have its value by now. If no bar matches,
// the throw comes before either queue is changed, which keeps the two in step.
void GorseMiniGameView::QueueOpened(MiniGameCaseView& opened) {
  const auto bar = std::ranges::find_if(
      barViews, [&](const auto& candidate) { return candidate->Multiplier() == opened.Multiplier(); });
  if (bar == barViews.end())
    throw std::out_of_range(Core::Format("No gold bar shows {0}", opened.Multiplier()));
  barViewsToSelect.push_back(*bar);
  casesToHide.emplace_back(opened);
}

void GorseMiniGameView::RevealCase(MiniGameCaseView& opened, Done onComplete) {
  QueueOpened(opened);
  opened.RandomizeReveal();
  opened.Reveal(std::move(onComplete));
}

// Opens several cases, each starting a fixed delay after the one before without waiting for it to
// finish. The list is taken by value because the routine still reads it after its pauses.
Core::Routine GorseMiniGameView::RevealInTurn(CaseList cases, Done onComplete) {
  const Done countOne{this, [this] { --pendingAnimations; }};
  pendingAnimations = Core::Count(cases);
  for (const auto& opened : cases) {
    QueueOpened(*opened);
    // Built from the end backwards: the light comes on, the case is revealed, the light goes off,
    // and only then is the case counted as done.
    const Done darken{this, [opened, countOne] { opened->SpotLight->TurnOffSpotlight(countOne); }};
    opened->SpotLight->TurnOnSpotlight({this, [opened, darken] { opened->Reveal(darken); }});
    co_await Core::Seconds(delayBetweenOpeningEachCaseInQuickPick);
  }
  co_await Core::Until([this] { return pendingAnimations == 0; });
  onComplete();
}

void GorseMiniGameView::HideSelectedCases() {
  constexpr float kShrinkSeconds = 0.5f;
  for (const auto& opened : std::exchange(casesToHide, {})) {
    // Taken off the board list now, not when the shrinking ends, so Unopened and a new game no
    // longer meet a case that is about to be destroyed.
    std::erase(caseViews, opened);
    Engine::Node& node = opened->GetNode();
    Engine::Tweens::Scale(node, Engine::Vec3(0), kShrinkSeconds)
        .WithCurve(hideCaseCurve)
        .OnComplete({&node, &Engine::Node::Destroy});
  }
}

void GorseMiniGameView::InitBankerOffer(std::int64_t currentOffer, std::int64_t betMultiplier,
                                        std::int32_t numCasesNextRound, std::int32_t prevPhase) {
  // Writes the offer before this one into the history, so it has to run before previousBankerOffer
  // is overwritten at the end. An index outside the list writes nothing.
  if (Core::HasIndex(bankerPreviousOffers, prevPhase))
    bankerPreviousOffers[prevPhase]->text = Core::Format("{0}x", previousBankerOffer);
  bankersOfferGoldBarMultiplierText->text = Core::Format("{0} x", currentOffer);
  bankersOfferSumMultiplierText->text = std::to_string(currentOffer);
  bankersOfferSumLineBetText->text = Coins(betMultiplier);
  bankersOfferSumTotalBonusText->text = Coins(betMultiplier * currentOffer);

  // A reference to the label's own text, so the assignments below change the label. The plural
  // wording goes in first and is replaced for 1 case, or for none, when a switch is offered
  // instead.
  std::string& outlook = bankersOfferNumCasesOnNoPactText->text;
  outlook = Core::Format("IF NO PACT, YOU WILL HAVE {0} CASES TO OPEN", numCasesNextRound);
  if (numCasesNextRound == 1) outlook = "IF NO PACT, YOU WILL HAVE 1 CASE TO OPEN";
  if (numCasesNextRound < 1) outlook = "IF NO PACT, YOU CAN SWITCH CASES";

  // An equal offer counts as bad: after 50, another 50 rates BAD and 51 rates GOOD.
  crowdReaction = currentOffer > previousBankerOffer ? Rating::GOOD : Rating::BAD;
  previousBankerOffer = currentOffer;
}

// With swap, FinalCase is put over the last unselected case, so GetFinalCase must be able to find
// exactly one; otherwise it goes back to its own place.
void GorseMiniGameView::SetSwapPosition(bool swap) {
  FinalCase->GetNode().SetPosition(swap ? GetFinalCase().GetNode().Position()
                                        : finalMyCasePosition->Position());
}

// Keeps both factors for RollUp, so it has to run before StartFinalResultRollUp.
void GorseMiniGameView::InitFinalResult(std::int64_t currentOffer, std::int64_t betMultiplier) {
  bonusAmount = currentOffer;
  betAmount = betMultiplier;
  finalPactMadeText->text = Core::Format("{0}x", currentOffer);
  finalPactTopTotalText->text = Coins(bonusAmount * betAmount);
}

void GorseMiniGameView::StartFinalResultRollUp(Done onComplete) {
  // Cleared before the routine starts, or a quit from an earlier roll-up would cut this one short.
  quitRollup = false;
  StartRoutine(RollUp(std::move(onComplete)));
}

// Pops the bonus and then the line bet, and counts up to their product. Once quitRollup is set,
// the sounds not yet begun and the waiting are dropped, but the final texts and scales are still
// written and onComplete still runs.
Core::Routine GorseMiniGameView::RollUp(Done onComplete) {
  co_await Pop(finalPactBonusText, std::to_string(bonusAmount));
  co_await Pop(finalPactLineBetText, Coins(betAmount));

  const std::int64_t total = bonusAmount * betAmount;
  if (!quitRollup) Play(gorseConfig->onBalanceRollup.Audio, gorseConfig->onBalanceRollup.Volume);
  for (float timer = 0; timer < rollUpDuration && !quitRollup; timer += Core::Time().delta) {
    // With a total of 2000 and a duration of 2 s, the text stands at 500 after 0.5 s, and the
    // scale curve is read at 0.25.
    finalPactBottomTotalText->text =
        Coins(Core::Saturate<std::int64_t>(timer / rollUpDuration * static_cast<float>(total)));
    finalPactBottomTotalText->GetNode().SetLocalScale(textRollCurve.Evaluate(timer / rollUpDuration));
    co_await Core::NextFrame();
  }
  // Written again from the integer, since the loop ends short of the full duration and float
  // cannot hold every large total exactly.
  finalPactBottomTotalText->text = Coins(total);
  finalPactBottomTotalText->GetNode().SetLocalScale(textRollCurve.Evaluate(1));
  onComplete();
}

// Sets the text, scales the label along the curve for 0.2 s, and then holds the end scale for
// textPopInterval before the next step. Label and text are taken by value, as the routine outlives
// the call that starts it.
Core::Routine GorseMiniGameView::Pop(Text label, std::string text) {
  constexpr float kPopSeconds = 0.2f;
  label->text = std::move(text);
  if (!quitRollup) Play(gorseConfig->onPlayLineWin.Audio, gorseConfig->onPlayLineWin.Volume);
  for (float timer = 0; timer < kPopSeconds + textPopInterval && !quitRollup; timer += Core::Time().delta) {
    label->GetNode().SetLocalScale(textPopCurve.Evaluate(Engine::Clamp01(timer / kPopSeconds)));
    co_await Core::NextFrame();
  }
  label->GetNode().SetLocalScale(textPopCurve.Evaluate(1));
}

// A clip left empty in the configuration simply makes no sound.
void GorseMiniGameView::Play(const Clip& clip, float volume) const {
  if (clip) audioSources->SoundEffects().PlayOneShot(clip, volume);
}

}  // namespace Qor::Slots::GameFeatures::Gorse
