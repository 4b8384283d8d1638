/*
 * Shows the case-opening game: it lays out the cases, flies and reveals them, and presents the
 * offers and the final result. The controller decides the values, writes them into the case views
 * and then calls in here. Steps that take time receive a Done, through which the flow learns that
 * it may go on. Init has to supply the controller, settings and services before a game starts, and
 * InitialiseGame then begins each game. GorseAudioHelper leads sound calls from another part of
 * the scene back to the same board.
 */
#pragma once

#include <string>
#include <vector>

#include "core/container.h"
#include "games/gorse_slots/pieces.h"

namespace Qor::Slots::GameFeatures::Gorse {

// Only declared here, because controller.h includes this header and a full include would make a
// circle.
class GorseMiniGameController;

CORE_ENUM(HudState, ChooseYourCase, ChooseCaseToOpen, BankerOfferNoPact, BankerOfferIdle, BankerOfferPact,
          CheckYourCase, OpenYourCase, FinalResult, SwitchOrKeep, ShowLastCase, CaseSelected, EmptyState);
CORE_ENUM(BackgroundState, CasePickIdle, BankerIdle, OpenMyCase, SwitchOrKeep);

using CaseList = std::vector<Core::Ref<MiniGameCaseView>>;

// The board of the case-opening game, with its offer panel and its result.
class GorseMiniGameView final : public Engine::Component {
 public:
  using Done = Core::Action<>;

  static void Describe(Core::TypeTable<GorseMiniGameView>& type);

  void InitialiseGame(std::int32_t numCasesToOpen, std::int32_t roundNumber);
  // Unopened ones; fewer than asked for when the board has no more.
  CaseList GetRandomCases(std::size_t count) const;
  // Throws unless exactly one is unopened.
  MiniGameCaseView& GetFinalCase() const;
  void ShowFinalCase(bool show) { FinalCase->GetNode().SetActive(show); }
  // QuickSelectCases passes an empty action for onComplete, so code behind this call can't count
  // on a callback being there.
  void ShowHudState(HudState state, Done onComplete);
  void ShowBackgroundState(BackgroundState state, Done onComplete);
  void ShowBars(Done onComplete);
  void HideBars(Done onComplete) { barAnimator->Show(false, std::move(onComplete)); }
  void SelectGoldBars(Done onComplete);
  void ShowSpotlightSequence(Done onComplete, float delay) {
    StartRoutine(SweepSpotlights(onComplete, delay));
  }
  void InitSelectMyCase(std::int32_t numCasesToOpen, std::int32_t roundNumber);
  // The controller passes what is left in the current phase, not its starting size. With three
  // cases to open one by one, successive calls bring 3, 2 and 1; at 0 the controller doesn't call.
  void InitSelectCases(std::int32_t numCasesToOpen, std::int32_t roundNumber);

  void MoveToMyCaseSelectedPosition(MiniGameCaseView& moved, Done onComplete);
  void MoveCase(MiniGameCaseView& moved, Done onComplete);
  // Fly dereferences nothing by itself here: both FinalCase and finalRevealPosition must be set
  // before this call.
  void MoveFinalCaseToRevealPosition(Done onComplete) { Fly(*FinalCase, *finalRevealPosition, onComplete); }
  void RevealCase(MiniGameCaseView& opened, Done onComplete);
  // The list is moved into the routine, which therefore keeps its own batch while it works through
  // the cases.
  void QuickRevealCases(CaseList cases, Done onComplete) {
    StartRoutine(RevealInTurn(std::move(cases), onComplete));
  }
  void HideSelectedCases();

  // Offers are in coins, and `betMultiplier` is the coin value.
  void InitBankerOffer(std::int64_t currentOffer, std::int64_t betMultiplier, std::int32_t numCasesNextRound,
                       std::int32_t prevPhase);
  // The controller passes true when the player trades for the last unopened case, and false when
  // they keep their own or are offered a peek.
  void SetSwapPosition(bool swap);
  void InitFinalResult(std::int64_t currentOffer, std::int64_t betMultiplier);
  void StartFinalResultRollUp(Done onComplete);
  // Only raises a flag; the caller gets no signal that the roll-up has ended.
  void StopFinalResultRollUp() { quitRollup = true; }

  // Called by the animations of the offer.
  void PlayBankerOfferSound() { Play(gorseConfig->BankerOfferFlip(previousBankerOffer)); }
  // Any rating other than GOOD leads to the same bad clip, so BAD and VERY_BAD sound alike here.
  void PlayCrowdReactionToOfferSound() { Play(gorseConfig->CrowdReaction(crowdReaction)); }
  void PlayNoPactCrowdReactionSound() { Play(gorseConfig->crowdGoodReaction); }

  // Stands in for the case the player ends with. The controller gives it a number and a value when
  // the player first picks a case, and again at the swap or peek decision, hiding the real case so
  // that the two don't show together.
  Core::Ref<MiniGameCaseView> FinalCase;

