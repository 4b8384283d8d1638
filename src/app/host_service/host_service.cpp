/*
 * Picks what the host says when she is tapped, and runs the champagne glass that she hands out. A
 * tap shows a pending notification if there is one; otherwise each configured condition is tested,
 * the winner is brought up and its time is stored in the preferences, where later taps find it.
 * The service and the glass share no state: TriggerChampagne raises an event, the glass plays and
 * empties, and it reports back through ChampagneFinished, which makes a refill worth mentioning
 * again. The installer passes the condition list to the service.
 */
#include "app/host_service/host_service.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Modules::HostService {
namespace {

using HostNotifications::HostNotificationType;

constexpr char kHostKey[] = "Host";
// These names are matched against the configured conditions, and some also serve as notification
// keys, so a change here has to be made in that data too.
constexpr char kChampagneRefillCondition[] = "champagne_refill";
constexpr char kUnlockedUnplayedCondition[] = "unlocked_unplayed";
constexpr char kFreeMedallionCondition[] = "medal_avail";
constexpr char kNewGameCondition[] = "new_game";
// A stored time is its ticks with this bit set.
constexpr std::int64_t kStoredUtcMark = std::int64_t{1} << 62;

}  // namespace

void HostConditionData::Describe(Core::TypeTable<HostConditionData>& type) {
  type.Field("Condition", &HostConditionData::Condition).Field("Priority", &HostConditionData::Priority);
}

HostService::HostService(HostNotifications::IHostNotificationsService& notifications,
                         HourlyBonus::IHourlyBonusService& hourlyBonus,
                         HourlyBonus::IHourlyBonusDataModel& hourlyBonusModel,
                         GildedEngine::IGildedEngineService& gildedEngine,
                         GildedEngine::IGildedEngineModel& gildedEngineModel,
                         Plinth::Promotions::IPromotionService& promotions,
                         Games::GameConfigurationHelper& games, BrightwellUsers::IBrightwellUser& user,
                         FreeMedallions::IFreeMedallionsService& freeMedallions,
                         Engine::Preferences& preferences, std::vector<HostConditionData> conditions)
    : notifications(notifications),
      hourlyBonus(hourlyBonus),
      hourlyBonusModel(hourlyBonusModel),
      gildedEngine(gildedEngine),
      gildedEngineModel(gildedEngineModel),
      promotions(promotions),
      games(games),
      user(user),
      freeMedallions(freeMedallions),
      preferences(preferences),
      conditions(std::move(conditions)) {}

void HostService::TriggerHostAction() {
  if (notifications.HasPendingNotifications()) return notifications.ShowPendingNotification();
  const HostConditionData* best = nullptr;
  for (const HostConditionData& data : conditions) {
    // With equal priorities the later entry wins because of the >=. Priorities 2, 5, 5 that all
    // hold give the third entry; if the third does not hold, the second.
    if (IsConditionTrue(data) && (best == nullptr || data.Priority >= best->Priority)) best = &data;
  }
  if (best == nullptr) return notifications.ShowNotification("default", HostNotificationType::HostTap);
  BringUp(best->Condition);
  // The time is stored for whichever condition won, but it matters just to those that read it: a
  // tip is then used up for good, while a sale or a new game rests for a day. The default line
  // stores nothing.
  MarkCondition(best->Condition);
}

void HostService::BringUp(const std::string& condition) {
  if (condition == kUnlockedUnplayedCondition) {
    games.GetMachineConfigs({this, &HostService::SuggestUnplayedMachine});
  } else if (condition == kFreeMedallionCondition) {
    freeMedallions.ShowNotification(false, lastLocationName);
  } else if (condition == kNewGameCondition) {
    // NewMachine can return null, so this branch relies on IsConditionTrue having found a machine
    // just before.
    notifications.ShowNotification(condition, HostNotificationType::HostTap,
                                   {.Args = {NewMachine()->GameName()}});
  } else {
    notifications.ShowNotification(condition, HostNotificationType::HostTap);
  }
}

void HostService::SuggestUnplayedMachine(const Games::GameConfigurationHelper::MachineList& machines) {
  // The list is read afresh because the configurations come through a callback, and the player may
  // have played the last such machine by then. Nothing is shown if it is empty or if the chosen
  // machine has no configuration.
  const std::vector<std::string> skus = user.UnlockedUnplayedMachines();
  if (skus.empty()) return;
  const std::string& sku = skus[Core::SharedRandom().Index(skus.size())];
  const auto machine = std::ranges::find_if(machines, [&](const auto& each) { return each->Sku() == sku; });
  if (machine == machines.end()) return;
  notifications.ShowNotification(kUnlockedUnplayedCondition, HostNotificationType::UnlockedGameUnplayed,
                                 {.Args = {(*machine)->GameName()}});
}

