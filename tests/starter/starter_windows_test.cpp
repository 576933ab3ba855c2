// The real program started on a copy of the starter database: its windows open laid out, with
// their cells drawn where the starter layouts put them. With LORVIK_SCREENSHOTS set to a folder,
// each window's picture is saved there to be looked at.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/program_names.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/document_layouts.h"
#include "layout/label_setup.h"
#include "orders/customer_window.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_window.h"
#include "orders/selling_window.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/secrets.h"
#include "platform/testing_gui.h"
#include "platform/window_snapshot.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "reports/report_window.h"
#include "shell/home_window.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <cstdlib>

namespace {

class StarterWindows : public StarterProgram {
protected:
    void make_database() override { copy_installed_starter(); }

    platform::RGBColor at(int window, int x, int y) {
        platform::RGBColor c;
        EXPECT_TRUE(platform::port_pixel(window, x, y, c)) << x << "," << y;
        return c;
    }

    platform::Rect cell_rect(int cell, int layer) {
        return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                                   cell_at(cell, 2, layer), cell_at(cell, 3, layer));
    }

    void screenshot(int window, const std::string& name) { shot(name, window, ""); }
};

constexpr int16_t kListButton = 9008; // the floating toolbar's List button

constexpr platform::RGBColor kWindowBack{0xe9e9, 0xeeee, 0xf2f2};
constexpr platform::RGBColor kPayGreen{0x2d2d, 0x6a6a, 0x4040};
constexpr platform::RGBColor kButtonBlue{0x2c2c, 0x5f5f, 0x7f7f};
constexpr platform::RGBColor kHeading{0x2c2c, 0x4a4a, 0x6363};
constexpr platform::RGBColor kEvenLine{0xeeee, 0xf2f2, 0xf5f5};

TEST_F(StarterWindows, SellingWindowShowsItsFieldsButtonsAndLines) {
    start();
    gAT = kSalesOrderTab;
    MakeOrderWindow();
    print_window(kSellingWindow);
    platform::test_pump_events();
    screenshot(kSellingWindow, "selling-window");
    const platform::Rect port = platform::window_port_rect(kSellingWindow);
    ASSERT_GE(port.width(), 1000);

    // The background is the layout's, and every button is drawn in its own colour, not clipped.
    EXPECT_EQ(at(kSellingWindow, 5, port.height() / 2), kWindowBack);
    struct Button {
        int cell;
        platform::RGBColor colour;
    } buttons[] = {{1, kButtonBlue}, {6, kPayGreen}, {69, kButtonBlue}, {17, kButtonBlue}};
    for (const Button& b : buttons) {
        const platform::Rect r = cell_rect(b.cell, kOrderControlsLayer);
        SCOPED_TRACE(b.cell);
        ASSERT_GT(r.height(), 43);
        ASSERT_GT(r.width(), 43);
        ASSERT_LT(r.bottom, port.height());
        ASSERT_LT(r.right, port.width());
        EXPECT_EQ(at(kSellingWindow, r.left + 12, (r.top + r.bottom) / 2), b.colour);
        // The caption is drawn inside it.
        EXPECT_GT(ink(kSellingWindow,
                      platform::make_rect(r.top + 8, r.left + 8, r.bottom - 8, r.right - 8),
                      b.colour),
                  20);
    }
    // The lines' heading band and the totals with their labels.
    EXPECT_EQ(at(kSellingWindow, cell_at(79, 1, kOrderControlsLayer) + 4,
                 cell_at(79, 0, kOrderControlsLayer) - 10),
              kHeading);
    const platform::Rect total = cell_rect(71, kSalesOrderLayer);
    EXPECT_GT(ink(kSellingWindow,
                  platform::make_rect(total.top, total.left - 60, total.bottom, total.left - 4),
                  kWindowBack),
              30)
        << "the Total label";
}

