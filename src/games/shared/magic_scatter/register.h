// The magic scatter's components, under their own names, and its tasks and conditions under the names that
// each title's flow gives them.
#pragma once

#include <string>

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::MagicScatter {

struct TitleNames {
  // "NT" for Nettle Coin, "Pinemore" for Pinecrest-2.
  std::string prefix;
  // The few names that differ otherwise between the titles; a title without a clean-up task of this kind
  // registers its own.
  std::string cleanUpTask;
  std::string totalWinTask;
  // Nettle Coin's task of the app's mini-game events; Pinecrest-2 has its own.
  std::string miniGameTask;
  std::string runTransitionTask;
  std::string resetTransitionTask;

  std::string operator()(const std::string& name) const { return prefix + name; }
};

void Register(Core::TypeRegistry& registry, const TitleNames& names);

}  // namespace Qor::Slots::MagicScatter
