#include "system.h"

// Apart from system.cpp: only a program that writes through std::cout links this, and with
// it the C++ streams.
#if defined(_WIN32)

#include "wide_text.h"

#include <windows.h>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

// Standard output when it is a console: the text goes in as UTF-16 through WriteConsoleW,
// which every Windows console shows right, XP's with its raster fonts too, whatever its code
// page. A UTF-8 sequence cut by the buffer's end waits for the rest.
class TConsoleBuffer final : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE Console) : console_(Console) { setp(bytes_, bytes_ + sizeof bytes_); }

protected:
    int_type overflow(int_type Byte) override {
        if (!Flush()) return traits_type::eof();
        if (!traits_type::eq_int_type(Byte, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(Byte);
            pbump(1);
        }
        return traits_type::not_eof(Byte);
    }
    int sync() override { return Flush() ? 0 : -1; }

private:
    bool Flush() {
        const std::size_t size = std::size_t(pptr() - pbase());
        std::size_t whole = size;
        // Back over the last sequence's continuation bytes to its lead; keep it if incomplete.
        std::size_t lead = size;
        while (lead > 0 && (static_cast<unsigned char>(bytes_[lead - 1]) & 0xC0) == 0x80 && size - lead < 3)
            --lead;
        if (lead > 0) {
            const auto first = static_cast<unsigned char>(bytes_[lead - 1]);
            const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (size - (lead - 1) < length) whole = lead - 1;
        }
        const std::wstring text = Wide(std::string_view(bytes_, whole));
        for (std::size_t done = 0; done < text.size();) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, text.data() + done, DWORD(text.size() - done), &written, nullptr) ||
                written == 0)
                return false;
            done += written;
        }
        const std::size_t kept = size - whole;
        std::copy(bytes_ + whole, bytes_ + size, bytes_);
        setp(bytes_, bytes_ + sizeof bytes_);
        pbump(int(kept));
        return true;
    }

    HANDLE console_;
    char bytes_[4096];
};

}  // namespace

void WriteCoutToTheConsole() {
    DWORD mode = 0;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!GetConsoleMode(out, &mode)) return;
    static TConsoleBuffer console(out);
    std::cout.rdbuf(&console);
}

#else

void WriteCoutToTheConsole() {}

#endif
