#pragma once

#include <cstdint>
#include <string>

#include "core/callback.h"
#include "core/ordered_map.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Services {

using TextMap = Core::OrderedMap<std::string, std::string>;

inline constexpr std::int32_t kNoBonusChoice = -1;

// What a spin or a pick asks of the backend.
struct SpinParameters {
  std::int32_t coinValue = 0;
  std::int32_t baseBet = 0;
  bool isBigWin = false;
  bool isLevelUp = false;
  // The custom event is sent only when it has both a name and a key.
  std::string eventName;
  std::string eventKey;
  bool isCustomLongTermEnabled = false;
  TextMap activeEventsMap;
  TextMap activeFeaturesMap;
  std::int32_t bonusChoice = kNoBonusChoice;
};

// Asks the backend for spins, and hands their results to the kit one at a time.
class ISpinService {
 public:
  virtual ~ISpinService() = default;

  virtual std::int32_t SpinRecordsLeft() const = 0;
  // While the session has results left, the next is dispatched inside this call and costs nothing.
  // Otherwise the request is sent and the wager is taken from the local balance.
  virtual void RequestSpin(const SpinParameters& spin) = 0;
  // Drops the results that are left; the session and its totals stay.
  virtual void ClearSpinResultCache() = 0;
  // Empty before the first reply.
  virtual GameSessionPtr GetCurrentGameSession() const = 0;
  virtual void SetGameSession(GameSessionPtr gameSessionVo) = 0;

  // These make the next result current, if there is one. Spin analytics counts only the first kind.
  virtual void DispatchNextSpinResult() = 0;
  virtual void SetNextSpinResult() = 0;

  // Hooks that are given each reply's data and metadata.
  Core::Action<const Core::Value&> PublishRawSpinData;
  Core::Action<const Core::Value&> PublishRawSpinMetaData;
};

class IApex5SpinResult {
 public:
  virtual ~IApex5SpinResult() = default;
  // Null before the first result and in the kit's own dialect. Valid until the next result.
  virtual const SpinRecord* GetCurrentApex5SpinRecord() const = 0;
};

namespace Parsers {

// Reads one dialect of spin replies.
class ISpinResultParser {
 public:
  virtual ~ISpinResultParser() = default;
  // Throws when the reply is malformed.
  virtual GameSessionPtr Parse(const Core::Value& data) = 0;
};

// Bound only in partner games.
class ITumblingOnSessionChecker {
 public:
  virtual ~ITumblingOnSessionChecker() = default;
  virtual bool HasTumblingOnSession() const = 0;
};

}  // namespace Parsers

// Sends a player's choice to the backend. It takes no wager and leaves the spin service's session alone.
class IPickService {
 public:
  virtual ~IPickService() = default;

  // Fires PickResultReceivedSignal once the backend has accepted the pick.
  virtual void RequestPick(const std::string& pick, std::int32_t coinValue, std::int32_t baseBet,
                           bool isBigWin, bool isLevelUp, std::int32_t bonusChoice) = 0;
  // `onComplete` gets the whole reply as JSON text, or empty text when it holds no spin response.
  virtual void RequestCustomFeature(const std::string& featureName, std::int32_t coinValue,
                                    std::int32_t baseBet, bool isBigWin, bool isLevelUp,
                                    std::int32_t bonusChoice, Core::Action<const std::string&> onComplete,
                                    TextMap queryParams) = 0;
};

}  // namespace Qor::Slots::Services

namespace Qor::Slots {
using Services::IApex5SpinResult;
using Services::IPickService;
using Services::ISpinService;
using Services::kNoBonusChoice;
using Services::SpinParameters;
using Services::TextMap;
using Services::Parsers::ISpinResultParser;
using Services::Parsers::ITumblingOnSessionChecker;
}  // namespace Qor::Slots
