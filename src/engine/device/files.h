// Stored files. Whatever is created here is readable only by the user, and missing folders are made on the
// way. Failures throw std::filesystem::filesystem_error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace Engine {

// "brightwell" in the XDG data folder.
std::filesystem::path DefaultDataFolder();
std::filesystem::path ExecutableFolder();

void CreatePrivateFolder(const std::filesystem::path& folder);

// Keeps a second program off a data folder while this one uses it. The system lets go of the folder however
// the program ends.
class FolderLock {
 public:
  // Makes the folder if it is missing. Throws std::runtime_error when another program holds it.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor;
};

// Why nothing can be written in the folder: "it is read-only", "it is full", or empty when it is neither.
std::string FolderTrouble(const std::filesystem::path& folder);

// Nothing when the file is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
// A file's bytes, read from the disk only as they are used, and kept by the file rather than by the heap.
// The file must be replaced, not written over, while it is mapped. Nothing when it is missing or cannot be
// read.
std::shared_ptr<const std::string_view> MapFile(const std::filesystem::path& file);
// Gives the system back the pages that lie wholly within `part` of a file that MapFile mapped, which are read
// from the file again when next touched, so that bytes read once stop counting as the process's memory.
// Only for such bytes: any other memory would be cleared.
void ReleaseMappedPages(std::string_view part);
// The unsigned number of `size` bytes, least significant first, that begins at `at`, which the caller has
// checked lies within `bytes`.
constexpr std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}
// A crash of the app leaves either the old content or the new; so does one of the system, while files are
// flushed to the disk before they take the old ones' place.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);
// For the whole process, and on until switched off: a run whose data folder is thrown away afterwards needs
// no file of it to outlast a crash of the system, nor to wait for the disk.
void FlushFilesToDisk(bool flush);
void AppendToFile(const std::filesystem::path& file, std::string_view content);

// In UTC. It is never later than the last change, which serves where the file system keeps nothing else.
Core::DateTime FileCreationTime(const std::filesystem::path& file);

}  // namespace Engine
