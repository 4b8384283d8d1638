#pragma once

#include <string>

struct zip;

namespace Engine {

// A zip archive held in memory. Anything wrong with it throws BundleError.
class ZipReader {
 public:
  explicit ZipReader(std::string bytes);
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  ~ZipReader();

  std::string Read(const std::string& entry) const;
  // Tests the checksum of every entry.
  void Verify() const;

 private:
  std::string bytes;
  zip* archive = nullptr;
};

}  // namespace Engine
