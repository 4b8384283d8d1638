/*
 * Nudges the player towards higher bet zones with a short notice after a change of bet and with an
 * offer that sets a zone's entry bet. The presenter turns the current zone and coin value into an
 * index from 0 to 6, from which the notification view picks a headline or an eligible jackpot, a
 * character and a prize text. The offer screen sets bets through the same presenter and calls back
 * once it has closed. The notice's amounts and the top coin value are filled in on the bet-up
 * model's Initialised event. One sequence task opens either the notice or the offer, and another
 * publishes the current zone.
 */
#include "games/amber_vale/bet_up.h"

#include "core/numbers.h"
#include "engine/animation/tweens.h"
#include "games/amber_vale/register.h"
#include "host/game_events.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::AmberVale {
namespace {

// A null node, or one without an Animator, is passed over, so callers need no check of their own.
void TriggerNode(const Core::Ref<Engine::Node>& node, const char* trigger) {
  if (!node) return;
  if (auto* animator = node->Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

void ShowNode(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// A zone without multipliers counts as missing, so a non-null result can be asked for front() and
// back() without a further check.
const Bets::BetUpZoneConfig* ZoneAt(const Bets::IBetUpModel& betUp, int index) {
  const auto& zones = betUp.BetUpZones();
  return Core::HasIndex(zones, index) && !zones[index].BetMultipliers.empty() ? &zones[index] : nullptr;
}

}  // namespace

void BetUpNotificationsPresenter::Describe(Core::TypeTable<BetUpNotificationsPresenter>& type) {
  type.Inject(&BetUpNotificationsPresenter::Init);
}

void BetUpNotificationsPresenter::Init(Bets::IBetUpModel& betUpModel, IBetModel& betModel) {
  betUp = betUpModel;
  bets = betModel;
  betUpModel.Initialised.Add(this, [this] {
    // The last multiplier of zone 3 is taken as the top coin value. If that zone is missing,
    // maxCoinValue stays 0, which switches off the cut-off in Show.
    if (const Bets::BetUpZoneConfig* top = ZoneAt(*betUp, 3)) maxCoinValue = top->BetMultipliers.back();
  });
}

int BetUpNotificationsPresenter::GetIndexForNotification() const {
  const int zone = betUp->GetCurrentBetZoneIndex();
  if (zone < 1 || zone > 3) return 0;
  // Zones 1, 2 and 3 give 1, 3 and 5, and a coin value above the zone's first multiplier adds one.
  // In zone 2 with a first multiplier of 10, a coin value of 10 gives 3 and one of 25 gives 4.
  const int base = zone * 2 - 1;
  const Bets::BetUpZoneConfig* config = ZoneAt(*betUp, zone);
  return config && config->BetMultipliers.front() < bets->CurrentCoinValue() ? base + 1 : base;
}

void BetUpNotificationsPresenter::Show() {
  // An update that leaves the total bet as it was must not bring the notice back.
  if (bets->CurrentTotalBet() == previousBet) return;
  previousBet = bets->CurrentTotalBet();
  // At the top coin value there is no higher bet to suggest, so a notice still on screen is taken
  // down instead.
  if (maxCoinValue > 0 && bets->CurrentCoinValue() >= maxCoinValue) return Hide();
  if (!view) return;
  // Drops the delayed Hide of an earlier notice, which would otherwise cut this one short when
  // bets change in quick succession.
  Engine::Tweens::Cancel(view->GetNode());
  // The content is set before the view's Show, because Show marks the notice as spawned and the
  // first content must not fire the change trigger.
  view->ShowNotification(GetIndexForNotification());
  view->Show();
  Engine::Tweens::Delay(view->GetNode(), 3, {this, [this] { Hide(); }});
}

void BetUpNotificationsPresenter::Hide() {
  if (view) view->Hide();
  OnDismiss.Raise();
}

// Moves the bet to the zone's entry point, its base bet with its first multiplier. False means
// that the zone is missing or has no multipliers, and the bet is then untouched.
bool BetUpNotificationsPresenter::SetBet(int betZoneIndex) {
  const Bets::BetUpZoneConfig* zone = ZoneAt(*betUp, betZoneIndex);
  if (zone == nullptr) return false;
  bets->SetCurrentBaseBet(Core::Saturate<std::int32_t>(zone->BaseBet));
  bets->SetCurrentCoinValue(Core::Saturate<std::int32_t>(zone->BetMultipliers.front()));
  return true;
}

// The entry bet of a zone, so a base bet of 50 with a first multiplier of 10 gives 500. A missing
// zone gives 0, and a product too large for the type stays at its limit.
std::int64_t BetUpNotificationsPresenter::GetBetForTier(int betZoneIndex) const {
  const Bets::BetUpZoneConfig* zone = ZoneAt(*betUp, betZoneIndex);
  return zone ? Core::SaturatingMultiply(zone->BaseBet, zone->BetMultipliers.front()) : 0;
}

// Once: the notice then answers every change of bet for the rest of the game.
void BetUpNotificationsPresenter::SubscribeToEvent() {
  if (!std::exchange(subscribed, true)) bets->Updated.Add(this, &BetUpNotificationsPresenter::Show);
  // The present bet becomes the baseline, so only a different total brings up the next notice.
  previousBet = bets->CurrentTotalBet();
}

void AmberValeBetUpNotificationView::Describe(Core::TypeTable<AmberValeBetUpNotificationView>& type) {
  using Self = AmberValeBetUpNotificationView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("jackpotNotificationsMotivation", &Self::jackpotNotificationsMotivation)
      .Field("jackpotNotificationsEligible", &Self::jackpotNotificationsEligible)
      .Field("headlines", &Self::headlines)
      .Field("characterImage", &Self::characterImage)
      .Field("characterSprites", &Self::characterSprites)
      .Field("prizetext", &Self::prizetext)
      .Field("respinsBetHeaderLayout", &Self::respinsBetHeaderLayout)
      .Field("spaceConfig", &Self::spaceConfig)
      .Field("betUpNotificationsAnimator", &Self::betUpNotificationsAnimator);
}

void AmberValeBetUpNotificationView::Init(IBetUpNotificationsPresentationModel& presenter,
                                          Bets::IBetUpModel& betUpModel, IBetModel& betModel) {
  notifications = presenter;
  betUp = betUpModel;
  bets = betModel;
  presenter.RegisterView(*this);
  betUpModel.Initialised.Add(this, &AmberValeBetUpNotificationView::SetEligibleAmountText);
}

void AmberValeBetUpNotificationView::SetEligibleAmountText() {
  // Slot 0 holds the amount of zone 1, since the first zone has no entry here.
  for (int index = 0; index < 3; ++index)
    jackpotNotificationEligibleAmount[index] =
        Utils::FormattingTools::FormatBMKC(notifications->GetBetForTier(index + 1));
}

void AmberValeBetUpNotificationView::ShowNotification(int index) {
  for (const auto& group : jackpotNotificationsEligible) ShowNode(group, false);
  for (const auto& group : headlines) ShowNode(group, false);
  // A lower bet is told what it missed.
  if (bets->CurrentCoinValue() < previousCoinValue && (index == 1 || index == 3 || index == 5)) ++index;
  // An animated change makes sense only once a notice has been shown, and only when the index
  // differs from the last one recorded.
  if (index != previousIndex && hasNotificationSpawned) {
    previousIndex = index;
    TriggerNode(betUpNotificationsAnimator, "TriggerChange");
  }
  if (index == 0 || index == 2 || index == 4) {
    // Indices 0, 2 and 4 become 0, 1 and 2, the slot of the next zone up. Index 4, above the entry
    // of zone 2, thus shows the amount of zone 3.
    const int next = index - index / 2;
    if (Core::HasIndex(headlines, next)) ShowNode(headlines[next], true);
    ShowNode(jackpotNotificationsMotivation, true);
    SetCharacter(next);
    const std::string& amount = jackpotNotificationEligibleAmount[static_cast<std::size_t>(next)];
    if (prizetext) prizetext->text = amount;
    // The shorter the amount, the closer it stands to its caption.
    if (respinsBetHeaderLayout && amount.size() >= 2 && Core::HasIndex(spaceConfig, amount.size() - 2))
      respinsBetHeaderLayout->spacing = spaceConfig[amount.size() - 2];
  } else {
    ShowNode(jackpotNotificationsMotivation, false);
    SetCharacter(index == 1 ? 0 : index == 3 ? 1 : 2);
    // Indices 1, 3, 5 and 6 pick groups 0, 1, 2 and 3, while 5 and 6 share the last character.
    const int eligible = index == 1 ? 0 : index == 3 ? 1 : index / 2;
    if (Core::HasIndex(jackpotNotificationsEligible, eligible))
      ShowNode(jackpotNotificationsEligible[eligible], true);
  }
  // Stored last, so that the comparison above still sees the coin value of the notice before.
  previousCoinValue = bets->CurrentCoinValue();
}

void AmberValeBetUpNotificationView::SetCharacter(int sprite) {
  if (characterImage && Core::HasIndex(characterSprites, sprite))
    characterImage->sprite = characterSprites[static_cast<std::size_t>(sprite)];
}

void AmberValeBetUpNotificationView::Show() {
  hasNotificationSpawned = true;
  if (!betUpNotificationsAnimator) return;
  if (auto* animator = betUpNotificationsAnimator->Get<Engine::Animator>()) {
    animator->SetBool("CanShow", true);
    animator->SetBool("Show", true);
  }
}

// Clears only "Show"; "CanShow" stays set from the first Show onwards.
void AmberValeBetUpNotificationView::Hide() {
  if (!betUpNotificationsAnimator) return;
  if (auto* animator = betUpNotificationsAnimator->Get<Engine::Animator>()) animator->SetBool("Show", false);
}

void AmberValeBetUpScreenView::Describe(Core::TypeTable<AmberValeBetUpScreenView>& type) {
  using Self = AmberValeBetUpScreenView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("SetBet", &Self::SetBet)
      .Method("Hide", &Self::Hide)
      .Field("option", &Self::option)
      .Field("animator", &Self::animator)
      .Field("tierOneTexts", &Self::tierOneTexts);
}

void AmberValeBetUpScreenView::Init(Bets::IBetUpModel& betUpModel,
                                    IBetUpNotificationsPresentationModel& presenter) {
  betUp = betUpModel;
  notifications = presenter;
}

void AmberValeBetUpScreenView::BetZonesInitialized(Core::Action<> completed) {
  onComplete = std::move(completed);
  // A player already in the top zone gets no offer, and the sequence goes straight on.
  if (betUp->GetCurrentBetZoneIndex() == 3) {
    // The callback is moved out before it runs, so it can run only once, even if it opens another
    // offer.
    if (const Core::Action<> done = std::exchange(onComplete, {})) done();
    return;
  }
  // Switched off and on again so that an option left active by an earlier offer is activated
  // afresh.
  ShowNode(option, false);
  ShowNode(option, true);
  Show();
}

void AmberValeBetUpScreenView::Show() {
  // Without this reset a second offer would ignore its buttons, as Hide leaves the flag set.
  closing = false;
  SetBetUpScreenText();
  TriggerNode(animator, "TriggerShow");
}

void AmberValeBetUpScreenView::SetBetUpScreenText() {
  for (int index = 0; index < Core::Count(tierOneTexts); ++index) {
    if (tierOneTexts[index])
      tierOneTexts[index]->text =
          "BET " + Utils::FormattingTools::FormatBMKC(notifications->GetBetForTier(index + 1));
  }
}

// The buttons of an offer that is closing take no more taps: each would start the closing over, and a player
// who taps fast would hold the offer on the screen.
void AmberValeBetUpScreenView::SetBet(int betZoneIndex) {
  if (!closing && notifications->SetBet(betZoneIndex)) Hide();
}

void AmberValeBetUpScreenView::Hide() {
  if (std::exchange(closing, true)) return;
  TriggerNode(animator, "TriggerHide");
  // The callback waits for the delay so that the hide animation has time to play before the
  // sequence moves on.
  Engine::Tweens::Delay(GetNode(), 0.8f, {this, [this] {
                                            if (const Core::Action<> done = std::exchange(onComplete, {}))
                                              done();
                                          }});
}

namespace {

class AmberValeShowBetUpDialogTask final : public Sequences::EventTask {
 public:
  AmberValeShowBetUpDialogTask(bool notification, IBetUpNotificationsPresentationModel& notifications,
                               AmberValeBetUpScreenView& screen)
      : notification(notification), notifications(notifications), screen(screen) {}

 private:
  void Wait() override {
    if (!notification) return screen.BetZonesInitialized({&run, [this] { Complete(); }});
    // Show has to come before SubscribeToEvent, which records the present bet as already seen; in
    // the other order Show would return without a notice.
    notifications.Show();
    notifications.SubscribeToEvent();
    Complete();
  }

  bool notification;
  IBetUpNotificationsPresentationModel& notifications;
  AmberValeBetUpScreenView& screen;
};

class AMBERVALEPublishBetUpAnalyticsTask final : public Sequences::AbstractTask {
 public:
  AMBERVALEPublishBetUpAnalyticsTask(Bets::IBetUpModel& betUp,
                                     const Modules::Games::PublishBetZoneUpdatedEvent* publish)
      : betUp(betUp), publish(publish) {}
  void Execute() override {
    const int zone = betUp.GetCurrentBetZoneIndex();
    const Bets::BetUpZoneConfig* current = ZoneAt(betUp, zone);
    const Bets::BetUpZoneConfig* first = ZoneAt(betUp, 0);
    // Publishes how far the base bet lies above that of the first zone: 50 against 20 gives 30,
    // and the first zone itself gives 0.
    if (publish != nullptr && current && first)
      (*publish)(zone, Core::Saturate<std::int32_t>(current->BaseBet - first->BaseBet));
    Complete();
  }

 private:
  Bets::IBetUpModel& betUp;
  const Modules::Games::PublishBetZoneUpdatedEvent* publish;
};

}  // namespace

void RegisterBetUp(Core::TypeRegistry& registry) {
  registry.AddAs<AmberValeBetUpNotificationView>("AmberValeBetUpNotificationView")
      .AddAs<AmberValeBetUpScreenView>("AmberValeBetUpScreenView");
  RFKTask<AmberValeShowBetUpDialogTask>(registry, "AmberValeShowBetUpDialog",
                                        {RFKParameter<bool>("Notification")});
  RFKTask<AMBERVALEPublishBetUpAnalyticsTask>(registry, "AMBERVALEPublishBetUpAnalyticsTask");
}

}  // namespace Qor::Slots::AmberVale
