#pragma once
// Hexadecimal digits for colour tags, digests and art recipes. Header-only, so the build-time tools use it
// without linking the engine.
namespace cv {

// The value of a hex digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The digit of the low four bits of value.
constexpr char LowercaseHexDigit(int value) { return "0123456789abcdef"[value & 15]; }
constexpr char UppercaseHexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

} // namespace cv
