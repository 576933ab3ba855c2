// Controls by number: buttons pressed as a person would, texts, fonts, progress, image wells,
// bevel pictures and list boxes.
#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Checks numbered controls in window 36 by pressing, typing and resizing as a person would, then
// comparing values, texts, bounds and pixels. SetUp opens and selects a fresh window for each
// test, and the action handler records each reported control as a (window, control) pair in one
// shared list. Looks are checked in two ways: through offscreen snapshots, which the test must
// dispose of, and by grabbing the Qt widgets behind the controls. Rectangles are top, left,
// bottom, right; clicks and pixels take the horizontal place first.
class ControlsTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(create_window(36, WindowKind::Document, make_rect(50, 50, 450, 650), "Session"),
                  0);
        select_window(36);
        set_control_action_handler([this](int w, int c) { pressed.emplace_back(w, c); });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it has to be gone before the fixture is.
        set_control_action_handler(nullptr);
        close_window(36);
        TempHome::TearDown();
    }
    std::vector<std::pair<int, int>> pressed;
};

TEST_F(ControlsTest, ButtonsReportTheirNumberOnlyWhenEnabled) {
    ASSERT_EQ(create_control(36, 3601, ControlKind::PushButton, make_rect(10, 10, 30, 110), "OK"),
              0);
    // A number already in use in the window is refused and the first control stays as it was: the
    // click at h 50, v 20 below still finds it, though the refused rectangle is one pixel wide.
    EXPECT_EQ(create_control(36, 3601, ControlKind::PushButton, make_rect(0, 0, 1, 1)),
              kControlExists);
    EXPECT_EQ(create_control(99, 1, ControlKind::PushButton, make_rect(0, 0, 1, 1)),
              kNoWindowForControl);
    ASSERT_EQ(create_control(36, 3602, ControlKind::BevelButton, make_rect(40, 10, 90, 110),
                             "Coffee"),
              0);
    // At h 50, v 20 falls in the push button's rows 10 to 30 and v 60 in the bevel button's rows
    // 40 to 90.
    test_click(36, 50, 20);
    test_click(36, 50, 60);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0], std::make_pair(36, 3601));
    EXPECT_EQ(pressed[1], std::make_pair(36, 3602));
    set_control_enabled(36, 3601, false);
    EXPECT_FALSE(control_enabled(36, 3601));
    test_click(36, 50, 20);
    // Still two: the click on the disabled button added nothing.
    EXPECT_EQ(pressed.size(), 2u);
    hide_control(36, 3602);
    EXPECT_FALSE(control_visible(36, 3602));
    test_click(36, 50, 60);
    EXPECT_EQ(pressed.size(), 2u);
    set_control_text(36, 3601, "Cancel");
    EXPECT_EQ(control_text(36, 3601), "Cancel");
    dispose_control(36, 3601);
    EXPECT_FALSE(control_exists(36, 3601));
    // Asking for the text of a control that is gone gives an empty string.
    EXPECT_EQ(control_text(36, 3601), "");
}

TEST_F(ControlsTest, EditTextsTakeTypingAndPasswordsKeepTheirText) {
    ASSERT_EQ(create_control(36, 5, ControlKind::EditText, make_rect(10, 10, 30, 200)), 0);
    ASSERT_EQ(create_control(36, 6, ControlKind::PasswordText, make_rect(40, 10, 60, 200)), 0);
    // Typed text goes to whichever field has the focus, so the focus is moved before each typing.
    set_keyboard_focus(36, 5);
    EXPECT_EQ(keyboard_focus(36), 5);
    test_type_text(36, "12.50");
    EXPECT_EQ(control_text(36, 5), "12.50");
    set_keyboard_focus(36, 6);
    test_type_text(36, "s3cret");
    EXPECT_EQ(control_text(36, 6), "s3cret");
    // Character 8 is backspace: it takes the last letter off, and the password field answers with
    // its real text, not with what it shows.
    test_press_key(36, 8);
    EXPECT_EQ(control_text(36, 6), "s3cre");
}

