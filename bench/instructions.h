#pragma once

// Instruction counts of the same steps the timed benchmarks take, for figures
// that a loaded machine does not move: a benchmark program started with
// --instructions under `valgrind --tool=callgrind --instr-atstart=no` runs each
// step a fixed number of times with callgrind counting, and leaves one dump
// per step, named "<step> <times>", for benchtable to divide.

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstring>
#include <string>

namespace Instructions {

// True when the program was asked for instruction counts instead of times.
inline bool wanted(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--instructions") == 0)
            return true;
    return false;
}

// Runs step(i) for i = 0 .. times - 1, counted. Whatever one-time work a step
// does on its first run (caches, lazily built pictures) must be done before,
// outside the count.
template<typename Step>
void count(const char *name, int times, Step &&step)
{
    const std::string dumpName = std::string(name) + ' ' + std::to_string(times);
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < times; ++i)
        step(i);
    CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
}

// A benchmark program's main: the counted steps where --instructions asks for
// them, else the timed benchmarks.
inline int runMain(int argc, char **argv, void (*countInstructions)())
{
    if (countInstructions && wanted(argc, argv)) {
        countInstructions();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Instructions
