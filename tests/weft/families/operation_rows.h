// A call of every operation in every signing mode, generated from the definitions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "weft/family_client.h"

namespace Testing {

// Gives a row its client and its callback, and keeps what the callback received.
struct OperationProbe {
  struct Outcome {
    std::int64_t status = 0;
    bool hasPayload = false;

    bool operator==(const Outcome&) const = default;
  };

  template <class FamilyClient>
  Core::Own<FamilyClient> Client() const {
    return Core::Make<FamilyClient>(connection);
  }

  // One recorder type and one small check per result keep the table of a few hundred rows quick to build.
  template <class Result>
  Weft::SDK::ResultCallback<Result> Callback() {
    return Weft::SDK::ResultCallback<Result>::Unowned(Recorder{this, &HasPayload<Result>});
  }

  Weft::SDK::WeftClient connection;
  std::string sessionToken;
  std::vector<Outcome> outcomes;

 private:
  struct Recorder {
    void operator()(const Weft::SDK::WeftBaseResult& result) const;

    OperationProbe* probe;
    bool (*hasPayload)(const Weft::SDK::WeftBaseResult& result);
  };

  template <class Result>
  static bool HasPayload(const Weft::SDK::WeftBaseResult& result) {
    if constexpr (Weft::SDK::HasPayload<Result>) {
      return (static_cast<const Result&>(result).*Result::kPayload).has_value();
    } else {
      return false;
    }
  }
};

struct OperationRow {
  std::string name;
  std::string_view mode;
  std::string_view verb;
  std::string url;
  bool hasBody = false;
  // 0 for an operation without a payload.
  int successCode = 0;
  std::string emptyPayload;
  void (*call)(OperationProbe&) = nullptr;
};

std::vector<OperationRow> AllOperationRows();

}  // namespace Testing
