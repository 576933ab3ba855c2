#include "platform/events.h"
#include "platform/sound.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

struct UserEvents : ::testing::Test {
    std::vector<std::string> seen;
    std::vector<long> refs;
    int front = 0;
    void SetUp() override {
        set_front_document_window_query([this] { return front; });
    }
    void TearDown() override {
        for (long r : refs)
            remove_event_handler(r);
        set_front_document_window_query(nullptr);
    }
    // A handler that notes the event and answers handled only for `takes`.
    void on(const EventTarget& target, std::vector<uint32_t> kinds, std::vector<uint32_t> takes,
            const std::string& name) {
        std::vector<EventType> types;
        for (auto k : kinds)
            types.push_back({kEventClassUser, k});
        refs.push_back(
            install_event_handler(target, types, [this, takes, name](const Event& e, void*) {
                seen.push_back(name + std::to_string(e.type.kind));
                return std::find(takes.begin(), takes.end(), e.type.kind) != takes.end()
                           ? 0
                           : kEventNotHandledErr;
            }));
    }
};

} // namespace

TEST_F(UserEvents, GoToTheFrontDocumentWindowThenTheApplication) {
    // The window registers 1, 3, 4, 5 and handles 3-5; the application takes 1, 2, 3 and 6.
    on({TargetKind::Window, 1}, {1, 3, 4, 5}, {3, 4, 5}, "w");
    on({TargetKind::Window, 2}, {1, 3, 4, 5}, {3, 4, 5}, "other");
    on({TargetKind::Application, 0}, {1, 2, 3, 6}, {1, 2, 6}, "app");
    front = 1;
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(post_user_event(kind), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"w1", "app1", "app2", "w3", "w4", "w5", "app6"}));

    // No document window: straight to the application, and still 0.
    seen.clear();
    front = 0;
    EXPECT_EQ(post_user_event(3), 0);
    EXPECT_EQ(post_user_event(5), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"app3"}));
}

TEST_F(UserEvents, PendingTypesAreTakenOnce) {
    std::vector<EventType> types;
    EXPECT_FALSE(take_pending_event_types(types));
    add_pending_event_type(kEventClassUser, 3);
    add_pending_event_type(kEventClassUser, 4);
    ASSERT_TRUE(take_pending_event_types(types));
    EXPECT_EQ(types.size(), 2u);
    EXPECT_FALSE(take_pending_event_types(types));
    EXPECT_TRUE(types.empty());
}

TEST(Sounds, RecordedNotPlayedInTests) {
    test_record_sounds(true);
    test_clear_recorded_sounds();
    play_tone(196, 5, 20);
    alert_sound();
    ASSERT_EQ(test_recorded_sounds().size(), 2u);
    EXPECT_EQ(test_recorded_sounds()[0].what, "tone");
    EXPECT_EQ(test_recorded_sounds()[1].what, "alert");
    test_record_sounds(false);
}

// The sound threads end before the program's globals do: tones asked for just before main
// returns still write their one console line (no audio device here) into a log that is still
// there, and the process ends cleanly.
TEST(Sounds, TonesAskedForAtTheEndFinishBeforeTheProgramDoes) {
    const std::string log =
        (std::filesystem::temp_directory_path() / ("lorvik-sound-" + std::to_string(::getpid())))
            .string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl("/proc/self/exe", "test_platform", "--tones-then-exit", log.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    std::filesystem::remove(log);
    if (!sound_available()) {
        EXPECT_NE(text.str().find("no audio device"), std::string::npos);
    }
}