// An edit field's frame is drawn once per size and state and then copied: what a field shows,
// focused or not, enabled or not, is what the style itself draws for it, and a field that loses
// the focus loses its highlight.
TEST_F(ControlsTest, EditFieldsShowTheFrameTheStyleDrawsForTheirState) {
    // Both fields are 22 high and 190 wide, so a picture of one can be compared with a picture of
    // the other.
    ASSERT_EQ(create_control(36, 5, ControlKind::EditText, make_rect(10, 10, 32, 200)), 0);
    ASSERT_EQ(create_control(36, 6, ControlKind::EditText, make_rect(40, 10, 62, 200)), 0);
    QWidget* first = internal::control_widget(36, 5);
    QWidget* second = internal::control_widget(36, 6);
    ASSERT_TRUE(first && second);
    // The frame, within a step of rounding (the copy is blended once more than a frame drawn in
    // place); the text and its blinking cursor inside are left out.
    auto same = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return false;
        constexpr int kBand = 3;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                // Only a border of three pixels is compared: in an image 22 high, rows 3 to 18 are
                // skipped except for three columns at each side.
                if (y >= kBand && y < a.height() - kBand && x >= kBand && x < a.width() - kBand)
                    continue;
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                // Each channel may differ by 2: 100 against 102 passes, 100 against 103 does not.
                if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                    std::abs(qBlue(p) - qBlue(q)) > 2)
                    return false;
            }
        return true;
    };
    auto drawn_by_the_style = [](QWidget* w) {
        // The widget's own style is kept and put back after the grab, so that later pictures again
        // show what the control normally draws. QWidget::setStyle takes no ownership, so swapping
        // destroys neither style.
        QStyle* cached = w->style();
        w->setStyle(QApplication::style());
        const QImage plain = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        w->setStyle(cached);
        return plain;
    };
    auto shown = [](QWidget* w) {
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };

    // The second field gets the focus first and then loses it to the first, so its unfocused
    // picture is of a field that had a highlight to lose.
    set_keyboard_focus(36, 6);
    test_type_text(36, "12.50");
    set_keyboard_focus(36, 5);
    test_type_text(36, "12.50");
    const QImage focused = shown(first), unfocused = shown(second);
    EXPECT_FALSE(same(focused, unfocused)) << "the focused field shows its highlight";
    EXPECT_TRUE(same(focused, drawn_by_the_style(first)));
    EXPECT_TRUE(same(unfocused, drawn_by_the_style(second)));

    // The focus changes hands, so the two pictures must change places: the first field now matches
    // the second's earlier one, and the other way round.
    set_keyboard_focus(36, 6);
    test_pump_events();
    EXPECT_TRUE(same(shown(first), unfocused)) << "the highlight goes with the focus";
    EXPECT_TRUE(same(shown(second), focused));

    // The first field has no focus at this point, so any difference from the unfocused picture
    // comes from being disabled.
    set_control_enabled(36, 5, false);
    test_pump_events();
    EXPECT_FALSE(same(shown(first), unfocused));
    EXPECT_TRUE(same(shown(first), drawn_by_the_style(first)));
}

