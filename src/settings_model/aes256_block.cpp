// AES-256 on a single block through OpenSSL's EVP interface.
#include "aes256_block.h"

#include <openssl/evp.h>
#include <memory>

namespace korvi::settings {

namespace {

// Runs the one block through a fresh cipher context, writing into a separate buffer and copying
// back only on success, so on false the block still holds its input.
bool TransformBlock(const Aes256Key& key, AesBlock& block, bool encrypt)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context)
        return false;
    // ECB takes no IV; the last argument picks encryption (1) or decryption (0).
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // Without padding exactly 16 bytes come out of Update and Final must add nothing; any other
    // count counts as failure.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    AesBlock output{};
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, block.data(), static_cast<int>(block.size())) != 1 ||
        written != static_cast<int>(block.size()))
        return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1 || tail != 0)
        return false;
    block = output;
    return true;
}

}  // namespace

bool EncryptAes256Block(const Aes256Key& key, AesBlock& block) { return TransformBlock(key, block, true); }

bool DecryptAes256Block(const Aes256Key& key, AesBlock& block) { return TransformBlock(key, block, false); }

}  // namespace korvi::settings
