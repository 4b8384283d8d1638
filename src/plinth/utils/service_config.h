#pragma once

#include <string>
#include <vector>

#include "core/type_table.h"

namespace Plinth::Utils {

// The ids that a service works with, such as those of the balances.
struct ServiceConfig {
  static void Describe(Core::TypeTable<ServiceConfig>& type) {
    type.Field("DefaultId", &ServiceConfig::DefaultId).Field("SupportedIds", &ServiceConfig::SupportedIds);
  }

  std::string DefaultId;
  std::vector<std::string> SupportedIds;
};

}  // namespace Plinth::Utils
