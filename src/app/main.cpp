#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("bellhop %s\n", BELLHOP_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: bellhop [--help] [--version]\n");
            return 0;
        }
        std::fprintf(stderr, "bellhop: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }
    std::printf("Bellhop %s: play arrives with the game.\n", BELLHOP_VERSION);
    return 0;
}
