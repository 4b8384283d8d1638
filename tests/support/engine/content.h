// Packs content inside the test, against the test's own registry. It may use every folder of content/ and
// of tests/content/. A mistake in it throws with file and line.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/bundle.h"
#include "engine/content/template.h"

namespace Testing {

// The text is the file test.yaml of a bundle called "inline".
Core::Own<Engine::Bundle> PackYaml(std::string_view yaml, const Core::TypeRegistry& types);

// A folder of tests/content/ or, failing that, of content/.
Core::Own<Engine::Bundle> PackFolder(const std::string& name, const Core::TypeRegistry& types);

}  // namespace Testing
