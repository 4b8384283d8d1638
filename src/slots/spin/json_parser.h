#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json_mapping.h"
#include "core/timer.h"

namespace Qor::Slots::Services::Json {

// Turns JSON text into a described record, matching members by name.
class IJsonParser {
 public:
  virtual ~IJsonParser() = default;

  // Throws when the text is malformed or does not fit.
  template <class T>
  T Parse(std::string_view json) const {
    T record{};
    Core::MapJson(Core::TypeOf<T>(), &record, Read(json));
    return record;
  }

  // Reads the text on a worker thread and calls back in a later frame. An error is raised there in place of
  // the call. The handle drops the call.
  template <class T>
  Core::Handle ParseAsync(std::string json, Core::Action<const T&> onJsonParsed) const {
    return ReadAsync(std::move(json),
                     Core::Action<Core::Value>::Unowned([onJsonParsed](const Core::Value& tree) {
                       if (!onJsonParsed) return;
                       T record{};
                       Core::MapJson(Core::TypeOf<T>(), &record, tree);
                       onJsonParsed(record);
                     }));
  }

 protected:
  virtual Core::Value Read(std::string_view json) const = 0;
  virtual Core::Handle ReadAsync(std::string json, Core::Action<Core::Value> onRead) const = 0;
};

class JsonParser final : public Core::Object, public IJsonParser {
 protected:
  Core::Value Read(std::string_view json) const override { return Core::ParseJson(json); }
  Core::Handle ReadAsync(std::string json, Core::Action<Core::Value> onRead) const override;
};

}  // namespace Qor::Slots::Services::Json
