#pragma once

// A property of a fuzz target: when it does not hold, the run stops right there, so libFuzzer
// keeps the input and reports the place.
inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
