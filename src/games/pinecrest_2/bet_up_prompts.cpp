/*
 * Prompts the player to raise the bet, and keeps the paytable's fee range up to date. The
 * presenter turns bet changes into a message for the next zone and passes it to the view, which
 * registers itself in Init; until then showing and hiding have no effect. Prompts on bet changes
 * begin with the first Show without a message, which PVShowNotificationTask calls. The view hides
 * itself after its delay, when the paytable opens or when auto spin signals, and the presenter
 * hides it when the reels start.
 */
#include "games/pinecrest_2/bet_up_prompts.h"

#include "core/runtime.h"
#include "core/type_registry.h"
#include "games/shared/bet_change_toaster.h"
#include "slots/sequences/registry.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Pinecrest2 {

std::int64_t MaximumBet(const Bets::IBetUpModel& betUp, const IBetModel& bets) {
  if (betUp.BetUpZones().empty() || bets.AvailableCoinValues().empty()) return 0;
  // Taking the last entries gives the highest bet only while both lists are in rising order. A
  // base bet of 50 and a coin value of 1000 give 50000; a product too large is capped instead of
  // wrapping.
  return Core::SaturatingMultiply(betUp.BetUpZones().back().BaseBet, bets.AvailableCoinValues().back());
}

BetUpNotificationsPresenter::BetUpNotificationsPresenter(Reels::IReelsContainerPM& reelsContainerPM,
                                                         IBetModel& betModel, Bets::IBetUpModel& betUpModel)
    : betModel(betModel), betUpModel(betUpModel) {
  betModel.Updated.Add(this, &BetUpNotificationsPresenter::OnBetUpdated);
  reelsContainerPM.Started.Add(this, [this] { Hide(); });
}

void BetUpNotificationsPresenter::RegisterView(BetUpNotificationsView& registered) {
  view = Core::Ref<BetUpNotificationsView>(&registered);
}

std::string BetUpNotificationsPresenter::MessageForZone(std::int32_t zone) const {
  const auto& zones = betUpModel.BetUpZones();
  // The index is checked before it is used, and a zone without multipliers has no bet to name;
  // each case gives an empty message.
  if (!betUpModel.NextBetZoneConfig || !Core::HasIndex(zones, zone) ||
      zones[static_cast<std::size_t>(zone)].BetMultipliers.empty())
    return {};
  const Bets::BetUpZoneConfig& config = zones[static_cast<std::size_t>(zone)];
  // The bet named is the zone's base bet times its first multiplier: 50 times 30 is 1500.
  const std::int64_t bet = Core::SaturatingMultiply(config.BaseBet, config.BetMultipliers.front());
  return "Bet " + Utils::FormattingTools::FormatBMKC(bet) + " to unlock the ";
}

void BetUpNotificationsPresenter::OnBetUpdated() {
  if (!canShow) return;
  const std::int64_t bet = betModel.CurrentTotalBet();
  // Updates that leave the total bet as it was do not start the prompt again.
  if (bet == previousBet) return;
  // At the highest bet there is no further zone to prompt for, so a prompt still standing is taken
  // down.
  if (bet == MaximumBet(betUpModel, betModel)) return Hide();
  // The message names the zone after the current one, so zone 0 asks for zone 1. The last zone has
  // none to name and relies on its trigger with an empty text.
  switch (betUpModel.GetCurrentBetZoneIndex()) {
    case 0:
      ShowMinorMessage(MessageForZone(1));
      break;
    case 1:
      ShowMajorMessage(MessageForZone(2));
      break;
    case 2:
      ShowMaxiAndSuperMessage(MessageForZone(3));
      break;
    case 3:
      ShowBetHigherMessage("");
      break;
    default:
      break;
  }
  previousBet = bet;
}

// Opens the gate that OnBetUpdated checks, then runs it for the current bet. As previousBet starts
// at 0, the first call prompts for a bet above 0; calling again at the same bet shows nothing new.
void BetUpNotificationsPresenter::Show() {
  canShow = true;
  OnBetUpdated();
  SaveCurrentBet();
}

void BetUpNotificationsPresenter::Show(const std::string& message) {
  if (view) view->Show(message);
}

void BetUpNotificationsPresenter::Hide() {
  if (view) view->Hide();
}

void BetUpNotificationsPresenter::ShowMinorMessage(const std::string& message) {
  if (view) view->ShowMinorMessage(message);
}

void BetUpNotificationsPresenter::ShowMajorMessage(const std::string& message) {
  if (view) view->ShowMajorMessage(message);
}

void BetUpNotificationsPresenter::ShowMaxiAndSuperMessage(const std::string& message) {
  if (view) view->ShowMaxiAndSuperMessage(message);
}

void BetUpNotificationsPresenter::ShowBetHigherMessage(const std::string& message) {
  if (view) view->ShowBetHigherMessage(message);
}

