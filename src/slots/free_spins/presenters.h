/*
 * Gives each presenter two sides: an executor calls Show and listens for Completed, while a view
 * listens for ShowRequested and answers with NotifyCompleted. One class implements both sides, so
 * the caller and the view need not know each other. The presenters hold the model by reference, so
 * it must outlive them. Two installers make the same bindings, one from code and one from a scene.
 */
#pragma once

#include <cstdint>

#include "core/container.h"
#include "core/event.h"
#include "engine/scene/context.h"
#include "slots/free_spins/retrigger_config.h"
#include "slots/providers/free_spins_model.h"

// The presenters of the older pair of popups: the spins awarded, and the reward at the end of the round.
namespace Qor::Slots::GameFeatures::Freespins {

// Subscribe to Completed before calling Show, which can raise it before returning.
class IFreeSpinsAwardedExecutor {
 public:
  virtual ~IFreeSpinsAwardedExecutor() = default;
  virtual void Show() = 0;

  Core::Event<> Completed;
};

class IFreeSpinsRewardExecutor {
 public:
  virtual ~IFreeSpinsRewardExecutor() = default;
  virtual void Show() = 0;

  Core::Event<> Completed;
};

// The view's side. NotifyCompleted has to be called when the display has ended, or the executor's
// Completed does not come.
class IFreeSpinsAwardedPM {
 public:
  virtual ~IFreeSpinsAwardedPM() = default;
  virtual void NotifyCompleted() = 0;

  // The spins, then the multiplier.
  Core::Event<int, int> ShowRequested;
};

class IFreeSpinsRewardPM {
 public:
  virtual ~IFreeSpinsRewardPM() = default;
  virtual void NotifyCompleted() = 0;

  // The round's running total, or 0 when the model has none.
  Core::Event<std::int64_t> ShowRequested;
};

class FreeSpinsAwardedPM : public Core::Object, public IFreeSpinsAwardedPM, public IFreeSpinsAwardedExecutor {
 public:
  explicit FreeSpinsAwardedPM(IFreeSpinsModel& dataProvider) : dataProvider(dataProvider) {}

  // Completes at once when the spins or the multiplier are null.
  void Show() override;
  void NotifyCompleted() override { Completed.Raise(); }

 private:
  IFreeSpinsModel& dataProvider;
};

class FreeSpinsRewardPM : public Core::Object, public IFreeSpinsRewardPM, public IFreeSpinsRewardExecutor {
 public:
  explicit FreeSpinsRewardPM(IFreeSpinsModel& dataProvider) : dataProvider(dataProvider) {}

  // Unlike the awarded presenter, this one does not complete by itself when its value is missing,
  // so a view must be listening.
  void Show() override;
  void NotifyCompleted() override { Completed.Raise(); }

 private:
  IFreeSpinsModel& dataProvider;
};

class FreespinsFeaturesInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit FreespinsFeaturesInstaller(FreeSpinsRetriggerConfigVO config) : config(std::move(config)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  FreeSpinsRetriggerConfigVO config;
};

// The same from a scene.
class FreespinsFeaturesMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<FreespinsFeaturesMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override {
    container.Install<FreespinsFeaturesInstaller>(freeSpinsRetriggerConfigVo);
  }

 private:
  FreeSpinsRetriggerConfigVO freeSpinsRetriggerConfigVo;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
