// The steps that ask the player to accept the legal documents, and send the answer to the backend.
#pragma once

#include <any>
#include <string>

#include "app/legal/legal_links.h"
#include "plinth/device/native_interface.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/legal/legal_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::Legal {

namespace DocumentNames {
// These names go to the legal service and, except for Marketing, to the native check for earlier
// acceptance. A changed spelling would miss the records kept under the old one.
inline constexpr char Terms[] = "ToS";
inline constexpr char Privacy[] = "Privacy";
inline constexpr char GDPR[] = "GDPR";
inline constexpr char Marketing[] = "Marketing data usage";
}  // namespace DocumentNames

// Holds what the consent tasks share: the services and the questions whether a document applies
// and is still open. The services are kept as references, so they must outlive the task.
class LegalTask : public Plinth::Orchestration::TimedAbstractTask {
 public:
  LegalTask(Plinth::Legal::ILegalService& legal, Plinth::ScreenManagement::IPopupService& popups,
            Plinth::Device::INativeInterface& native,
            Plinth::FeatureConfig::IFeatureConfigModel& featureConfig)
      : legal(legal), popups(popups), native(native), featureConfig(featureConfig) {}

 protected:
  bool AreTermsAsked() const { return IsSwitchedOn("termsOfService.isEnabled"); }
  // The region is checked first, so outside the EU the switch has no effect.
  bool IsGDPRAsked() const { return legal.IsEU() && IsSwitchedOn("gdpr.isEnabled"); }
  bool IsPending(const char* document) const;
  std::string TextOf(const char* document) const;
  void AnnounceValidation();

  Plinth::Legal::ILegalService& legal;
  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::Device::INativeInterface& native;

 private:
  bool IsSwitchedOn(const char* key) const;

  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
};

class RetrieveLegalTermsTask final : public LegalTask {
 public:
  using LegalTask::LegalTask;
  void Execute() override;

  // Passes the task itself, so one handler can serve several tasks.
  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;
};

// Covers two documents with one popup: GDPR, which the player must accept, and Marketing, which is
// optional.
class EvaluateGDPRTask final : public LegalTask {
 public:
  using LegalTask::LegalTask;
  void Execute() override;

 private:
  void OnAccepted(bool acceptsMarketing);
};

// Covers the terms and the privacy policy with one popup and one answer.
class EvaluateTermsOfServiceTask final : public LegalTask {
 public:
  using LegalTask::LegalTask;
  void Execute() override;
  // Overridden so that every way of completing announces the validation first.
  void Complete() override;

 private:
  void OnAccepted();
};

// Tries until the backend has the answers.
class LegalOptTask final : public LegalTask {
 public:
  using LegalTask::LegalTask;
  static void Describe(Core::TypeTable<LegalOptTask>& type) {
    // The screen manager comes by injection because the inherited constructor has no parameter for
    // it. Init must have run before Execute, since Attempt uses screens at once.
    type.Base<LegalTask>().Inject(&LegalOptTask::Init);
  }

  void Execute() override;
  // Also takes down the spinner that Attempt put up.
  void Complete() override;

 private:
  void Init(Plinth::ScreenManagement::IScreenManager& manager) { screens = manager; }
  void Attempt();
  void OnError();

  Core::Ref<Plinth::ScreenManagement::IScreenManager> screens;
};

// Reads the links. When it cannot, the model keeps what it has.
class FetchLegalConfigTask final : public Plinth::Orchestration::TimedAbstractTask,
                                   public Plinth::Orchestration::IAbortable {
 public:
  FetchLegalConfigTask(ILegalLinksModel& links, Plinth::FeatureConfig::IFeatureConfigModel& featureConfig)
      : links(links), featureConfig(featureConfig) {}

  void Execute() override;
  // Aborting counts as completing, so whatever waits for this task can go on with the links the
  // model has.
  void Abort() override { Complete(); }

 private:
  // Throws std::runtime_error when the key has no text value; Execute catches it.
  std::string ReadJson(const std::string& key) const;

  // Held by reference, so the model must outlive the task.
  ILegalLinksModel& links;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
};

}  // namespace Qor::Modules::Legal
