#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weft/families/composite.h"
#include "weft/json/json_helpers.h"

namespace Weft::SDK {

// Runs a stored batch, and reads the results of its commands back by their aliases. It keeps itself alive
// until the reply has been handled, so a handler may capture it by reference.
class CompositeHelper final : public Core::Object {
 public:
  using BatchResult = composite::Result::PostCommandsBatchExecuteResult;
  using CommandResult = composite::Model::CompositeV1CommandResultModel;

  CompositeHelper(composite::WeftComposite& composite, std::string name);

  static Core::Own<CompositeHelper> Of(composite::WeftComposite& composite, std::string name);
  static void With(composite::WeftComposite& composite, std::string name,
                   const std::function<void(CompositeHelper&)>& block);

  // Takes anything that the JSON mapping can write. Throws std::invalid_argument for a key given twice.
  template <class T>
  CompositeHelper& Parameter(std::string_view key, const T& value) {
    return AddParameter(key, Utils::Json::JsonHelpers::JsonPreSerialize(value));
  }
  CompositeHelper& SessionToken(std::string token);
  // The reply, whatever it is, empties the parameters and becomes what the functions below read.
  void Execute(const ResultCallback<BatchResult>& handleResult);

  // The first command with this alias, or null. Like all of the following, it throws Core::ConversionError
  // for a reply that has a payload but no list of commands.
  const CommandResult* ExtractResultModel(std::string_view alias) const;
  std::optional<std::int32_t> ExtractResultCode(std::string_view alias) const;

  // The command's first data object; a default T when it has none.
  template <class T>
  static T ExtractResult(const BatchResult& result, std::string_view alias) {
    const Core::Value data = DataOf(FindCommand(result, alias));
    return data.Size() > 0 ? Utils::Json::JsonHelpers::AutoDeserialize<T>(data.Items().front()) : T();
  }
  template <class T>
  T ExtractResult(std::string_view alias) const {
    return ExtractResult<T>(lastResult, alias);
  }

  template <class T>
  static std::vector<T> ExtractListResult(const BatchResult& result, std::string_view alias) {
    return Utils::Json::JsonHelpers::AutoDeserialize<std::vector<T>>(DataOf(FindCommand(result, alias)));
  }
  template <class T>
  std::vector<T> ExtractListResult(std::string_view alias) const {
    return ExtractListResult<T>(lastResult, alias);
  }

  // The result that the command would have given as a call of its own. Empty when there is no such command,
  // or when `Result` has no payload whose name ends in "Model". Throws Core::ConversionError when the
  // command lacks its status or its data.
  template <class Result>
  std::optional<Result> ExtractResultAs(std::string_view alias) const {
    const CommandResult* command = ExtractResultModel(alias);
    if constexpr (HasPayload<Result>) {
      if (command != nullptr && Result::kPayloadName.ends_with("Model")) return Rebuild<Result>(*command);
    }
    return std::nullopt;
  }

 private:
  template <class Result>
  static Result Rebuild(const CommandResult& command) {
    using Payload = PayloadOf<Result>;
    Result result;
    result.WeftResponse = ResponseOf(command, Core::TypeOf<Payload>());
    result.*Result::kPayload = Utils::Json::JsonHelpers::AutoDeserialize<Payload>(result.getResponseJson());
    return result;
  }

  static const CommandResult* FindCommand(const BatchResult& result, std::string_view alias);
  // An empty array where there is no command or no data.
  static Core::Value DataOf(const CommandResult* command);
  static WeftResponse ResponseOf(const CommandResult& command, const Core::TypeInfo& payloadType);

  CompositeHelper& AddParameter(std::string_view key, Core::Value value);

  Core::Own<composite::WeftComposite> client;
  std::string name;
  Core::Value parameters = Core::Value::Map();
  std::string sessionToken;
  BatchResult lastResult;
};

}  // namespace Weft::SDK