TEST_F(ControlsTest, StaticTextFontProgressAndImageWell) {
    ASSERT_EQ(create_control(36, 551, ControlKind::StaticText, make_rect(10, 10, 40, 290), "x"),
              0);
    ControlFont f;
    f.font = kArialFont;
    f.size = 36;
    f.style = kBold;
    f.has_color = true;
    f.color = kWhite;
    f.has_back = true;
    f.back = kBlack;
    set_control_font(36, 551, f);
    EXPECT_EQ(control_font(36, 551).size, 36);
    int shot = snapshot_control(36, 551);
    RGBColor c;
    // Near the corner, clear of the letters, the pixel must be the black background and not the
    // white of the text.
    ASSERT_TRUE(port_pixel(shot, 2, 2, c));
    EXPECT_EQ(c, kBlack); // the background colour shows
    dispose_offscreen_port(shot);

    ASSERT_EQ(create_control(36, 550, ControlKind::ProgressBar, make_rect(50, 50, 68, 250)), 0);
    set_control_value(36, 550, 40);
    EXPECT_EQ(control_value(36, 550), 40);
    // A value above the range is held at the maximum, so 400 reads back as 100.
    set_control_value(36, 550, 400);
    EXPECT_EQ(control_value(36, 550), 100);

    ASSERT_EQ(create_control(36, 409, ControlKind::ImageWell, make_rect(80, 10, 110, 40)), 0);
    // The last argument is the inset. In this well of 30 by 30, h 15, v 15 is inside the swatch
    // and h 1, v 1 is in the border of 3 around it.
    set_image_well_color(36, 409, RGBColor{65535, 0, 0}, 3);
    RGBColor swatch;
    ASSERT_TRUE(image_well_color(36, 409, swatch));
    EXPECT_EQ(swatch.red, 65535);
    shot = snapshot_control(36, 409);
    ASSERT_TRUE(port_pixel(shot, 15, 15, c));
    EXPECT_EQ(c, (RGBColor{65535, 0, 0}));
    ASSERT_TRUE(port_pixel(shot, 1, 1, c));
    EXPECT_NE(c, (RGBColor{65535, 0, 0})); // the inset stays outside the swatch
    dispose_offscreen_port(shot);
}

TEST_F(ControlsTest, BevelButtonShowsItsPicture) {
    int off = create_offscreen_port(16, 16);
    // Drawing goes to the current port, so the offscreen one is made current before the fill.
    set_port(off);
    fill_rect(make_rect(0, 0, 16, 16), RGBColor{0, 0, 65535});
    ASSERT_TRUE(save_port_image(off, home + "/key.png"));
    dispose_offscreen_port(off);
    ASSERT_EQ(create_control(36, 9001, ControlKind::BevelButton, make_rect(10, 10, 70, 70)), 0);
    // A picture file that isn't there gives a result other than 0.
    EXPECT_NE(set_control_picture(36, 9001, home + "/missing.png"), 0);
    ASSERT_EQ(set_control_picture(36, 9001, home + "/key.png"), 0);
    set_bevel_alignment(36, 9001, BevelTextPlace::Below, BevelGraphicAlign::Center);
    BevelTextPlace t;
    BevelGraphicAlign g;
    bevel_alignment(36, 9001, t, g);
    EXPECT_EQ(t, BevelTextPlace::Below);
    int shot = snapshot_control(36, 9001);
    RGBColor c;
    // The button is 60 by 60, so a 16-pixel picture centred in it covers about 22 to 37 each way,
    // and 30, 30 falls on its blue.
    ASSERT_TRUE(port_pixel(shot, 30, 30, c));
    EXPECT_EQ(c, (RGBColor{0, 0, 65535}));
    dispose_offscreen_port(shot);
}

