/*
 * Keeps the player's preferences in a local map from feature to key to JSON text and sends changes
 * to the backend. UserDataReceivedSignal fills the map and a logout clears it; in between, TryRead
 * answers from it alone. Write changes the map first and then sends the whole feature, whereas a
 * delete sends an empty feature and drops the local one only after the backend has agreed.
 * GetRemotePreferenceValue goes to the backend and does not touch the map.
 */
#include "app/preferences/remote_preferences.h"

#include "core/json_mapping.h"
#include "plinth/authentication/signals.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"
#include "weft/families/users.h"

namespace Qor::Services::RemotePreference {
namespace {

constexpr char kEmptyFeatureKeyError[] = "The given value for {featureKey} is empty or null";

Plinth::QorLogChannel PreferenceChannel() {
  return Plinth::QorLogChannel("RemotePreferences");
}

// Returns false, for the caller to pass on.
bool RefusePreference(const std::string& reason, const Core::Action<>& onFailure = {}) {
  Plinth::QorLog::LogError(PreferenceChannel(), reason);
  onFailure();
  return false;
}

// 201 is the HTTP status for a created entry and 200 for a plain success. Any other status, such
// as 204, falls through to the last text.
std::string SavedPreferenceText(std::int64_t status, const std::string& name) {
  if (status == 201) return "Created a new entry for " + name + " successfully.";
  if (status == 200) return "Updated " + name + " with new value successfully.";
  return "Not sure how! But looks like " + name + " has successfully saved.";
}

}  // namespace

RemotePreferenceService::RemotePreferenceService(
    Plinth::Authentication::IAuthenticationService& authentication, Weft::SDK::IWeftService& weft,
    Plinth::Authentication::IUserService& users, Core::SignalBus& bus)
    : authentication(authentication), client(weft.GetWeftUserClient()) {
  using Plinth::Authentication::UserDataReceivedSignal;
  bus.Subscribe<UserDataReceivedSignal>(this, [this](const UserDataReceivedSignal& signal) {
    // Replaces the whole copy rather than merging, so nothing of an earlier login remains. A
    // player without preferences gets an empty map, which counts as ready, unlike an absent value.
    remotePreferenceDictionary = Core::Value::Map(signal.UserData.Members());
    Plinth::QorLog::LogDebug(PreferenceChannel(), "userData: " + Core::ToJson(remotePreferenceDictionary));
  });
  // A default value is absent, so AreValidKeys refuses reads and writes until the next login data
  // arrives.
  users.LogoutFinished.Add(this, [this] { remotePreferenceDictionary = {}; });
}

bool RemotePreferenceService::AreValidKeys(const std::string& featureKey, const std::string& key) const {
  // Readiness is checked first, so before login this is the reason logged, even if a key is empty
  // too.
  if (remotePreferenceDictionary.IsAbsent()) return RefusePreference("Remote preference is not ready yet");
  if (featureKey.empty()) return RefusePreference(kEmptyFeatureKeyError);
  // RefusePreference runs only for an empty key, and its false becomes the result.
  return !key.empty() || RefusePreference("The given value for {key} is empty or null");
}

bool RemotePreferenceService::TryRead(const std::string& featureKey, const std::string& key,
                                      const Core::TypeInfo& type, void* target) const {
  // A key that is simply not stored gives false without a log entry, unlike an invalid key. The
  // target is not written in either case.
  if (!AreValidKeys(featureKey, key) || !remotePreferenceDictionary[featureKey].Contains(key)) return false;
  const Core::Value& stored = remotePreferenceDictionary[featureKey][key];
  try {
    // Relies on the order of the TypeKind enumerators: kinds up to DateTime are mapped straight
    // from the stored text, later ones have that text parsed as JSON first. A new kind placed
    // before DateTime would count as simple.
    const bool isSimple = type.kind <= Core::TypeKind::DateTime;
    Core::MapJson(type, target, isSimple ? stored : Core::ParseJson(stored.Text()));
    return true;
  } catch (const std::exception& error) {
    // A parsing or mapping error ends here as a logged false, so callers of TryRead need not catch
    // it.
    return RefusePreference(Core::Format(
        "Exception occurred while converting preference string to specified type. More info: {0}",
        error.what()));
  }
}

void RemotePreferenceService::Write(const std::string& featureKey, const std::string& key,
                                    const Core::Value& value, Core::Action<> onSuccess,
                                    Core::Action<> onFailure) {
  if (!AreValidKeys(featureKey, key)) return onFailure();
  // Starts from the feature's present members, because the backend is sent the whole feature. With
  // a=1 stored, writing b=2 sends both a and b; sending b alone would leave out a.
  Core::Value feature = Core::Value::Map(remotePreferenceDictionary[featureKey].Members());
  feature.Set(key, Core::ToJson(value));
  // Done before the request, so a read straight after the write already sees the new value.
  remotePreferenceDictionary.Set(featureKey, feature);
  UpdateRemotePreference(featureKey, key, feature, onSuccess, onFailure);
}

void RemotePreferenceService::UpdateRemotePreference(const std::string& featureKey, const std::string& key,
                                                     const Core::Value& feature, Core::Action<> onSuccess,
                                                     Core::Action<> onFailure) {
  // The name serves the log only. A delete passes an empty key, so the feature "lobby" is logged
  // as "lobby:".
  const auto judge = [this, name = featureKey + ":" + key, onSuccess,
                      onFailure](const Weft::SDK::WeftBaseResult& result) {
    // The text is built for failed results too, but it is logged only if ProcessResult picks this
    // branch.
    const auto saved = [text = SavedPreferenceText(result.ResponseStatusCode(), name), onSuccess] {
      Plinth::QorLog::LogDebug(PreferenceChannel(), text);
      onSuccess();
    };
    const auto failed = [=] {
      RefusePreference("Failed to update remote preference " + name + " and value.", onFailure);
    };
    Plinth::Networking::WEFTTools::ProcessResult(result, {this, saved}, {this, failed});
  };
  // The token is read from the current session for each request, not kept from the login.
  client->updateUserFeatureState(feature, {featureKey}, authentication.CurrentSession().SessionToken, {},
                                 {this, judge});
}

void RemotePreferenceService::DeleteRemotePreference(const std::string& featureKey, Core::Action<> onSuccess,
                                                     Core::Action<> onFailure) {
  // Does its own checks instead of using AreValidKeys, since there is no key to test and each
  // refusal must reach onFailure.
  if (remotePreferenceDictionary.IsAbsent()) {
    RefusePreference(
        "Remote preference is not ready yet! Are you trying to access it before login? Call after sometime.",
        onFailure);
  } else if (featureKey.empty()) {
    RefusePreference(kEmptyFeatureKeyError, onFailure);
  } else if (!remotePreferenceDictionary.Contains(featureKey)) {
    RefusePreference("Given key does not exist in the remote preference map.", onFailure);
  } else {
    const auto forget = [this, featureKey, onSuccess] {
      // A logout may have cleared the copy while the request was under way, so there may be no map
      // to remove from. onSuccess runs all the same.
      if (remotePreferenceDictionary.IsMap()) remotePreferenceDictionary.Remove(featureKey);
      onSuccess();
    };
    // An empty map stands for the deleted feature. Until the backend agrees, and also if it fails,
    // the local copy keeps the old values.
    UpdateRemotePreference(featureKey, "", Core::Value::Map(), {this, forget}, onFailure);
  }
}

void RemotePreferenceService::DeleteAllPreferences() {
  // Sends one request per feature, and the caller is not told how they end.
  for (const auto& [featureKey, feature] : remotePreferenceDictionary.Members()) {
    DeleteRemotePreference(featureKey, nullptr, nullptr);
  }
}

void RemotePreferenceService::GetRemotePreferenceValue(const std::string& featureKey,
                                                       Core::Action<Core::Value> successCallback,
                                                       Core::Action<> failureCallback) {
  using Result = Weft::SDK::users::Result::GetUserFeatureStateResult;
  // Only the feature key is checked. The local copy plays no part here, so it need not be ready.
  if (featureKey.empty()) {
    RefusePreference(kEmptyFeatureKeyError, failureCallback);
    return;
  }
  const auto judge = [=, this](const Result& result) {
    // A result without data becomes an empty map, so the success callback need not handle an
    // absent value.
    const Core::Value feature = result.UserFeatureStateDataModel.value_or(Core::Value::Map());
    const auto failed = [=] {
      RefusePreference("Fetch failed for " + featureKey + " remote preference.", failureCallback);
    };
    Plinth::Networking::WEFTTools::ProcessResult(static_cast<const Weft::SDK::WeftBaseResult&>(result),
                                                 Core::Action<>(this, [=] { successCallback(feature); }),
                                                 Core::Action<>(this, failed));
  };
  client->getUserFeatureState({featureKey}, authentication.CurrentSession().SessionToken, {}, {this, judge});
}

}  // namespace Qor::Services::RemotePreference
