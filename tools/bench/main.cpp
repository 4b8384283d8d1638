// With no argument, the table of the game's figures and then the micro-benchmarks; --table or --micro for one
// of them. The micro-benchmarks take the flags of the benchmark library after --micro. --openings [VISITS]
// gives only the rows of the table that opening games changes, with that many visits of each game. --table
// --scene NAME measures the frames of one place only, such as "lobby" or "slots hall", and the heap
// allocations of its idle frames where the table has them. --launch [TIMES] gives only the launch rows, the
// median of that many warm launches (5), with each launch's time and frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "bench/table.h"

int main(int argc, char** argv) {
  const std::string_view only = argc > 1 ? argv[1] : "";
  if (only == "--table" && argc > 3 && std::string_view(argv[2]) == "--scene") {
    return Bench::PrintTable(std::cout, {.scene = argv[3]});
  }
  if (only == "--launch") {
    return Bench::PrintTable(std::cout, {.warmLaunches = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5});
  }
  if (only == "--openings") {
    Bench::TableOptions options{.onlyOpenings = true};
    if (argc > 2) options.visitsOfEachGame = std::max(1, std::atoi(argv[2]));
    return Bench::PrintTable(std::cout, options);
  }
  if (only != "--micro") {
    if (const int status = Bench::PrintTable(std::cout); status != 0 || only == "--table") return status;
    std::cout << std::endl;
  } else {
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