TEST_F(ControlsTest, ListBoxHoldsCellsAndOneSelection) {
    // The list starts with no rows and one column, its cells 160 wide and 16 high.
    ASSERT_EQ(create_list_box(36, 6006, make_rect(30, 117, 195, 286), 0, 1, 160, 16), 0);
    EXPECT_TRUE(is_list_box(36, 6006));
    list_insert_rows(36, 6006, 0, 3);
    EXPECT_EQ(list_rows(36, 6006), 3);
    set_list_cell(36, 6006, 0, 0, "Ann");
    set_list_cell(36, 6006, 1, 0, "Bob");
    set_list_cell(36, 6006, 2, 0, "Cy");
    EXPECT_EQ(list_cell(36, 6006, 1, 0), "Bob");
    // A row past the end reads as an empty string.
    EXPECT_EQ(list_cell(36, 6006, 5, 0), "");
    int row = -1, col = -1;
    // With nothing selected the answer is false, so row and col mean something only after a true
    // one.
    EXPECT_FALSE(list_selection(36, 6006, row, col));

    // The person clicks the third row.
    test_click(36, 117 + 20, 30 + 2 * 16 + 8);
    ASSERT_TRUE(list_selection(36, 6006, row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.back(), std::make_pair(36, 6006));

    // Selecting a row in code replaces the clicked one; there is one selection at a time.
    list_select(36, 6006, 0, 0);
    ASSERT_TRUE(list_selection(36, 6006, row, col));
    EXPECT_EQ(row, 0);
    list_insert_rows(36, 6006, 0, 1); // a row before the first
    EXPECT_EQ(list_cell(36, 6006, 1, 0), "Ann");
    // After the insertion the rows are blank, Ann, Bob, Cy; taking two from the top leaves Bob
    // first.
    list_delete_rows(36, 6006, 0, 2);
    EXPECT_EQ(list_cell(36, 6006, 0, 0), "Bob");
    list_delete_rows(36, 6006, 0, list_rows(36, 6006));
    EXPECT_EQ(list_rows(36, 6006), 0);
    // A list without rows has no selection either.
    EXPECT_FALSE(list_selection(36, 6006, row, col));
}

TEST_F(ControlsTest, ClosingTheWindowForgetsItsControls) {
    ASSERT_EQ(create_control(36, 1, ControlKind::PushButton, make_rect(0, 0, 20, 20), "A"), 0);
    close_window(36);
    EXPECT_FALSE(control_exists(36, 1));
    ASSERT_EQ(create_window(36, WindowKind::Document, make_rect(0, 0, 100, 100), "Again"), 0);
    // The new window has the same number, but its control numbers are free: a leftover from the
    // closed one would give kControlExists here.
    EXPECT_EQ(create_control(36, 1, ControlKind::PushButton, make_rect(0, 0, 20, 20), "A"), 0);
}

} // namespace

namespace {

// A window description's bindings: a list stretching with the window, a button row moving with
// its bottom, a field at the top staying where it is; a control the program places again
// follows from its new place.
TEST_F(ControlsTest, BoundControlsFollowTheWindowsSize) {
    const Rect field = make_rect(8, 10, 30, 220);
    const Rect list = make_rect(38, 0, 360, 600);
    const Rect button = make_rect(368, 490, 392, 592);
    ASSERT_EQ(create_control(36, 1, ControlKind::EditText, field), 0);
    ASSERT_EQ(create_control(36, 2, ControlKind::ListBox, list), 0);
    ASSERT_EQ(create_control(36, 3, ControlKind::PushButton, button, "Close"), 0);
    // Each edge set to true moves with the window's size, right with the width and top and bottom
    // with the height; an edge left false stays. Binding right and bottom alone stretches the
    // list, while binding top and bottom together moves the button without changing its height.
    EdgeBinding stretch;
    stretch.right = stretch.bottom = true;
    EdgeBinding down;
    down.top = down.bottom = true;
    set_control_binding(36, 2, stretch);
    set_control_binding(36, 3, down);

    test_resize_window(36, 700, 500); // from 600 x 400
    EXPECT_EQ(control_bounds(36, 1), field);
    // The window grew by 100 each way, so the list's bottom goes from 360 to 460 and its right
    // from 600 to 700.
    EXPECT_EQ(control_bounds(36, 2), make_rect(38, 0, 460, 700));
    EXPECT_EQ(control_bounds(36, 3), make_rect(468, 490, 492, 592));

    test_resize_window(36, 500, 300); // smaller than it was made
    // Now 100 less each way than at the start: bottom 360 - 100 = 260, right 600 - 100 = 500.
    EXPECT_EQ(control_bounds(36, 2), make_rect(38, 0, 260, 500));
    EXPECT_EQ(control_bounds(36, 3), make_rect(268, 490, 292, 592));

    // Placed again while the window is 300 high, the button counts from here: 50 more in height
    // takes 268 to 318 and 292 to 342, and the new left and right edges are kept.
    set_control_bounds(36, 3, make_rect(268, 10, 292, 110));
    test_resize_window(36, 500, 350);
    EXPECT_EQ(control_bounds(36, 3), make_rect(318, 10, 342, 110));
}

} // namespace
