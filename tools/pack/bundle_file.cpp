/*
 * Writes a bundle as a zip archive with a `.hash` file beside it, and skips the work when that
 * hash already matches. The hash is written only after the archive has closed without error.
 */
#include "pack/bundle_file.h"

#include <fmt/format.h>
#include <zip.h>

#include <ctime>
#include <memory>

#include "pack/files.h"

namespace Pack {
namespace {

// The archive stores local time, so a fixed local date gives the same bytes in every zone.
std::time_t FixedEntryTime() {
  // With tm_mon left at 0 this is noon on 1 January 2000; -1 lets mktime work out daylight saving.
  std::tm date{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
  return std::mktime(&date);
}

bool AddZipEntry(zip_t* archive, const std::string& name, const std::string& bytes) {
  // The final 0 means libzip borrows the bytes, so `entries` must stay alive until zip_close.
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive owns the source only once the entry was added.
    zip_source_free(source);
    return false;
  }
  const zip_int32_t method = name.ends_with(".json") ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
  return zip_set_file_compression(archive, index, method, 1) == 0 &&
         zip_file_set_mtime(archive, index, FixedEntryTime(), 0) == 0;
}

void WriteZip(const std::filesystem::path& path, const BundleEntries& entries) {
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (!archive) throw std::runtime_error(fmt::format("cannot create {}", path.string()));
  bool sound = true;
  for (const auto& [name, bytes] : entries) sound = sound && AddZipEntry(archive, name, bytes);
  // Closing does the real writing and frees the archive on success. After a failure it must be
  // discarded, and its error text copied first.
  if (sound && zip_close(archive) == 0) return;
  const std::string reason = zip_strerror(archive);
  zip_discard(archive);
  throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), reason));
}

}  // namespace

void WriteBundle(const std::filesystem::path& path, const BundleEntries& entries) {
  // Entries other than JSON are named by their digest already.
  std::string summary;
  // The map iterates in name order, so equal entries give an equal summary.
  for (const auto& [name, bytes] : entries)
    summary += name + (name.ends_with(".json") ? DigestOf(bytes) : "");
  const std::string hash = DigestOf(summary) + "\n";
  const std::filesystem::path hashPath = path.string() + ".hash";
  if (exists(path) && exists(hashPath) && ReadFile(hashPath) == hash) return;
  std::filesystem::create_directories(path.parent_path());
  WriteZip(path, entries);
  WriteFile(hashPath, hash);
}

}  // namespace Pack
