// What the menu-command tests share: a fresh database home, scripted dialogs, a recorder of the
// routines each case reaches, and numbered windows opened in front.
#pragma once

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/route_trace.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/resets.h"
#include "storage/folders.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

class MenuCommandTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        reset_all_topics();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        platform::test_script_dialogs(true);
        platform::test_clear_asked_dialogs();
        routes().clear();
        set_route_observer(&record);
    }
    // Builds the menu bar (when no test did yet) and keeps its items' states, which TearDown
    // gives back: the menu bar lives for the whole test program. The menu bar's own tests want
    // the bar as first built, so the files using this sort after them (menu_commands_*).
    void keep_menus() {
        menu_init();
        for (int16_t menu : kKeptMenus) {
            if (!platform::menu_exists(menu)) continue;
            for (int16_t i = 1; i <= platform::menu_count(menu); ++i)
                kept_.push_back({menu, i, platform::menu_item_title(menu, i),
                                 platform::menu_item_enabled(menu, i),
                                 platform::menu_item_checked(menu, i)});
        }
    }
    void TearDown() override {
        for (const KeptItem& k : kept_) {
            platform::menu_item_set_title(k.menu, k.item, k.title);
            platform::menu_item_enable(k.menu, k.item, k.enabled);
            platform::menu_item_check(k.menu, k.item, k.checked);
        }
        set_route_observer(nullptr);
        close_all();
        reset_all_topics();
        TempHome::TearDown();
    }

    static void run(int16_t number, int16_t item = 0) {
        queue_command(number, item);
        menu_actions();
    }
    static void open_window(int w) {
        if (!platform::window_exists(w)) {
            ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                              platform::make_rect(60, 60, 560, 960), "Window"),
                      0);
        }
        platform::select_window(w);
        g_windowopen_A[w] = 1;
    }
    static void close_all() {
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
    }

    static std::vector<std::pair<std::string, int>>& routes() {
        static std::vector<std::pair<std::string, int>> taken;
        return taken;
    }
    static void record(const char* handler, int argument) {
        routes().emplace_back(handler, argument);
    }
    // Whether `handler` was reached (with `argument`, unless it is -1).
    static bool reached(const std::string& handler, int argument = -1) {
        return std::any_of(routes().begin(), routes().end(), [&](const auto& r) {
            return r.first == handler && (argument == -1 || r.second == argument);
        });
    }
    static std::string first_route() {
        return routes().empty() ? std::string() : routes().front().first;
    }
    static int argument_of(const std::string& handler) {
        for (const auto& r : routes())
            if (r.first == handler) return r.second;
        return -1;
    }
    // The routines reached, in order, joined by blanks.
    static std::string route_names() {
        std::string all;
        for (const auto& r : routes())
            all += (all.empty() ? "" : " ") + r.first;
        return all;
    }
    static const platform::AskedDialog* last_asked() {
        const auto& asked = platform::test_asked_dialogs();
        return asked.empty() ? nullptr : &asked.back();
    }

private:
    static constexpr int16_t kKeptMenus[] = {1,   2,   3,   4,    5,    100,  110,  111,  112,
                                             113, 124, 254, 1000, 1001, 1002, 1004, 1007, 1100};
    struct KeptItem {
        int16_t menu, item;
        std::string title;
        bool enabled, checked;
    };
    std::vector<KeptItem> kept_;
};
