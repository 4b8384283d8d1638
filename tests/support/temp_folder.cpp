/*
 * Makes a uniquely named folder under the system's temporary directory and removes it, with its
 * contents, when the object dies.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Testing {

TempFolder::TempFolder() {
  std::string name = std::filesystem::temp_directory_path() / "brightwell-test-XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
  // buffer.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("Cannot create " + name);
  path = name;
}

TempFolder::~TempFolder() {
  // Passing an error code picks the overload that reports failure without throwing, which a
  // destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Testing
