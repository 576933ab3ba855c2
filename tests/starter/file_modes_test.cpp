// The modes of what an installation, a first start and a sale make: the user's and the shop
// group's, nothing any other account of the machine may read, whatever creation mask the
// program was started with.
#include "starter_program.h"

#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "orders/add_item_window.h"
#include "orders/payment_window.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "shell/startup.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using FileModes = StarterProgram;


// Every file and folder below `root` (and `root` itself) that others may read, write or enter.
std::vector<std::string> open_to_others(const fs::path& root) {
    std::vector<std::string> found;
    auto check = [&](const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && (st.st_mode & S_IRWXO) != 0)
            found.push_back(p.string());
    };
    check(root);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        check(entry.path());
    return found;
}

TEST_F(FileModes, TheStarterAFirstStartAndASaleMakeNothingOthersCanRead) {
    // Started from a login whose mask lets everyone read, with no config folder made yet and
    // the master password as the set-up leaves it, which the first start keeps hashed.
    const mode_t before = ::umask(022);
    fs::remove_all(preferences);
    platform::set_pref_text("InstallationMasterPassword", "shop-key");
    make_database();
    EXPECT_EQ(open_to_others(database), std::vector<std::string>{}) << "the starter as installed";
    // The maker pointed the folders into its work folder; the program finds the installed copy.
    using platform::SpecialFolder;
    platform::set_special_folder(SpecialFolder::Documents, documents);
    platform::set_special_folder(SpecialFolder::Desktop, desktop);
    platform::set_special_folder(SpecialFolder::Preferences, preferences);
    platform::set_special_folder(SpecialFolder::Shared, shared);

    ASSERT_EQ(start_program(0, nullptr), 0);
    passes(20);
    open_drawer();
    new_sale();
    passes(2);
    close_entry();
    click_key(3, 2); // the touch key "Cappuccino"
    passes(2);
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    click_cell(kPaymentsWindow, kFiftyControl, kPaymentsLayer + kControlLayerOffset);
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    ASSERT_GT(g_change_amount, 0) << "the sale was paid";
    platform::prefs_sync();

    EXPECT_EQ(open_to_others(database), std::vector<std::string>{});
    ASSERT_TRUE(fs::is_directory(preferences)) << "the program made its config folder";
    EXPECT_EQ(open_to_others(preferences), std::vector<std::string>{});
    platform::test_release_claims();
    ::umask(before);
}

} // namespace
