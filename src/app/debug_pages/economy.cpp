/*
 * Fills four debug pages with options that read and change the player's balances, progressions,
 * gifts and bonus calendar. Typed values live in fields of the page object, and an action reads
 * them when it is pressed, not when the page is built. Services are resolved at the press or later
 * in a callback, and a missing one ends that step without an error. Balance amounts are typed as
 * doubles and pass through one conversion to whole numbers before a change is sent. Loading a
 * progression goes the other way: a callback copies the model's data into the fields and announces
 * each one.
 */
#include "app/debug_pages/economy.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "app/gift/gift_service.h"
#include "app/pickable_medallion/pickable_medallion.h"
#include "engine/scene/node.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/authentication/user.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_service.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"

namespace Qor::DebugPanel {

using Engine::Debug::Option;
using Engine::Debug::OptionContainer;
using Plinth::Logger::QorLog;

namespace {

constexpr char kMedallionTemplate[] = "Pickable Medallion";

}  // namespace

// Drops the fraction first and tests the range after, so the test sees the very value that is
// cast: 12.9 gives 12 and -12.9 gives -12. Callers must take none as a refusal and send nothing;
// zero is a valid result.
std::optional<std::int64_t> BalanceSROptions::WholeAmount(double amount) {
  // 2^63, the first whole number that a balance cannot hold.
  constexpr double kLimit = 9223372036854775808.0;
  const double whole = std::trunc(amount);
  // A NaN stays NaN through trunc, and isfinite refuses it along with the infinities. The bounds
  // are not symmetric: -2^63 fits the type and passes, while 2^63 is one too many. This must stay
  // before the cast, because casting a double outside the range of int64 is undefined behaviour.
  if (!std::isfinite(whole) || whole >= kLimit || whole < -kLimit) {
    QorLog::LogWarning("The amount {0} is not a number that a balance can hold", amount);
    return std::nullopt;
  }
  return static_cast<std::int64_t>(whole);
}

void BalanceSROptions::Load(const std::string& balanceId) {
  if (auto* balance = Resolve<Plinth::Balance::IBalanceService>()) balance->LoadBalanceAsync(balanceId, {});
}

// Add and Deduct both end here, so their updates carry the same source tag and flags, and the
// direction lies in the sign of the increment alone.
void BalanceSROptions::Change(const std::string& balanceId, std::int64_t increment) {
  if (auto* balance = Resolve<Plinth::Balance::IBalanceService>()) {
    balance->UpdateBalanceAsync(balanceId, increment, {}, {}, true, BalanceUpdateSource, false);
  }
}

// The amount is converted before anything is shown, so a refused one brings neither an effect nor
// a change.
void BalanceSROptions::Add(const std::string& balanceId, double amount) {
  const std::optional<std::int64_t> whole = WholeAmount(amount);
  if (!whole) return;
  if (auto* fx = Resolve<Modules::FX::IVFXService>()) {
    // Any id other than the token balance gets the medallion effect, so a third balance would need
    // its own case here. The effect is requested before the change and does not wait for its
    // outcome.
    fx->RequestVFX({0, -50, 90}, balanceId == kTokenBalance ? Modules::FX::VFXType::Tokens
                                                            : Modules::FX::VFXType::Medallions);
  }
  // The sign is kept: a typed -5 is sent as -5, just what Deduct sends for 5.
  Change(balanceId, *whole);
}

// Turns the amount into the opposite increment: 12.9 becomes 12 and is sent as -12, and a typed -5
// is sent as 5. Unlike Add, it requests no effect.
void BalanceSROptions::Deduct(const std::string& balanceId, double amount) {
  const std::optional<std::int64_t> whole = WholeAmount(amount);
  // The negation of the least whole number is one beyond the range.
  if (!whole || *whole == std::numeric_limits<std::int64_t>::min()) return;
  Change(balanceId, -*whole);
}

// Sets the balance to zero instead of adding to it, so it goes around Change and carries no source
// tag.
void BalanceSROptions::Create(const std::string& balanceId) {
  if (auto* balance = Resolve<Plinth::Balance::IBalanceService>()) balance->SetBalanceAsync(balanceId, 0, {});
}

// The node arrives through a callback, so position and delay are captured by value and do not
// depend on this call's arguments still being there.
void BalanceSROptions::SpawnMedallion(Engine::Vec3 position, std::optional<float> autoCollectDelay) {
  auto* assets = Resolve<Plinth::AssetLoading::IAssetLoadingService>();
  if (assets == nullptr) return;
  assets->InstantiatePrefab(
      kMedallionTemplate, {this, [position, autoCollectDelay](Engine::Node* medallion) {
                             if (medallion == nullptr) return;
                             medallion->SetPosition(position);
                             // Tests whether a delay was given, not whether it is above zero. A
                             // delay of 0 still sets up the automatic collection, while none
                             // leaves the medallion as the prefab made it, apart from its
                             // position.
                             if (!autoCollectDelay) return;
                             if (auto* pickable = medallion->Get<Modules::GildedEngine::PickableMedallion>())
                               pickable->SetAutollectCollectParameters(autoCollectDelay, true, {}, {});
                           }});
}

// Builds the same five options for both balances from one table, then appends the spawn actions to
// the medallion category.
void BalanceSROptions::AddOptions(OptionContainer& container) {
  struct Category {
    const char* name;
    const char* balanceId;
    const char* amountLabel;
    // A pointer to the member, not its value, so one set of lambdas serves both amounts and sees
    // what was typed last.
    double BalanceSROptions::* amount;
  };
  for (const Category& category :
       {Category{"Tokens Balance", kTokenBalance, "TokensAmount", &BalanceSROptions::TokensAmount},
        Category{"Medallions Balance", kMedallionBalance, "MedallionsAmount",
                 &BalanceSROptions::MedallionsAmount}}) {
    // The options keep their lambdas after this loop ends, so these capture copies of the id and
    // the member pointer, not a reference to the table's entry.
    const std::string id = category.balanceId;
    const auto amount = category.amount;
    container.AddOption(Option::Action("Load", {this, [this, id] { Load(id); }}, category.name, 0));
    container.AddOption(Option::Action("Deduct", {this, [this, id, amount] { Deduct(id, this->*amount); }},
                                       category.name, 1));
    // The field stays a double, so a typed 2.5 is still 2.5 on the page; the fraction goes when
    // Add or Deduct runs.
    container.AddOption(Option::Number(category.amountLabel, {this, [this, amount] { return this->*amount; }},
                                       {this, [this, amount](double value) { this->*amount = value; }},
                                       category.name, 2));
    container.AddOption(
        Option::Action("Add", {this, [this, id, amount] { Add(id, this->*amount); }}, category.name, 3));
    container.AddOption(Option::Action("Create", {this, [this, id] { Create(id); }}, category.name, 4));
  }
  // One action may place several medallions: each position gets its own SpawnMedallion call, with
  // the same delay for all.
  struct Spawn {
    const char* label;
    std::vector<Engine::Vec3> positions;
    std::optional<float> delay;
  };
  // The last waits three seconds, whatever its label says.
  const std::vector<Spawn> spawns = {
      {"Spawn Medallion", {{0, 0, 30}}, std::nullopt},
      {"Spawn Two Medallions", {{-5, 0, 30}, {5, 0, 30}}, std::nullopt},
      {"Spawn Automatic Medallion", {{-5, -2, 30}}, 0.f},
      {"Spawn Automatic Medallion delay 1", {{0, -2, 30}}, 1.f},
      {"Spawn Automatic Medallion delay 2", {{5, -2, 30}}, 3.f},
  };
  // The loop above took 0 to 4 in this category, so the five spawn actions get 5 to 9. Adding an
  // option to that loop means moving this start.
  int priority = 5;
  for (const Spawn& spawn : spawns) {
    // Positions and delay are copied out of the local table, which is destroyed when this method
    // returns while the action stays in the container.
    container.AddOption(Option::Action(spawn.label,
                                       {this,
                                        [this, positions = spawn.positions, delay = spawn.delay] {
                                          for (const Engine::Vec3& position : positions)
                                            SpawnMedallion(position, delay);
                                        }},
                                       "Medallions Balance", priority++));
  }
}

// Asks for the progressions without naming one, then picks the entry for ProgressionId in the
// callback. The id is read at that point, so an edit made during the load decides what is shown.
// If the service, the model or the entry is missing, the fields keep their former values.
void ProgressionsSROptions::Load() {
  auto* service = Resolve<Plinth::Progressions::IProgressionsService>();
  if (service == nullptr) return;
  service->LoadProgressions({this, [this] {
                               auto* model = Resolve<Plinth::Progressions::IProgressionsModel>();
                               if (model == nullptr) return;
                               const std::optional<Plinth::Progressions::Progression> progression =
                                   model->GetProgression(ProgressionId);
                               if (!progression) return;
                               // Each field is written before its change is announced, so a
                               // listener that reads it back sees the new value. The announced
                               // name is a plain string, so renaming a field means changing it
                               // here by hand. Amount and the two flags are inputs and stay as
                               // typed.
                               ProgressionLevel = progression->Level;
                               OnPropertyChanged("ProgressionLevel");
                               ProgressionTotal = static_cast<double>(progression->Total);
                               OnPropertyChanged("ProgressionTotal");
                               ProgressionName = progression->Name;
                               OnPropertyChanged("ProgressionName");
                               ProgressionCurrent = static_cast<double>(progression->Current);
                               OnPropertyChanged("ProgressionCurrent");
                               ProgressionMax = static_cast<double>(progression->Max);
                               OnPropertyChanged("ProgressionMax");
                               ProgressionPercentage = progression->Percentage;
                               OnPropertyChanged("ProgressionPercentage");
                               ProgressionAction = progression->Action;
                               OnPropertyChanged("ProgressionAction");
                             }});
}

// Sends the level as it stands in the field, whether loaded or typed. A Load that finds the
// progression replaces a typed level, so type it after loading. Name, totals, percentage and
// action are not sent.
void ProgressionsSROptions::Overwrite() {
  if (auto* service = Resolve<Plinth::Progressions::IProgressionsService>()) {
    service->OverwriteProgression(ProgressionId, ProgressionLevel, ProgressionAmount, ProgressionCheck,
                                  ProgressionUnlockRewards);
  }
}

// Uses only the id and the amount. The effect is requested first, even when there is no
// progressions service, and the fields are not refreshed afterwards; that takes a Load.
void ProgressionsSROptions::Contribute() {
  if (auto* fx = Resolve<Modules::FX::IVFXService>()) fx->RequestVFX({50, -49, 90}, Modules::FX::VFXType::XP);
  if (auto* service = Resolve<Plinth::Progressions::IProgressionsService>())
    service->ContributeProgression(ProgressionId, ProgressionAmount);
}

void ProgressionsSROptions::AddOptions(OptionContainer& container) {
  constexpr const char* kCategory = "Progression";
  // Both helpers capture by reference because they run only during this call. The inner lambdas
  // are kept by the options, so they copy this and the member pointer.
  const auto text = [&](const char* label, std::string ProgressionsSROptions::* field, int priority) {
    container.AddOption(Option::Text(
        label, {this, [this, field] { return this->*field; }},
        {this, [this, field](std::string value) { this->*field = std::move(value); }}, kCategory, priority));
  };
  const auto number = [&](const char* label, double ProgressionsSROptions::* field, int priority) {
    container.AddOption(Option::Number(label, {this, [this, field] { return this->*field; }},
                                       {this, [this, field](double value) { this->*field = value; }},
                                       kCategory, priority));
  };
  text("ID", &ProgressionsSROptions::ProgressionId, 0);
  // The level is an int32, so the helper for double fields cannot serve it. The fraction is cut
  // before the conversion: 7.9 is stored as 7, and the getter gives back 7.
  container.AddOption(Option::Number(
      "Lvl", {this, [this] { return static_cast<double>(ProgressionLevel); }},
      {this, [this](double value) { ProgressionLevel = Core::Saturate<std::int32_t>(std::trunc(value)); }},
      kCategory, 1));
  // Name, Total, Current, Max, Percentage and Action can be edited, but no action of this page
  // sends them; the next Load that finds the progression overwrites the edits.
  text("Name", &ProgressionsSROptions::ProgressionName, 1);
  number("Total", &ProgressionsSROptions::ProgressionTotal, 2);
  number("Current", &ProgressionsSROptions::ProgressionCurrent, 3);
  number("Max", &ProgressionsSROptions::ProgressionMax, 4);
  text("Percentage", &ProgressionsSROptions::ProgressionPercentage, 5);
  text("Action", &ProgressionsSROptions::ProgressionAction, 6);
  container.AddOption(Option::Action("Load", {this, &ProgressionsSROptions::Load}, kCategory, 7));
  // Cut toward zero like the level, but kept as int64. Overwrite and Contribute share this one
  // amount.
  container.AddOption(Option::Number(
      "Amount", {this, [this] { return static_cast<double>(ProgressionAmount); }},
      {this, [this](double value) { ProgressionAmount = Core::Saturate<std::int64_t>(std::trunc(value)); }},
      kCategory, 8));
  container.AddOption(Option::Toggle("Check", {this, [this] { return ProgressionCheck; }},
                                     {this, [this](bool on) { ProgressionCheck = on; }}, kCategory, 9));
  container.AddOption(Option::Toggle("Unlock rewards", {this, [this] { return ProgressionUnlockRewards; }},
                                     {this, [this](bool on) { ProgressionUnlockRewards = on; }}, kCategory,
                                     10));
  container.AddOption(Option::Action("Overwrite (Id+lvl+amount+check+unlock)",
                                     {this, &ProgressionsSROptions::Overwrite}, kCategory, 11));
  container.AddOption(
      Option::Action("Contribute (Id+amount)", {this, &ProgressionsSROptions::Contribute}, kCategory, 12));
  container.AddOption(Option::Action("Deasign all user rewards",
                                     {this,
                                      [] {
                                        // The id is fixed here and not taken from the ID field.
                                        // Both start out equal, but editing the field does not
                                        // redirect this action.
                                        if (auto* service =
                                                Resolve<Plinth::Progressions::IProgressionsService>())
                                          service->DeassignAllRewards("global-bw3");
                                      }},
                                     "Rewards", 0));
  container.AddOption(Option::Action("Delete user inventory",
                                     {this,
                                      [] {
                                        // The page asks for no confirmation: one press sends the
                                        // deletion.
                                        if (auto* inventory = Resolve<Plinth::Inventory::IInventoryService>())
                                          inventory->DeleteUserInventory();
                                      }},
                                     "Inventory", 0));
}

// The redeemed gift's Type serves as the balance id, so the gift itself decides which balance is
// loaded again.
void GiftSROptions::ClaimGift() {
  auto* gifts = Resolve<Modules::Gift::IGiftService>();
  if (gifts == nullptr) return;
  gifts->Redeem(GiftKey,
                Core::Action<Services::DeepLinks::DeeplinkGiftDTO>{
                    this,
                    [](const Services::DeepLinks::DeeplinkGiftDTO& gift) {
                      // Resolved only once the gift has come back, so a missing balance service
                      // does not hold up the redemption.
                      if (auto* balance = Resolve<Plinth::Balance::IBalanceService>())
                        balance->LoadBalanceAsync(gift.Type, {});
                    }},
                {});
}

// Needs the gift service for the call and the user service for the current user's id; both are
// checked before either is used.
void GiftSROptions::CleanGift() {
  auto* gifts = Resolve<Modules::Gift::IGiftService>();
  auto* users = Resolve<Plinth::Authentication::IUserService>();
  if (gifts == nullptr || users == nullptr) return;
  gifts->CleanAssignTest(GiftKey, users->UserModel().User().Id());
}

void GiftSROptions::AddOptions(OptionContainer& container) {
  constexpr const char* kCategory = "Gift";
  container.AddOption(Option::Text("Gift Key", {this, [this] { return GiftKey; }},
                                   {this, [this](std::string key) { GiftKey = std::move(key); }}, kCategory,
                                   1));
  container.AddOption(Option::Action("Claim Gift", {this, &GiftSROptions::ClaimGift}, kCategory, 2));
  container.AddOption(Option::Action("Clean Gift", {this, &GiftSROptions::CleanGift}, kCategory, 3));
}

// Streak is a value to send, not a view of the calendar: it starts at 0 and nothing here reads the
// stored one into it.
void BonusCalendarSROptions::AddOptions(OptionContainer& container) {
  using Modules::BonusCalendar::IBonusCalendarService;
  constexpr const char* kCategory = "Bonus Calendar";
  container.AddOption(Option::Action("ResetCalendar",
                                     {this,
                                      [] {
                                        if (auto* calendar = Resolve<IBonusCalendarService>())
                                          calendar->ResetCalendar({}, {});
                                      }},
                                     kCategory, 0));
  container.AddOption(Option::Number(
      "Streak", {this, [this] { return static_cast<double>(Streak); }},
      {this, [this](double value) { Streak = Core::Saturate<std::int32_t>(std::trunc(value)); }}, kCategory,
      1));
  container.AddOption(Option::Action("SetStreak",
                                     {this,
                                      [this] {
                                        // The lambda captures this and not the number, so it sends
                                        // the streak as it stands at the press.
                                        if (auto* calendar = Resolve<IBonusCalendarService>())
                                          calendar->SetStreak(Streak);
                                      }},
                                     kCategory, 2));
  struct Period {
    const char* label;
    // An hour is 60 and a day 24 * 60 = 1440.
    std::int32_t minutes;
  };
  // The options above hold 0 to 2, so the six periods get 3 to 8 in the order of the table.
  int priority = 3;
  for (const Period& period :
       {Period{"Set Each Minute", 1}, Period{"Set Each Two Minutes", 2}, Period{"Set Each Three Minutes", 3},
        Period{"Set Each Five Minutes", 5}, Period{"Set Each Hour", 60}, Period{"Set Each Day", 1440}}) {
    container.AddOption(Option::Action(period.label,
                                       {this,
                                        [minutes = period.minutes] {
                                          if (auto* calendar = Resolve<IBonusCalendarService>())
                                            calendar->SetPeriodicity(minutes);
                                        }},
                                       kCategory, priority++));
  }
}

}  // namespace Qor::DebugPanel
