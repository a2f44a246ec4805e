// Brasswick: entry point. The application itself lives in the library so tests run the same code.
#include <cstdio>

int main(int, char**) {
    std::puts("Brasswick");
    return 0;
}
