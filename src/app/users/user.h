// The app's player, and the service that keeps the backend's profile in step with them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/games/game_configuration.h"
#include "app/users/brightwell_user.h"
#include "engine/render/image.h"
#include "engine/scene/context.h"
#include "plinth/authentication/user_service.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::BrightwellUsers {

// Reads come in two kinds: the machine and tutorial lists are held in memory after their first
// read, while other attributes are looked up in the profile. A new setter has to write the profile
// and then raise an event that BrightwellUserService subscribes to, or the change stays on the
// device.
class BrightwellUser final : public Plinth::Authentication::User, public IBrightwellUser {
 public:
  // The keys under which values are kept in the profile. The service sends updates under the same
  // ones, so changing a string cuts the app off from what is already stored.
  struct Attributes : User::Attributes {
    static constexpr char Email[] = "email";
    static constexpr char DisplayName[] = "displayName";
    // This key and the next two hold lists. They are changed through AddToList, since a direct
    // SetAttribute would leave the held copy out of date.
    static constexpr char UnlockedMachines[] = "unlockedMachines";
    static constexpr char PlayedMachines[] = "playedMachines";
    static constexpr char CompletedFTUEs[] = "completedFTUEs";
    static constexpr char SprintPrizeTier[] = "sprintPrizeTier";
    // Holds a date as text in UTC, which GetDateTimeAttribute parses back.
    static constexpr char RateAppPopupDate[] = "rateAppPopupDate";
    static constexpr char HasRatedTheApp[] = "hasRatedTheApp";
    static constexpr char RatingPending[] = "ratingPending";
  };
  using TextList = std::vector<std::string>;

  bool IsNewUser() const override;
  // An account linked to either Apple or Facebook is no guest; an email or a name of the player's
  // own makes no difference.
  bool IsGuest() const override { return !HasApple() && !HasFacebook(); }
  std::string DisplayName() const override {
    return OwnOrLinked(Attributes::DisplayName, AppleDisplayName(), FbName());
  }
  // Goes through SetAttribute, so setting the name to what is already stored raises no event and
  // sends nothing.
  void SetDisplayName(const std::string& name) override { SetAttribute(Attributes::DisplayName, name); }
  std::string Email() const override { return OwnOrLinked(Attributes::Email, AppleEmail(), FbEmail()); }
  void SetEmail(const std::string& email) override { SetAttribute(Attributes::Email, email); }
  std::string SprintPrizeTier() const override { return GetStringAttribute(Attributes::SprintPrizeTier); }

  void UnlockMachine(const std::string& machineSku) override;
  // Though const, this may fill the held list on its first call.
  bool IsMachineUnlocked(const std::string& sku) const override {
    return Lists(Attributes::UnlockedMachines, sku);
  }
  void MarkMachinePlayed(const std::string& machineSku) override;
  bool HasPlayedMachine(const std::string& sku) const override {
    return Lists(Attributes::PlayedMachines, sku);
  }
  TextList UnlockedUnplayedMachines() const override;

  void CompleteFTUE(const std::string& ftueKey) override;
  bool IsFTUEComplete(const std::string& ftueKey) const override {
    return Lists(Attributes::CompletedFTUEs, ftueKey);
  }
  bool AreFTUEsCompleted(const TextList& ftueKeys) const override;
  void RemoveAllFTUEs() override;
  void RestartFTUE(const std::string& key) override;

  // Replaces an earlier value. The type has to be exactly the one that is later asked for: a
  // string literal is stored as const char*, and reading it as std::string makes any_cast throw.
  void SetSessionValue(const std::string& key, std::any value) override {
    sessionData[key] = std::move(value);
  }
  // Deleting an unknown key does nothing; afterwards GetSessionValue gives the type's default.
  void DeleteSessionValue(const std::string& key) override { sessionData.erase(key); }
  void ClearSessionData() override;

  bool HasRatedTheApp() const override { return GetBoolAttribute(Attributes::HasRatedTheApp); }
  // Like the other rating setters it uses SetRating, whose single event makes the service send the
  // rating values together.
  void SetHasRatedTheApp(bool hasRated) override { SetRating(Attributes::HasRatedTheApp, hasRated); }
  bool RatingPending() const override { return GetBoolAttribute(Attributes::RatingPending); }
  void SetRatingPending(bool isPending) override { SetRating(Attributes::RatingPending, isPending); }
  Core::DateTime LastRateUsPopupShownDate() const override {
    return GetDateTimeAttribute(Attributes::RateAppPopupDate);
  }
  void SetLastRateUsPopupShownDate(Core::DateTime date) override;

  void SetAttribute(const std::string& key, const Core::Value& value) override;
  Core::Value GetAttribute(const std::string& key, const Core::Value& defaultValue) const override;

