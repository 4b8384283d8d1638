/*
 * Keeps the player's machines, tutorials, rating and other attributes in a local profile, and
 * passes changes on to the backend. BrightwellUser writes a change to the profile first and then
 * raises an event; BrightwellUserService listens, reads the named attributes back from the profile
 * and sends them, with one later retry for what fails. The order matters, since an event raised
 * before the write would send the old value. Small components mark started games as played and
 * show the player's picture, and the installers bind it all.
 */
#include "app/users/user.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/timer.h"
#include "engine/device/preferences.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/balance/balance_service.h"
#include "plinth/device/native_interface.h"
#include "plinth/legal/legal_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::BrightwellUsers {
namespace {

constexpr char kLastNewUserFTUE[] = "dashboardSecond";
constexpr double kUpdateProfileRetrySeconds = 60;

}  // namespace

// A run that begins with the key already in the profile gives false, as the flag starts out false.
// When the key is completed during the run, the list holds it but the flag keeps the answer true.
bool BrightwellUser::IsNewUser() const {
  return !IsFTUEComplete(kLastNewUserFTUE) || newUserFTUECompletedInSession;
}

// The player's own value wins, and a guest gets it even when it is empty, having no account to
// fall back on. With both accounts linked, Apple's text is taken even if it is empty; Facebook's
// is not tried after it.
std::string BrightwellUser::OwnOrLinked(const char* key, const std::string& fromApple,
                                        const std::string& fromFacebook) const {
  if (std::string own = GetStringAttribute(key); !own.empty() || IsGuest()) return own;
  return HasApple() ? fromApple : fromFacebook;
}

BrightwellUser::TextList& BrightwellUser::HeldList(const std::string& key) const {
  // try_emplace adds an empty list only for a new key, so the profile is read on the first access
  // alone. The reference that is returned stays valid while other keys are added, until this entry
  // is erased or the map is cleared.
  const auto [held, isNew] = heldLists.try_emplace(key);
  if (isNew) {
    const Core::Value stored = Profile()[key];
    for (const Core::Value& item : stored.Items()) held->second.push_back(Core::ToText(item));
  }
  return held->second;
}

bool BrightwellUser::Lists(const std::string& key, const std::string& item) const {
  return std::ranges::count(HeldList(key), item) > 0;
}

// With ["a"] held, adding "b" stores ["a", "b"] and returns true; adding "b" again returns false
// and writes nothing. Callers raise their events on true only, so a repeat causes no request.
bool BrightwellUser::AddToList(const std::string& key, const std::string& item) {
  if (Lists(key, item)) return false;
  HeldList(key).push_back(item);
  StoreList(key);
  return true;
}

// Replaces the whole list in the local profile. Sending it is up to the event that the caller
// raises afterwards.
void BrightwellUser::StoreList(const std::string& key) {
  const TextList& list = HeldList(key);
  Profile().Set(key, Core::Value::Array(Core::Value::ItemList(list.begin(), list.end())));
}

void BrightwellUser::UnlockMachine(const std::string& machineSku) {
  if (AddToList(Attributes::UnlockedMachines, machineSku)) MachineUnlockedEvent.Raise(machineSku);
}

void BrightwellUser::MarkMachinePlayed(const std::string& machineSku) {
  if (AddToList(Attributes::PlayedMachines, machineSku)) MachinePlayedFirstTimeEvent.Raise(machineSku);
}

// Keeps the order of unlocking and gives each sku once, even if the profile's list repeats it:
// unlocked [a, b, b, c] with a played gives [b, c].
BrightwellUser::TextList BrightwellUser::UnlockedUnplayedMachines() const {
  TextList unplayed;
  for (const std::string& sku : GetUnlockedMachineList()) {
    if (!HasPlayedMachine(sku) && std::ranges::count(unplayed, sku) == 0) unplayed.push_back(sku);
  }
  return unplayed;
}

void BrightwellUser::CompleteFTUE(const std::string& ftueKey) {
  if (AddToList(Attributes::CompletedFTUEs, ftueKey)) {
    // The flag is set before the events, so a listener that asks IsNewUser still gets true.
    if (ftueKey == kLastNewUserFTUE) newUserFTUECompletedInSession = true;
    FTUEUpdatedEvent.Raise(ftueKey);
  }
  FTUECompleted.Raise(ftueKey);
}

// A key that is listed twice makes the result false, even when it is complete: {"a", "a"} never
// passes.
bool BrightwellUser::AreFTUEsCompleted(const TextList& ftueKeys) const {
  return !ftueKeys.empty() && std::ranges::all_of(ftueKeys, [&](const std::string& key) {
    return IsFTUEComplete(key) && std::ranges::count(ftueKeys, key) == 1;
  });
}

