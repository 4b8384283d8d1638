#pragma once

#include "engine/device/crash_reporter.h"
#include "plinth/logger/logger.h"

namespace Plinth::Logger::Firebase {

// The logger's sink over the device's crash reporter. It drops every call until it is connected.
class FirebaseCrashalyticsLogger final : public IQorAppAnalyticsLogger {
 public:
  // The sink of the QorLog facade.
  static FirebaseCrashalyticsLogger& Instance();

  // A reporter that is not available is logged and not used.
  void Connect(Engine::CrashReporter& reporter);

  void LeaveBreadcrumb(std::string_view message) override;
  void LogHandledException(const std::exception& exception) override;
  void SetUserId(std::string_view userId) override;
  void SetCustomKeyValue(std::string_view key, std::string_view value) override;
  void BeginUserFlow(std::string_view userFlowName) override;
  void EndUserFlow(std::string_view userFlowName) override;
  void FailUserFlow(std::string_view userFlowName) override;
  void CancelUserFlow(std::string_view userFlowName) override;
  void SetUserFlowValue(std::string_view userFlowName, std::int32_t value) override;
  std::int32_t GetUserFlowValue(std::string_view) override { return 0; }

 private:
  Core::Ref<Engine::CrashReporter> app;
};

}  // namespace Plinth::Logger::Firebase
