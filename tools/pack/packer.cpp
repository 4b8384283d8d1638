/*
 * Packs one content folder and returns the inputs that a build rule should list. A folder normally
 * becomes a bundle: its definitions go from the Library into a Manifest, whose finished entries
 * are written out. The `backend` folder is instead copied file by file, with YAML turned into
 * JSON.
 */
#include "pack/packer.h"

#include <fmt/format.h>

#include <set>

#include "core/json.h"
#include "pack/doc_values.h"
#include "pack/manifest.h"
#include "pack/outline.h"

namespace Pack {
namespace {

constexpr std::string_view kBackendFolder = "backend";

// Goes on after a broken asset, so that one run reports as much as it can.
void PublishAll(Library& library, Manifest& manifest, const Core::TypeRegistry& types) {
  std::set<std::string> seen;
  std::vector<std::string> report;
  for (const Definition& definition : library.DefinitionsIn(library.BundleName())) {
    try {
      if (definition.section == Section::Style) continue;
      if (!definition.IsAbstract()) {
        manifest.Publish(definition);
      } else if (definition.section == Section::Object) {
        CheckComponentNames(definition.body, types);
      }
    } catch (const ContentError& error) {
      // Definitions that use the same broken asset fail with the same message, which is reported
      // for the first of them.
      if (!seen.insert(error.what()).second) continue;
      report.push_back(fmt::format("{}\n{}: note: while packing {}", error.what(),
                                   definition.body.keyPlace.ToString(), definition.name));
    }
  }
  // Thrown before Manifest::Finish, so a folder with errors is neither drawn nor written.
  if (!report.empty()) throw std::runtime_error(fmt::to_string(fmt::join(report, "\n")));
}

void WritePages(const BundleEntries& entries, const std::filesystem::path& bundle) {
  int number = 0;
  for (const auto& [name, bytes] : entries) {
    // Pages are recognised by the PNG signature and numbered as they are met: `game.0.png`,
    // `game.1.png`.
    if (bytes.starts_with("\x89PNG")) WriteFile(fmt::format("{}.{}.png", bundle.string(), number++), bytes);
  }
}

}  // namespace

std::vector<std::filesystem::path> PackPlainData(const std::filesystem::path& folder,
                                                 const std::filesystem::path& output) {
  // The folder is listed too, so that a build can notice files added to it.
  std::vector<std::filesystem::path> inputs{folder};
  std::set<std::filesystem::path> written;
  for (const std::filesystem::path& path : FilesBelow(folder)) {
    inputs.push_back(path);
    std::filesystem::path target = output / path.lexically_relative(folder);
    if (path.extension() == ".yaml") {
      const SourceFile source{path, std::string(kBackendFolder)};
      Doc doc = ParseYaml(source);
      Variables constants;
      TakeConstants(doc, constants);
      // replace_extension changes `target` itself, so `units.json` is what `written` remembers.
      // With the old name, the clean-up below would delete the new file.
      WriteFile(target.replace_extension(".json"), Core::ToJson(PlainValue(Substitute(doc, constants))));
    } else {
      WriteFile(target, ReadFile(path));
    }
    written.insert(target);
  }
  // Without source files nothing has been written, so the folder may not exist yet.
  std::filesystem::create_directories(output);
  for (const std::filesystem::path& path : FilesBelow(output)) {
    // Removes what earlier runs left behind, along with any other file that this run did not
    // write.
    if (!written.contains(path)) std::filesystem::remove(path);
  }
  return inputs;
}

std::vector<std::filesystem::path> PackFolder(const std::string& name, const Options& options,
                                              const Core::TypeRegistry& types) {
  const std::filesystem::path folder = options.roots.at(0) / name;
  if (!is_directory(folder)) throw std::runtime_error(fmt::format("there is no folder {}", folder.string()));
  const std::filesystem::path target = options.output / name;
  if (name == kBackendFolder) return PackPlainData(folder, target);

  Library library(options.roots, name);
  // The manifest keeps a reference to the library, which must outlive it.
  Manifest manifest(library, types);
  PublishAll(library, manifest, types);
  const BundleEntries entries =
      manifest.Finish(Cache(options.cache.empty() ? Cache::UserFolder() : options.cache));
  WriteBundle(target, entries);
  if (options.writePages) WritePages(entries, target);
  return library.Inputs();
}

}  // namespace Pack
