#pragma once

#include <functional>

// What a call run in a child process came to.
struct TChildRun {
    // The call returned within its deadline (and did not crash).
    bool Finished = false;
    // What it returned.
    int Result = -1;
};

// Runs call in a forked child, which is killed when it has not returned
// after deadlineSeconds: a call that blocks fails its test instead of hanging
// the suite. The call must not need other threads of the process.
TChildRun RunInChild(const std::function<int()>& call, unsigned deadlineSeconds = 20);
