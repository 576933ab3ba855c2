// The printing tests' fixture: the layout fixture's window 1, every topic at its start values,
// the database folders, two stand-in printers ("Receipt" for printer number 0, "Office" for
// number 1) and every job written as a PDF file into the temporary home (support/print_capture
// reads them back).
#pragma once

#include "layout_fixture.h"

#include "platform/print.h"
#include "support/print_capture.h"

#include <string>
#include <vector>

namespace print_test {

class PrintTest : public layout_test::LayoutTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The jobs printed so far, and the PDF of the last one ("" when none).
    const std::vector<platform::PrintedJob>& jobs();
    std::string last_pdf();
    // One page rendered as a PNG at `dpi` into the temporary home; its path.
    std::string pdf_png(const std::string& pdf, int page, int dpi = 150);
    // Puts a print form's layer in place as loaded, with `lines` order lines per page.
    void use_form(int form, int lines_per_page = 25);
    // A text field cell on a layer showing `value`.
    void field(int cell, int layer, const platform::Rect& r, const std::string& value);
    // The dialogs asked of a kind since the fixture started.
    int asked(const std::string& kind);
    bool alert_said(const std::string& text);

    // An active order `number` with invoice number "1001".
    void start_order(int number);
    // Order line n: item id, description, unit price, quantity, print destination.
    void add_line(int n, const std::string& id, const std::string& description, double unit,
                  double quantity, const std::string& destination = "");
    // Field `field` of order line n's companion.
    std::string companion_field(int n, int field);
    // A picture file (a filled square of a colour) in a folder; its name.
    std::string picture_file(int folder, const std::string& name);

    std::string pdf_folder;
};

} // namespace print_test
