// One 16-byte block through AES-256 (electronic codebook, no padding), as the password field of
// the settings files uses it.
#pragma once
#include <array>
#include <cstdint>

namespace korvi::settings {

using Aes256Key = std::array<uint8_t, 32>;
using AesBlock = std::array<uint8_t, 16>;

// Both return false, leaving the block unspecified, only when the crypto library refuses.
bool EncryptAes256Block(const Aes256Key& key, AesBlock& block);
bool DecryptAes256Block(const Aes256Key& key, AesBlock& block);

}  // namespace korvi::settings
