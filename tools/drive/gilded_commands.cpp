// Commands that steer the big-prize machine from its debug options.
#include "app/gilded_engine/debug_options.h"
#include "core/numbers.h"
#include "core/text.h"
#include "drive/driver.h"

namespace Drive {

void AddGildedEngineCommands(CommandTable& commands) {
  commands["gilded-force"] = {"RESULT",
                              "Decide the result index (0 to 5) of the open big-prize machine's next drop", 1,
                              1, [](Driver&, const Words& words) {
                                const std::optional<std::int32_t> index = Core::TryParseInt32(words[0]);
                                // The empty optional is ruled out before it is dereferenced. A 6
                                // or a -1 parses but is turned away here, so the option keeps its
                                // earlier value and the throw fails the script.
                                if (!index || *index < 0 || *index > 5)
                                  throw std::runtime_error("A result index is 0 to 5, not " + words[0]);
                                // A static call, so the driver handed in is not needed.
                                Qor::Modules::GildedEngine::GildedEngineSROptions::ForceResult(*index);
                              }};
}

}  // namespace Drive
