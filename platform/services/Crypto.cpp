/*
 * Wraps OpenSSL's EVP calls for MD5, AES-CBC and Base64, and converts between bytes and
 * hexadecimal text. Both AES directions check their sizes and then share RunCbc. Failures come
 * back as an empty optional, or as an empty string from Md5Hex, without throwing.
 */
#include "platform/services/Crypto.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/core/Hex.h"

namespace cv {
namespace {

const EVP_CIPHER* CbcCipher(std::size_t keySize) {
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

std::optional<Bytes> RunCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> input) {
    const EVP_CIPHER* cipher = CbcCipher(key.size());
    // OpenSSL receives bare pointers and reads as many bytes as the cipher calls for, so the key
    // and IV lengths must be checked here.
    if (!cipher || iv.size() != 16)
        return std::nullopt;
    // The unique_ptr frees the context on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of plain text become 32,
    // and 5 become 16.
    Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Final writes after what Update produced. When encrypting it adds the padded last block; when
    // decrypting it fails on bad padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace

// The span borrows the characters, so text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Md5Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    // EVP_Digest sets this to 16 for MD5, which gives the 32 digits.
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    return FormatHex({digest, size});
}

std::string Md5Hex(std::string_view bytes) { return Md5Hex(AsBytes(bytes)); }

std::optional<Bytes> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain) {
    return RunCbc(true, key, iv, plain);
}

std::optional<Bytes> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher) {
    // Padding makes even an empty plain text one full block, so valid input is a non-empty
    // multiple of 16.
    if (cipher.empty() || cipher.size() % 16 != 0)
        return std::nullopt;
    return RunCbc(false, key, iv, cipher);
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Four characters for every three bytes begun: 5 bytes give 4 * (7 / 3) = 8. EVP_EncodeBlock
    // also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(size));
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '+' || c == '/';
        // "=" may stand only in the last two places, and in the last but one only when another
        // follows. The whole check is stricter than EVP_DecodeBlock, which tolerates surrounding
        // whitespace.
        const bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!letter && !padding)
            return std::nullopt;
    }
    Bytes out(text.size() / 4 * 3);
    const int size = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
    if (size < 0)
        return std::nullopt;
    // The block decoder counts padding as zero bytes.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=')
        ++padding;
    // "QQ==" decodes to 3 bytes with 2 of padding, leaving the single byte 0x41.
    out.resize(static_cast<std::size_t>(size) - padding);
    return out;
}

// Empty text gives an empty byte list, not none. "1f" gives 1 * 16 + 15 = 31.
std::optional<Bytes> ParseHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return out;
}

std::string FormatHex(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        text += LowercaseHexDigit(b >> 4);
        text += LowercaseHexDigit(b);
    }
    return text;
}

} // namespace cv
