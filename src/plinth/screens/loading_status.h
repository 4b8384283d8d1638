// The status line and the progress bar of the loading screens.
#pragma once

#include <string>

#include "core/enum.h"
#include "core/event.h"
#include "engine/render/image.h"
#include "engine/render/label.h"

namespace Plinth::ScreenManagement {

CORE_ENUM(LoadingStatus, IN_PROGRESS, RECONNECTING, STOPPED);

// Holds one message with its status, and each new pair replaces the last. A view that appears late
// reads the current pair here instead of waiting for the next event.
class IInfoLoadingService {
 public:
  virtual ~IInfoLoadingService() = default;

  virtual const std::string& Message() const = 0;
  virtual LoadingStatus Status() const = 0;
  virtual void SetLoadingStatus(const std::string& message,
                                LoadingStatus status = LoadingStatus::IN_PROGRESS) = 0;

  // Raised only when the message or the status differs from the stored one, so repeating a call
  // does not wake the listeners.
  Core::Event<std::string, LoadingStatus> LoadingStatusChanged;
};

class InfoLoadingService final : public Core::Object, public IInfoLoadingService {
 public:
  // The reference is to the stored string, so the next SetLoadingStatus changes what it reads;
  // copy it to keep a message.
  const std::string& Message() const override { return currentMessage; }
  LoadingStatus Status() const override { return currentStatus; }
  void SetLoadingStatus(const std::string& message,
                        LoadingStatus status = LoadingStatus::IN_PROGRESS) override;

 private:
  std::string currentMessage;
  // A service that nobody has written to already reports IN_PROGRESS, so this value alone does not
  // prove that loading has begun.
  LoadingStatus currentStatus = LoadingStatus::IN_PROGRESS;
};

// Shows the status line in the label on its node.
class InfoLoadingMessageView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<InfoLoadingMessageView>& type);

 private:
  void Init(IInfoLoadingService& service) { info = service; }
  void OnEnable() override;
  // Pairs with the Add in OnEnable, which makes a new subscription each time.
  void OnDisable() override { subscription.Cancel(); }
  void ShowMessage();

  // OnEnable uses it unchecked, so Init has to run first.
  Core::Ref<IInfoLoadingService> info;
  Core::Handle subscription;
};

}  // namespace Plinth::ScreenManagement

namespace Qor::Modules::LoadingScreen {

// The progress is held between 0 and 1.
class ILoadingScreen {
 public:
  virtual ~ILoadingScreen() = default;

  virtual void ResetProgress() = 0;
  virtual void IncreaseProgress(float normalizedIncrease) = 0;
  virtual void SetProgress(float normalizedProgress) = 0;
};

class LoadingScreenView final : public Engine::Component, public ILoadingScreen {
 public:
  static void Describe(Core::TypeTable<LoadingScreenView>& type);

  void ResetProgress() override { SetProgress(0); }
  // Adds to the held value, so anything beyond the limit is lost: 0.9 plus 0.3 gives 1, and a
  // later -0.2 gives 0.8.
  void IncreaseProgress(float normalizedIncrease) override { SetProgress(percentage + normalizedIncrease); }
  void SetProgress(float normalizedProgress) override;

  Core::Ref<Engine::Image> progressBar;

 private:
  // Writes the value to the bar at start, replacing the fill it was authored with.
  void OnStart() override { SetProgress(percentage); }

  float percentage = 0;
};

}  // namespace Qor::Modules::LoadingScreen
