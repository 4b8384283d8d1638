#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/object.h"
#include "core/type_table.h"

namespace Engine {

// A bundle is missing or damaged, or does not hold what was asked for.
class BundleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Authored data that lives in a bundle and is shared by everything that names it. A field refers to
// an asset as `Core::Own<T>`; the bundle fills the asset's own fields through its type table.
class Asset : public Core::Object {
 public:
  // The name under which it was authored; empty for an asset written in place.
  const std::string& AssetName() const { return assetName; }
  void SetAssetName(std::string name) { assetName = std::move(name); }

  // Runs once all fields have been filled. Throws when they make no sense together.
  virtual void OnLoaded() {}

 private:
  std::string assetName;
};

// Raw bytes: a picture page, a font, a sound or a text.
class FileAsset final : public Asset {
 public:
  FileAsset() = default;
  FileAsset(std::string bytes, std::string digest);
  // Bytes that lie in a larger block, such as a bundle's archive, which `owner` keeps alive; `mapped` where
  // that block is a file that MapFile mapped.
  FileAsset(std::string_view bytes, std::shared_ptr<const void> owner, std::string digest,
            bool mapped = false)
      : owner(std::move(owner)), bytes(bytes), digest(std::move(digest)), mapped(mapped) {}

  std::string_view Bytes() const { return bytes; }
  // Keeps the bytes alive, for a holder that must keep them without copying them.
  const std::shared_ptr<const void>& Owner() const { return owner; }
  // The same for equal bytes, also across bundles.
  const std::string& Digest() const { return digest; }
  // Whether the bytes are a mapped file's, whose pages may be given back once they have been read.
  bool IsMapped() const { return mapped; }

 private:
  std::shared_ptr<const void> owner;
  std::string_view bytes;
  std::string digest;
  bool mapped = false;
};

}  // namespace Engine
