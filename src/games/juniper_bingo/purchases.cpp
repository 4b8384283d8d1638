/*
 * Turns bets into store purchase IDs and runs the bonus-ball and rocket displays of a bingo round.
 * The lookup tables map a total bet to a tier, and the lookups append that tier to a product
 * prefix. The other components talk through events: they register in OnCreate, react in
 * HandleEvent and unregister in CleanupListeners. A bingo raises bonus events, which fill the
 * counter and the slots, and a bonus-ball call spends one of each. The rocket button appears when
 * a game finishes, asks for a purchase, plays its fireworks once the dialogue has closed, calls
 * extra numbers and then announces the end of the game again.
 */
#include "games/juniper_bingo/purchases.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/buttons.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"

namespace Games::JuniperBingo {

void BingoPurchaseLookup::Describe(Core::TypeTable<BingoPurchaseLookup>& type) {
  type.Base<Engine::Component>();
}

// Fills the maps that the lookups search, so it has to run before them; with empty maps they
// return empty strings. Writing by key means that a second run only overwrites the same entries.
void BingoPurchaseLookup::BuildTables() {
  // Key: the total bet; tiers of the first, second and third purchase of a round.
  struct Row {
    std::int64_t bet;
    Tiers extraBalls;
    Tiers bingomill;
    Tiers rocket;
    std::int32_t patterns;
    std::int32_t bonus;
    std::int32_t combo;
    std::int32_t spin;
  };
  constexpr Tiers kNone{0, 0, 0};
  constexpr Tiers kTop{60, 60, 60};
  // Rows below 5000 carry rocket tiers only. In the 6000 row the rocket's {2, 3, 5} means tier 2
  // for the first purchase, 3 for the second and 5 for the third.
  const std::vector<Row> rows{
      {1000, kNone, kNone, {1, 1, 1}, 0, 0, 0, 0},
      {1500, kNone, kNone, {1, 1, 2}, 0, 0, 0, 0},
      {2000, kNone, kNone, {1, 1, 2}, 0, 0, 0, 0},
      {3000, kNone, kNone, {1, 2, 3}, 0, 0, 0, 0},
      {4000, kNone, kNone, {1, 2, 4}, 0, 0, 0, 0},
      {5000, {1, 2, 4}, {1, 1, 1}, {1, 2, 4}, 1, 1, 3, 1},
      {6000, {1, 2, 4}, {1, 1, 2}, {2, 3, 5}, 2, 1, 3, 1},
      {10000, {1, 2, 4}, {1, 1, 2}, {2, 4, 8}, 2, 1, 4, 1},
      {15000, {2, 4, 8}, {1, 2, 3}, {3, 6, 12}, 3, 1, 6, 1},
      {20000, {2, 4, 8}, {1, 2, 4}, {4, 8, 16}, 4, 1, 8, 1},
      {30000, {3, 6, 12}, {2, 3, 6}, {6, 12, 24}, 6, 2, 12, 1},
      {40000, {4, 8, 16}, {2, 4, 8}, {8, 16, 32}, 8, 2, 15, 1},
      {50000, {5, 10, 20}, {3, 5, 10}, {10, 20, 40}, 10, 3, 19, 1},
      {60000, {6, 12, 24}, {3, 6, 12}, {12, 24, 48}, 12, 3, 23, 1},
      {100000, {10, 20, 40}, {5, 10, 20}, {20, 40, 56}, 20, 5, 38, 1},
      {150000, {15, 30, 52}, {8, 15, 30}, {30, 52, 60}, 30, 8, 51, 1},
      {200000, {20, 40, 56}, {10, 20, 40}, {40, 56, 60}, 40, 10, 55, 1},
      {300000, {30, 52, 60}, {15, 30, 52}, {52, 60, 60}, 52, 15, 60, 1},
      {400000, {40, 56, 60}, {20, 40, 56}, {56, 60, 60}, 56, 20, 0, 1},
      {500000, {50, 60, 60}, {25, 50, 60}, kTop, 60, 25, 0, 1},
      {600000, {52, 60, 60}, {30, 52, 60}, kTop, 60, 30, 0, 1},
      {1000000, kTop, {50, 60, 60}, kTop, 60, 50, 0, 1},
      {1500000, kTop, {55, 60, 60}, kTop, 60, 55, 0, 1},
      {2000000, kTop, kTop, kTop, 60, 60, 0, 1},
      {3000000, kTop, kTop, kTop, 60, 60, 0, 1},
      {4000000, kTop, kTop, kTop, 60, 60, 0, 1},
      {5000000, kTop, kTop, kTop, 60, 60, 0, 1},
      {6000000, kTop, kTop, kTop, 60, 60, 0, 1},
      {10000000, kTop, kTop, kTop, 60, 60, 0, 1},
      {15000000, kTop, kNone, kTop, 60, 60, 0, 1},
      {20000000, kTop, kNone, kTop, 60, 60, 0, 1},
      {30000000, kTop, kNone, kTop, 60, 60, 0, 1},
  };
  // A zero tier means that the product has no entry at that bet, so the key is left out and Id
  // later returns an empty string. At 400000, for example, combo is 0 and the combo pack yields no
  // ID. The rocket has a tier in every row and needs no test.
  for (const Row& row : rows) {
    if (row.extraBalls[0] != 0) extraBalls[row.bet] = row.extraBalls;
    if (row.bingomill[0] != 0) extraBallsBingomill[row.bet] = row.bingomill;
    rocket[row.bet] = row.rocket;
    if (row.patterns != 0) extraPatterns[row.bet] = row.patterns;
    if (row.bonus != 0) bonusPatterns[row.bet] = row.bonus;
    if (row.combo != 0) comboPack[row.bet] = row.combo;
    if (row.spin != 0) extraSpin[row.bet] = row.spin;
  }
}

std::int64_t BingoPurchaseLookup::Clamp(std::int64_t num) const {
  return std::clamp(num, minBet, maxBet);
}

// The rocket has a lower bound of its own, as its table begins at smaller bets than the others.
std::int64_t BingoPurchaseLookup::ClampRocket(std::int64_t num) const {
  return std::clamp(num, rocketMinBet, maxBet);
}

// The key must equal a row's bet exactly; there is no rounding to the nearest row. An unknown key,
// or a times outside 0 to 2, gives an empty string, which callers must take as no product. The
// range test also protects the index into the three tiers.
std::string BingoPurchaseLookup::Id(const std::string& prefix, const std::map<std::int64_t, Tiers>& table,
                                    std::int64_t key, std::int32_t times) {
  const auto found = table.find(key);
  if (found == table.end() || times < 0 || times > 2) return {};
  return prefix + std::to_string(found->second[static_cast<std::size_t>(times)]);
}

// Variant for products whose tier does not depend on earlier purchases in the round. An unknown
// key gives an empty string here too.
std::string BingoPurchaseLookup::Id(const std::string& prefix,
                                    const std::map<std::int64_t, std::int32_t>& table, std::int64_t key) {
  const auto found = table.find(key);
  return found == table.end() ? std::string() : prefix + std::to_string(found->second);
}

// betAmount is the bet per card. Two cards at 5000 make 10000; if the clamp leaves that unchanged,
// timesPurchased 1 picks the second of {1, 2, 4} and the ID ends in "tier2".
std::string BingoPurchaseLookup::LookupExtraBallPurchaseID(std::int32_t cards, std::int64_t betAmount,
                                                           std::int32_t timesPurchased) const {
  return Id("brightwellhallextraballstier", extraBalls, Clamp(betAmount * cards), timesPurchased);
}

// Takes no card count: the amount is used as the key directly, so it must already be one of the
// table's bets once clamped.
std::string BingoPurchaseLookup::LookupExtraBallBingomillPurchaseID(std::int64_t betAmount,
                                                                    std::int32_t timesPurchased) const {
  return Id("bingomillextraballstier", extraBallsBingomill, Clamp(betAmount), timesPurchased);
}

std::string BingoPurchaseLookup::LookupRocketPurchaseID(std::int32_t cards, std::int64_t betAmount,
                                                        std::int32_t timesPurchased) const {
  return Id("rockettier", rocket, ClampRocket(betAmount * cards), timesPurchased);
}

std::string BingoPurchaseLookup::LookupExtraPatternPurchaseID(std::int32_t cards,
                                                              std::int64_t betAmount) const {
  return Id("extrapatternstier", extraPatterns, Clamp(betAmount * cards));
}

std::string BingoPurchaseLookup::LookupBonusPatternPurchaseID(std::int32_t cards,
                                                              std::int64_t betAmount) const {
  return Id("bonuspatternstier", bonusPatterns, Clamp(betAmount * cards));
}

// Shares the extra-pattern table and differs only in the prefix, so a change to the patterns
// column changes the wild-ball tiers as well.
std::string BingoPurchaseLookup::LookupWildBallsPurchaseID(std::int32_t cards, std::int64_t betAmount) const {
  return Id("wildballstier", extraPatterns, Clamp(betAmount * cards));
}

std::string BingoPurchaseLookup::LookupComboPackPurchaseID(std::int32_t cards, std::int64_t betAmount) const {
  return Id("combopackstier", comboPack, Clamp(betAmount * cards));
}

std::string BingoPurchaseLookup::LookupExtraSpinPurchaseID(std::int32_t cards, std::int64_t betAmount) const {
  return Id("bonusspintier", extraSpin, Clamp(betAmount * cards));
}

// The discount badge.

void DiscountDisplay::Describe(Core::TypeTable<DiscountDisplay>& type) {
  type.Base<Engine::Component>()
      .Field("line1", &DiscountDisplay::line1)
      .Field("line2", &DiscountDisplay::line2);
}

// Exactly one of the two texts is filled, and the other is emptied so that a label from an earlier
// bet does not linger. Below 10000 the first line is used, from 10000 on the second.
std::pair<std::string, std::string> DiscountDisplay::TextsFor(std::int64_t totalBet) {
  if (totalBet < 10000) return {"HOT\nITEM!", ""};
  static const std::map<std::int64_t, std::string> saves{
      {10000, "SAVE\n20%"},  {15000, "SAVE\n14%"}, {20000, "SAVE\n11%"}, {30000, "SAVE\n14%"},
      {40000, "SAVE\n17%"},  {50000, "SAVE\n17%"}, {60000, "SAVE\n15%"}, {100000, "SAVE\n16%"},
      {150000, "SAVE\n19%"}, {200000, "SAVE\n17%"}};
  const auto found = saves.find(totalBet);
  // Totals without an entry of their own get 26%. That covers everything above 200000, but also
  // values between two keys, such as 25000.
  return {"", found == saves.end() ? std::string("SAVE\n26%") : found->second};
}

void DiscountDisplay::OnCreate() {
  ListenFor(*this, {BingoGameSetupEvent::Name(), BingoSetupCardValueChange::Name(),
                    BingoSetupCardNumberChange::Name()});
}

// The bet is read one frame after the event, so that changes made in the same frame are counted.
// Without a score calculator the total is taken as 0, which shows the first text.
Core::Routine DiscountDisplay::RefreshNextFrame() {
  co_await Core::NextFrame();
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  const auto [first, second] = TextsFor(scores == nullptr ? 0 : scores->TotalBet());
  SetText(line1, first);
  SetText(line2, second);
}

bool DiscountDisplay::HandleEvent(const IBingoEvent&) {
  // Not the component's own routine: a set-up screen switched off for a moment still gets its badge.
  Core::StartRoutine(this, RefreshNextFrame());
  return false;
}

// The names must match those in OnCreate; an event missing here would leave the component
// registered for it.
bool DiscountDisplay::CleanupListeners() {
  StopListeningFor(*this, {BingoGameSetupEvent::Name(), BingoSetupCardValueChange::Name(),
                           BingoSetupCardNumberChange::Name()});
  return true;
}

// The bonus-ball counter.

void BingoBonusBallTracker::Describe(Core::TypeTable<BingoBonusBallTracker>& type) {
  type.Base<Engine::Component>()
      .Field("numberDisplay", &BingoBonusBallTracker::numberDisplay)
      .Field("floatSprite", &BingoBonusBallTracker::floatSprite);
}

void BingoBonusBallTracker::OnCreate() {
  ListenFor(*this,
            {BingoGotBonusEvent::Name(), BingoBoardResetEvent::Name(), BingoCallBonusBallEvent::Name()});
}

// Counts down one frame after the call event, the same delay that BingoBonusBallsView uses to
// spend a ball, so the number and the slots change together.
Core::Routine BingoBonusBallTracker::TakeOneLater() {
  co_await Core::NextFrame();
  --bonusBalls;
  SetText(numberDisplay, std::to_string(bonusBalls));
}

bool BingoBonusBallTracker::HandleEvent(const IBingoEvent& evt) {
  // Events that arrive while the node is inactive are dropped and not made up for later.
  if (!GetNode().ActiveInHierarchy()) return false;
  if (dynamic_cast<const BingoGotBonusEvent*>(&evt) != nullptr) {
    ++bonusBalls;
    SetText(numberDisplay, std::to_string(bonusBalls));
    // Each bonus event counts as one ball here and queues one additional ball, whatever the event
    // itself carries.
    Trigger(BingoQueueAdditionalBall());
    if (floatSprite && GetNode().Parent() != nullptr) {
      // The floater hangs from the parent, not from the counter, so its position is worked out
      // from the counter's own: 50 units higher and 2 nearer along z. It removes itself after 2
      // seconds.
      Engine::Node& floater = floatSprite->Instantiate(GetNode().Parent());
      floater.SetLocalPosition(GetNode().LocalPosition() + Engine::Vec3(0, 50, -2));
      floater.DestroyAfter(2);
    }
  } else if (dynamic_cast<const BingoCallBonusBallEvent*>(&evt) != nullptr) {
    StartRoutine(TakeOneLater());
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    bonusBalls = 0;
    SetText(numberDisplay, "0");
  }
  return false;
}

bool BingoBonusBallTracker::CleanupListeners() {
  StopListeningFor(
      *this, {BingoGotBonusEvent::Name(), BingoBoardResetEvent::Name(), BingoCallBonusBallEvent::Name()});
  return true;
}

// The bonus-ball slots.

void BingoBonusBallsView::Describe(Core::TypeTable<BingoBonusBallsView>& type) {
  using Self = BingoBonusBallsView;
  type.Base<Engine::Component>()
      .Field("bonusBallTemplate", &Self::bonusBallTemplate)
      .Field("maxBonusBallsAnimTemplate", &Self::maxBonusBallsAnimTemplate)
      .Field("bonusBallSlots", &Self::bonusBallSlots)
      .Field("spentBonusBalls", &Self::spentBonusBalls);
}

void BingoBonusBallsView::OnCreate() {
  // bonusBalls runs parallel to bonusBallSlots, and AddBall indexes both with the same i. The
  // sizing must therefore come before any ball can be added.
  bonusBalls.assign(bonusBallSlots.size(), nullptr);
  ListenFor(*this,
            {BingoGameSetupEvent::Name(), BingoGotBonusEvent::Name(), BingoBoardResetEvent::Name(),
             BingoCallBonusBallEvent::Name(), BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name()});
  Clear();
}

// Returns to an empty round: balls are destroyed, spent markers hidden and the counters zeroed.
// The vector keeps its length, because only the references are reset.
void BingoBonusBallsView::Clear() {
  for (Core::Ref<Engine::Node>& ball : bonusBalls) {
    if (ball) ball->Destroy();
    ball.Reset();
  }
  for (const Core::Ref<Engine::Node>& spent : spentBonusBalls) SetShown(spent, false);
  totalBonusBalls = 0;
  bonusBallsAnimQueue = 0;
  queueLoopInProgress = false;
}

// Puts one ball in the first slot that is neither filled nor marked as spent. A spent ball is only
// deactivated, so its reference still blocks the slot until Clear. When no slot is free nothing
// happens and the ball is not shown.
void BingoBonusBallsView::AddBall() {
  for (std::size_t i = 0; i < bonusBallSlots.size(); ++i) {
    const bool spent = i < spentBonusBalls.size() && spentBonusBalls[i] && spentBonusBalls[i]->ActiveSelf();
    if (bonusBalls[i] || spent || !bonusBallSlots[i] || !bonusBallTemplate) continue;
    Engine::Node& ball = bonusBallTemplate->Instantiate(bonusBallSlots[i].Get());
    ball.SetLocalPosition(Engine::Vec3(0));
    bonusBalls[i] = &ball;
    // Slots fill from the front, so reaching the last one means that no earlier slot could take
    // the ball. That starts the special animation and its louder sounds in place of the normal
    // one.
    if (i + 1 == bonusBallSlots.size()) {
      // On the controller, which stays active, so that the pause that this sets always ends.
      if (BingoGameControl* control = BingoGameControl::Instance()) {
        control->StartRoutine(MaxAnimation());
      } else {
        StartRoutine(MaxAnimation());
      }
      Trigger(BingoPlayAudioEvent("BonusBallMax", 0.5f));
      Trigger(BingoPlayAudioEvent("MaxedOut", 2));
    } else {
      Trigger(BingoPlayAudioEvent("BonusBall", 0.5f));
    }
    return;
  }
}

// Empties the animation queue one ball at a time. Each bonus event starts this routine, but the
// flag lets only one loop work; the other calls return at once and leave their ball to the running
// loop.
Core::Routine BingoBonusBallsView::RunQueue() {
  if (queueLoopInProgress) co_return;
  queueLoopInProgress = true;
  while (bonusBallsAnimQueue > 0) {
    AddBall();
    --bonusBallsAnimQueue;
    // Up to a total of 9 the balls appear one by one, spaced by the game speed but at most 3
    // seconds apart. Above 9 there is no wait, so the rest of the queue appears at once.
    if (totalBonusBalls <= 9) {
      const BingoGameControl* control = BingoGameControl::Instance();
      co_await Core::Seconds(std::min(control == nullptr ? 3.0f : control->GameSpeed(), 3.0f));
    }
  }
  queueLoopInProgress = false;
}

// Hides all slots but the last, plays the animation for 6 seconds and shows them again. The two
// pause events must stay paired: without the second, the FANFARE pause set here would not be
// lifted.
Core::Routine BingoBonusBallsView::MaxAnimation() {
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < bonusBallSlots.size(); ++i) SetShown(bonusBallSlots[i], false);
  if (maxBonusBallsAnimTemplate) maxBonusBallsAnim = &maxBonusBallsAnimTemplate->Instantiate(&GetNode());
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::FANFARE, true));
  co_await Core::Seconds(6);
  for (const Core::Ref<Engine::Node>& slot : bonusBallSlots) SetShown(slot, true);
  if (maxBonusBallsAnim) maxBonusBallsAnim->Destroy();
  maxBonusBallsAnim.Reset();
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::FANFARE, false));
}

