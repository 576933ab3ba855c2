// The pictures the program asks for by name are among its resources, and the floating toolbar's
// buttons show a picture in every icon style.
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/toolbars.h"
#include "storage/preferences.h"
#include "support/screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kTree = LORVIK_SOURCE_DIR;

// Names the program reads from the database's folders rather than its own resources: where a
// new install finds each one ("" for a picture only the owner supplies).
const std::map<std::string, std::string> kDatabasePictures = {
    {"_CompanyLogo.png", "resources/starter/source/pictures/6"}, // the icon folder's logo
    {"_reportheader.pdf", ""}, // an optional page header of the owner's
};

// Every "_name.png/.jpg/.pdf" written in the program's sources, with the first file naming it.
std::map<std::string, std::string> named_pictures() {
    const std::regex quoted(R"re("(_[A-Za-z0-9]+\.(png|jpg|pdf))")re");
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kTree / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), quoted), end; m != end; ++m)
            found.emplace((*m)[1].str(), entry.path().lexically_relative(kTree).string());
    }
    return found;
}

TEST(ProgramPictures, EveryPictureNamedInTheSourcesIsShipped) {
    const auto names = named_pictures();
    ASSERT_TRUE(names.count("_listview.png")) << "the scan found the toolbar's pictures";
    for (const auto& [name, where] : names) {
        const auto db = kDatabasePictures.find(name);
        const fs::path folder = db == kDatabasePictures.end() ? kTree / "resources"
                                : db->second.empty()          ? fs::path()
                                                              : kTree / db->second;
        if (!folder.empty()) {
            EXPECT_TRUE(fs::is_regular_file(folder / name)) << name << " in " << where;
        }
    }
}

// A picture drawn for the program is a render of its SVG source, in the source's proportions: a
// picture of another shape (a test's scratch picture, say) is not what a new install shows.
TEST(ProgramPictures, DrawnPicturesHaveTheirSourcesShape) {
    const std::regex size(R"re(<svg[^>]* width="([0-9]+)" height="([0-9]+)")re");
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kTree / "resources/starter/pictures")) {
        if (entry.path().extension() != ".svg") continue;
        const fs::path shipped =
            kTree / "resources" / entry.path().filename().replace_extension(".jpg");
        if (!fs::is_regular_file(shipped)) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, size)) << entry.path();
        const int picture = platform::load_picture(shipped.string());
        ASSERT_NE(picture, 0) << shipped;
        const platform::Rect frame = platform::picture_frame(picture);
        platform::release_picture(picture);
        EXPECT_EQ(frame.width() * std::stoi(m[2].str()), frame.height() * std::stoi(m[1].str()))
            << shipped.filename() << " is " << frame.width() << " x " << frame.height();
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the home window's pictures are drawn from sources";
}

class FloatingToolbarPictures : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        g_pref_A.fill(0);
        gTBicon_A.fill(0);
        gTBspace_A.fill(0);
        ASSERT_EQ(platform::create_window(kFloatingToolbarWindow,
                                          platform::WindowKind::FloatingPalette,
                                          platform::make_rect(100, 0, 1500, 1400), "Toolbar"),
                  0);
        platform::show_window(kFloatingToolbarWindow);
    }
    void TearDown() override { platform::close_window(kFloatingToolbarWindow); }
    static constexpr int kLastButton = 9017;
};

// The pictures' tile colour somewhere on the button's middle row: a picture was found and drawn.
bool shows_tile(int16_t button) {
    const platform::Rect r = platform::control_bounds(kFloatingToolbarWindow, button);
    const int v = (r.top + r.bottom) / 2;
    for (int h = r.left + 2; h < r.right - 2; ++h) {
        platform::RGBColor c;
        if (!platform::test_shown_pixel(kFloatingToolbarWindow, h, v, c)) continue;
        if (std::abs((c.red >> 8) - 0x2c) < 12 && std::abs((c.green >> 8) - 0x5f) < 12 &&
            std::abs((c.blue >> 8) - 0x7f) < 12)
            return true;
    }
    return false;
}

TEST_P(FloatingToolbarPictures, EveryButtonShowsItsPicture) {
    g_pref_A[kPrefToolbarIcons] = GetParam();
    // A few buttons at a time, so the column stays within the screen.
    constexpr int kPerPass = 6;
    for (int first = kFirstFloatingButton; first <= kLastButton; first += kPerPass) {
        gTBarray_A.fill(0);
        for (int k = 0; k < kPerPass && first + k <= kLastButton; ++k)
            gTBarray_A[size_t(k + 1)] = int16_t(first + k);
        ToolBar(0, 52, 52, kPerPass, kFirstFloatingButton, 1);
        platform::test_pump_events();
        if (const std::string shot =
                shot_path("floating-toolbar-style" + std::to_string(GetParam()) + "-" +
                          std::to_string(first) + ".png");
            !shot.empty())
            platform::test_save_window_png(kFloatingToolbarWindow, shot);
        for (int k = 0; k < kPerPass && first + k <= kLastButton; ++k) {
            const int16_t b = int16_t(first + k);
            ASSERT_TRUE(platform::control_exists(kFloatingToolbarWindow, b)) << b;
            EXPECT_TRUE(shows_tile(b)) << "button " << b << ", style " << GetParam();
            platform::dispose_control(kFloatingToolbarWindow, b);
        }
    }
}

// Styles 0 and 4 read the small set, 1 the labelled set, 2 and 5 the large set.
INSTANTIATE_TEST_SUITE_P(IconStyles, FloatingToolbarPictures, ::testing::Values(0, 1, 2, 4, 5));

} // namespace