bool HostService::IsConditionTrue(const HostConditionData& data) {
  const std::string& name = data.Condition;
  // Tips are matched by prefix, so new ones need no code here unless they have requirements of
  // their own.
  if (name.starts_with("brightwell_tip")) return IsTipDue(name);
  if (name == kChampagneRefillCondition) return !champagneActive;
  if (name == "hourly_bonus")
    return hourlyBonus.IsActive() && hourlyBonus.IsBonusActive() && hourlyBonusModel.Ready();
  if (name == kFreeMedallionCondition) return freeMedallions.AnyFreeMedallionAvailable(lastLocationName);
  if (name == "sale_event") return CheckTime(name) && HasStoreSale();
  if (name == kNewGameCondition) return CheckTime(name) && NewMachine() != nullptr;
  // A name that matches nothing above ends here as false, so an unknown condition is never chosen.
  return name == kUnlockedUnplayedCondition && !user.UnlockedUnplayedMachines().empty();
}

bool HostService::IsTipDue(const std::string& tip) const {
  if (HasCondition(tip)) return false;
  // Tips with these endings wait until the gilded engine is unlocked and its level progress has
  // reached 1. A tip ending in 01 is due at once if it has not been used.
  const bool isAboutGildedEngine = tip.ends_with("02") || tip.ends_with("03") || tip.ends_with("04");
  return !isAboutGildedEngine || (gildedEngine.MachineIsUnlocked() && gildedEngineModel.LevelProgress() >= 1);
}

bool HostService::HasStoreSale() const {
  return std::ranges::any_of(promotions.Promotions(), [](const auto& promotion) {
    return promotion->Enabled && promotion->Tag == "STORE";
  });
}

Rewards::MachinePtr HostService::NewMachine() const {
  const auto found =
      std::ranges::find_if(games.MachineConfigs(), [](const auto& machine) { return machine->IsNew(); });
  return found != games.MachineConfigs().end() ? *found : nullptr;
}

bool HostService::HasCondition(const std::string& condition) const {
  return preferences.HasKey(kHostKey + condition);
}

bool HostService::CheckTime(const std::string& condition) const {
  const std::optional<std::int64_t> stored = Core::TryParseInt64(preferences.GetString(kHostKey + condition));
  // A missing or unreadable time counts as due. The mask removes the mark before subtracting: a
  // value stored as T | 2^62 gives back T, and the condition is due again from exactly T plus one
  // day. If the clock is set back the difference is negative, so it is not due.
  return !stored || Core::UtcNow().Ticks() - (*stored & (kStoredUtcMark - 1)) >= Core::kTicksPerDay;
}

void HostService::MarkCondition(const std::string& condition) {
  preferences.SetString(kHostKey + condition, std::to_string(Core::UtcNow().Ticks() | kStoredUtcMark));
}

void HostService::TriggerChampagne() {
  // The flag is set before the event is raised, so a listener that asks already finds the
  // champagne active.
  champagneActive = true;
  ChampagneTriggered.Raise();
}

void Champagne::Describe(Core::TypeTable<Champagne>& type) {
  type.Base<Component>()
      .Inject(&Champagne::Init)
      .Field("animator", &Champagne::animator)
      .Field("giveTrigger", &Champagne::giveTrigger)
      .Field("hideTrigger", &Champagne::hideTrigger)
      .Field("showTrigger", &Champagne::showTrigger)
      .Field("glass", &Champagne::glass)
      .Field("empty", &Champagne::empty)
      .Field("half", &Champagne::half)
      .Field("full", &Champagne::full)
      .Field("secondsUntilEmpty", &Champagne::secondsUntilEmpty);
}

void Champagne::Init(Hud::IHudController& hudController, IHostService& service) {
  hostService = service;
  service.ChampagneTriggered.Add(this, &Champagne::GiveChampagne);
  hudController.ShowRequested.Add(this, &Champagne::ShowChampagne);
  hudController.HideRequested.Add(this, &Champagne::HideChampagne);
}

void Champagne::GiveChampagne() {
  animator->SetTrigger(giveTrigger);
  StartRoutine(Drink());
}

Core::Routine Champagne::Drink() {
  // Set before the first wait, so that a HUD request during the drink already moves the glass. It
  // stays set afterwards, and the empty glass keeps following the HUD.
  hasChampagne = true;
  glass->sprite = full;
  // With the default of 60 the glass is full for 30 seconds and half full for 30 more. Only then
  // does the service hear that it is finished.
  co_await Core::Seconds(secondsUntilEmpty / 2);
  glass->sprite = half;
  co_await Core::Seconds(secondsUntilEmpty / 2);
  glass->sprite = empty;
  hostService->ChampagneFinished();
}

void Champagne::ShowChampagne() {
  if (hasChampagne) animator->SetTrigger(showTrigger);
}

void Champagne::HideChampagne() {
  if (hasChampagne) animator->SetTrigger(hideTrigger);
}

void HostServiceInstaller::Describe(Core::TypeTable<HostServiceInstaller>& type) {
  type.Base<Component>().Field("conditions", &HostServiceInstaller::conditions);
}

void HostServiceInstaller::InstallBindings(Core::Container& container) {
  // The list goes to the last constructor parameter, and the container supplies the others.
  container.Bind<HostService>().As<IHostService>().With(conditions);
}

}  // namespace Qor::Modules::HostService