// Spends the first ball that is still active. An inactive one was spent earlier and is passed
// over, so repeated calls work through the slots from front to back. With none left the routine
// ends without effect.
Core::Routine BingoBonusBallsView::SpendOneLater() {
  co_await Core::NextFrame();
  for (std::size_t i = 0; i < bonusBalls.size(); ++i) {
    if (!bonusBalls[i] || !bonusBalls[i]->ActiveSelf()) continue;
    if (i < spentBonusBalls.size()) SetShown(spentBonusBalls[i], true);
    bonusBalls[i]->SetActive(false);
    co_return;
  }
}

bool BingoBonusBallsView::HandleEvent(const IBingoEvent& evt) {
  if (!GetNode().ActiveInHierarchy()) return false;
  if (dynamic_cast<const BingoGotBingoEvent*>(&evt) != nullptr ||
      dynamic_cast<const BingoGotBonusBingoEvent*>(&evt) != nullptr) {
    const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
    std::int32_t earned = 0;
    // The bonus is recomputed from all cards rather than counted per event, so a bingo reported
    // twice earns nothing extra. With 3 balls granted and 5 bingos now on the cards, two bonus
    // events go out. The total does not fall again until Clear.
    if (scores != nullptr) {
      for (const BingoCardScore& score : scores->CardScores()) earned += score.bingosReceived;
    }
    earned = std::min(earned, MAX_BONUS_BALLS);
    if (earned > totalBonusBalls) {
      const std::int32_t missing = earned - totalBonusBalls;
      // Raised before the events go out, since they lead to RunQueue, which reads this total to
      // choose its pace.
      totalBonusBalls = earned;
      for (std::int32_t i = 0; i < missing; ++i) Trigger(BingoGotBonusEvent(1, nullptr));
    }
  } else if (dynamic_cast<const BingoGotBonusEvent*>(&evt) != nullptr) {
    // This is also where the events triggered in the branch above come back, so bonuses from
    // bingos and from elsewhere take the same path to the slots.
    ++bonusBallsAnimQueue;
    StartRoutine(RunQueue());
  } else if (dynamic_cast<const BingoCallBonusBallEvent*>(&evt) != nullptr) {
    StartRoutine(SpendOneLater());
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    Clear();
  }
  return false;
}

