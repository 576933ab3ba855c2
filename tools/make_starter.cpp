// make_starter: writes a database folder from its readable description.
//
//   make_starter DESCRIPTION... OUTPUT
//
// Each DESCRIPTION is a folder as tools/starter_maker.h describes (resources/starter/source for
// the starter database; tests/data/demo-shop adds the tests' shop to it); OUTPUT is the
// "Lorvik Database" folder to make, replaced whole. Problems are listed on standard error, one
// per line, and nothing is written while the description has any.
//
//   make_starter --picture PNG JPEG
//
// writes a PNG as a JPEG the way the maker does (the program's own pictures in resources/).
#include "starter_maker.h"

#include "platform/app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // pictures are drawn, nothing is shown
    platform::app_init(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--picture")
        return starter::detail::png_to_jpeg(argv[2], argv[3]) ? 0 : 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_starter DESCRIPTION... OUTPUT\n");
        return 2;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "make-starter-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        std::fprintf(stderr, "make_starter: no work folder\n");
        return 1;
    }
    std::vector<std::filesystem::path> sources(argv + 1, argv + argc - 1);
    std::vector<starter::Problem> problems;
    int err = starter::make(sources, argv[argc - 1], tmpl, problems);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    for (const auto& p : problems)
        std::fprintf(stderr, "%s\n", starter::describe(p).c_str());
    return err;
}
