#pragma once

#include <stdexcept>
#include <string_view>

#include "core/dependency.h"
#include "core/format.h"

namespace Plinth::Networking {

// The base of an error that is handed to the crash reporter and never thrown. The reporter groups errors by
// their type, so each failing operation has one. `Message` may hold {0} for the detail.
template <Core::FixedText Message = "The operation failed.">
class ReportedError : public std::runtime_error {
 public:
  explicit ReportedError(std::string_view detail = "")
      : runtime_error(Core::Format(Message.characters, detail)) {}
};

}  // namespace Plinth::Networking
