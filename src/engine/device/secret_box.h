#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Encrypts texts for storage, under a random key that is kept in a file of its own.
class SecretBox {
 public:
  // Creates the key file when there is none.
  explicit SecretBox(const std::filesystem::path& keyFile);

  std::string Seal(std::string_view plain) const;
  // Nothing when the text was altered or sealed under another key.
  std::optional<std::string> Open(std::string_view sealed) const;

 private:
  std::string Tag(std::string_view data) const;

  std::string cipherKey;
  std::string tagKey;
};

}  // namespace Engine
