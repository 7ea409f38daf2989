// Built with the project's flags but never run: elf_hardening.sh reads from its imports which
// libc calls this compiler turns into checked (__*_chk) ones. Clang, for one, leaves the
// variadic printf family unchecked where glibc's wrappers need GCC's __builtin_va_arg_pack,
// so a program of ours that makes no other call it can check rightly has no __*_chk import.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    char buffer[16];
    // Lengths known only at run time, so that no compiler can prove the calls safe.
    std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc));
    std::snprintf(buffer, static_cast<std::size_t>(argc) + 4, "%d", argc);
    std::fprintf(stderr, "%s %d\n", buffer, argc);
    std::printf("%s\n", argv[0]);
    return 0;
}
