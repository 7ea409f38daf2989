// Built with the project's flags but never run: elf_hardening.sh reads from its imports which
// libc calls this compiler fortifies. Not every pair does the printf family: Clang 14 with
// glibc 2.36 leaves it unchecked (glibc's wrappers there need GCC's __builtin_va_arg_pack),
// Clang 19 with glibc 2.41 checks it through __vfprintf_chk and the like.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    char buffer[16];
    // Lengths known only at run time, so that no compiler can prove the calls safe; formats
    // with more than one conversion, so that none turns into puts or fputs.
    std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc));
    std::snprintf(buffer, static_cast<std::size_t>(argc) + 4, "%d %d", argc, argc);
    std::fprintf(stderr, "%s %d\n", buffer, argc);
    return 0;
}
