/*
 * Wraps the Linux file calls for reading, mapping, locking and replacing stored files. Writers
 * first make the missing folders, then work through a descriptor that closes itself. A whole file
 * is replaced by way of a draft and a rename, while appending writes to the file in place. Reading
 * and mapping report failure by an empty result, and the writers throw with the system's error
 * code. One process-wide flag decides whether drafts are flushed before they take the old file's
 * place.
 */
#include "engine/device/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace Engine {
namespace {

// The default code is errno as it stands at the call. A caller that does some tidying first must
// save errno and pass it, as tidying can overwrite it.
[[noreturn]] void ThrowFileError(const char* action, const std::filesystem::path& path, int code = errno) {
  throw std::filesystem::filesystem_error(action, path, std::error_code(code, std::generic_category()));
}

// Closes a file when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int number) : number(number) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (IsOpen()) close(number);
  }

  bool IsOpen() const { return number >= 0; }

  bool WriteAll(std::string_view content) const {
    // A write may take only part of the content: if 4 of 10 bytes go out, the loop carries on with
    // the other 6. An interrupted call is tried again.
    while (!content.empty()) {
      const ssize_t count = write(number, content.data(), content.size());
      if (count < 0 && errno != EINTR) return false;
      if (count > 0) content.remove_prefix(count);
    }
    return true;
  }

  const int number;
};

std::atomic<bool> flushingFiles = true;

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path FolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
  std::filesystem::path base = FolderFromEnvironment("XDG_DATA_HOME");
  // A HOME of "/home/sam" leads to "/home/sam/.local/share/brightwell".
  if (base.empty()) base = FolderFromEnvironment("HOME") / ".local/share";
  return base / "brightwell";
}

std::filesystem::path ExecutableFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void CreatePrivateFolder(const std::filesystem::path& folder) {
  // The recursion ends at the first folder that exists, or at an empty parent of a relative path.
  if (folder.empty() || std::filesystem::is_directory(folder)) return;
  CreatePrivateFolder(folder.parent_path());
  if (mkdir(folder.c_str(), S_IRWXU) == 0) return;
  const int code = errno;
  // Another process may have made the folder since the check above, so a failed mkdir counts only
  // when there is still no folder.
  if (!std::filesystem::is_directory(folder)) ThrowFileError("Cannot create the folder", folder, code);
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
  CreatePrivateFolder(folder);
  // The lock belongs to this open descriptor, which must stay open as long as the lock is needed.
  // O_CLOEXEC keeps it from programs started with exec.
  descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) ThrowFileError("Cannot open", folder);
  // LOCK_NB makes a held lock fail at once instead of waiting for the other program.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
  const int code = errno;
  // The destructor does not run when a constructor throws, so the descriptor is closed here.
  close(descriptor);
  if (code == EWOULDBLOCK) {
    throw std::runtime_error("Another copy of the game is using the data folder " + folder.string() + ".");
  }
  ThrowFileError("Cannot lock", folder, code);
}

FolderLock::~FolderLock() {
  close(descriptor);
}

std::string FolderTrouble(const std::filesystem::path& folder) {
  // Less than this, and a few preferences could be written, but not a bundle or the backend's journal.
  constexpr unsigned long long kLeastFreeBytes = 1024 * 1024;
  struct statvfs facts{};
  if (statvfs(folder.c_str(), &facts) != 0) return "";
  if ((facts.f_flag & ST_RDONLY) != 0 || access(folder.c_str(), W_OK) != 0) return "it is read-only";
  // Counts the blocks open to ordinary users: 200 blocks of 4,096 bytes are 819,200 bytes, which
  // is below 1,048,576 and so counts as full.
  if (static_cast<unsigned long long>(facts.f_bavail) * facts.f_frsize < kLeastFreeBytes) return "it is full";
  return "";
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  const FileDescriptor source(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source.IsOpen()) return std::nullopt;

  // Read straight into a string of the file's size and one byte more, which shows the end without a second
  // buffer; it grows only if the file does meanwhile.
  struct stat facts{};
  const std::size_t expected = fstat(source.number, &facts) == 0 && facts.st_size > 0 ? facts.st_size : 0;
  std::string content(expected + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    // A file that reports size 0 starts with a one-byte buffer. Once that is filled, the buffer
    // grows to 65,536 bytes and doubles from there.
    if (filled == content.size()) content.resize(std::max<std::size_t>(2 * filled, 64 * 1024));
    const ssize_t count = read(source.number, content.data() + filled, content.size() - filled);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) filled += static_cast<std::size_t>(count);
  }
  content.resize(filled);
  return content;
}