void BrightwellUser::RemoveAllFTUEs() {
  if (heldLists.erase(Attributes::CompletedFTUEs) == 0) return;
  // The profile's copy has to go together with the held one, or the next HeldList would read the
  // old keys back in.
  Profile().Remove(Attributes::CompletedFTUEs);
  newUserFTUECompletedInSession = false;
  FTUEsRestartedEvent.Raise();
}

void BrightwellUser::RestartFTUE(const std::string& key) {
  // The profile is rewritten only if the key was in the list, but the event below is raised either
  // way.
  if (std::erase(HeldList(Attributes::CompletedFTUEs), key) > 0) StoreList(Attributes::CompletedFTUEs);
  if (key == kLastNewUserFTUE) newUserFTUECompletedInSession = false;
  FTUEsRestartedEvent.Raise();
}

// The empty value for an unknown key is what GetSessionValue turns into the type's default.
std::any BrightwellUser::SessionValue(const std::string& key) const {
  return sessionData.contains(key) ? sessionData.at(key) : std::any();
}

void BrightwellUser::ClearSessionData() {
  sessionData.clear();
  // Dropping the held lists makes the next access read them from the profile again, which is
  // needed once the profile is another player's.
  heldLists.clear();
}

// Raises the event even when the value is unchanged, unlike SetAttribute.
void BrightwellUser::SetRating(const char* key, Core::Value value) {
  Profile().Set(key, std::move(value));
  RateAppInfoUpdated.Raise();
}

void BrightwellUser::SetLastRateUsPopupShownDate(Core::DateTime date) {
  SetRating(Attributes::RateAppPopupDate, date.ToUniversalTime().ToString("o"));
}

// A missing or unreadable date gives the earliest one, so that to a caller it looks long past.
Core::DateTime BrightwellUser::GetDateTimeAttribute(const std::string& name) const {
  const std::optional<Core::DateTime> date = Core::DateTime::TryParse(GetStringAttribute(name));
  return date ? date->ToUniversalTime() : Core::DateTime::Min();
}

void BrightwellUser::SetAttribute(const std::string& key, const Core::Value& value) {
  // An equal value stops here, which spares the backend a request.
  if (Profile()[key] == value) return;
  Profile().Set(key, value);
  AttributeChanged.Raise(key);
}

Core::Value BrightwellUser::GetAttribute(const std::string& key, const Core::Value& defaultValue) const {
  Core::Value stored = Profile()[key];
  if (stored.IsAbsent()) return defaultValue;
  // Two integers are accepted even if their kinds differ; anything else has to match the default's
  // kind exactly.
  if (stored.GetKind() == defaultValue.GetKind() || (stored.IsInteger() && defaultValue.IsInteger()))
    return stored;
  Core::LogError(Core::Format("Failed to cast {0} to {1}: {2}", Core::KindName(stored.GetKind()),
                              Core::KindName(defaultValue.GetKind()), key));
  return defaultValue;
}

void BrightwellUserService::Describe(Core::TypeTable<BrightwellUserService>& type) {
  type.Inject(&BrightwellUserService::Init);
}

// The list handlers ignore the sku or key that the event carries, because the whole list is sent
// each time.
void BrightwellUserService::Init(IBrightwellUser& user) {
  using Keys = BrightwellUser::Attributes;
  user.MachineUnlockedEvent.Add(this, [this] { UpdateAttributes({Keys::UnlockedMachines}); });
  user.MachinePlayedFirstTimeEvent.Add(this, [this] { UpdateAttributes({Keys::PlayedMachines}); });
  user.FTUEUpdatedEvent.Add(this, [this] { UpdateAttributes({Keys::CompletedFTUEs}); });
  // The event does not tell which rating value changed, so all three are named; UpdateAttributes
  // leaves out those that the profile lacks.
  user.RateAppInfoUpdated.Add(this, [this] {
    UpdateAttributes({Keys::HasRatedTheApp, Keys::RateAppPopupDate, Keys::RatingPending});
  });
  user.AttributeChanged.Add(this, [this](const std::string& key) { UpdateAttributes({key}); });
  LogoutStarted.Add(this, &BrightwellUserService::StopProfileUpdater);
}

