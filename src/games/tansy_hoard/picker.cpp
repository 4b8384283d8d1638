/*
 * Runs a tile-picking bonus from spin data to payout. The view reads the outcomes and the win,
 * shows the board, and hands out the outcomes in list order as tiles are tapped or drawn by a
 * countdown. Multipliers and extra picks reach the running counts by flying texts, while boosts
 * raise total and tiles after a delay. The board has to be populated before it is shown, because
 * populating zeroes the pick count and showing adds the initial picks. The presenter forwards
 * outside calls to the view and answers waiting callers itself when there is none.
 */
#include "games/tansy_hoard/picker.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "core/runtime.h"
#include "core/timer.h"

namespace Qor::Slots::TansyHoard {

using namespace TNHConstants;
using Utils::CoinFormat;
using Utils::FormattingTools::FormatCoins;

namespace {

// Length of one half of a pop, so growing and shrinking together take 0.4 seconds.
constexpr float kPopSeconds = 0.2f;

// Zero is written here and not passed on, so an empty total reads 0 whatever FormatCoins makes of
// it.
std::string Commas(std::int64_t amount) {
  return amount == 0 ? "0" : FormatCoins(amount, CoinFormat::Commas);
}

}  // namespace

// Compares the type with exact upper-case names. A missing or different type matches none of them
// and leaves the defaults, which IsMultiplier counts as a multiplier of 0.
PickData PickData::From(const Core::Value& pick) {
  PickData data;
  const std::string type = pick[PICKER_DATA_PICK_TYPE].TryText().value_or("");
  // Parsed as 64 bits and saturated into the 32-bit fields: 3000000000 becomes 2147483647, where a
  // plain cast would turn negative. An absent amount counts as 0.
  const auto amount = Core::Saturate<std::int32_t>(
      pick[PICKER_DATA_AMOUNT].HasValue() ? ParseInt64(pick[PICKER_DATA_AMOUNT]) : 0);
  if (type == "MULTIPLIER") {
    data.multiplier = amount;
  } else if (type == "PICK") {
    data.isPick = true;
    data.extraPick = amount;
  } else if (type == "REVEALEDMULTIPLIERBOOST") {
    data.isBooster = true;
    data.booster = amount;
  }
  return data;
}

void TNHPickerManager::Describe(Core::TypeTable<TNHPickerManager>& type) {
  using Self = TNHPickerManager;
  // The quoted names are plain strings that the compiler does not check against the members beside
  // them, so a renamed member leaves its string as it was.
  type.Base<Component>()
      .Field("textMultiplier", &Self::textMultiplier)
      .Field("pickerAnimator", &Self::pickerAnimator)
      .Field("boosterShow", &Self::boosterShow)
      .Field("pickerID", &Self::pickerID);
}

void TNHPickerManager::Trigger(const char* name) {
  if (pickerAnimator) pickerAnimator->SetTrigger(name);
}

// Undoes whatever the setters below have done, and switches on the button that Pick and RevealAll
// switch off, so that the tile can serve the next board.
void TNHPickerManager::Reset() {
  // A Normal trigger still pending from an earlier reset is dropped before a new one is set at the
  // end.
  if (pickerAnimator) pickerAnimator->ResetTrigger(TRIGGER_NORMAL);
  SetInteractable(true);
  isMultiPlier = false;
  multiPlierValue = 1;
  if (boosterShow) boosterShow->SetActive(false);
  if (textMultiplier) textMultiplier->text.clear();
  if (pickerAnimator) pickerAnimator->SetTrigger(TRIGGER_NORMAL);
}

void TNHPickerManager::SetInteractable(bool interactable) {
  if (auto* button = GetNode().Get<Engine::Button>()) button->SetInteractable(interactable);
}

// Marks the tile as a multiplier besides labelling it. ApplyBoost raises only tiles with this
// mark, and the value kept here is the one that flies to the total.
void TNHPickerManager::SetMultiplierValue(int n) {
  multiPlierValue = n;
  isMultiPlier = true;
  if (textMultiplier) textMultiplier->text = "X" + std::to_string(n);
}

void TNHPickerManager::SetExtraPickValue(int n) {
  if (textMultiplier) textMultiplier->text = "+" + std::to_string(n) + "PICK";
}

// The tile does not show the size of the boost, so the argument goes unused; ApplyBoost takes the
// number from the outcome.
void TNHPickerManager::SetBoosterValue(int) {
  if (textMultiplier) textMultiplier->text = "PRIZE BOOST";
  if (boosterShow) boosterShow->SetActive(true);
}

// Adds to the value already there, so boosts stack: X5 raised by 2 shows X7, and a further 3 makes
// it X10.
void TNHPickerManager::UpdateBoosterValue(int b) {
  multiPlierValue += b;
  if (textMultiplier) textMultiplier->text = "X" + std::to_string(multiPlierValue);
  if (boosterShow) boosterShow->SetActive(true);
}

// Labels a tile with an outcome without touching the view's totals, which is why RevealAll can use
// it for what was not picked.
void TNHPickerManager::Show(const PickData& pick) {
  if (pick.isPick) return SetExtraPickValue(pick.extraPick);
  if (pick.isBooster) return SetBoosterValue(pick.booster);
  SetMultiplierValue(pick.multiplier);
}

std::string TNHPickerManager::Text() const {
  return textMultiplier ? textMultiplier->text : "";
}

void TNHPickerFlyingText::Describe(Core::TypeTable<TNHPickerFlyingText>& type) {
  using Self = TNHPickerFlyingText;
  type.Base<Component>()
      .Field("tokenText", &Self::tokenText)
      .Field("FLYING_TEXT_TIME", &Self::FLYING_TEXT_TIME)
      .Field("FLYING_TEXT_TIME_REVERSE", &Self::FLYING_TEXT_TIME_REVERSE);
}

void TNHPickerFlyingText::SetValueText(const std::string& text) {
  if (tokenText) tokenText->text = text;
}

// Members not named here go back to their defaults, so nothing of an earlier flight remains. The
// target is a fixed position and is not followed if its node moves later.
void TNHPickerFlyingText::Move(Engine::Vec3 target, int value, float seconds, bool reverse) {
  flight = {.active = true, .from = GetNode().Position(), .to = target, .seconds = seconds};
  carried = value;
  toPickCounter = reverse;
}

// Each flight is an object of its own, which goes when it arrives.
void TNHPickerFlyingText::OnUpdate() {
  // Step tells whether the flight has arrived, so the value is handed over on landing and not at
  // launch.
  if (!flight.Step(GetNode(), Core::Time().delta)) return;
  if (pickerView) {
    if (toPickCounter) {
      pickerView->OnPickCollected(carried);
    } else {
      pickerView->OnMultiplierCollected(carried);
    }
  }
  // The handover above reads this object's members, so destruction comes after it. It also keeps
  // the value from being delivered twice.
  GetNode().Destroy();
}

// Expands to a bare if, so it has to stand as a statement of its own and not in front of an else.
#define TNH_PICKER(call) \
  if (View) View->call

void TNHPickerPresenter::ShowHidePickerFeature(bool flag, Core::Action<> onComplete) {
  // With no view there is nothing to wait for, so the callback runs at once and the caller can go
  // on.
  if (!View) return onComplete();
  View->ShowHidePickerFeature(flag, std::move(onComplete));
}
void TNHPickerPresenter::ShowPickerFeaturePopUP(bool flag) {
  TNH_PICKER(ShowPickerFeaturePopUP(flag));
}
void TNHPickerPresenter::ShowPickerFeatureWinPopUP(bool flag) {
  TNH_PICKER(ShowPickerFeatureWinPopUP(flag));
}
void TNHPickerPresenter::PopulatePickerData() {
  TNH_PICKER(populatePickerFeatureData());
}
void TNHPickerPresenter::StartCollection(Core::Action<> onComplete) {
  if (!View) return onComplete();
  View->StartCollection(std::move(onComplete));
}
void TNHPickerPresenter::StartTimerFromTask() {
  // Uses the same duration and ending as the restart in Pick, so the first pick gets as long as
  // the later ones.
  TNH_PICKER(StartTimer(TNHPickerView::TOTAL_TIMER_TIME, {View.Get(), &TNHPickerView::TimerCompleted}));
}
void TNHPickerPresenter::RevealAllPicker() {
  TNH_PICKER(RevealAll());
  // Raised with or without a view, so a listener is not left waiting. It follows the call that
  // triggers the reveal, not the end of the tiles' animations.
  pickerGameCompleted.Raise();
}

#undef TNH_PICKER

void TNHPickerView::Describe(Core::TypeTable<TNHPickerView>& type) {
  using Self = TNHPickerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnPickerClicked", &Self::OnPickerClicked)
      .Field("pickerManagersList", &Self::pickerManagersList)
      .Field("pickerFeatureMainObject", &Self::pickerFeatureMainObject)
      .Field("keyPadObject", &Self::keyPadObject)
      .Field("ScarabTriggerPopUp", &Self::ScarabTriggerPopUp)
      .Field("ScarabTriggerWinPopUp", &Self::ScarabTriggerWinPopUp)
      .Field("ScarabTriggerWinText", &Self::ScarabTriggerWinText)
      .Field("mainAnimator", &Self::mainAnimator)
      .Field("totalWinText", &Self::totalWinText)
      .Field("pickNumberText", &Self::pickNumberText)
      .Field("multiplierCollectorText", &Self::multiplierCollectorText)
      .Field("multiplierText", &Self::multiplierText)
      .Field("seedValueText", &Self::seedValueText)
      .Field("totalValueText", &Self::totalValueText)
      .Field("flyingTextObject", &Self::flyingTextObject)
      .Field("flyingTextPositionList", &Self::flyingTextPositionList)
      .Field("totalTarget", &Self::totalTarget)
      .Field("PickTarget", &Self::PickTarget)
      .Field("multiplierGlowAnimator", &Self::multiplierGlowAnimator)
      .Field("PotGlowAnimator", &Self::PotGlowAnimator)
      .Field("timerText", &Self::timerText)
      .Field("countDownDuration", &Self::countDownDuration);
}

void TNHPickerView::Init(TNHPickerPresenter& presenter, ISpinDataProvider& spins, IBetModel& bets,
                         ITNHScarabFeatureManager& scarabs,
                         Audio::IAnimationDrivenAudioPlayerController& audio,
                         const Modules::Games::PublishMinigameBeginEvent* publishBegin,
                         const Modules::Games::PublishMinigameEndedEvent* publishEnded,
                         Qor::Services::NetworkServices::IBalanceModel& balance,
                         GameIntegration::Model::IGamePauseModel& pause) {
  // Joins the two halves: from here on the presenter forwards its calls to this view.
  presenter.View = *this;
  presenterRef = presenter;
  spinData = spins;
  betModel = bets;
  scarabFeature = scarabs;
  audioPlayer = audio;
  begin = publishBegin;
  ended = publishEnded;
  balanceModel = balance;
  pause.GamePaused.Add(this, &TNHPickerView::OnGamePaused);
  pause.GameResumed.Add(this, &TNHPickerView::OnGameResumed);
  // The resting scales are recorded before a pop can run, because Pop grows from them and returns
  // to them. A scale read in mid-pop would leave the label enlarged.
  if (multiplierCollectorText) scaleMultiplierTarget = multiplierCollectorText->GetNode().LocalScale();
  if (pickNumberText) scalePickerTarget = pickNumberText->GetNode().LocalScale();
}

void TNHPickerView::SetShow(Engine::Animator* animator, bool show) {
  if (animator != nullptr) animator->SetBool("Show", show);
}

// A spin that does not award the super bonus leaves the board as it was.
void TNHPickerView::populatePickerFeatureData() {
  const Core::Value superBonus = SpinValue(*spinData, DATA_SUPER_BONUS_KEY);
  if (!superBonus.IsMap() || !superBonus.Contains(PICKER_DATA_WON_KEY)) return;
  pickerList.clear();
  unPickerList.clear();
  alreadyRevealedList.clear();
  // Starts with the whole board and loses each picked tile, so what remains at the end is what
  // RevealAll fills.
  currentButtonList.assign(pickerManagersList.begin(), pickerManagersList.end());
  // Zero and not three, because ShowHidePickerFeature adds the initial picks when the board opens.
  pickerCount = 0;
  currentIndex = 0;
  lastPickerID = -1;
  totalPickCount = 0;
  Won = ParseInt64(superBonus[PICKER_DATA_WON_KEY]);
  Value = superBonus[PICKER_DATA_VALUE_KEY].HasValue() ? ParseInt64(superBonus[PICKER_DATA_VALUE_KEY]) : 0;
  if (superBonus[PICKER_DATA_PICKS_KEY].IsArray()) {
    for (const Core::Value& pick : superBonus[PICKER_DATA_PICKS_KEY].Items())
      pickerList.push_back(PickData::From(pick));
  }
  if (superBonus[PICKER_DATA_UNPICKS_KEY].IsArray()) {
    for (const Core::Value& pick : superBonus[PICKER_DATA_UNPICKS_KEY].Items())
      unPickerList.push_back(PickData::From(pick));
  }
}

void TNHPickerView::ShowPickCount() {
  // Picks are limited by the outcomes left and not by this count, so it can dip below zero while
  // extra picks are in flight. If the third pick gives 2 more, the label shows 0; a tap before
  // they land makes the count -1, which is not drawn, and the landing brings it to 1.
  if (pickNumberText && pickerCount >= 0) pickNumberText->text = std::to_string(pickerCount);
}

// Hiding has nothing to wait for, so its callback runs before this returns. Showing keeps the
// callback until Pick finds the outcomes used up.
void TNHPickerView::ShowHidePickerFeature(bool flag, Core::Action<> complete) {
  onComplete = std::move(complete);
  if (!flag) {
    if (pickerFeatureMainObject) pickerFeatureMainObject->SetActive(false);
    if (keyPadObject) keyPadObject->SetActive(true);
    return onComplete.Take()();
  }
  listOfRemainingIndexes.clear();
  if (pickerFeatureMainObject) pickerFeatureMainObject->SetActive(true);
  if (keyPadObject) keyPadObject->SetActive(false);
  if (totalWinText) totalWinText->text = Commas(Value);
  if (multiplierCollectorText) multiplierCollectorText->text.clear();
  pickerCount += TOTAL_INITIAL_PICK;
  ShowPickCount();
  // Ids are positions in pickerManagersList, so fifteen tiles give 0 to 14.
  for (int id = 0; id < Core::Count(pickerManagersList); ++id) listOfRemainingIndexes.push_back(id);
  if (begin != nullptr) (*begin)("PICKER", 0);
  for (const Core::Ref<TNHPickerManager>& tile : pickerManagersList) {
    if (tile) tile->Reset();
  }
}

void TNHPickerView::OnPickerClicked(int pickerID) {
  Pick(pickerID, true);
}
void TNHPickerView::ForTimerReveal(int pickerID) {
  Pick(pickerID, false);
}

// The n-th pick reveals the n-th outcome, whatever tile it was. Ids outside the board are ignored.
void TNHPickerView::Pick(int pickerID, bool fromTap) {
  if (!pickerFeatureMainObject || !pickerFeatureMainObject->ActiveSelf()) return;
  const bool known =
      pickerID >= 0 && pickerID < Core::Count(pickerManagersList) && pickerManagersList[pickerID];
  const bool untaken = std::ranges::count(listOfRemainingIndexes, pickerID) > 0;
  // The size of pickerList sets the limit here; pickerCount is for display and is not consulted.
  if (known && untaken && currentIndex < pickerList.size() && pickerID != lastPickerID) {
    SetShow(multiplierGlowAnimator.Get(), false);
    audioPlayer->PlayOneShotClip("SFX_PickerPick");
    std::erase(listOfRemainingIndexes, pickerID);
    lastPickerID = pickerID;
    --pickerCount;
    ShowPickCount();
    TNHPickerManager& tile = *pickerManagersList[pickerID];
    const PickData pick = pickerList[currentIndex];
    if (fromTap) tile.ButtonPressed();
    tile.SetInteractable(false);
    if (pick.IsMultiplier()) {
      tile.SetMultiplierValue(pick.multiplier);
      alreadyRevealedList.emplace_back(tile);
      // The tile's value is read when the delay ends. A boost waits just as long, so one picked
      // later raises the tile after the flight has taken the plain value. ApplyBoost adds the
      // boost to the total itself, and it would count twice if the flight carried it too.
      Core::After(0.5, {&timers, [this, flown = Core::Ref<TNHPickerManager>(tile)] {
                          if (!flown) return;
                          Fly(flown->GetPickerID(), "X" + std::to_string(flown->GetMultiplierValue()),
                              totalTarget.Get(), flown->GetMultiplierValue(), false);
                        }});
    } else if (pick.isPick) {
      tile.SetExtraPickValue(pick.extraPick);
      // Leaves at once, without the half second that multipliers wait, but the counter rises only
      // on landing.
      Fly(pickerID, "+" + std::to_string(pick.extraPick), PickTarget.Get(), pick.extraPick, true);
    } else {
      tile.SetBoosterValue(pick.booster);
      Core::After(0.5, {&timers, [this, b = pick.booster] { ApplyBoost(b); }});
    }
    // The flag is read and cleared in one step, so the next tap is not taken for a timed pick. A
    // tapped tile has already had its trigger from ButtonPressed.
    if (std::exchange(isTriggeredFromTimer, false)) {
      tile.PressedReveal();
    } else {
      StopTimer();
    }
    // Every accepted pick starts the full time again, even the last one, whose countdown is
    // stopped by the check below.
    StartTimer(TOTAL_TIMER_TIME, {this, &TNHPickerView::TimerCompleted});
    ++currentIndex;
    // Removed by identity, because this list shrinks and its positions can stop matching the ids.
    std::erase_if(currentButtonList,
                  [&](const Core::Ref<TNHPickerManager>& left) { return left.Get() == &tile; });
  }
  // Stands outside the block above, so a tap on a board without outcomes also ends it. The
  // callback is taken out and runs once. The last text may still be in flight at that moment.
  if (currentIndex >= pickerList.size()) {
    for (const Core::Ref<TNHPickerManager>& left : currentButtonList) {
      if (left) left->SetInteractable(false);
    }
    StopTimer();
    if (onComplete) onComplete.Take()();
  }
}

// With nothing left to pick, or no tile left, the countdown simply ends.
void TNHPickerView::TimerCompleted() {
  if (currentIndex >= pickerList.size() || listOfRemainingIndexes.empty()) return;
  isTriggeredFromTimer = true;
  // Chance decides only which tile opens. What it shows is fixed by currentIndex, so the draw does
  // not affect the outcome.
  const std::size_t drawn = Core::SharedRandom().Index(listOfRemainingIndexes.size());
  ForTimerReveal(listOfRemainingIndexes[drawn]);
}

void TNHPickerView::Fly(int pickerID, const std::string& text, Engine::Node* target, int value,
                        bool reverse) {
  // Without a template, a target or, further down, a mover component, the value is collected at
  // once, so the counts come out the same with no animation.
  if (!flyingTextObject || target == nullptr) {
    if (reverse) return OnPickCollected(value);
    return OnMultiplierCollected(value);
  }
  Engine::Node& flying = flyingTextObject->Instantiate(&GetNode());
  Engine::Vec3 from = flying.Position();
  // Starts from the position set for this tile, else from the tile itself, else from where the
  // copy was created.
  if (pickerID >= 0 && pickerID < Core::Count(flyingTextPositionList) && flyingTextPositionList[pickerID]) {
    from = flyingTextPositionList[pickerID]->Position();
  } else if (pickerID >= 0 && pickerID < Core::Count(pickerManagersList) && pickerManagersList[pickerID]) {
    from = pickerManagersList[pickerID]->GetNode().Position();
  }
  flying.SetPosition(from);
  auto* mover = flying.Get<TNHPickerFlyingText>();
  if (mover == nullptr) {
    flying.Destroy();
    if (reverse) return OnPickCollected(value);
    return OnMultiplierCollected(value);
  }
  // Has to be set before landing, since the value is handed over through this reference and would
  // otherwise be dropped.
  mover->CachePickerViewReference(*this);
  mover->SetValueText(text);
  if (reverse) {
    mover->startMovingReverse(target->Position(), value);
  } else {
    mover->startMoving(target->Position(), value);
    // Multipliers sound at launch; for extra picks OnPickCollected plays the same clip on landing.
    audioPlayer->PlayOneShotClip("SFX_PickerFlyCollect");
  }
}

void TNHPickerView::OnMultiplierCollected(int m) {
  SetShow(multiplierGlowAnimator.Get(), true);
  Core::After(0.5, {&timers, [this] { SetShow(multiplierGlowAnimator.Get(), false); }});
  CollectMultiplier(m);
}

// The total is a sum and not a product: X5 and X3 give 8.
void TNHPickerView::CollectMultiplier(int m) {
  totalPickCount += m;
  if (multiplierCollectorText) multiplierCollectorText->text = Commas(totalPickCount);
  ShowPopInPopOutEffect();
  // StartCollection is what sets this. The first collection after that takes it out, so it runs
  // once.
  if (onCompleteCollection) onCompleteCollection.Take()();
}

void TNHPickerView::OnPickCollected(int n) {
  audioPlayer->PlayOneShotClip("SFX_PickerFlyCollect");
  pickerCount += n;
  ShowPickCount();
  ShowPopUpEffectForPickerCollection();
}

// Counts once for each multiplier revealed before it, and raises each of them.
void TNHPickerView::ApplyBoost(int b) {
  // With X5 and X3 collected as 8, a boost of 2 counts twice and makes the total 12. The tiles
  // then become X7 and X5, which still add up to it.
  for (const Core::Ref<TNHPickerManager>& tile : alreadyRevealedList) {
    if (tile && tile->IsMultiPlier()) totalPickCount += b;
  }
  if (multiplierCollectorText) multiplierCollectorText->text = Commas(totalPickCount);
  ShowPopInPopOutEffect();
  for (const Core::Ref<TNHPickerManager>& tile : alreadyRevealedList) {
    if (tile && tile->IsMultiPlier()) tile->UpdateBoosterValue(b);
  }
}

void TNHPickerView::RevealAll() {
  SetShow(PotGlowAnimator.Get(), true);
  SetShow(multiplierGlowAnimator.Get(), true);
  // The remaining tiles keep their board order and take the unpicked outcomes one by one. Tiles
  // beyond the end of that list are still revealed, with the text they already have. An empty
  // reference uses up its outcome.
  for (std::size_t k = 0; k < currentButtonList.size(); ++k) {
    TNHPickerManager* tile = currentButtonList[k].Get();
    if (tile == nullptr) continue;
    tile->SetInteractable(false);
    if (k < unPickerList.size()) tile->Show(unPickerList[k]);
    tile->SimpleReveal();
  }
}

void TNHPickerView::StartCollection(Core::Action<> then) {
  onCompleteCollection = std::move(then);
  // Collecting 0 leaves the total alone but redraws it, pops the label and runs the callback
  // before returning, so the callback must be stored first.
  CollectMultiplier(0);
}

// The win is what the backend decided, whatever the board showed.
void TNHPickerView::ShowPickerFeatureWinPopUP(bool flag) {
  if (!flag) {
    if (mainAnimator) mainAnimator->SetTrigger(ANIMATION_BETUP_HIDE_TRIGGER);
    scarabFeature->ResetProgressSUperBonus();
    // The popups stay active for a second after the trigger; switched off at once, they would be
    // gone before the hide animation could show.
    Core::After(1, {&timers, [this] {
                      if (ScarabTriggerWinPopUp) ScarabTriggerWinPopUp->SetActive(false);
                      if (ScarabTriggerPopUp) ScarabTriggerPopUp->SetActive(false);
                    }});
    return;
  }
  if (ScarabTriggerWinPopUp) ScarabTriggerWinPopUp->SetActive(true);
  if (ScarabTriggerWinText) ScarabTriggerWinText->text = Commas(Won);
  if (mainAnimator) mainAnimator->SetTrigger(ANIMATION_BETUP_SHOW_TRIGGER);
  if (ended != nullptr) (*ended)("PICKER", Won, betModel->CurrentTotalBet());
  // Each call with true credits the win again, so the popup must be shown once for each bonus.
  balanceModel->AddToBalance(Won, Qor::Services::NetworkServices::BalanceType::token);
  // Written now, because the delayed reset below sets the total back to 0.
  if (multiplierText) multiplierText->text = "X  " + std::to_string(totalPickCount);
  if (seedValueText) seedValueText->text = Commas(Value);
  if (totalValueText) totalValueText->text = Commas(Won);
  Core::After(0.5, {&timers, [this] {
                      totalPickCount = 0;
                      for (const Core::Ref<TNHPickerManager>& tile : pickerManagersList) {
                        if (tile) tile->Reset();
                      }
                      SetShow(PotGlowAnimator.Get(), false);
                      SetShow(multiplierGlowAnimator.Get(), false);
                    }});
}

void TNHPickerView::ShowPickerFeaturePopUP(bool flag) {
  if (flag) {
    if (ScarabTriggerPopUp) ScarabTriggerPopUp->SetActive(true);
    if (mainAnimator) mainAnimator->SetTrigger(ANIMATION_BETUP_SHOW_TRIGGER);
    return;
  }
  if (mainAnimator) mainAnimator->SetTrigger(ANIMATION_BETUP_HIDE_TRIGGER);
  Core::After(1, {&timers, [this] {
                    if (ScarabTriggerWinPopUp) ScarabTriggerWinPopUp->SetActive(false);
                    if (ScarabTriggerPopUp) ScarabTriggerPopUp->SetActive(false);
                  }});
}

void TNHPickerView::SetTimerText(const std::string& text) {
  shownTimer = text;
  if (timerText) timerText->text = text;
}

void TNHPickerView::StartTimer(float duration, Core::Action<> done) {
  // Stopping clears timerDone, so it has to come before the new callback is stored.
  StopTimer();
  timing = true;
  timerValue = 0;
  timerDuration = duration;
  timerDone = std::move(done);
}

// Drops the pending callback without calling it, so a stopped countdown makes no pick.
void TNHPickerView::StopTimer() {
  timing = false;
  timerDone = {};
  SetTimerText("00:00");
}

void TNHPickerView::ShowPopInPopOutEffect() {
  // Takes effect on the next update. A pop already under way starts over from the resting scale,
  // so repeated pops do not add up.
  collectorPop = 0;
}
void TNHPickerView::ShowPopUpEffectForPickerCollection() {
  counterPop = 0;
}

// Up by 30% in height and depth over a fifth of a second, then back.
void TNHPickerView::Pop(Engine::Label* label, Engine::Vec3 rest, float& elapsed) {
  if (elapsed < 0 || label == nullptr) return;
  elapsed += Core::Time().delta;
  // Runs from 0 to 2, with the peak at 1. At 0.1 seconds it is 0.5 and the scale is 1.15 times the
  // rest; at 0.3 seconds it is 1.5 and the scale is 1.15 again. The cap keeps a long frame from
  // shrinking the label below its rest.
  const float half = std::min(elapsed / kPopSeconds, 2.0f);
  const float grow = half <= 1 ? half : 2 - half;
  label->GetNode().SetLocalScale({rest.x, rest.y * (1 + 0.3f * grow), rest.z * (1 + 0.3f * grow)});
  if (half >= 2) {
    label->GetNode().SetLocalScale(rest);
    elapsed = -1;
  }
}

// The display shows what is left of the pick timer itself, never more than countDownDuration; a pause
// freezes both.
void TNHPickerView::OnUpdate() {
  // The pops come before the pause check, so they go on while the countdown is frozen.
  Pop(multiplierCollectorText.Get(), scaleMultiplierTarget, collectorPop);
  Pop(pickNumberText.Get(), scalePickerTarget, counterPop);
  if (!timing || paused) return;
  timerValue += Core::Time().delta;
  if (timerValue < timerDuration) {
    const float remaining = std::min(countDownDuration, timerDuration - timerValue);
    // Rounded up, so a started second still shows: with 7 seconds, after 0.5 the remaining 6.5
    // reads 00:07, and 00:00 appears only at the end.
    const int left = std::max(0, static_cast<int>(std::ceil(remaining)));
    SetTimerText(std::string(left < 10 ? "00:0" : "00:") + std::to_string(left));
    return;
  }
  // Cleared before the callback, because TimerCompleted may make a pick that starts the next
  // countdown. Clearing it afterwards would stop that one.
  timing = false;
  SetTimerText("00:00");
  if (timerDone) timerDone.Take()();
}

}  // namespace Qor::Slots::TansyHoard
