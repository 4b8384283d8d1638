#pragma once

#include <any>
#include <string>
#include <vector>

#include "plinth/authentication/user.h"

namespace Qor::Modules::BrightwellUsers {

// The signed-in player, with what the app keeps about them. All but the session values lives in the profile.
class IBrightwellUser : public virtual Plinth::Authentication::IUser {
 public:
  // Until the end of the run in which the second lobby tutorial is completed.
  virtual bool IsNewUser() const = 0;
  virtual bool IsGuest() const = 0;
  // These two fall back on the linked account's.
  virtual std::string DisplayName() const = 0;
  virtual void SetDisplayName(const std::string& name) = 0;
  virtual std::string Email() const = 0;
  virtual void SetEmail(const std::string& email) = 0;
  virtual std::string SprintPrizeTier() const = 0;

  virtual void UnlockMachine(const std::string& machineSku) = 0;
  virtual bool IsMachineUnlocked(const std::string& machineSku) const = 0;
  virtual void MarkMachinePlayed(const std::string& machineSku) = 0;
  virtual bool HasPlayedMachine(const std::string& machineSku) const = 0;
  virtual std::vector<std::string> UnlockedUnplayedMachines() const = 0;

  virtual void CompleteFTUE(const std::string& ftueKey) = 0;
  virtual bool IsFTUEComplete(const std::string& ftueKey) const = 0;
  // False for an empty list.
  virtual bool AreFTUEsCompleted(const std::vector<std::string>& ftueKeys) const = 0;
  // Neither of these reaches the backend.
  virtual void RemoveAllFTUEs() = 0;
  virtual void RestartFTUE(const std::string& key) = 0;

  virtual void SetSessionValue(const std::string& key, std::any value) = 0;
  // The type's default for a key that is not set.
  template <class T>
  T GetSessionValue(const std::string& key) const {
    const std::any value = SessionValue(key);
    return value.has_value() ? std::any_cast<T>(value) : T{};
  }
  virtual void DeleteSessionValue(const std::string& key) = 0;
  virtual void ClearSessionData() = 0;

  virtual bool HasRatedTheApp() const = 0;
  virtual void SetHasRatedTheApp(bool hasRated) = 0;
  virtual bool RatingPending() const = 0;
  virtual void SetRatingPending(bool isPending) = 0;
  // In UTC.
  virtual Core::DateTime LastRateUsPopupShownDate() const = 0;
  virtual void SetLastRateUsPopupShownDate(Core::DateTime date) = 0;

  virtual void SetAttribute(const std::string& key, const Core::Value& value) = 0;
  // A stored value of another kind than the default is logged, and gives the default.
  virtual Core::Value GetAttribute(const std::string& key, const Core::Value& defaultValue) const = 0;

  // These two carry the machine's sku.
  Core::Event<std::string> MachineUnlockedEvent;
  Core::Event<std::string> MachinePlayedFirstTimeEvent;
  // Raised when a key is completed for the first time, and FTUECompleted every time.
  Core::Event<std::string> FTUEUpdatedEvent;
  Core::Event<std::string> FTUECompleted;
  Core::Event<> FTUEsRestartedEvent;
  Core::Event<> RateAppInfoUpdated;
  Core::Event<std::string> AttributeChanged;

 protected:
  virtual std::any SessionValue(const std::string& key) const = 0;
};

}  // namespace Qor::Modules::BrightwellUsers