 private:
  using Text = Core::Ref<Engine::Label>;
  using Place = Core::Ref<Engine::Node>;

  // Starting value of previousBankerOffer. At 100, BankerOfferFlip picks the lessThanOrEqualTo100
  // clip until another value is stored.
  static constexpr std::int64_t kOfferToBeat = 100;

  void Init(GorseMiniGameController& game, const GorseConfig& config, Audio::IAudioSources& sources,
            Core::Container& services);
  void UninitialiseGame();
  CaseList Unopened() const;
  void QueueOpened(MiniGameCaseView& opened);
  void Fly(MiniGameCaseView& moved, Engine::Node& target, Done onComplete);
  // Takes an amount already converted to coins; it applies the number format and does no
  // conversion.
  std::string Coins(std::int64_t amount) const {
    return Utils::FormattingTools::FormatCoins(amount, coinFormat);
  }
  void Play(const Clip& clip, float volume = 1) const;
  Core::Routine RevealBars(Done onComplete);
  Core::Routine SweepSpotlights(Done onComplete, float delay);
  Core::Routine RevealInTurn(CaseList cases, Done onComplete);
  Core::Routine RollUp(Done onComplete);
  Core::Routine Pop(Text label, std::string text);

  Core::Ref<MiniGameBarAnimator> barAnimator;
  Core::Ref<Engine::Animator> backgroundAnimator;
  Core::Ref<Engine::Animator> HUDAnimator;
  Place myCasePosition;
  Place openCasePosition;
  Place finalMyCasePosition;
  Place finalRevealPosition;
  std::vector<Place> suitCasePositions;
  std::vector<Core::Ref<GoldBarView>> barViews;
  Text roundNumberText;
  Text roundInfoText;
  Text bankersOfferGoldBarMultiplierText;
  Text bankersOfferSumMultiplierText;
  Text bankersOfferSumLineBetText;
  Text bankersOfferSumTotalBonusText;
  Text bankersOfferNumCasesOnNoPactText;
  std::vector<Text> bankerPreviousOffers;
  Text finalPactMadeText;
  Text finalPactTopTotalText;
  Text finalPactBonusText;
  Text finalPactLineBetText;
  Text finalPactBottomTotalText;
  float textPopInterval = 0.8f;
  Engine::Curve textPopCurve;
  Engine::Curve textRollCurve;
  Engine::Curve hideCaseCurve;
  // XY and Z have separate curves, so the depth of the flight can be tuned without changing its
  // path across the board. Both run from 0 at time 0 to 1 at time 1 by default.
  Engine::Curve moveMyCaseToMyCasePositionXY = Engine::Curve::EaseInOut(0, 0, 1, 1);
  Engine::Curve moveMyCaseToMyCasePositionZ = Engine::Curve::EaseInOut(0, 0, 1, 1);
  Engine::Curve moveCaseToCasePosition;
  // How far a flying case turns towards lying face up: 0 not at all.
  Engine::Curve rotateCaseToCasePosition;
  float caseMoveDuration = 0.1f;
  float rollUpDuration = 0.1f;
  float delayBetweenOpeningEachCaseInQuickPick = 0.2f;
  Utils::CoinFormat coinFormat = Utils::CoinFormat::Commas;

  // Plain pointers that don't own what they point to. They are null at first, and the sound
  // methods use gorseConfig unchecked, so it has to be set before an animation can call them.
  GorseMiniGameController* controller = nullptr;
  const GorseConfig* gorseConfig = nullptr;
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Core::Container> container;
  CaseList caseViews;
  CaseList casesToHide;
  std::vector<Core::Ref<BonusSpotlightView>> spotLightViews;
  std::vector<Core::Ref<GoldBarView>> barViewsToSelect;
  // Chooses the flip sound: 100 or less, 101 to 200, and above 200 each have a clip.
  std::int64_t previousBankerOffer = kOfferToBeat;
  Rating crowdReaction{};
  std::int64_t bonusAmount = 0;
  std::int64_t betAmount = 0;
  // Of the one batch of animations that is being waited for.
  std::int32_t pendingAnimations = 0;
  bool quitRollup = false;
  bool showBars = false;
};

// Passes the sound calls of an animation elsewhere in the scene on to the board.
class GorseAudioHelper final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GorseAudioHelper>& type);

  // The reference must be set before the animation fires, as these calls go straight through it.
  void PlayBankerOfferSound() { gorseMiniGameView->PlayBankerOfferSound(); }
  void PlayCrowdReactionToOfferSound() { gorseMiniGameView->PlayCrowdReactionToOfferSound(); }
  void PlayNoPactCrowdSound() { gorseMiniGameView->PlayNoPactCrowdReactionSound(); }

 private:
  Core::Ref<GorseMiniGameView> gorseMiniGameView;
};

}  // namespace Qor::Slots::GameFeatures::Gorse