bool BingoBonusBallsView::CleanupListeners() {
  StopListeningFor(
      *this, {BingoGameSetupEvent::Name(), BingoGotBonusEvent::Name(), BingoBoardResetEvent::Name(),
              BingoCallBonusBallEvent::Name(), BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name()});
  return true;
}

// The rocket.

void RocketEffects::Describe(Core::TypeTable<RocketEffects>& type) {
  type.Base<Engine::Component>()
      .Field("ignitionEffect", &RocketEffects::ignitionEffect)
      .Method("DestroyIgnitionEffect", &RocketEffects::DestroyIgnitionEffect)
      .Method("PlayExplosionAudio", &RocketEffects::PlayExplosionAudio);
}

// Plays the launch sound as well as removing the effect, so the sound is heard even when no effect
// is set.
void RocketEffects::DestroyIgnitionEffect() {
  Trigger(BingoPlayAudioEvent("FireworkLaunch"));
  if (ignitionEffect) ignitionEffect->Destroy();
}

void RocketEffects::PlayExplosionAudio() {
  Trigger(BingoPlayAudioEvent("FireworkExplosion"));
}

void BingoRocketButton::Describe(Core::TypeTable<BingoRocketButton>& type) {
  using Self = BingoRocketButton;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("reviewBoardTweenScale", &Self::reviewBoardTweenScale)
      .Field("reviewBoardToggleScript", &Self::reviewBoardToggleScript)
      .Field("rocketMessageLabel", &Self::rocketMessageLabel)
      .Field("rocketTemplate", &Self::rocketTemplate)
      .Field("rocketDaubTemplate", &Self::rocketDaubTemplate)
      .Field("bingoFinishButtonScript", &Self::bingoFinishButtonScript)
      .Field("phoneUIObjectsToHide", &Self::phoneUIObjectsToHide)
      .Field("cardContainer", &Self::cardContainer)
      .Field("centerAnchorTransform", &Self::centerAnchorTransform)
      .Field("iPhone5ButtonPosition", &Self::iPhone5ButtonPosition)
      .Field("iPhone5ButtonScale", &Self::iPhone5ButtonScale)
      .Method("OnClicked", &Self::OnClicked);
}

