#include "weft/composite_helper.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace Weft::SDK {

CompositeHelper::CompositeHelper(composite::WeftComposite& composite, std::string name)
    : client(&composite), name(std::move(name)) {}

Core::Own<CompositeHelper> CompositeHelper::Of(composite::WeftComposite& composite, std::string name) {
  return Core::Make<CompositeHelper>(composite, std::move(name));
}

void CompositeHelper::With(composite::WeftComposite& composite, std::string name,
                           const std::function<void(CompositeHelper&)>& block) {
  block(*Of(composite, std::move(name)));
}

CompositeHelper& CompositeHelper::AddParameter(std::string_view key, Core::Value value) {
  if (parameters.Contains(key)) {
    throw std::invalid_argument(fmt::format("The batch {} already has the parameter {}.", name, key));
  }
  parameters.Set(key, std::move(value));
  return *this;
}

CompositeHelper& CompositeHelper::SessionToken(std::string token) {
  sessionToken = std::move(token);
  return *this;
}

void CompositeHelper::Execute(const ResultCallback<BatchResult>& handleResult) {
  const auto onReply = [this, handleResult](const BatchResult& result) {
    lastResult = result;
    parameters = Core::Value::Map();
    handleResult(result);
  };
  client->postCommandsBatchExecute({.name = name, .parameters = parameters}, sessionToken,
                                   {Core::Own(this), onReply});
}

const CompositeHelper::CommandResult* CompositeHelper::ExtractResultModel(std::string_view alias) const {
  return FindCommand(lastResult, alias);
}

std::optional<std::int32_t> CompositeHelper::ExtractResultCode(std::string_view alias) const {
  const CommandResult* command = ExtractResultModel(alias);
  return command != nullptr ? command->status : std::nullopt;
}

const CompositeHelper::CommandResult* CompositeHelper::FindCommand(const BatchResult& result,
                                                                   std::string_view alias) {
  if (!result.CompositeV1CommandsResultModel) return nullptr;
  const auto& commands = result.CompositeV1CommandsResultModel->commands;
  if (!commands) throw Core::ConversionError("The batch's reply has no list of commands.");

  const auto found = std::ranges::find(*commands, alias, &CommandResult::alias);
  return found != commands->end() ? &*found : nullptr;
}

Core::Value CompositeHelper::DataOf(const CommandResult* command) {
  return command != nullptr && command->data ? Core::Value::Array(*command->data) : Core::Value::Array();
}

WeftResponse CompositeHelper::ResponseOf(const CommandResult& command, const Core::TypeInfo& payloadType) {
  const bool isList = payloadType.kind == Core::TypeKind::List;
  if (!command.data || (!isList && command.data->empty())) {
    throw Core::ConversionError(fmt::format("The command {} has no data.", command.alias));
  }
  if (!command.status)
    throw Core::ConversionError(fmt::format("The command {} has no status.", command.alias));

  const Core::Value source = isList ? DataOf(&command) : command.data->front();
  return {.ResponseCode = *command.status, .Json = Utils::Json::JsonParser::Serialize(source)};
}

}  // namespace Weft::SDK
