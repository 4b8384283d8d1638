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

  template <class Result>
  Weft::SDK::ResultCallback<Result> Callback() {
    return Weft::SDK::ResultCallback<Result>::Unowned([this](const Result& result) {
      Outcome& outcome = outcomes.emplace_back(Outcome{result.ResponseStatusCode()});
      if constexpr (Weft::SDK::HasPayload<Result>)
        outcome.hasPayload = (result.*Result::kPayload).has_value();
    });
  }

  Weft::SDK::WeftClient connection;
  std::string sessionToken;
  std::vector<Outcome> outcomes;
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