void BingoRocketButton::Init(Engine::Application& application) {
  app = &application;
}

void BingoRocketButton::OnCreate() {
  ListenFor(*this, {BingoGameFinishedEvent::Name(), BingoPurchaseExtraBallsResponse::Name(),
                    BingoPurchaseRocketResponse::Name(), BingoBoardResetEvent::Name()});
  constexpr float kDenseDotsPerInch = 177;
  const Engine::Window* window = app ? app->GetRenderer().GetWindow() : nullptr;
  // On dense screens the button gets its own place and size. A scale of 0 means that none is
  // configured and keeps the defaults, as does a missing application or window.
  if (window != nullptr && window->Density() >= kDenseDotsPerInch && iPhone5ButtonScale != 0) {
    GetNode().SetLocalPosition(iPhone5ButtonPosition);
    shownScale = Engine::Vec3(iPhone5ButtonScale, iPhone5ButtonScale, 1);
  }
  ShowButton(false);
}

// Hiding shrinks the node but leaves it active, since OnUpdate and the rocket routines still have
// work to do after the button is gone. A running tween is cancelled first, as it would otherwise
// go on changing the scale set here.
void BingoRocketButton::ShowButton(bool shown) {
  Engine::Tweens::Cancel(GetNode());
  if (shown) {
    GetNode().SetLocalScale(Engine::Vec3(0.001f, 0.001f, 1));
    Engine::Tweens::Scale(GetNode(), shownScale, 0.3f).WithEase(Engine::Ease::OutBack);
  } else {
    GetNode().SetLocalScale(Engine::Vec3(0.001f, 0.001f, 1));
  }
}

