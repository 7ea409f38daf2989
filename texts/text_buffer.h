// Text written into room of a size fixed when compiling, for what must not allocate: the
// page's module has no heap at all. Each user sizes its room for the longest text it can be
// given; should that ever be wrong, the text is cut where the room ends, never past it, and
// never inside a character, so that it stays UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The most characters a decimal number takes: "-9223372036854775808".
inline constexpr std::size_t kDecimalBytes = 20;

// Value's decimal digits, after a minus when negative, at To, which has room for
// kDecimalBytes; returns where they end. As std::to_chars writes them, without the tables
// that it would take into the page's module.
char* WriteDecimal(std::int64_t Value, char* To) noexcept;

// The text so far, and what it is appended to. Made as a TFixedText, which owns the room:
// this is the part of it that does not depend on the room's size, so that one copy of the
// code serves every size.
class TTextBuffer {
public:
    TTextBuffer(const TTextBuffer&) = delete;
    TTextBuffer& operator=(const TTextBuffer&) = delete;

    // Once something did not fit, nothing more is appended: the text stays what was written,
    // cut short, never a text with a piece missing from its middle.
    void Append(std::string_view Text) noexcept;
    // Code as UTF-8, a surrogate or a value past U+10FFFF as U+FFFD.
    void AppendUtf8(char32_t Code) noexcept;
    void AppendDecimal(std::int64_t Value) noexcept;
    void Clear() noexcept {
        size_ = 0;
        cut_ = false;
    }

    [[nodiscard]] std::string_view View() const noexcept { return {chars_, size_}; }
    operator std::string_view() const noexcept { return View(); }
    // Whether something did not fit.
    [[nodiscard]] bool Cut() const noexcept { return cut_; }
    friend bool operator==(const TTextBuffer& Buffer, std::string_view Text) noexcept {
        return Buffer.View() == Text;
    }

protected:
    TTextBuffer(char* Chars, std::size_t Capacity) noexcept : chars_(Chars), capacity_(Capacity) {}
    ~TTextBuffer() = default;
    void CopyFrom(const TTextBuffer& Other) noexcept {
        Clear();
        Append(Other.View());
        cut_ = Other.cut_;
    }

private:
    char* chars_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    bool cut_ = false;
};

namespace text_buffer_detail {
// A base, so that the room exists before TTextBuffer is handed it. Left uninitialized: only
// what was written is ever read, and clearing the room would cost a memset for nothing.
template <std::size_t Capacity>
struct TRoom {
    char Chars[Capacity];
};
}  // namespace text_buffer_detail

// A text of at most Capacity bytes, held in the object itself.
template <std::size_t Capacity>
class TFixedText final : private text_buffer_detail::TRoom<Capacity>, public TTextBuffer {
public:
    TFixedText() noexcept : TTextBuffer(this->Chars, Capacity) {}
    explicit TFixedText(std::string_view Text) noexcept : TFixedText() { Append(Text); }
    TFixedText(const TFixedText& Other) noexcept : TFixedText() { CopyFrom(Other); }
    TFixedText& operator=(const TFixedText& Other) noexcept {
        if (this != &Other) CopyFrom(Other);
        return *this;
    }
    ~TFixedText() = default;
};

using TDecimalText = TFixedText<kDecimalBytes>;
[[nodiscard]] inline TDecimalText DecimalText(std::int64_t Value) noexcept {
    TDecimalText text;
    text.AppendDecimal(Value);
    return text;
}
