// The bare tokenizer as a program of its own, for bench/startup.sh to time
// from outside as it times the viewer: tokenizes FILE and prints its words.
#include "BareTokenizer.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tokenize_program FILE\n");
        return 2;
    }
    size_t words = 0;
    const double sum = bareTokenizer(argv[1], words);
    std::printf("%zu words, numbers adding up to %g\n", words, sum);
    return 0;
}
