#pragma once

#include "slots/coin_pixie/config_model.h"
#include "slots/spin/remote_config.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Services::Parsers {

// Reads spin replies in the kit's own dialect. It keeps no state between calls.
class SlotsSpinResultParser : public Core::Object, public ISpinResultParser {
 public:
  // Without the free-token feature, or with it off, a multiplied win is taken as it stands, since nothing
  // would apply the factor again.
  explicit SlotsSpinResultParser(const RemoteConfigVO& remoteConfig,
                                 Features::CoinPixie::ICoinPixieConfigModel* freeTokens)
      : remoteConfig(remoteConfig), freeTokens(freeTokens) {}

  GameSessionPtr Parse(const Core::Value& data) override;

 private:
  SpinResultPtr ParseResult(const Core::Value& result) const;

  const RemoteConfigVO& remoteConfig;
  Features::CoinPixie::ICoinPixieConfigModel* freeTokens;
};

}  // namespace Qor::Slots::Services::Parsers
