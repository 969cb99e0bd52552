/*
 * Encrypts text to Base64 and back with AES-CBC. Both directions fetch key and IV through Keys,
 * work only if these have usable sizes, and wipe their local copies on the way out, whether or not
 * the work succeeded.
 */
#include "platform/services/StringEncryptor.h"

#include <openssl/crypto.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace cv {
namespace {

// OPENSSL_cleanse is used because a compiler may drop a plain overwrite of memory that is about to
// be released.
void Wipe(Bytes& bytes) {
    if (!bytes.empty())
        OPENSSL_cleanse(bytes.data(), bytes.size());
    bytes.clear();
}

} // namespace

AesStringEncryptor::AesStringEncryptor(Bytes key, Bytes iv)
    : fixed(true), fixedKey(std::move(key)), fixedIv(std::move(iv)) {}

AesStringEncryptor::~AesStringEncryptor() {
    Wipe(fixedKey);
    Wipe(fixedIv);
}

bool AesStringEncryptor::Keys(Bytes& key, Bytes& iv) const {
    if (fixed) {
        key = fixedKey;
        iv = fixedIv;
    } else {
        std::string keyText = Settings::GetString("stringEncryptor.key");
        std::string ivText = Settings::GetString("stringEncryptor.iv");
        // Text that is not valid hex becomes empty bytes and so fails the size test below, the
        // same as a missing setting.
        key = ParseHex(keyText).value_or(Bytes());
        iv = ParseHex(ivText).value_or(Bytes());
        OPENSSL_cleanse(keyText.data(), keyText.size());
        OPENSSL_cleanse(ivText.data(), ivText.size());
    }
    // Sizes are in bytes, two hex digits each: a key of 48 digits gives 24 bytes. On false the
    // outputs may still hold key material, so callers wipe them in that case too.
    const bool usable = (key.size() == 16 || key.size() == 24 || key.size() == 32) && iv.size() == 16;
    if (!usable)
        Log::Error("string encryptor: stringEncryptor.key must be 32, 48 or 64 hex digits and "
                   "stringEncryptor.iv 32 hex digits");
    return usable;
}

std::string AesStringEncryptor::Encrypt(std::string_view plainText) {
    Bytes key, iv;
    std::string text;
    if (Keys(key, iv)) {
        if (auto cipher = AesCbcEncrypt(key, iv, AsBytes(plainText)))
            text = Base64Encode(*cipher);
    }
    Wipe(key);
    Wipe(iv);
    return text;
}

std::optional<std::string> AesStringEncryptor::Decrypt(std::string_view encryptedText) {
    Bytes key, iv;
    // Stays empty when the keys, the Base64 or the decryption fail, which keeps failure apart from
    // a decrypted empty text.
    std::optional<std::string> text;
    if (Keys(key, iv)) {
        auto cipher = Base64Decode(encryptedText);
        auto plain = cipher ? AesCbcDecrypt(key, iv, *cipher) : std::nullopt;
        if (plain)
            text = std::string(plain->begin(), plain->end());
    }
    Wipe(key);
    Wipe(iv);
    return text;
}

} // namespace cv
