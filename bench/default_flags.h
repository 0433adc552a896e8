#pragma once
// A benchmark program's own defaults for the library's flags: read before the command line, so
// that a flag given there wins (--benchmark_repetitions=1 for a short run, say).

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

inline void InitializeWithDefaults(int argc, char** argv,
                                   std::initializer_list<const char*> flags) {
    // The library reads the flags in order, the last of each name counting, and keeps only
    // argv[0]; the other pointers need not outlive this call.
    std::vector<char*> args{argv[0]};
    for (const char* flag : flags)
        args.push_back(const_cast<char*>(flag));
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}
