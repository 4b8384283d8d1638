#include "engine/content/zip_reader.h"

#include <fmt/core.h>
#include <zip.h>

#include <array>
#include <memory>

#include "engine/content/asset.h"

namespace Engine {

ZipReader::ZipReader(std::string contents) : bytes(std::move(contents)) {
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  if (source) archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
  if (archive) return;
  zip_source_free(source);
  throw BundleError("The file is not a bundle, or is damaged");
}

ZipReader::~ZipReader() {
  zip_discard(archive);
}

std::string ZipReader::Read(const std::string& entry) const {
  constexpr zip_uint64_t kLargestEntry = 256 << 20;
  zip_stat_t facts;
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, entry.c_str(), 0),
                                                                zip_fclose);
  if (!file || zip_stat(archive, entry.c_str(), 0, &facts) != 0 || facts.size > kLargestEntry) {
    throw BundleError(fmt::format("The bundle has no usable entry {}", entry));
  }
  std::string contents(facts.size, '\0');
  // The checksum is verified only by reading past the end.
  char beyond = 0;
  if (zip_fread(file.get(), contents.data(), facts.size) != static_cast<zip_int64_t>(facts.size) ||
      zip_fread(file.get(), &beyond, 1) != 0) {
    throw BundleError(fmt::format("The bundle's entry {} is damaged", entry));
  }
  return contents;
}

// Reads each entry through one small buffer, since only the checksums are wanted.
void ZipReader::Verify() const {
  std::array<char, 64 * 1024> block;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0),
                                                                  zip_fclose);
    const char* entry = zip_get_name(archive, index, 0);
    zip_int64_t got = 0;
    while (file && (got = zip_fread(file.get(), block.data(), block.size())) > 0) {
    }
    if (!file || got < 0) {
      throw BundleError(fmt::format("The bundle's entry {} is damaged", entry != nullptr ? entry : "?"));
    }
  }
}

}  // namespace Engine