std::shared_ptr<const std::string_view> MapFile(const std::filesystem::path& file) {
  const FileDescriptor source(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat facts{};
  if (!source.IsOpen() || fstat(source.number, &facts) != 0) return nullptr;
  const auto size = static_cast<std::size_t>(std::max<off_t>(facts.st_size, 0));
  // mmap refuses a length of 0, so an empty file gets an empty view, which callers can tell from
  // the null of a failure.
  if (size == 0) return std::make_shared<const std::string_view>();
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, source.number, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto* bytes = new std::string_view(static_cast<const char*>(mapped), size);
  // The mapping outlasts the descriptor, and is undone when the last owner lets go of the view.
  return std::shared_ptr<const std::string_view>(bytes, [](const std::string_view* view) {
    munmap(const_cast<char*>(view->data()), view->size());
    delete view;
  });
}

void ReleaseMappedPages(std::string_view part) {
  static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // The start is rounded up and the end down. With pages of 4,096 bytes, a part from 5,000 to
  // 15,000 releases only 8,192 to 12,288, so neighbouring bytes keep their pages.
  const auto from = (reinterpret_cast<std::uintptr_t>(part.data()) + kPage - 1) / kPage * kPage;
  const auto to = (reinterpret_cast<std::uintptr_t>(part.data()) + part.size()) / kPage * kPage;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  CreatePrivateFolder(file.parent_path());
  // The draft lies beside the file because rename cannot cross file systems. mkostemp fills in the
  // six X's and makes the file for the user only.
  std::string draft = file.string() + ".XXXXXX";
  const FileDescriptor target(mkostemp(draft.data(), O_CLOEXEC));
  if (!target.IsOpen()) ThrowFileError("Cannot write", file);
  // The flush must come before the rename, or a crash of the system could leave the new name on
  // content that never reached the disk.
  if (target.WriteAll(content) && (!flushingFiles || fdatasync(target.number) == 0) &&
      rename(draft.c_str(), file.c_str()) == 0) {
    return;
  }
  // Saved before unlink, which may change errno.
  const int code = errno;
  unlink(draft.c_str());
  ThrowFileError("Cannot write", file, code);
}

void FlushFilesToDisk(bool flush) {
  flushingFiles = flush;
}

void AppendToFile(const std::filesystem::path& file, std::string_view content) {
  CreatePrivateFolder(file.parent_path());
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
  const FileDescriptor target(open(file.c_str(), flags, S_IRUSR | S_IWUSR));
  if (!target.IsOpen() || !target.WriteAll(content)) ThrowFileError("Cannot write", file);
}

Core::DateTime FileCreationTime(const std::filesystem::path& file) {
  struct statx facts{};
  if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &facts) != 0) {
    ThrowFileError("Cannot examine", file);
  }
  const auto timeOf = [](const statx_timestamp& time) {
    return Core::DateTime::FromUnixSeconds(time.tv_sec) + Core::TimeSpan::FromTicks(time.tv_nsec / 100);
  };
  // A file that was copied or restored is born later than its last change.
  const Core::DateTime changed = timeOf(facts.stx_mtime);
  // The mask tells whether the file system supplied a birth time; without one, the last change
  // stands in.
  return (facts.stx_mask & STATX_BTIME) != 0 ? std::min(timeOf(facts.stx_btime), changed) : changed;
}

}  // namespace Engine
