// A program as small as it gets that still takes a lock: built with the posix thread model,
// it must fail the XP import check, since that model's thread library asks for Vista.
#include <cstdio>
#include <mutex>
#include <string>

std::mutex lock;

int main(int argc, char**) {
    const std::lock_guard<std::mutex> held(lock);
    const std::string text(std::size_t(argc), 'x');
    std::puts(text.c_str());
}
