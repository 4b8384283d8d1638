#include "weft/json/async_json_parser.h"

#include <exception>

#include "core/timer.h"

namespace Weft::SDK::Utils::Json {
namespace {

Core::Routine MapOnWorker(std::string json, const Core::TypeInfo* type, std::shared_ptr<void> target) {
  const auto map = [json = std::move(json), type, target]() -> std::exception_ptr {
    try {
      Core::MapJson(*type, target.get(), Core::ParseJson(json), Core::JsonNulls::Ignore);
      return nullptr;
    } catch (const std::exception&) {
      return std::current_exception();
    }
  };
  Core::Scope waiting;
  std::optional<std::exception_ptr> failure;
  Core::RunInBackground<std::exception_ptr>(
      map, {&waiting, [&](const std::exception_ptr& error) { failure = error; }});
  co_await Core::Until([&] { return failure.has_value(); });
  if (failure.value()) std::rethrow_exception(failure.value());
}

}  // namespace

Core::Routine AsyncJsonParser::Read(const Core::TypeInfo& type, std::shared_ptr<void> target) const {
  return MapOnWorker(Json, &type, std::move(target));
}

}  // namespace Weft::SDK::Utils::Json