void BrightwellUserService::UpdateAttributes(const std::vector<std::string>& keys) {
  const Core::Value profile = UserModel().User().Profile();
  Core::Value update = Core::Value::Map();
  for (const std::string& key : keys) {
    if (!profile.Contains(key)) continue;
    update.Set(key, profile[key]);
    // The new value takes the place of one that waits for the retry.
    failedUpdate.Remove(key);
  }
  // The failure handler holds its own copy of the update, as it may run long after this method has
  // returned.
  Send(update, {this, [this, update] { StartProfileUpdater(update); }});
}

// With nobody signed in, as after a logout, there is no profile to update, and a retry must not reach the
// next player's.
void BrightwellUserService::Send(const Core::Value& profileUpdate, Core::Action<> onFailure) {
  // An update without entries is dropped too, which UpdateAttributes relies on when the profile
  // has none of its keys.
  if (profileUpdate.Size() > 0 && !UserModel().User().Id().empty())
    authenticationService.UpdateProfile(UserModel(), profileUpdate, nullptr, onFailure);
}

// Merges by key, so a later failure replaces an earlier value. A running timer is not restarted:
// failures at 0 and 30 seconds both go out at 60.
void BrightwellUserService::StartProfileUpdater(const Core::Value& profileUpdate) {
  for (const auto& [key, value] : profileUpdate.Members()) failedUpdate.Set(key, value);
  if (profileUpdaterTimer.IsActive()) return;
  profileUpdaterTimer =
      Core::After(kUpdateProfileRetrySeconds,
                  {this, [this] { Send(std::exchange(failedUpdate, Core::Value::Map()), nullptr); }});
}

void BrightwellUserService::StopProfileUpdater() {
  // Both steps are needed: values left behind would join the next batch that fails, perhaps
  // another player's.
  profileUpdaterTimer.Cancel();
  failedUpdate = Core::Value::Map();
}

void GamePlayedMarker::Describe(Core::TypeTable<GamePlayedMarker>& type) {
  type.Base<Component>().Inject(&GamePlayedMarker::Init);
}

void GamePlayedMarker::Init(Games::GameConfigurationHelper& gameConfigHelper,
                            Games::IGameActivationModel& gameModel, IBrightwellUser& user) {
  const Core::Action<Rewards::MachinePtr> mark(this, [&user](const Rewards::MachinePtr& machine) {
    // The configuration may come back without a machine, and then nothing is marked.
    if (machine) user.MarkMachinePlayed(machine->Sku());
  });
  gameModel.StateChanged.Add(this, [&gameConfigHelper, mark](Games::GameActivationState state) {
    using enum Games::GameActivationState;
    // One game can pass through both states; the second mark changes nothing, as AddToList refuses
    // duplicates.
    if (state == Instatiated || state == Started) gameConfigHelper.GetCurrentMachineConfig(mark);
  });
}

void FBImageRenderer::Describe(Core::TypeTable<FBImageRenderer>& type) {
  type.Base<Component>().Inject(&FBImageRenderer::Init).Field("avatarImage", &FBImageRenderer::avatarImage);
}

void FBImageRenderer::Init(Plinth::Authentication::IUserService& service) {
  // Kept because UpdateUserPicture also runs from OnStart, so Init has to come before that.
  userService = service;
  service.LoginFinished.Add(this, &FBImageRenderer::UpdateUserPicture);
  service.UpgradeFinished.Add(this, &FBImageRenderer::UpdateUserPicture);
}

void FBImageRenderer::UpdateUserPicture() {
  avatarImage->sprite = userService->UserModel().User().Picture();
  // Without a picture the whole node is hidden, and a later login that brings one shows it again.
  avatarImage->GetNode().SetActive(static_cast<bool>(avatarImage->sprite));
}

void BrightwellUserInstaller::InstallBindings(Core::Container& container) {
  using namespace Plinth::Authentication;
  // Bound under both interfaces, so code that knows only IUser also gets the app's own class.
  container.Bind<BrightwellUser>().As<IBrightwellUser, IUser>();
  container.Bind<UserModel>().As<IUserModel>();
}

void BrightwellUserServiceInstaller::Describe(Core::TypeTable<BrightwellUserServiceInstaller>& type) {
  type.Base<Component>()
      .Field("LogoutTexts", &BrightwellUserServiceInstaller::LogoutTexts)
      .Field("AllowedAutologins", &BrightwellUserServiceInstaller::AllowedAutologins);
}

void BrightwellUserServiceInstaller::InstallBindings(Core::Container& container) {
  // Eager, so that the subscriptions made in Init do not wait until somebody first asks for the
  // service.
  container.Bind<BrightwellUserService>()
      .As<Plinth::Authentication::IUserService>()
      .With(LogoutTexts, AllowedAutologins)
      .Eager();
}

}  // namespace Qor::Modules::BrightwellUsers
