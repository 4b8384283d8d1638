#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace Engine {

// A zip archive held in memory. Anything wrong with it throws BundleError.
class ZipReader {
 public:
  explicit ZipReader(std::string bytes);
  // Bytes that `owner` keeps alive, such as a mapped file's.
  ZipReader(std::string_view bytes, std::shared_ptr<const void> owner);
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  ~ZipReader();

  std::string Read(const std::string& entry) const;
  // An entry stored without compression, where it lies in the archive's bytes, once its checksum has been
  // tested; none for an entry that is compressed. Throws where Read would.
  std::optional<std::string_view> View(const std::string& entry) const;
  // What keeps the bytes of a view alive.
  const std::shared_ptr<const void>& Bytes() const { return owner; }
  // Tests the checksum of every entry.
  void Verify() const;

 private:
  void Open();

  struct Stored {
    std::size_t from = 0;
    std::size_t size = 0;
  };
  // Where the entries stored without compression begin, from the archive's directory. Empty where the
  // directory is not as expected, which only costs copies.
  static std::map<std::string, Stored, std::less<>> FindStored(std::string_view archive);

  std::string_view bytes;
  std::shared_ptr<const void> owner;
  zip* archive = nullptr;
  std::map<std::string, Stored, std::less<>> stored;
};

}  // namespace Engine
