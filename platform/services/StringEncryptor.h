#pragma once
// Turns a text into an encrypted text (the offerwall's user name is the encrypted device identifier).
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Crypto.h"

namespace cv {

class StringEncryptor {
public:
    virtual ~StringEncryptor() = default;
    // Empty when no usable key is configured (logged once per call, without the key).
    virtual std::string Encrypt(std::string_view plainText) = 0;
    // Nothing when the text was not made with the same key and IV.
    virtual std::optional<std::string> Decrypt(std::string_view encryptedText) = 0;
};

// AES in CBC mode with PKCS#7 padding over the UTF-8 bytes, returned as Base64 text. Key and IV are read from
// the settings at every call: "stringEncryptor.key" (32, 48 or 64 hex digits: AES-128, -192 or -256) and
// "stringEncryptor.iv" (32 hex digits). A fixed key can be given instead, for tests.
class AesStringEncryptor : public StringEncryptor {
public:
    AesStringEncryptor() = default;
    AesStringEncryptor(Bytes key, Bytes iv);
    ~AesStringEncryptor() override;

    std::string Encrypt(std::string_view plainText) override;
    std::optional<std::string> Decrypt(std::string_view encryptedText) override;

private:
    bool Keys(Bytes& key, Bytes& iv) const;

    bool fixed = false;
    Bytes fixedKey;
    Bytes fixedIv;
};

} // namespace cv