// Visibility is read from the scale, not from a flag, so a button that is still growing counts as
// hidden until it reaches 1.
bool BingoRocketButton::IsShown() const {
  return GetNode().LocalScale().x >= 1;
}

// The waiting flag lives in the finish button, so a purchase pending there blocks this one and the
// other way round. It is set before the request goes out, so that a response handled during
// Trigger already finds it. A failed rocket response clears it.
void BingoRocketButton::OnClicked() {
  if (bingoFinishButtonScript && bingoFinishButtonScript->WaitingOnBallPurchase()) return;
  if (bingoFinishButtonScript) bingoFinishButtonScript->SetWaitingOnBallPurchase(true);
  Trigger(BingoPurchaseRocketRequest());
}

// Polls after a successful purchase until no node named "GameDialoguePanel" is left in the scene,
// so that no dialogue covers the fireworks. The flag is lowered before anything else, which makes
// the sequence start once per purchase.
void BingoRocketButton::OnUpdate() {
  if (!lookingForOpenDialogues) return;
  if (Engine::Scene::Current().FindByName("GameDialoguePanel") != nullptr) return;
  lookingForOpenDialogues = false;
  ++timesExtraPurchased;
  // Must be set before the routine ends, because that sends a game-finished event which would
  // otherwise bring the button back.
  fireworkAlreadyPlayed = true;
  ShowButton(false);
  if (BingoCardManager* cards = BingoCardManager::Instance()) cards->SetAllowSwipe(false);
  ChangeLayout();
  SetText(rocketMessageLabel, "Watch the fireworks!");
  if (rocketMessageLabel) rocketMessageLabel->GetNode().SetActive(true);
  StartRoutine(RocketAnimation());
}

