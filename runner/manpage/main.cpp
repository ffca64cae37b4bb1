// Writes the manual page of coffeeshop, made from the same text as its --help, to the file given
// (or to standard output). Run by the build.
#include <cstdio>
#include <fstream>

#include "runner/HelpText.h"
#include "runner/Product.h"

int main(int argc, char** argv) {
    std::string page = runner::HelpText::manPage(product::kVersion);
    if (argc < 2) {
        std::fputs(page.c_str(), stdout);
        return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::fprintf(stderr, "coffeeshop_manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
