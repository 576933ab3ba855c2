// Placeholders for operations whose owner is not built yet.
//
// A placeholder's body calls `unbuilt` with the operation's name: one console line naming it,
// then the caller gets the neutral result. Searching src for calls of it lists what is missing.
//
// When the user reaches such an operation by an action of their own (a command they gave, a
// click, a key), the screen says so too: a short notice naming it, once per name per run. Work
// the program does by itself (periodic work, start-up, redraws) stays on the console only, so a
// timer or a redraw never puts up notices. The shell marks where user actions and redraws run
// with the two scopes below; drawing placeholders call unbuilt_drawing.
#pragma once

namespace platform {

// Shows the on-screen notice for an operation that is not built yet. The shell installs it
// (common/notices); until then nothing is shown.
using UnbuiltNotice = void (*)(const char* name);
void set_unbuilt_notice(UnbuiltNotice notice);

// While one of these lives (and `from_user` is true), the program is carrying out the user's
// own action. Nests; a quiet scope inside it wins.
class UnbuiltUserAction {
public:
    explicit UnbuiltUserAction(bool from_user = true);
    ~UnbuiltUserAction();
    UnbuiltUserAction(const UnbuiltUserAction&) = delete;
    UnbuiltUserAction& operator=(const UnbuiltUserAction&) = delete;

private:
    bool counted_;
};

// Redraws and periodic work: nothing reached while one of these lives is announced on screen.
class UnbuiltQuiet {
public:
    UnbuiltQuiet();
    ~UnbuiltQuiet();
    UnbuiltQuiet(const UnbuiltQuiet&) = delete;
    UnbuiltQuiet& operator=(const UnbuiltQuiet&) = delete;
};

// True while a user action runs outside any quiet scope.
bool in_user_action();

// Tests: forgets which names were reported, so each test sees its first notice.
void test_reset_unbuilt();

} // namespace platform

// The body of a placeholder: reports the operation once on the console, and once on screen when
// a user action reached it.
void unbuilt(const char* name);
// The body of a drawing placeholder: console only, since drawing runs from redraws.
void unbuilt_drawing(const char* name);
