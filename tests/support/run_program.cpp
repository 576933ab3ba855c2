/*
 * Runs a child with its standard output on a pipe, collects what it writes and then reaps it. The
 * exit status is not passed on, so a program that could not start looks like one that printed
 * nothing.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

std::string run_program(const std::vector<std::string>& argv) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    // The end of the output is seen only once every write end is closed, which is why the parent
    // closed its own first.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}
