#include "slots/spin/json_parser.h"

namespace Qor::Slots::Services::Json {

Core::Handle JsonParser::ReadAsync(std::string json, Core::Action<Core::Value> onRead) const {
  const auto deliver = [onRead](const Core::Value& tree) {
    // The scheduler has logged the error of a read that gave nothing.
    if (!tree.IsAbsent()) onRead(tree);
  };
  return Core::RunInBackground<Core::Value>([json = std::move(json)] { return Core::ParseJson(json); },
                                            {this, deliver});
}

}  // namespace Qor::Slots::Services::Json
