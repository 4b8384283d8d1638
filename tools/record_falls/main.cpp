// brightwell-record-falls CONTENT: records the big-prize machine's falls on the board that
// CONTENT/gilded_engine_game describes, and writes them beside it as the recording that the machine replays.
#include <fmt/core.h>

#include <filesystem>
#include <map>

#include "app/gilded_engine/board_layout.h"
#include "app/startup/register.h"
#include "core/runtime.h"
#include "core/type_registry.h"
#include "engine/content/bundle.h"
#include "engine/device/files.h"
#include "pack/packer.h"
#include "record_falls/falls.h"

namespace {

namespace fs = std::filesystem;
using Qor::Modules::GildedEngine::WhirlboxBoardLayout;

constexpr char kBundle[] = "gilded_engine_game";
constexpr char kLayout[] = "BoardLayout";
constexpr char kOutput[] = "falls.yaml";
constexpr float kSlice = 0.25f;

// Shortens the text by its trailing zeros: 1.50 becomes 1.5 and 2.00 becomes 2. Zeros before the
// point are kept, since the loop runs only while there is a point, so 100 with no decimals stays
// 100.
std::string Number(float value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, decimals);
  while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
    const bool dot = text.back() == '.';
    text.pop_back();
    if (dot) break;
  }
  // Small negative values can round to this: -0.04 with one decimal is first "-0.0", then "-0".
  return text == "-0" ? "0" : text;
}

std::string Yaml(const WhirlboxBoardLayout& board,
                 const std::vector<Qor::Physics::PhysicsRecordingData::Track>& tracks) {
  std::string yaml = fmt::format(
      "# Written by brightwell-record-falls from {}: record again after changing the board.\n"
      "WhirlboxFalls:\n  type: PhysicsRecordingData\n  startCycleTime: {}\n  simulationDeltaTime: {}\n  "
      "tracks:\n",
      kLayout, Number(board.cycle, 4), Number(board.recordingStep, 6));
  for (const auto& track : tracks) {
    yaml += fmt::format("    - {{resultIndex: {}, resultKnownTime: {}, frames: [", track.resultIndex,
                        Number(track.resultKnownTime, 4));
    for (std::size_t k = 0; k < track.keyframes.size(); ++k) {
      const auto& key = track.keyframes[k];
      // Each keyframe adds six numbers to one flat list: time, x, y, angle, and the arc's x and y.
      // A reader has to take them in this order, so a change here needs the same change there.
      yaml += fmt::format("{}{}, {}, {}, {}, {}, {}", k == 0 ? "" : ", ", Number(key.time, 4),
                          Number(key.pos.x, 1), Number(key.pos.y, 1), Number(key.pos.z, 0),
                          Number(key.arc.x, 1), Number(key.arc.y, 1));
    }
    yaml += "]}\n";
  }
  return yaml;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the falls do not cover exactly six results, and otherwise
// 0. The recording is written in both of the latter cases, so a result of 1 does not mean that the
// old file is still there.
int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: brightwell-record-falls CONTENT\n");
    return 2;
  }
  const fs::path content = argv[1];
  Core::Runtime runtime;
  Core::TypeRegistry types;
  Qor::Startup::RegisterAll(types);
  // The process id keeps runs at the same time out of each other's folder.
  const fs::path packed = fs::temp_directory_path() / fmt::format("record-falls-{}", ::getpid());
  Pack::PackFolder(kBundle, {.roots = {content}, .output = packed}, types);
  const WhirlboxBoardLayout* board = nullptr;
  Core::Own<Engine::Bundle> bundle = Engine::Bundle::Open(packed / kBundle, types);
  Core::Own<WhirlboxBoardLayout> layout = bundle->Load<WhirlboxBoardLayout>(kLayout);
  // `board` points into what `layout` owns, so `layout` must live until the YAML is written.
  board = layout.Get();
  // The layout has to be loaded before this, as the packed files are gone afterwards.
  fs::remove_all(packed);

  const auto tracks = RecordFalls::RecordAll(*board, kSlice);
  // A result without a fall gets no entry, which is why the size can serve as the test at the end.
  std::map<std::int32_t, int> perResult;
  for (const auto& track : tracks) ++perResult[track.resultIndex];
  for (const auto& [result, count] : perResult) fmt::print("result {}: {} falls\n", result, count);
  Engine::WriteFileAtomically(content / kBundle / kOutput, Yaml(*board, tracks));
  return perResult.size() == 6 ? 0 : 1;
}
