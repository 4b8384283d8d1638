#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pack {

std::string ReadFile(const std::filesystem::path& path);
// Replaces the file in one step, and leaves it alone when it already holds these bytes.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// Every file below the folder, in a fixed order.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);

// 32 hexadecimal digits that stand for the bytes.
std::string DigestOf(std::string_view bytes);

// A file in the temporary folder that is deleted with this object.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view extension, std::string_view bytes = {});
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  std::string Path() const { return path.string(); }

 private:
  std::filesystem::path path;
};

// Runs a program without a shell. Throws with what it printed when it fails.
void RunProgram(const std::vector<std::string>& arguments);

// Calls `work` for each index on several threads, then throws the error of the lowest failed index.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

// Slow results kept on disk by the digest of all that they were made from. Several packers may share it.
class Cache {
 public:
  explicit Cache(std::filesystem::path folder) : folder(std::move(folder)) {}

  static std::filesystem::path UserFolder();

  bool Has(std::string_view recipe) const;
  std::string Get(std::string_view recipe, const std::function<std::string()>& make) const;

 private:
  std::filesystem::path PathOf(std::string_view recipe) const;

  std::filesystem::path folder;
};

}  // namespace Pack
