#pragma once

#include "core/object.h"
#include "core/routine.h"

namespace Weft::SDK {

// The owner of every request routine. It belongs to the runtime and not to a scene, so a request outlives
// both its caller and any scene load.
class WeftMonobehavior final : public Core::Object {
 public:
  // Creates the host; harmless when there is one.
  static void InitWeft();
  // The same, with a line in the log.
  static void Init();
  // Null before InitWeft.
  static WeftMonobehavior* Instance();

  // Without a host the routine does not run, and the handle is empty.
  static Core::Handle RunCoroutine(Core::Routine routine);
};

}  // namespace Weft::SDK
