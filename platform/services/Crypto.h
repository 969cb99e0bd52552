#pragma once
// Digests and ciphers over OpenSSL: the MD5 text of the store's integrity entries and the AES of the string
// encryptor. Keys are never logged here or by callers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

using Bytes = std::vector<uint8_t>;

// 32 lowercase hexadecimal digits.
std::string Md5Hex(std::span<const uint8_t> bytes);
std::string Md5Hex(std::string_view bytes);

// AES in CBC mode with PKCS#7 padding; the key length (16, 24 or 32 bytes) picks AES-128, -192 or -256 and
// the IV is 16 bytes. Nothing when the sizes are wrong or, on decryption, the padding does not check out.
std::optional<Bytes> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain);
std::optional<Bytes> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher);

// Standard alphabet with "=" padding.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::optional<Bytes> Base64Decode(std::string_view text);

// Two hexadecimal digits per byte, either case; nothing for odd lengths or other characters.
std::optional<Bytes> ParseHex(std::string_view text);
std::string FormatHex(std::span<const uint8_t> bytes);

std::span<const uint8_t> AsBytes(std::string_view text);

} // namespace cv
