/*
 * Gives the packer its disk and process helpers: whole-file reads and writes, digests, temporary
 * files, child programs, a small thread pool and a result cache. A write goes to a uniquely named
 * draft that is then renamed over the target, and the cache relies on this to share a folder
 * without locks. A child's output is caught in a scratch file, so that it can become the text of
 * the exception when the child fails.
 */
#include "pack/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/crypto.h"

namespace Pack {
namespace {

std::filesystem::path CreateUniqueFile(const std::filesystem::path& stem, std::string_view extension) {
  // mkostemps overwrites the six X's inside `name`, and needs the length of the extension to find
  // them.
  std::string name = fmt::format("{}.XXXXXX{}", stem.string(), extension);
  const int descriptor = mkostemps(name.data(), static_cast<int>(extension.size()), O_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error(fmt::format("cannot create {}", name));
  close(descriptor);
  return name;
}

void WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write error may show only now; the check has to come after
  // it.
  file.close();
  if (!file) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // An unopened file skips file_size, and the read below then fails on the stream's state. An
  // empty file passes, since reading 0 bytes succeeds.
  std::string bytes(file ? std::filesystem::file_size(path) : 0, '\0');
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw std::runtime_error(fmt::format("cannot read {}", path.string()));
  }
  return bytes;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  using std::filesystem::perms;
  if (std::filesystem::exists(path) && ReadFile(path) == bytes) return;
  std::filesystem::create_directories(path.parent_path());
  // The draft lies in the target's own folder because rename cannot cross file systems.
  const auto draft = CreateUniqueFile(path, ".tmp");
  WriteInPlace(draft, bytes);
  // mkostemps creates the file with mode 0600, so without this other users could not read the
  // result.
  std::filesystem::permissions(draft, perms::group_read | perms::others_read,
                               std::filesystem::perm_options::add);
  std::filesystem::rename(draft, path);
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const bool hidden = entry.path().filename().string().starts_with('.');
    if (entry.is_regular_file() && !hidden) files.push_back(entry.path());
  }
  // Directory iteration has no specified order.
  std::ranges::sort(files);
  return files;
}

std::string DigestOf(std::string_view bytes) {
  return Core::ToHex(Core::Digest(Core::HashAlgorithm::Sha256, bytes)).substr(0, 32);
}

ScratchFile::ScratchFile(std::string_view extension, std::string_view bytes)
    : path(CreateUniqueFile(std::filesystem::temp_directory_path() / "brightwell-pack", extension)) {
  WriteInPlace(path, bytes);
}

ScratchFile::~ScratchFile() {
  // With an error code, remove reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> words;
  // These pointers borrow from `arguments`, which must hold at least the program's name.
  for (const std::string& argument : arguments) words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);

  // Declared before the child starts and kept to the end of the function, as the error message
  // reads it.
  const ScratchFile log(".log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.Path().c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  // posix_spawnp returns its error number and does not report through errno.
  const int error = posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error(fmt::format("cannot run {}: {}", words[0], std::strerror(error)));

  int status = 0;
  // The order matters: `status` means something only once waitpid has returned this child, and an
  // exit code exists only if no signal ended it.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("{} failed: {}", words[0], ReadFile(log.Path())));
  }
}

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  // The build already runs several packers side by side.
  constexpr std::size_t kThreads = 4;
  std::vector<std::exception_ptr> errors(count);
  std::atomic<std::size_t> next = 0;
  const auto drain = [&] {
    // The atomic counter hands out each index once, so every slot of `errors` has a single writer
    // and needs no lock. A failure does not stop the remaining indices.
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        work(index);
      } catch (...) {
        errors[index] = std::current_exception();
      }
    }
  };
  {
    // The jthreads join at the end of this block, so all errors are in place before the loop below
    // reads them.
    std::vector<std::jthread> threads;
    while (threads.size() < std::min(count, kThreads)) threads.emplace_back(drain);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

std::filesystem::path Cache::UserFolder() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  // Later lines win: XDG_CACHE_HOME beats HOME, which beats the temporary folder. An empty
  // variable counts as unset.
  if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".cache";
  if (const char* chosen = std::getenv("XDG_CACHE_HOME"); chosen && *chosen) base = chosen;
  return base / "brightwell-pack";
}

bool Cache::Has(std::string_view recipe) const {
  return std::filesystem::exists(PathOf(recipe));
}

std::string Cache::Get(std::string_view recipe, const std::function<std::string()>& make) const {
  const auto path = PathOf(recipe);
  if (std::filesystem::exists(path)) return ReadFile(path);
  // Two packers may both get here for one recipe; each makes the result, and the last rename
  // stays. If `make` throws, nothing is stored.
  std::string made = make();
  WriteFile(path, made);
  return made;
}

std::filesystem::path Cache::PathOf(std::string_view recipe) const {
  const std::string digest = DigestOf(recipe);
  // A digest that starts with `ab` is stored in the subfolder `ab`, which spreads the entries over
  // at most 256 folders.
  return folder / digest.substr(0, 2) / digest;
}

}  // namespace Pack
