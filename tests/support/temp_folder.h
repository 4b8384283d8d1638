#pragma once

#include <filesystem>

namespace Testing {

// A new, empty folder that is deleted with this object. Declare it before whatever writes into it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }

 private:
  std::filesystem::path path;
};

}  // namespace Testing