// With a review board toggle, as in the phone layout: the cards side by side in the middle, the rest aside.
void BingoRocketButton::ChangeLayout() {
  if (!reviewBoardToggleScript) return;
  if (cardContainer && centerAnchorTransform) {
    // Parent and position are remembered for RestoreLayout. The z value is kept during the move,
    // so the cards hold their depth.
    cardContainerOriginalParent = cardContainer->Parent();
    cardContainerOriginalPosition = cardContainer->LocalPosition();
    cardContainer->SetParent(centerAnchorTransform.Get());
    cardContainer->SetLocalPosition(Engine::Vec3(0, 0, cardContainerOriginalPosition.z));
    cardContainer->SetLocalScale(Engine::Vec3(0.9f, 0.9f, 1));
  }
  for (const Core::Ref<Engine::Node>& part : phoneUIObjectsToHide) {
    if (part) part->SetAnchoredPosition(Engine::Vec2(10000, 0));
  }
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  // Without a calculator three cards are assumed. The clamp to 1 to 3 keeps the count in step with
  // the position lists below: two cards stand at -400 and 400, three at -800, 0 and 800.
  const std::int32_t cards = scores == nullptr ? 3 : std::clamp(scores->SelectedCards, 1, 3);
  const std::vector<float> xs = cards == 3   ? std::vector<float>{-800, 0, 800}
                                : cards == 2 ? std::vector<float>{-400, 400}
                                             : std::vector<float>{0};
  cardOriginalPositions.clear();
  for (std::int32_t n = 1; n <= 3; ++n) {
    Engine::Node* card = Engine::Scene::Current().FindByName("Bingo Card #" + std::to_string(n));
    // An entry is stored for each of the three numbers, even for a missing card, so that
    // RestoreLayout can use n - 1 as the index.
    cardOriginalPositions.push_back(card == nullptr ? Engine::Vec3(0) : card->LocalPosition());
    if (card != nullptr && n <= cards)
      card->SetLocalPosition(Engine::Vec3(xs[static_cast<std::size_t>(n - 1)], 0, 0));
  }
}

void BingoRocketButton::ResetReviewBoard() {
  if (!reviewBoardTweenScale) return;
  // Stopped first, so that the tween does not overwrite the scale set next.
  reviewBoardTweenScale->Stop();
  reviewBoardTweenScale->GetNode().SetLocalScale(Engine::Vec3(1));
}

