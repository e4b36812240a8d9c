#pragma once

#include "zarncommon/zarncommon_global.h"

#include <atomic>

// Random integers and one-in-N triggers.
class ZARNCOMMON_EXPORT MathUtils
{
public:
    // Uniform in [min, max]; requires min <= max.
    static int random(int min, int max);
    // True about once in n calls; n below 1 is misuse (logged, false).
    static bool randomTriggerOneIn(int n);
    // True on every n-th call, counting in counter from 0 (always true for n <= 1).
    static bool counterTriggerOneIn(int n, int &counter);

private:
    static void srandom();

    static std::atomic<bool> srandinit;
};
