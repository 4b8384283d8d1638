#pragma once

#include "slots/spin/remote_config.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Services::Parsers {

// Reads spin replies in the kit's own dialect. It keeps no state between calls.
class SlotsSpinResultParser : public Core::Object, public ISpinResultParser {
 public:
  explicit SlotsSpinResultParser(const RemoteConfigVO& remoteConfig) : remoteConfig(remoteConfig) {}

  GameSessionPtr Parse(const Core::Value& data) override;

 private:
  SpinResultPtr ParseResult(const Core::Value& result) const;

  const RemoteConfigVO& remoteConfig;
};

}  // namespace Qor::Slots::Services::Parsers
