#include "platform/unbuilt.h"

#include "platform/app.h"

#include <set>
#include <string>

namespace platform {
namespace {

UnbuiltNotice g_notice = nullptr;
int g_user_depth = 0;  // user actions being carried out
int g_quiet_depth = 0; // redraws and periodic work inside them
// Once per name: a placeholder inside a timer must not flood the console or the screen.
std::set<std::string> g_logged;
std::set<std::string> g_shown;

void report(const char* name, bool may_show) {
    if (g_logged.insert(name).second) console_line(std::string("not built yet: ") + name);
    if (!may_show || !in_user_action() || !g_notice) return;
    if (g_shown.insert(name).second) g_notice(name);
}

} // namespace

void set_unbuilt_notice(UnbuiltNotice notice) {
    g_notice = notice;
}

UnbuiltUserAction::UnbuiltUserAction(bool from_user) : counted_(from_user) {
    if (counted_) ++g_user_depth;
}

UnbuiltUserAction::~UnbuiltUserAction() {
    if (counted_) --g_user_depth;
}

UnbuiltQuiet::UnbuiltQuiet() {
    ++g_quiet_depth;
}

UnbuiltQuiet::~UnbuiltQuiet() {
    --g_quiet_depth;
}

bool in_user_action() {
    return g_user_depth > 0 && g_quiet_depth == 0;
}

void test_reset_unbuilt() {
    g_logged.clear();
    g_shown.clear();
}

} // namespace platform

void unbuilt(const char* name) {
    platform::report(name, true);
}

void unbuilt_drawing(const char* name) {
    platform::report(name, false);
}
