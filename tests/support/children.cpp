/*
 * Forks and waits for child processes, judging them by how they ended.
 */
#include "support/children.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool killed_in_child(uint64_t step, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::test_reset_durable_steps();
        platform::test_kill_at_durable_step(step);
        // If the work finishes before the chosen step, the child exits with 0 and the result is
        // false; death by another signal is false too.
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void expect_stations_done(const std::vector<pid_t>& stations) {
    for (pid_t pid : stations) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}
