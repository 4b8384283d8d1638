/*
 * Packs content folders one at a time and reports how it went through the exit code. The command
 * line fills the options, then type registration has to succeed, because packing looks type names
 * up in that registry. A folder that fails is reported and the next one still runs, while the
 * files read are gathered for an optional build rule at the end.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/startup/register.h"
#include "core/text.h"
#include "pack/files.h"
#include "pack/packer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FoldersIn(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting keeps packing order and messages the same
  // between runs.
  std::ranges::sort(names);
  return names;
}

// A rule in the form that build tools read, which makes the file itself depend on the inputs.
void WriteDependencies(const fs::path& file, const std::vector<fs::path>& inputs) {
  const auto escaped = [](const fs::path& path) {
    return Core::Replace(fs::absolute(path).string(), " ", "\\ ");
  };
  // `out/game.d` gives the target `out/game.stamp`. The copy is needed because replace_extension
  // changes the path in place.
  std::string rule = escaped(fs::path(file).replace_extension(".stamp")) + ":";
  for (const fs::path& input : inputs) rule += " " + escaped(input);
  Pack::WriteFile(fs::absolute(file), rule + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App command("Packs each folder of content into a bundle. See docs/content.md.", "brightwell-pack");
  Pack::Options options;
  fs::path source;
  std::vector<fs::path> libraries;
  std::vector<std::string> names;
  fs::path dependencies;
  command.add_option("SOURCE_DIR", source, "The folder of content folders")
      ->required()
      ->check(CLI::ExistingDirectory);
  command.add_option("OUTPUT_DIR", options.output, "Where the bundles go")->required();
  command.add_option("--bundle", names, "Pack only these folders");
  command.add_option("--library", libraries, "Further content that the source may use");
  command.add_option("--cache", options.cache, "Where drawn pictures and rendered sounds are kept");
  command.add_option("--depfile", dependencies,
                     "Write NAME.d, a build rule for NAME.stamp that lists what was read");
  command.add_flag("--pages", options.writePages, "Also write the atlas pages as PNG files");
  CLI11_PARSE(command, argc, argv);
  // The source has to come first: PackFolder looks for the named folder in the first root alone.
  options.roots = {source};
  options.roots.insert(options.roots.end(), libraries.begin(), libraries.end());

  bool failed = false;
  const auto attempt = [&](const auto& work) {
    try {
      work();
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}\n", error.what());
      failed = true;
    }
  };
  Core::TypeRegistry types;
  attempt([&] { Qor::Startup::RegisterAll(types); });
  if (failed) return 1;
  std::vector<fs::path> inputs;
  for (const std::string& name : names.empty() ? FoldersIn(source) : names) {
    attempt([&] { std::ranges::copy(Pack::PackFolder(name, options, types), std::back_inserter(inputs)); });
  }
  // A folder that threw added no inputs, so a rule written after a failure would be incomplete.
  if (!failed && !dependencies.empty()) attempt([&] { WriteDependencies(dependencies, inputs); });
  return failed ? 1 : 0;
}
