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
  // Bytes that `owner` keeps alive, such as a mapped file's. Those of a file that MapFile mapped are given
  // back to the system once read, where `mapped` says so.
  ZipReader(std::string_view bytes, std::shared_ptr<const void> owner, bool mapped = false);
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  ~ZipReader();

  std::string Read(const std::string& entry) const;
  // An entry stored without compression, where it lies in the archive's bytes, once its checksum has been
  // tested, unless the whole archive has been; none for an entry that is compressed. Throws where Read would.
  std::optional<std::string_view> View(const std::string& entry) const;
  // What keeps the bytes of a view alive.
  const std::shared_ptr<const void>& Bytes() const { return owner; }
  bool IsMapped() const { return mapped; }
  // Tests the checksum of every entry, and that each entry stored without compression is the very bytes of
  // its view, so that views need no test of their own afterwards.
  void Verify();
  // For the bytes of a file that has passed Verify before and is unchanged since.
  void TrustAsVerified() { verified = true; }

 private:
  void Open();
  // Once a part of a mapped archive has been read.
  void Release(std::string_view part) const;

  struct Stored {
    std::size_t from = 0;
    std::size_t size = 0;
  };
  // Where the entries stored without compression begin, from the archive's directory. Empty where the
  // directory is not as expected, which only costs copies.
  static std::map<std::string, Stored, std::less<>> FindStored(std::string_view archive);

  std::string_view bytes;
  std::shared_ptr<const void> owner;
  bool mapped = false;
  zip* archive = nullptr;
  std::map<std::string, Stored, std::less<>> stored;
  bool verified = false;
};

}  // namespace Engine