// The other windows the starter database lays out: each opens on the layout's background, with
// a field or button of its layout drawn where the layout puts it.
TEST_F(StarterWindows, PaymentAndCustomerWindowsAreLaidOut) {
    start();
    struct Window {
        const char* name;
        int window;
        void (*open)();
        int cell, layer; // a cell that must show ink
        platform::RGBColor back;
    } windows[] = {
        {"payment-window", kPaymentsWindow, [] { MakePaymentWindow(); }, 21,
         kPaymentsLayer + kControlLayerOffset, kWindowBack},
        {"customer-window", kCustomerOrderWindow, [] { ghost_window(kCustomerOrderLayer); }, 71,
         kCustomerOrderLayer, kWindowBack},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
        platform::test_pump_events();
        ASSERT_TRUE(platform::window_exists(w.window));
        screenshot(w.window, w.name);
        const platform::Rect port = platform::window_port_rect(w.window);
        EXPECT_EQ(at(w.window, 3, port.height() - 3), w.back);
        EXPECT_GT(ink(w.window, port, w.back), port.width() * port.height() / 50)
            << "next to nothing is drawn";
        const platform::Rect r = cell_rect(w.cell, w.layer);
        ASSERT_LT(r.bottom, port.height());
        ASSERT_LT(r.right, port.width());
        EXPECT_GT(ink(w.window, r, w.back), r.width() * r.height() / 2);
    }
}

// Without an open order the customer-facing window shows the idle picture the starter database
// holds.
TEST_F(StarterWindows, CustomerWindowShowsTheIdlePictureBetweenOrders) {
    start();
    ghost_window(kCustomerOrderLayer);
    CustomerDisplayWindow(gDisplayFile, int16_t(kCustomerOrderWindow));
    platform::test_pump_events();
    screenshot(kCustomerOrderWindow, "customer-window-idle");
    const platform::Rect port = platform::window_port_rect(kCustomerOrderWindow);
    // The cup in the middle, on the calm background (a JPEG: near, not equal).
    auto near = [](platform::RGBColor a, platform::RGBColor b) {
        auto close = [](int x, int y) { return x - y < 3000 && y - x < 3000; };
        return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
    };
    EXPECT_TRUE(
        near(at(kCustomerOrderWindow, port.width() / 2, port.height() * 45 / 100), kButtonBlue));
    EXPECT_TRUE(near(at(kCustomerOrderWindow, 10, 10), kWindowBack));
}

// The home window: the layout's background and company line colour, and its picture buttons.
TEST_F(StarterWindows, HomeWindowShowsItsButtonsOnTheLayoutsBackground) {
    start();
    MakeHomeWindow();
    platform::test_pump_events();
    screenshot(kHomeWindow, "home-window");
    const platform::Rect port = platform::window_port_rect(kHomeWindow);
    EXPECT_EQ(at(kHomeWindow, 3, port.height() - 3), kWindowBack);
    EXPECT_EQ(uint16_t(color_at(74, 0, kCustomerOrderLayer)), kHeading.red) << "company line";
    for (int button : {6001, 6002, 6003, 6006, 6013}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(platform::control_exists(kHomeWindow, button));
        const platform::Rect r = platform::control_bounds(kHomeWindow, button);
        EXPECT_GE(r.height(), 44);
        EXPECT_LE(r.right, port.width());
    }
}

// The printed forms and labels are designed on white paper in the document layout window, as
// the layouts' own window colour says.
TEST_F(StarterWindows, FormsAndLabelsAreDesignedOnWhite) {
    start();
    struct Design {
        const char* name;
        void (*open)();
    } designs[] = {
        {"invoice-design",
         [] {
             g_invoice_print_form = 1;
             print_layout(0);
         }},
        {"receipt-design",
         [] {
             g_invoice_print_form = 2;
             print_layout(0);
         }},
        {"item-label-design",
         [] {
             g_labeldatabase = 1;
             g_label_format = 1;
             labellayout();
         }},
        {"contact-label-design",
         [] {
             g_labeldatabase = 2;
             g_label_format = 1;
             labellayout();
         }},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.name);
        d.open();
        platform::test_pump_events();
        ASSERT_TRUE(platform::window_exists(kDocumentLayoutWindow));
        screenshot(kDocumentLayoutWindow, d.name);
        const platform::Rect port = platform::window_port_rect(kDocumentLayoutWindow);
        EXPECT_EQ(at(kDocumentLayoutWindow, port.width() * 3 / 4, port.height() - 40),
                  platform::kWhite);
        platform::close_window(kDocumentLayoutWindow);
        g_windowopen_A[kDocumentLayoutWindow] = 0;
    }
}

