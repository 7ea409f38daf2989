#include "text_buffer.h"

#include <algorithm>

char* WriteDecimal(std::int64_t Value, char* To) noexcept {
    // The magnitude as unsigned, where the most negative value has one too.
    std::uint64_t magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    char digits[kDecimalBytes];
    char* first = digits + kDecimalBytes;
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (Value < 0) *--first = '-';
    return std::copy(first, digits + kDecimalBytes, To);
}

void TTextBuffer::Append(std::string_view Text) noexcept {
    if (cut_) return;
    std::size_t count = Text.size();
    if (count > capacity_ - size_) {
        count = capacity_ - size_;
        // Back to the first byte of the character that does not fit whole.
        while (count > 0 && (static_cast<unsigned char>(Text[count]) & 0xC0) == 0x80) --count;
        cut_ = true;
    }
    std::copy_n(Text.data(), count, chars_ + size_);
    size_ += count;
}

void TTextBuffer::AppendUtf8(char32_t Code) noexcept {
    if ((Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF) Code = U'\uFFFD';
    const int more = Code < 0x80 ? 0 : Code < 0x800 ? 1 : Code < 0x10000 ? 2 : 3;  // bytes after the first
    char bytes[4];
    // The first byte's marks: as many ones as there are bytes, then a zero.
    bytes[0] = static_cast<char>((more > 0 ? 0xFF00 >> (more + 1) : 0) | (Code >> (6 * more)));
    for (int i = 1; i <= more; ++i) bytes[i] = static_cast<char>(0x80 | ((Code >> (6 * (more - i))) & 0x3F));
    Append({bytes, static_cast<std::size_t>(more + 1)});
}

void TTextBuffer::AppendDecimal(std::int64_t Value) noexcept {
    char digits[kDecimalBytes];
    Append({digits, static_cast<std::size_t>(WriteDecimal(Value, digits) - digits)});
}
