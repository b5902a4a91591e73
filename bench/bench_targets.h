#pragma once
// Prints each benchmark's figure next to its target after the usual console table, so that the
// benchmark command says plainly whether every target is met.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchtargets {

class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> millis;  // benchmark name -> real time per iteration in ms
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0)
                millis[r.benchmark_name()] = r.GetAdjustedRealTime() * toMillis(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    static double toMillis(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond:
                return 1e-6;
            case benchmark::kMicrosecond:
                return 1e-3;
            case benchmark::kMillisecond:
                return 1.0;
            case benchmark::kSecond:
                return 1e3;
        }
        return 1.0;
    }
};

struct Target {
    std::string label;
    std::function<double(const std::map<std::string, double>&)> figure;
    double limit;
    std::string unit;
};

// Runs every benchmark, then prints "label: figure unit (target <= limit) ok|MISSED"; returns 1
// when a target was missed or a figure is missing.
inline int runWithTargets(int argc, char** argv, const std::vector<Target>& targets) {
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    int status = 0;
    std::printf("\n");
    for (const Target& t : targets) {
        double v = -1;
        try {
            v = t.figure(recorder.millis);
        } catch (...) {
        }
        bool ok = v >= 0 && v <= t.limit;
        if (!ok) status = 1;
        std::printf("%-60s %10.4f %-6s (target <= %g) %s\n", t.label.c_str(), v, t.unit.c_str(),
                    t.limit, ok ? "ok" : "MISSED");
    }
    return status;
}

}  // namespace benchtargets
