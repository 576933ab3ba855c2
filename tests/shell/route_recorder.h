// What the routing tests share: a recorder of the routes taken (the handler each road reaches),
// and numbered windows opened for one test and closed after it.
#pragma once

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/route_trace.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class RouteTest : public ::testing::Test {
protected:
    static std::vector<std::pair<std::string, int>>& routes() {
        static std::vector<std::pair<std::string, int>> taken;
        return taken;
    }
    static void record(const char* handler, int argument) {
        routes().emplace_back(handler, argument);
    }

    void SetUp() override {
        routes().clear();
        set_route_observer(&RouteTest::record);
        g_menuNum = g_menuItem = 0;
    }
    void TearDown() override {
        set_route_observer(nullptr);
        for (int w : opened_) {
            platform::close_window(w);
            g_windowopen_A[w] = 0;
        }
    }

    // Opens window `w` in front of the others (a palette floats and never becomes the front).
    void open(int w, platform::WindowKind kind = platform::WindowKind::Document) {
        if (!platform::window_exists(w)) {
            ASSERT_EQ(platform::create_window(w, kind, platform::make_rect(40, 40, 440, 640),
                                              "Window " + std::to_string(w)),
                      0);
            opened_.push_back(w);
        }
        g_windowopen_A[w] = 1;
        platform::select_window(w);
    }

    // The first handler reached since the last clear, "" when none.
    static std::string first_route() {
        return routes().empty() ? std::string() : routes().front().first;
    }
    static bool reached(const std::string& handler) {
        for (const auto& r : routes())
            if (r.first == handler) return true;
        return false;
    }
    static int argument_of(const std::string& handler) {
        for (const auto& r : routes())
            if (r.first == handler) return r.second;
        return -1;
    }

private:
    std::vector<int> opened_;
};