// Undoes ChangeLayout. Without the toggle nothing was moved, and only the review board's scale is
// put back.
void BingoRocketButton::RestoreLayout() {
  if (!reviewBoardToggleScript) {
    if (reviewBoardTweenScale) reviewBoardTweenScale->GetNode().SetLocalScale(Engine::Vec3(1));
    return;
  }
  if (cardContainer && cardContainerOriginalParent) {
    cardContainer->SetParent(cardContainerOriginalParent.Get());
    cardContainer->SetLocalPosition(cardContainerOriginalPosition);
    cardContainer->SetLocalScale(Engine::Vec3(1));
  }
  for (const Core::Ref<Engine::Node>& part : phoneUIObjectsToHide) {
    // The earlier position was not stored: a part listed in phoneUIObjectsToHide comes back at
    // anchored zero, so that has to be its resting place.
    if (part) part->SetAnchoredPosition(Engine::Vec2(0));
  }
  for (std::int32_t n = 1; n <= 3 && static_cast<std::size_t>(n) <= cardOriginalPositions.size(); ++n) {
    Engine::Node* card = Engine::Scene::Current().FindByName("Bingo Card #" + std::to_string(n));
    if (card != nullptr) card->SetLocalPosition(cardOriginalPositions[static_cast<std::size_t>(n - 1)]);
  }
  if (reviewBoardToggleScript->IsShown()) reviewBoardToggleScript->Hide();
}

Core::Routine BingoRocketButton::RocketAnimation() {
  Core::Ref<Engine::Node> rocketNode;
  if (rocketTemplate && GetNode().Parent() != nullptr) {
    Engine::Node& made = rocketTemplate->Instantiate(GetNode().Parent());
    made.SetLocalPosition(Engine::Vec3(-245, reviewBoardToggleScript ? 400 : 280, -60));
    rocketNode = &made;
  }
  co_await Core::Seconds(2.5);
  // Runs alongside this routine, not inside it: the daubs begin to fall at 2.5 seconds and the
  // rocket is removed at 5, while DaubRoutine goes on for about another 1.5 seconds.
  StartRoutine(DaubRoutine());
  co_await Core::Seconds(2.5);
  if (rocketNode) rocketNode->Destroy();
}

// Builds a 2-second flight from (220, 200) to the target, in the coordinates of the number's
// parent, under which the daub is created. The length must match the first wait in DaubRoutine,
// which calls the numbers on landing.
Core::Own<Engine::AnimationClip> BingoRocketButton::DaubDrop(Engine::Vec3 target) {
  auto clip = Core::Make<Engine::AnimationClip>();
  clip->motion.SetCurve("", "x", 0, Engine::Curve::EaseInOut(0, 220, 2, target.x));
  // It leaves its start rising steeply and settles flat onto the number.
  Engine::Curve fall = Engine::Curve::EaseInOut(0, 200, 2, target.y);
  fall.keys.front().outTangent = 360;
  fall.keys.back().inTangent = 0;
  clip->motion.SetCurve("", "y", 0, fall);
  return clip;
}

