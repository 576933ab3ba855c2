/*
 * Sends print jobs to PDF files in a test's folder and reads those files back with command-line
 * tools. start_pdf_printing comes before the printing and stop_pdf_printing after it, since the
 * folder and printer list are global; the readers need just the PDF's path and take apart what
 * run_program returns.
 */
#include "support/print_capture.h"

#include "layout/print_jobs.h"
#include "platform/print.h"
#include "platform/testing_gui.h"
#include "support/run_program.h"

#include <filesystem>
#include <regex>

void start_pdf_printing(const std::string& folder, const std::string& chosen) {
    std::filesystem::create_directories(folder);
    g_print_pdf_folder = folder;
    platform::set_print_to_pdf_folder(folder);
    platform::test_set_printers({"Receipt", "Office"}, chosen);
    platform::test_clear_printed_jobs();
    platform::test_script_dialogs(true);
}

void stop_pdf_printing() {
    platform::test_use_real_printers();
    platform::set_print_to_pdf_folder({});
    g_print_pdf_folder.clear();
}

// Page 0 or below gives the text of the whole document; pages count from 1.
std::string pdf_text(const std::string& pdf, int page) {
    std::vector<std::string> argv = {"pdftotext", "-layout"};
    if (page > 0) {
        argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    }
    argv.insert(argv.end(), {pdf, "-"});
    return run_program(argv);
}

int pdf_pages(const std::string& pdf) {
    const std::string info = run_program({"pdfinfo", pdf});
    const size_t at = info.find("Pages:");
    // Skips the 6 characters of "Pages:"; stoi passes over the spaces before the number. Without
    // that line the count is 0.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// Width and height keep their defaults when the output has no page element. Word text stays as the
// tool escapes it, so an ampersand reads as its entity.
PdfPage pdf_words(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    const std::string out = run_program({"pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
    PdfPage result;
    std::smatch m;
    static const std::regex size(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
    if (std::regex_search(out, m, size)) {
        result.width = std::stod(m[1]);
        result.height = std::stod(m[2]);
    }
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), word); it != std::sregex_iterator();
         ++it) {
        const std::smatch& w = *it;
        result.words.push_back(
            {w[5], std::stod(w[1]), std::stod(w[2]), std::stod(w[3]), std::stod(w[4])});
    }
    return result;
}

// With -singlefile the tool adds no page number to the name, which is why the path is simply the
// prefix and ".png".
std::string pdf_png(const std::string& pdf, int page, int dpi, const std::string& prefix) {
    run_program({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                 std::to_string(page), "-png", "-singlefile", pdf, prefix});
    return prefix + ".png";
}

// Other barcode kinds are switched off first, so a different symbol on the page is not reported.
std::vector<std::string> code39_in_png(const std::string& png) {
    const std::string out =
        run_program({"zbarimg", "--raw", "-q", "-Sdisable", "-Scode39.enable", png});
    std::vector<std::string> codes;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        // A last line without a newline still counts as a code; empty lines do not.
        if (end == std::string::npos) end = out.size();
        if (end > start) codes.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return codes;
}
