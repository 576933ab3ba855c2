// Routing tables: the first row that matches the window, the number and its condition takes the
// event; it is traced by its handler's name with the argument the handler receives.
#include "route_recorder.h"
#include "platform/geometry.h"
#include "shell/routing_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, int>> g_calls; // what the handlers below were given

int take(int argument) {
    g_calls.emplace_back("take", argument);
    return 0;
}
void pair_of(int a, int b) {
    g_calls.emplace_back("pair_of", a * 100 + b);
}
void step(int argument) {
    g_calls.emplace_back("step", argument);
}
bool g_open = false;
bool when_open(int, int) {
    return g_open;
}

constexpr Route kTable[] = {
    {7, {10, 19}, ROUTE(take)},
    {7, 20, ROUTE(take), 99},
    {8, kEveryNumber, ROUTE_AS(pair_of, argument, 5)},
    {{30, 32}, 1, STEP(step)},
    {kEveryWindow, 40, ROUTE(take), kRoutedNumber, Then::Stop, when_open},
    {kEveryWindow, 40, NOTHING, kRoutedNumber, Then::SkipNext},
    {kEveryWindow, 41, ROUTE(take)},
};

class RoutingTable : public RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        g_calls.clear();
        g_open = false;
    }
};

TEST_F(RoutingTable, TheFirstMatchingRowTakesTheEventAndIsTraced) {
    struct Case {
        int window, number;
        const char* traced; // "" when untraced
        const char* called; // "" when no handler runs
        int argument;
    } const cases[] = {
        {7, 12, "take", "take", 12},     // in the row's range: the number itself
        {7, 20, "take", "take", 99},     // a fixed argument
        {8, 3, "pair_of", "pair_of", 3}, // the handler's own argument list
        {31, 1, "", "step", 1},          // a step traces nothing of its own
        {7, 41, "take", "take", 41},     // a row for every window
    };
    for (const Case& c : cases) {
        routes().clear();
        g_calls.clear();
        EXPECT_NE(route(kTable, c.window, c.number), nullptr) << c.window << "/" << c.number;
        if (*c.traced) {
            ASSERT_EQ(routes().size(), 1u) << c.window << "/" << c.number;
            EXPECT_EQ(routes()[0], std::make_pair(std::string(c.traced), c.argument));
        } else {
            EXPECT_TRUE(routes().empty());
        }
        ASSERT_EQ(g_calls.size(), 1u) << c.window << "/" << c.number;
        EXPECT_EQ(g_calls[0].first, c.called);
        EXPECT_EQ(g_calls[0].second,
                  c.called == std::string("pair_of") ? c.argument * 100 + 5 : c.argument);
    }
}

TEST_F(RoutingTable, NoRowNoRouteAndNothingCalled) {
    for (const auto& [window, number] : {std::pair{7, 9}, {7, 21}, {33, 1}, {9, 12}}) {
        EXPECT_EQ(route(kTable, window, number), nullptr) << window << "/" << number;
        EXPECT_TRUE(routes().empty());
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(RoutingTable, AConditionPassesTheEventOnToTheNextRow) {
    EXPECT_EQ(route_stage(kTable, 1, 40), Then::SkipNext) << "the row that does nothing";
    EXPECT_TRUE(routes().empty());
    EXPECT_TRUE(g_calls.empty());
    g_open = true;
    EXPECT_EQ(route_stage(kTable, 1, 40), Then::Stop);
    EXPECT_EQ(argument_of("take"), 40);
    EXPECT_EQ(route_stage(kTable, 1, 9), Then::GoOn) << "no row: the next stage follows";
}

TEST_F(RoutingTable, AHandlerGetsThePassedArgumentUnlessTheRowFixesOne) {
    route(kTable, 7, 15, 4);
    route(kTable, 7, 20, 4);
    EXPECT_EQ(g_calls, (std::vector<std::pair<std::string, int>>{{"take", 4}, {"take", 99}}));
}

} // namespace
