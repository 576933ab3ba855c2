// make_starter: writes a database folder from its readable description.
//
//   make_starter DESCRIPTION OUTPUT
//
// DESCRIPTION is a folder as tools/starter_maker.h describes (resources/starter/source for the
// starter database, tests/data/demo-shop for the tests' shop); OUTPUT is the "Lorvik Database"
// folder to make, replaced whole. Problems are listed on standard error, one per line, and
// nothing is written while the description has any.
#include "starter_maker.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_starter DESCRIPTION OUTPUT\n");
        return 2;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "make-starter-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        std::fprintf(stderr, "make_starter: no work folder\n");
        return 1;
    }
    std::vector<starter::Problem> problems;
    int err = starter::make(argv[1], argv[2], tmpl, problems);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    for (const auto& p : problems)
        std::fprintf(stderr, "%s\n", starter::describe(p).c_str());
    return err;
}
