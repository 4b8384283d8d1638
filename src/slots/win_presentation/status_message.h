#pragma once

#include <string>

#include "core/type_table.h"

namespace Qor::Slots::InformationPhase {

// A text for one of the message bars.
struct StatusMessageConfig {
  static void Describe(Core::TypeTable<StatusMessageConfig>& type) {
    type.Field("id", &StatusMessageConfig::id)
        .Field("messageTemplate", &StatusMessageConfig::messageTemplate);
  }

  std::string id;
  std::string messageTemplate;
};

}  // namespace Qor::Slots::InformationPhase