// Picks numbers so that each of up to three cards gets two hits where possible, drops a daub on
// each, calls them as balls and ends the game. With no card manager nothing is picked, but the
// waits, the clean-up and the final event still take place.
Core::Routine BingoRocketButton::DaubRoutine() {
  const BingoCardManager* manager = BingoCardManager::Instance();
  const BingoSelectionBasket* basket = BingoSelectionBasket::Find();
  std::vector<std::int32_t> toCall;
  std::vector<Core::Ref<BingoCardNumber>> fireworks;
  std::vector<std::vector<std::int32_t>> candidatesOf;
  if (manager != nullptr) {
    for (std::size_t c = 0; c < manager->cardList.size() && c < 3; ++c) {
      const Core::Ref<BingoCard>& card = manager->cardList[c];
      // An empty entry ends the scan; cards after it are not looked at.
      if (!card) break;
      std::int32_t chosen = 0;
      std::vector<std::int32_t> candidates;
      std::vector<Core::Ref<BingoCardNumber>> byNumber;
      for (const Core::Ref<BingoCardNumber>& number : card->Numbers()) {
        if (!number) continue;
        const std::int32_t value = number->Number();
        // A number already picked for an earlier card hits this one too and uses up one of its
        // two. If the first card drew 12 and 40 and this one holds 40, only one more is drawn
        // here.
        if (std::ranges::find(toCall, value) != toCall.end()) {
          ++chosen;
          fireworks.push_back(number);
          continue;
        }
        if (value == 0) continue;
        const bool called = basket != nullptr &&
                            std::ranges::any_of(basket->BallsDrawn(),
                                                [&](const BallPtr& ball) { return ball->number == value; });
        if (called) continue;
        // Numbers that an earlier card holds but did not draw are left out, since calling one now
        // would give that card a further hit.
        const bool earlier = std::ranges::any_of(candidatesOf, [&](const std::vector<std::int32_t>& others) {
          return std::ranges::find(others, value) != others.end();
        });
        if (earlier) continue;
        candidates.push_back(value);
      }
      while (chosen < 2 && !candidates.empty()) {
        const std::int32_t pick = RandomRange(0, static_cast<std::int32_t>(candidates.size()));
        const std::int32_t value = candidates[static_cast<std::size_t>(pick)];
        // Removing the pick prevents drawing it twice and leaves only the undrawn numbers, which
        // are what later cards compare against.
        candidates.erase(candidates.begin() + pick);
        toCall.push_back(value);
        for (const Core::Ref<BingoCardNumber>& number : card->Numbers()) {
          if (number && number->Number() == value) fireworks.push_back(number);
        }
        ++chosen;
      }
      candidatesOf.push_back(candidates);
    }
  }
  std::vector<Core::Ref<Engine::Node>> daubs;
  for (const Core::Ref<BingoCardNumber>& number : fireworks) {
    if (!number || !rocketDaubTemplate || number->GetNode().Parent() == nullptr) continue;
    Engine::Node& daub = rocketDaubTemplate->Instantiate(number->GetNode().Parent());
    daub.SetLocalPosition(Engine::Vec3(0));
    daub.SetLocalScale(Engine::Vec3(1));
    Engine::ClipPlayer& player = daub.GetOrAdd<Engine::ClipPlayer>();
    player.AddClip("DaubDrop", DaubDrop(number->GetNode().LocalPosition()));
    player.Play("DaubDrop");
    daubs.emplace_back(&daub);
  }
  co_await Core::Seconds(2);
  // The numbers are called only now, when the daubs have landed, so that the marks on the cards
  // appear with them.
  for (std::int32_t value : toCall) {
    auto ball = std::make_shared<BingoBall>(value);
    ball->BallType = BINGO_BALL_SCORE_STATE::PLAYED;
    Trigger(BingoBallPickEvent(ball, true, false, false));
    Trigger(BingoEliminateNumberEvent(value));
  }
  co_await Core::Seconds(2);
  for (const Core::Ref<Engine::Node>& daub : daubs) {
    if (daub) daub->Destroy();
  }
  RestoreLayout();
  if (reviewBoardToggleScript) reviewBoardToggleScript->Unlock();
  SetText(rocketMessageLabel, "");
  if (rocketMessageLabel) rocketMessageLabel->GetNode().SetActive(false);
  // Looked up again rather than reusing manager, as about four seconds have passed since that
  // pointer was fetched.
  if (BingoCardManager* cards = BingoCardManager::Instance()) cards->SetAllowSwipe(true);
  // Sent last, after the layout and swiping are restored, so that listeners find the normal
  // screen. This button hears it too but stays hidden, because fireworkAlreadyPlayed is set.
  Trigger(BingoGameFinishedEvent(false));
}

bool BingoRocketButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    // Rocket and extra-ball purchases share one count: two ball purchases leave the rocket on
    // offer, a third withdraws it. The IsShown test keeps a repeated event from restarting the
    // tween.
    if (!fireworkAlreadyPlayed && !IsShown() && timesExtraPurchased != 3) {
      ShowButton(true);
      if (!reviewBoardToggleScript && reviewBoardTweenScale) reviewBoardTweenScale->Play();
      if (reviewBoardToggleScript && reviewBoardToggleScript->IsShown()) reviewBoardToggleScript->Hide();
      if (reviewBoardToggleScript) reviewBoardToggleScript->Unlock();
    }
  } else if (const auto* rocket = dynamic_cast<const BingoPurchaseRocketResponse*>(&evt)) {
    if (rocket->Response_Success) {
      // Only arms OnUpdate; the purchase is counted and the fireworks begin there, once the
      // dialogue is gone.
      lookingForOpenDialogues = true;
    } else if (bingoFinishButtonScript) {
      bingoFinishButtonScript->SetWaitingOnBallPurchase(false);
    }
  } else if (const auto* balls = dynamic_cast<const BingoPurchaseExtraBallsResponse*>(&evt)) {
    if (balls->Response_Success) {
      ++timesExtraPurchased;
      ShowButton(false);
      if (!reviewBoardToggleScript && reviewBoardTweenScale)
        reviewBoardTweenScale->GetNode().SetLocalScale(Engine::Vec3(1));
    }
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    // A new board makes the rocket available again: the fireworks flag and the purchase count
    // start afresh, and the button waits for the next finished game.
    fireworkAlreadyPlayed = false;
    timesExtraPurchased = 0;
    ShowButton(false);
    if (reviewBoardTweenScale) {
      ResetReviewBoard();
    } else if (reviewBoardToggleScript) {
      reviewBoardToggleScript->Unlock();
    }
  }
  return false;
}

bool BingoRocketButton::CleanupListeners() {
  StopListeningFor(*this, {BingoGameFinishedEvent::Name(), BingoPurchaseExtraBallsResponse::Name(),
                           BingoPurchaseRocketResponse::Name(), BingoBoardResetEvent::Name()});
  return true;
}

}  // namespace Games::JuniperBingo
