// Printing into PDF files, for tests: two stand-in printers ("Receipt" and "Office"), every job
// written as a PDF into a folder, and the PDFs and Code 39 bars read back through poppler's tools
// and zbarimg.
#pragma once

#include <string>
#include <vector>

// Prints every job as a PDF into `folder` (made when missing) on the stand-in printers, `chosen`
// the desktop's default; forgets the jobs printed so far and answers dialogs from the script.
void start_pdf_printing(const std::string& folder, const std::string& chosen);
// The desktop's printers again, and no PDF folder.
void stop_pdf_printing();

// The text of a PDF (pdftotext, layout kept), one page or all (page 0).
std::string pdf_text(const std::string& pdf, int page = 0);
int pdf_pages(const std::string& pdf);
// The words of one page of a PDF with their boxes, in points from the page's top left, and the
// page's size (pdftotext -bbox).
struct PdfWord {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};
PdfPage pdf_words(const std::string& pdf, int page);
// One page rendered at `dpi` as the PNG `prefix`.png; its path.
std::string pdf_png(const std::string& pdf, int page, int dpi, const std::string& prefix);
// The Code 39 texts zbarimg reads in a PNG.
std::vector<std::string> code39_in_png(const std::string& png);
