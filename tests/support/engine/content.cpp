/*
 * Packs content into a temporary folder and opens the result as a bundle. Both entry points settle
 * on a root and a folder name, and one helper does the packing and the opening.
 */
#include "support/engine/content.h"

#include "engine/device/files.h"
#include "pack/packer.h"
#include "support/paths.h"
#include "support/temp_folder.h"

namespace Testing {
namespace {

Core::Own<Engine::Bundle> PackAndOpen(const std::filesystem::path& root, const std::string& name,
                                      const Core::TypeRegistry& types) {
  // The bundle is opened before this local is destroyed, so the packed files are still there when
  // it is read.
  const TempFolder output;
  const Pack::Options options{.roots = {root, SourceDir() / "tests/content", SourceDir() / "content"},
                              .output = output.Path()};
  Pack::PackFolder(name, options, types);
  return Engine::Bundle::Open(output.Path() / name, types);
}

}  // namespace

Core::Own<Engine::Bundle> PackYaml(std::string_view yaml, const Core::TypeRegistry& types) {
  const TempFolder root;
  Engine::WriteFileAtomically(root.Path() / "inline/test.yaml", yaml);
  return PackAndOpen(root.Path(), "inline", types);
}

Core::Own<Engine::Bundle> PackFolder(const std::string& name, const Core::TypeRegistry& types) {
  const std::filesystem::path forTests = SourceDir() / "tests/content";
  // A name found in neither place goes to the packer with content/ as its root.
  return PackAndOpen(is_directory(forTests / name) ? forTests : SourceDir() / "content", name, types);
}

}  // namespace Testing
