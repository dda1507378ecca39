/*
 * Forks, runs the call in the child under an alarm, and reads the outcome from the child's wait
 * status.
 */
#include "support/ChildRun.h"

#include <csignal>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

TChildRun RunInChild(const std::function<int()>& call, unsigned deadlineSeconds)
{
    // Output still buffered would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The default action of SIGALRM ends the child.
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(deadlineSeconds);
        const int result = call();
        std::fflush(nullptr);
        ::_exit(result);
    }
    TChildRun run;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return run;
    }
    run.Finished = WIFEXITED(status);
    // Only the low 8 bits of the result come through: 256 reads as 0.
    run.Result = run.Finished ? WEXITSTATUS(status) : -1;
    return run;
}
