/*
 * Reads the entries of a zip archive that lies in memory, either as copies through libzip or as
 * views straight into the bytes. Opening hands the bytes to libzip and also walks the directory by
 * hand, to note where uncompressed entries lie. View uses those places, but has libzip read the
 * entry and compares the two until Verify or TrustAsVerified sets `verified`. The bytes must
 * outlive both the archive and the views, which is why `owner` is held.
 */
#include "engine/content/zip_reader.h"

#include <fmt/core.h>
#include <zip.h>

#include <array>
#include <cstring>
#include <memory>

#include "engine/content/asset.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

using OpenEntry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

}  // namespace

ZipReader::ZipReader(std::string contents) {
  // The string is moved to shared storage before the view is taken, since a short string's
  // characters move along with the string object.
  auto kept = std::make_shared<const std::string>(std::move(contents));
  bytes = *kept;
  owner = std::move(kept);
  Open();
}

ZipReader::ZipReader(std::string_view view, std::shared_ptr<const void> kept, bool mapped)
    : bytes(view), owner(std::move(kept)), mapped(mapped) {
  Open();
  Release(bytes);
}

// A mapped archive's pages are given back once they have been read; what is wanted again later, such as a
// picture decoded again when it is next drawn, is read from the file then.
void ZipReader::Release(std::string_view part) const {
  if (mapped) ReleaseMappedPages(part);
}

void ZipReader::Open() {
  // The 0 tells libzip not to free the buffer, which stays with `owner`.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  if (source) archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
  if (!archive) {
    // The archive takes over the source only when opening succeeds, so here it must be freed by
    // hand; the destructor does not run for a constructor that throws.
    zip_source_free(source);
    throw BundleError("The file is not a bundle, or is damaged");
  }
  stored = FindStored(bytes);
}

std::map<std::string, ZipReader::Stored, std::less<>> ZipReader::FindStored(std::string_view archive) {
  constexpr std::size_t kEndRecord = 22;
  constexpr std::size_t kDirectoryRecord = 46;
  constexpr std::size_t kLocalRecord = 30;
  std::map<std::string, Stored, std::less<>> found;
  if (archive.size() < kEndRecord) return found;
  // The end record lies last, unless the archive has a comment, which bundles have not.
  const std::size_t end = archive.size() - kEndRecord;
  if (ReadLittleEndian(archive, end, 4) != 0x06054b50) return found;
  const std::size_t count = ReadLittleEndian(archive, end + 10, 2);
  std::size_t at = ReadLittleEndian(archive, end + 16, 4);
  for (std::size_t index = 0; index < count; ++index) {
    // Comparing `at` with `end` first keeps the unsigned subtraction from wrapping. A bad record
    // drops all places found so far, as the next record's position depends on this one.
    if (at > end || end - at < kDirectoryRecord || ReadLittleEndian(archive, at, 4) != 0x02014b50) return {};
    const std::size_t method = ReadLittleEndian(archive, at + 10, 2);
    const std::size_t size = ReadLittleEndian(archive, at + 20, 4);
    const std::size_t nameSize = ReadLittleEndian(archive, at + 28, 2);
    const std::size_t skipped =
        nameSize + ReadLittleEndian(archive, at + 30, 2) + ReadLittleEndian(archive, at + 32, 2);
    const std::size_t local = ReadLittleEndian(archive, at + 42, 4);
    if (end - at - kDirectoryRecord < skipped) return {};
    const std::string_view name = archive.substr(at + kDirectoryRecord, nameSize);
    at += kDirectoryRecord + skipped;
    if (method != ZIP_CM_STORE || local > end || end - local < kLocalRecord ||
        ReadLittleEndian(archive, local, 4) != 0x04034b50) {
      continue;
    }
    // The local record gives its own name and extra lengths, which can differ from the
    // directory's: at 100, with lengths 10 and 4, the data begins at 100 + 30 + 14 = 144.
    const std::size_t from = local + kLocalRecord + ReadLittleEndian(archive, local + 26, 2) +
                             ReadLittleEndian(archive, local + 28, 2);
    if (from <= end && end - from >= size) found.emplace(name, Stored{from, size});
  }
  return found;
}

ZipReader::~ZipReader() {
  zip_discard(archive);
}

std::string ZipReader::Read(const std::string& entry) const {
  // This is 268,435,456 bytes, checked before a buffer is allocated from the size that the archive
  // states.
  constexpr zip_uint64_t kLargestEntry = 256 << 20;
  zip_stat_t facts;
  const OpenEntry file(zip_fopen(archive, entry.c_str(), 0), zip_fclose);
  if (!file || zip_stat(archive, entry.c_str(), 0, &facts) != 0 || facts.size > kLargestEntry) {
    throw BundleError(fmt::format("The bundle has no usable entry {}", entry));
  }
  std::string contents(facts.size, '\0');
  // The checksum is verified only by reading past the end.
  char beyond = 0;
  // The second read must give exactly 0: 1 would mean more data than stated, and -1 a failed read,
  // such as a wrong checksum.
  if (zip_fread(file.get(), contents.data(), facts.size) != static_cast<zip_int64_t>(facts.size) ||
      zip_fread(file.get(), &beyond, 1) != 0) {
    throw BundleError(fmt::format("The bundle's entry {} is damaged", entry));
  }
  // Where a compressed entry lies is the library's to know.
  Release(bytes);
  return contents;
}

namespace {

// Reads the whole entry, which tests its checksum, and compares it with the view where there is one.
bool ReadsAsViewed(zip_file_t* file, std::optional<std::string_view> view) {
  std::array<char, 64 * 1024> block;
  std::size_t compared = 0;
  zip_int64_t got = 0;
  while (file && (got = zip_fread(file, block.data(), block.size())) > 0) {
    const auto count = static_cast<std::size_t>(got);
    if (view &&
        (compared + count > view->size() || std::memcmp(block.data(), view->data() + compared, count) != 0))
      return false;
    compared += count;
  }
  // A missing file and a read error (-1) both fail here, as does an entry that ends before its
  // view does.
  return file && got == 0 && (!view || compared == view->size());
}

}  // namespace

std::optional<std::string_view> ZipReader::View(const std::string& entry) const {
  const auto place = stored.find(entry);
  if (place == stored.end()) return std::nullopt;
  const std::string_view view = bytes.substr(place->second.from, place->second.size);
  if (verified) return view;
  // What the library reads, with its checksum tested, must be the very bytes of the view.
  const OpenEntry file(zip_fopen(archive, entry.c_str(), 0), zip_fclose);
  // The result is not remembered, so until the archive is verified each call reads the entry
  // again.
  if (!ReadsAsViewed(file.get(), view))
    throw BundleError(fmt::format("The bundle's entry {} is damaged", entry));
  Release(view);
  return view;
}

void ZipReader::Verify() {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    const OpenEntry file(zip_fopen_index(archive, index, 0), zip_fclose);
    const char* entry = zip_get_name(archive, index, 0);
    std::optional<std::string_view> view;
    if (entry != nullptr) {
      if (const auto place = stored.find(std::string_view(entry)); place != stored.end())
        view = bytes.substr(place->second.from, place->second.size);
    }
    if (!ReadsAsViewed(file.get(), view)) {
      throw BundleError(fmt::format("The bundle's entry {} is damaged", entry != nullptr ? entry : "?"));
    }
  }
  Release(bytes);
  // Reached only when every entry has passed, since a failure throws out of the loop.
  verified = true;
}

}  // namespace Engine
