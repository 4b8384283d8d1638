// The way in which the framework's services treat a backend reply:
//
//   const auto onFailure = Reported<GetProductsException>("No products. Check response - {0}", onError);
//   client->getProducts(token, {}, {this, Judged(onProducts, onFailure)});
#pragma once

#include <concepts>

#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Networking {

using FailureAction = Core::Action<const Weft::SDK::WeftBaseResult&>;

// A handler that passes a reply through WEFTTools. When `onSuccess` has a parameter it gets the payload, and
// a success without one is a failure. `onFailure` may run later, when the network was bad.
template <class OnSuccess>
auto Judged(OnSuccess onSuccess, FailureAction onFailure) {
  return [=]<class Result>(const Result& result) {
    const Weft::SDK::WeftBaseResult& outcome = result;
    // A success goes its way at once, as WEFTTools would send it.
    if (WEFTTools::ReportSuccess(outcome)) {
      if constexpr (std::invocable<OnSuccess>) {
        onSuccess();
      } else if (const auto& payload = result.*Result::kPayload) {
        onSuccess(*payload);
      } else {
        onFailure(outcome);
      }
      return;
    }
    // Only a call that got no answer fails later, and such a reply has no body: the copy is kept for it.
    const auto fail = outcome.ResponseStatusCode() == 0
                          ? Core::Action<>::Unowned([onFailure, outcome] { onFailure(outcome); })
                          : Core::Action<>::Unowned([&] { onFailure(outcome); });
    WEFTTools::ProcessResult(outcome, {}, fail);
  };
}

// Logs `line` with the body for its "{0}", and reports the error as handled.
template <class Exception>
void ReportFailure(const Logger::LogText& line, const Weft::SDK::WeftBaseResult& result) {
  QorLog::LogError(line, result.getResponseJson());
  QorLog::LogHandledException(Exception(result.getResponseJson()));
}

// A failure path that does that and then calls `onError`. The line must be a literal.
template <class Exception>
FailureAction Reported(Logger::LogText line, Core::Action<> onError) {
  return FailureAction::Unowned([line, onError](const Weft::SDK::WeftBaseResult& result) {
    ReportFailure<Exception>(line, result);
    onError();
  });
}

}  // namespace Plinth::Networking