  // These three return a reference into heldLists, not a copy. It follows later additions, and
  // ends with ClearSessionData or, for the tutorials, RemoveAllFTUEs, so a caller that keeps the
  // list longer has to copy it.
  const TextList& GetUnlockedMachineList() const { return HeldList(Attributes::UnlockedMachines); }
  const TextList& GetPlayedMachineList() const { return HeldList(Attributes::PlayedMachines); }
  const TextList& GetCompletedFTUEList() const { return HeldList(Attributes::CompletedFTUEs); }
  Core::DateTime GetDateTimeAttribute(const std::string& name) const;

 private:
  std::any SessionValue(const std::string& key) const override;
  std::string OwnOrLinked(const char* key, const std::string& fromApple,
                          const std::string& fromFacebook) const;
  // Const, yet it loads a missing list, which is why heldLists is mutable. The result can be
  // changed, and StoreList has to follow a change.
  TextList& HeldList(const std::string& key) const;
  bool Lists(const std::string& key, const std::string& item) const;
  // False when it was there already.
  bool AddToList(const std::string& key, const std::string& item);
  void StoreList(const std::string& key);
  void SetRating(const char* key, Core::Value value);

  // Read from the profile once, so that the reply to an older update cannot take an entry away.
  mutable std::map<std::string, TextList> heldLists;
  // Stays in memory: nothing here goes to the profile or the backend.
  std::map<std::string, std::any> sessionData;
  // Set only by completing the last new-user tutorial in this run. It is not stored, so the next
  // run starts with false.
  bool newUserFTUECompletedInSession = false;
};

// Sends each attribute that the user changes. Those that fail are sent once more, a minute later.
class BrightwellUserService final : public Plinth::Authentication::UserService {
 public:
  using UserService::UserService;

  static void Describe(Core::TypeTable<BrightwellUserService>& type);

 private:
  void Init(IBrightwellUser& user);
  bool ShouldGuestAutologin() override { return FirstTimeLegacyUser(false); }

  // Takes names, not values: each value is read from the profile at the time of the call, so it
  // must have been written there before.
  void UpdateAttributes(const std::vector<std::string>& keys);
  // The retry passes a null onFailure, which ends the chain after one repeat.
  void Send(const Core::Value& profileUpdate, Core::Action<> onFailure);
  void StartProfileUpdater(const Core::Value& profileUpdate);
  void StopProfileUpdater();

  // Values waiting for the retry, by attribute name, so at most one for each attribute. An update
  // that includes the attribute again takes the waiting one out.
  Core::Value failedUpdate = Core::Value::Map();
  // Active while a retry is pending, which is how StartProfileUpdater knows not to begin a second
  // one.
  Core::Handle profileUpdaterTimer;
};

// Asks the user afresh at each check. With expectedValue false it is met while something is still
// missing, and for an empty list too, since AreFTUEsCompleted gives false for that.
class AreFTUEsCompletedCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  AreFTUEsCompletedCondition(std::vector<std::string> ftueIds, bool expectedValue, IBrightwellUser& user)
      : ftueIds(std::move(ftueIds)), expectedValue(expectedValue), user(user) {}

  bool isMet() override { return user.AreFTUEsCompleted(ftueIds) == expectedValue; }

 private:
  std::vector<std::string> ftueIds;
  bool expectedValue;
  // Not owned, so the user has to outlive the condition.
  IBrightwellUser& user;
};

// Marks the machine of each game that starts as played.
class GamePlayedMarker final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GamePlayedMarker>& type);

 private:
  // Only subscribes; the marking happens on later state changes, so user and gameConfigHelper,
  // captured by reference, must still exist then.
  void Init(Games::GameConfigurationHelper& gameConfigHelper, Games::IGameActivationModel& gameModel,
            IBrightwellUser& user);
};

// Shows the player's social-network picture, when there is one.
class FBImageRenderer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FBImageRenderer>& type);

 private:
  void Init(Plinth::Authentication::IUserService& service);
  // Covers a player who was signed in before this component existed, and whose LoginFinished it
  // therefore missed.
  void OnStart() override { UpdateUserPicture(); }
  void UpdateUserPicture();

  // Assigned by name through Describe. UpdateUserPicture uses it without a test, so the scene has
  // to set it.
  Core::Ref<Engine::Image> avatarImage;
  Core::Ref<Plinth::Authentication::IUserService> userService;
};

// Binds the user and the model around it. It has no settings, and so needs no Describe, unlike the
// service's installer.
class BrightwellUserInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

// The two fields are settings from the scene that are handed to the service's constructor, so they
// have to be filled in before InstallBindings runs.
class BrightwellUserServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<BrightwellUserServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  BrightwellUserService::LogoutPopupTexts LogoutTexts;
  BrightwellUserService::AllowedAutologins AllowedAutologins;
};

}  // namespace Qor::Modules::BrightwellUsers
