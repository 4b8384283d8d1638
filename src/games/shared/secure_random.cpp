/*
 * Hands out one random byte at a time, from a replacement source kept in the current runtime or
 * else the secure generator.
 */
#include "games/shared/secure_random.h"

#include <utility>

#include "core/crypto.h"
#include "core/runtime.h"

namespace Games::Shared {
namespace {

struct Source {
  SecureRandom::ByteSource replacement;
};

}  // namespace

std::uint8_t SecureRandom::NextByte() {
  const Source& source = Core::Runtime::Current().Local<Source>();
  if (source.replacement) return source.replacement();
  // Each call asks for a single byte; nothing is buffered.
  return static_cast<std::uint8_t>(Core::SecureRandomBytes(1)[0]);
}

void SecureRandom::SetByteSource(ByteSource source) {
  Core::Runtime::Current().Local<Source>().replacement = std::move(source);
}

}  // namespace Games::Shared