// The clerk's List button on the floating toolbar, with the selling window in front, opens the
// order list titled by the orders' own columns.
TEST_F(StarterWindows, OrderListIsTitledByTheOrdersColumns) {
    start();
    gAT = kSalesOrderTab;
    MakeOrderWindow();
    passes(2);
    ASSERT_TRUE(platform::control_exists(kFloatingToolbarWindow, kListButton));
    click(kFloatingToolbarWindow, kListButton);
    passes(3);
    ASSERT_NE(g_windowopen_A[kOrderListWindow], 0);
    const platform::BrowserRef list = gHIBrowser_A[kOrderListKind];
    const std::pair<const char*, const char*> titles[] = {
        {"C001", "Order #"}, {"C002", "Type"},   {"C003", "Name"},  {"C004", "Total"},
        {"C005", "Balance"}, {"C008", "Status"}, {"C010", "Clerk"},
    };
    for (const auto& [column, title] : titles)
        EXPECT_EQ(platform::browser_column_title(list, platform::four_char_value(column)), title)
            << column;
    screenshot(kOrderListWindow, "order-list-window33");
}

// Every label design the Print Labels window offers on a standard sheet shows inside the
// label's outline in the document layout window, where printing puts it on the label.
TEST_F(StarterWindows, LabelDesignsShowInsideTheLabelOutline) {
    start();
    for (int16_t table : {int16_t(1), int16_t(2)})
        for (int16_t format = 1; format <= 4; ++format) {
            const std::string name = std::string(table == 1 ? "item" : "contact") +
                                     "-label-design-format" + std::to_string(format);
            SCOPED_TRACE(name);
            g_labeldatabase = table;
            g_label_format = format;
            labellayout();
            platform::test_pump_events();
            screenshot(kDocumentLayoutWindow, name);
            // The label's dotted outline: from 64, 64 to the sheet's label size, and 50 more.
            const int16_t sizes[][2] = {{154, 380}, {475, 576}, {1580, 1224}, {82, 262}};
            const platform::Rect outline =
                platform::make_rect(64, 64, sizes[format - 1][0] + 50, sizes[format - 1][1] + 50);
            int cells = 0;
            for (int c = 1; c <= 70; ++c) {
                const platform::Rect r = cell_rect(c, kDocumentLayer);
                if (r.height() <= 0 || r.width() <= 0) continue;
                ++cells;
                EXPECT_GE(r.top, outline.top) << c;
                EXPECT_GE(r.left, outline.left) << c;
                EXPECT_LE(r.bottom, outline.bottom) << c;
                EXPECT_LE(r.right, outline.right) << c;
            }
            EXPECT_GT(cells, 0) << "a design";
            // Nothing is drawn right of the outline or below it.
            const platform::Rect port = platform::window_port_rect(kDocumentLayoutWindow);
            EXPECT_EQ(ink(kDocumentLayoutWindow,
                          platform::make_rect(outline.top, outline.right + 2,
                                              std::min<int>(outline.bottom, port.height()),
                                              std::min<int>(outline.right + 200, port.width())),
                          platform::kWhite),
                      0);
            const platform::Rect below =
                platform::make_rect(outline.bottom + 2, outline.left + 2,
                                    std::min<int>(outline.bottom + 100, port.height()),
                                    std::min<int>(outline.right, port.width()));
            if (below.height() > 0) {
                EXPECT_EQ(ink(kDocumentLayoutWindow, below, platform::kWhite), 0);
            }
        }
    platform::close_window(kDocumentLayoutWindow);
    g_windowopen_A[kDocumentLayoutWindow] = 0;
}

// The printed report view of a report (Layout > Show Report View with the report window in
// front) draws its lines in the starter's page: light bands, no black.
TEST_F(StarterWindows, PrintedReportViewDrawsTheStartersPage) {
    start();
    DatabaseBrowser(1, 1);
    passes(2);
    ASSERT_EQ(platform::front_window(), kReportBrowserWindow);
    queue_command(kLayoutMenu, kLayoutViewPrintedLayout);
    passes(3);
    ASSERT_TRUE(platform::window_exists(kReportWindow));
    platform::test_pump_events();
    screenshot(kReportWindow, "printed-report-view");
    bool odd = false, even = false;
    for (int y = 150; y < 220; ++y) {
        const platform::RGBColor c = at(kReportWindow, 40, y);
        odd = odd || c == platform::kWhite;
        even = even || c == kEvenLine;
        EXPECT_FALSE(c == platform::kBlack) << y;
    }
    EXPECT_TRUE(odd);
    EXPECT_TRUE(even);
}

} // namespace
