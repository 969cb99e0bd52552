// Digest and cipher against published vectors, and the string encryptor keyed from the settings.
#include "platform/services/Crypto.h"

#include "tests/unit/services/ServiceTestSupport.h"

namespace cv {
namespace {

// Turns the hex text of a test vector into bytes. A mistyped vector makes value() throw, which
// fails the test at once instead of letting it compare against empty bytes.
Bytes Hex(std::string_view text) { return ParseHex(text).value(); }

TEST(CryptoTest, Md5MatchesKnownDigests) {
    // The empty text has a digest too. The last text is 80 bytes long, more than MD5's block of
    // 64, so it checks that the state is carried from one block to the next.
    const std::pair<std::string_view, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Md5Hex(text), digest) << text;
    // Zero bytes are data: the length has to come from the size and not from a terminator. The
    // explicit 3 is needed because a view built from the literal alone would end at the first
    // zero, with length 0.
    const Bytes withZero = {0x00, 0xff, 0x00};
    EXPECT_EQ(Md5Hex(withZero), Md5Hex(std::string_view("\x00\xff\x00", 3)));
}

// The CBC vectors of NIST SP 800-38A (F.2.1, F.2.3, F.2.5); a whole padding block follows the four blocks.
TEST(CryptoTest, AesCbcMatchesThePublishedVectorsAndRoundTrips) {
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    // The length of the key picks the cipher: 16, 24 and 32 bytes give AES-128, AES-192 and
    // AES-256.
    const std::pair<const char*, const char*> cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& [key, expected] : cases) {
        auto cipher = AesCbcEncrypt(Hex(key), iv, plain);
        ASSERT_TRUE(cipher) << key;
        // PKCS#7 adds padding even to a text that fills its blocks, since otherwise the end of the
        // text could not be told from padding: 64 bytes become 80.
        ASSERT_EQ(cipher->size(), plain.size() + 16);
        // The published ciphertext has no padding block, so only the first 64 of the 80 bytes are
        // compared. Decrypting all 80 then shows that the padding is taken off again.
        EXPECT_EQ(FormatHex(std::span(*cipher).first(64)), expected);
        EXPECT_EQ(AesCbcDecrypt(Hex(key), iv, *cipher), plain);
    }
}

TEST(CryptoTest, AesRefusesWrongSizesAndBrokenPadding) {
    // The parentheses matter: they mean sixteen bytes of one value, where braces would make a list
    // of two bytes.
    const Bytes key(16, 7), iv(16, 1);
    EXPECT_FALSE(AesCbcEncrypt(Bytes(15, 7), iv, AsBytes("x")));
    EXPECT_FALSE(AesCbcEncrypt(key, Bytes(8, 1), AsBytes("x")));
    auto cipher = AesCbcEncrypt(key, iv, AsBytes(""));
    ASSERT_TRUE(cipher);
    // An empty text still gives one block, made up wholly of padding.
    EXPECT_EQ(cipher->size(), 16u);
    (*cipher)[15] ^= 0x5a; // corrupts the padding byte of the only block
    // One changed cipher byte scrambles the whole decrypted block, and a random block ends in
    // valid padding about once in 256 times. The fixed key and IV give the same result on each
    // run, so chance plays no part.
    EXPECT_FALSE(AesCbcDecrypt(key, iv, *cipher));
    // 17 bytes are not a whole number of blocks, and an empty input lacks even the padding block
    // that each encrypted text has.
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(17, 0)));
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes()));
}

TEST(CryptoTest, Base64FollowsTheStandardAlphabetAndRejectsMalformedText) {
    // Text lengths from 0 to 6 go through each remainder of three: one byte left over gives two
    // padding signs, two bytes give one. The last row reaches the end of the alphabet: fb ff
    // splits into the six-bit values 62, 63 and 60, which are +, / and 8.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), text);
        auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // Decoding is strict: too little or too much padding, padding in front or followed by more
    // text, foreign characters, and blanks or line ends are all refused instead of skipped.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "=Zg=", "Zg=a", "Zm 9v", "Zm9v\n"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
    // An odd number of digits cannot make whole bytes, and z is no hex digit. Upper and lower case
    // may be mixed.
    EXPECT_FALSE(ParseHex("abc"));
    EXPECT_FALSE(ParseHex("zz"));
    EXPECT_EQ(ParseHex("00Ff"), (Bytes{0x00, 0xff}));
}

using StringEncryptorTest = test::ServiceTest;

// The 32-byte key of the third CBC case above, so these tests use AES-256.
constexpr const char* KEY_256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr const char* IV = "000102030405060708090a0b0c0d0e0f";

// The 19 bytes of the device text are padded to 32, which Base64 writes as 44 characters with one
// padding sign at the end.
TEST_F(StringEncryptorTest, EncryptsWithTheKeyAndIvOfTheSettings) {
    Settings::Set("stringEncryptor.key", KEY_256);
    Settings::Set("stringEncryptor.iv", IV);
    AesStringEncryptor encryptor;
    // Same key, IV and text through the openssl command line: aes-256-cbc, PKCS#7, Base64.
    EXPECT_EQ(encryptor.Encrypt("corvane-device-0001"), "Ocpu5GKZQev4CabKFoMU88pcg8NqIGoCIo7jf2WC3pI=");
    // Characters of two, three and four UTF-8 bytes: the encryptor works on bytes and must give
    // them back unchanged.
    const std::string unicode = "ключ-鍵-🙂";
    EXPECT_EQ(encryptor.Decrypt(encryptor.Encrypt(unicode)), unicode);

    Settings::Set("stringEncryptor.key", "2b7e151628aed2a6abf7158809cf4f3c"); // another key, read afresh
    const std::string other = encryptor.Encrypt("corvane-device-0001");
    EXPECT_NE(other, "Ocpu5GKZQev4CabKFoMU88pcg8NqIGoCIo7jf2WC3pI=");
    EXPECT_EQ(encryptor.Decrypt(other), "corvane-device-0001");
    // Decrypt reports failure as a result that tests false, while Encrypt returns an empty string.
    EXPECT_FALSE(encryptor.Decrypt("not base64!"));
}

TEST_F(StringEncryptorTest, AMissingOrMalformedKeyGivesNothingAndNeverShowsTheKey) {
    AesStringEncryptor encryptor;
    // Nothing is set yet, so this is the case of a missing key.
    EXPECT_EQ(encryptor.Encrypt("device"), "");
    // Too short with 4 bytes, the right length but not hex, and one byte too long with 33.
    const char* badKeys[] = {"603deb10", "zz3deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                             "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4aa"};
    for (const char* key : badKeys) {
        // Cleared for each key, so a message logged for the key before cannot satisfy the check
        // below.
        Log::Clear();
        Settings::Set("stringEncryptor.key", key);
        Settings::Set("stringEncryptor.iv", IV);
        EXPECT_EQ(encryptor.Encrypt("device"), "") << key;
        EXPECT_TRUE(Log::Contains("string encryptor:"));
        // Each entry is searched, not only the encryptor's own: a refused key must not be quoted
        // in the log, and neither must the IV beside it.
        for (const LogEntry& e : Log::Entries()) {
            EXPECT_EQ(e.text.find(key), std::string::npos);
            EXPECT_EQ(e.text.find(IV), std::string::npos);
        }
    }
    // Now the key is good and the IV has only two bytes, so the IV alone causes the refusal.
    Settings::Set("stringEncryptor.key", KEY_256);
    Settings::Set("stringEncryptor.iv", "0001");
    EXPECT_EQ(encryptor.Encrypt("device"), "");
}

} // namespace
} // namespace cv