void BetUpNotificationsView::Describe(Core::TypeTable<BetUpNotificationsView>& type) {
  using Self = BetUpNotificationsView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_animator", &Self::_animator)
      .Field("_notificationText", &Self::_notificationText)
      .Field("_showTrigger", &Self::_showTrigger)
      .Field("_delay", &Self::_delay);
}

void BetUpNotificationsView::Init(IBetUpNotificationsPresenter& presenter,
                                  GameFeatures::Paytable::IPaytableExecutor& paytable,
                                  Keypad::IAutoSpinButtonPM& autoSpinButton) {
  _paytableExecutor = &paytable;
  presenter.RegisterView(*this);
  // The three auto spin signals share this handler: true hides the prompt, while false leaves it
  // as it is.
  const auto hideOnTrue = [this](bool value) {
    if (value) Hide();
  };
  autoSpinButton.AutoSpinsCounterVisibilityRequested.Add(this, hideOnTrue);
  autoSpinButton.EnabledUpdated.Add(this, hideOnTrue);
  autoSpinButton.AutoplayStateUpdated.Add(this, hideOnTrue);
}

void BetUpNotificationsView::Show(const std::string& message) {
  // Hiding first sets the ticker back to 0, so a message that replaces another gets the full
  // delay.
  Hide();
  for (const Core::Ref<Engine::Label>& label : _notificationText) {
    if (label) label->text = message;
  }
  if (_animator) _animator->SetBool(_showTrigger, true);
  _isEnabled = true;
}

void BetUpNotificationsView::Hide() {
  _isEnabled = false;
  if (_animator) _animator->SetBool(_showTrigger, false);
  ticker = 0;
}

void BetUpNotificationsView::ShowWith(const std::string& message, const char* trigger) {
  Show(message);
  // The trigger comes after Show, which has already set the text and the show flag, and selects
  // the animation for this kind of message.
  if (_animator) _animator->SetTrigger(trigger);
}

void BetUpNotificationsView::ShowMinorMessage(const std::string& message) {
  ShowWith(message, "TriggerMinor");
}
void BetUpNotificationsView::ShowMajorMessage(const std::string& message) {
  ShowWith(message, "TriggerMajor");
}
void BetUpNotificationsView::ShowMaxiAndSuperMessage(const std::string& message) {
  ShowWith(message, "TriggerMaxiSuper");
}
void BetUpNotificationsView::ShowBetHigherMessage(const std::string& message) {
  ShowWith(message, "TriggerBetHigher");
}

void BetUpNotificationsView::OnUpdate() {
  if (!_isEnabled) return;
  ticker += Core::Time().delta;
  // The paytable is polled each frame while a prompt is up, so opening it ends the prompt before
  // the delay has run out.
  if (ticker >= _delay || (_paytableExecutor && _paytableExecutor->IsShowing())) Hide();
}

void PVShowNotificationTask::Execute() {
  if (bets.CurrentTotalBet() < MaximumBet(betUp, bets)) prompts.Show();
  const std::int32_t zone = betUp.GetCurrentBetZoneIndex();
  // The zone index is also the first tier out of reach: zone 1 dims tiers 1 to 3 and leaves tier
  // 0. Zone 3 reaches every tier, and a negative index is kept out because it would be clamped to
  // 0 and dim them all.
  if (zone >= 0 && zone <= 2) jackpots.ForceDisableJackpots(zone);
  Complete();
}

void PinemorePaytableView::Describe(Core::TypeTable<PinemorePaytableView>& type) {
  type.Base<Component>()
      .Inject(&PinemorePaytableView::Init)
      .Field("_fromText", &PinemorePaytableView::_fromText)
      .Field("_toText", &PinemorePaytableView::_toText);
}

void PinemorePaytableView::Init(Bets::IBetUpModel& betUpModel) {
  _betUpModel = &betUpModel;
  betUpModel.Updated.Add(this, [this] { OnZoneUpdated(); });
  // Fills the texts at once, in case the zones were known before this view subscribed.
  OnZoneUpdated();
}

void PinemorePaytableView::OnZoneUpdated() {
  const auto& zones = _betUpModel->BetUpZones();
  if (zones.size() < 2) return;
  // With base bets of 50, 75 and 150 the range reads 25 to 100. Below two zones there is no
  // difference to show, and the texts stay as they were.
  if (_fromText) _fromText->text = std::to_string(zones[1].BaseBet - zones[0].BaseBet);
  if (_toText) _toText->text = std::to_string(zones.back().BaseBet - zones[0].BaseBet);
}

void RegisterBetUpPrompts(Core::TypeRegistry& registry) {
  registry.AddAs<BetUpNotificationsView>("PNBetUpNotificationsView").Add<PinemorePaytableView>();
  RFKTask<PVShowNotificationTask>(registry, "PVShowNotification");
  RFKTask<PNPublishBetUpAnalyticsEvent>(registry, "PNPublishBetUpAnalyticsEvent");
  RFKTask<BetChange::NTToasterOnBetChange>(
      registry, "PinemoreDisableToasterOnBetChange",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")});
}

}  // namespace Qor::Slots::Pinecrest2
