// Small steps and conditions that the app's flows are built from.
#pragma once

#include <string>

#include "app/users/brightwell_user.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/task.h"

namespace Qor::Common::Orchestration {

namespace SessionKeys {
inline constexpr char LegalChecked[] = "legalChecked";
inline constexpr char SecondMainLobbyLoadAfterFTUEs[] = "SecondMainLobbyLoadAfterFTUEs";
}  // namespace SessionKeys

// A key that is not set reads as false.
class BoolSessionCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  BoolSessionCondition(std::string key, bool expectedValue, Modules::BrightwellUsers::IBrightwellUser& user)
      : key(std::move(key)), expectedValue(expectedValue), user(user) {}

  // With expectedValue false, the condition holds for a key that was never set just as for one
  // that was set to false.
  bool isMet() override { return user.GetSessionValue<bool>(key) == expectedValue; }

 private:
  std::string key;
  bool expectedValue;
  // Held by reference, so the user object must outlive the flows built with this condition.
  Modules::BrightwellUsers::IBrightwellUser& user;
};

class IsFeatureEnabledCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  IsFeatureEnabledCondition(std::string key, Plinth::FeatureConfig::IFeatureConfigModel& featureConfig)
      : key(std::move(key)), featureConfig(featureConfig) {}

  bool isMet() override {
    bool isEnabled = false;
    // Both parts are needed: a key the lookup cannot deliver leaves the condition unmet, just as a
    // stored false does.
    return featureConfig.TryGetConfigValueAsBool(key, isEnabled) && isEnabled;
  }

 private:
  std::string key;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
};

// Asks the callback anew at each check, so the answer follows the state at that moment and not the
// one in which the flow was built.
class CallbackCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  explicit CallbackCondition(Core::Callback<bool()> holds) : holds(std::move(holds)) {}

  bool isMet() override { return holds(); }

 private:
  Core::Callback<bool()> holds;
};

class SetSessionBoolTask final : public Plinth::Orchestration::TimedAbstractTask,
                                 public Plinth::Orchestration::IAbortable {
 public:
  SetSessionBoolTask(std::string key, bool value, Modules::BrightwellUsers::IBrightwellUser& user)
      : key(std::move(key)), value(value), user(user) {}

  void Execute() override {
    TimedAbstractTask::Execute();
    user.SetSessionValue(key, value);
    // Comes after the write, so that a step waiting for this one starts with the flag already
    // handed over.
    Complete();
  }
  // Completes without touching the flag: a value written before the abort stays, and one not yet
  // written is left out.
  void Abort() override { Complete(); }

 private:
  std::string key;
  bool value;
  Modules::BrightwellUsers::IBrightwellUser& user;
};

// Unlike SetSessionBoolTask it is not IAbortable; Execute goes from the clearing to Complete
// without a wait in between.
class ClearSessionDataTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit ClearSessionDataTask(Modules::BrightwellUsers::IBrightwellUser& user) : user(user) {}

  void Execute() override {
    TimedAbstractTask::Execute();
    user.ClearSessionData();
    Complete();
  }

 private:
  Modules::BrightwellUsers::IBrightwellUser& user;
};

}  // namespace Qor::Common::Orchestration
