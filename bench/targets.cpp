/*
 * Collects benchmark times in milliseconds as the library reports them, then judges each figure
 * against a table of targets. ReportRuns fills the sample and median maps and notes the order in
 * which names first appear. printSummary walks that order after the runs, finds each name's target
 * by regular expression and turns the comparison into a row and an overall verdict. A figure
 * without a target gets a reference text instead and can't fail the run.
 */
#include "targets.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace bench {
namespace {

struct Target {
    std::regex figure;
    double ms;
    // When set, the target is `ms` times this figure of the same run, on the same screen.
    const char* timesFigure = nullptr;
};

// The speed this program holds itself to. The curve figures have no target of their own; they show where
// the time of a plot goes.
const std::vector<Target>& targets() {
    // Built once, so the expressions are compiled a single time and the pointers that targetOf
    // returns stay valid.
    static const std::vector<Target> table = {
        {std::regex(R"(1920x1080/calibration/refresh)"), 1.6, "reference/floor"},
        {std::regex(R"(\d+x\d+/plot/activation)"), 0.05},
        {std::regex(R"(\d+x\d+/calibration/refresh\+repaint)"), 2.0},
        {std::regex(R"(\d+x\d+/plot/activation\+repaint)"), 2.0},
        {std::regex(R"(\d+x\d+/cls\+repaint)"), 16.0},
    };
    return table;
}

// What this machine's drawing primitives cost, for the figures without a target.
const std::vector<std::pair<std::regex, const char*>>& references() {
    static const std::vector<std::pair<std::regex, const char*>> table = {
        {std::regex(R"(\d+x\d+/reference/floor)"), "7200 sin/cos + 3600 pixel writes"},
        {std::regex("1920x1080/cls"), "QImage::fill 0.15"},
        {std::regex("3840x2160/cls"), "QImage::fill 1.5"},
        {std::regex(R"(\d+x\d+/.*/repaint-only)"), "whole 1080p drawImage 0.35"},
    };
    return table;
}

// The first matching row wins. The whole name has to match, so the calibration/refresh row doesn't
// catch calibration/refresh+repaint.
const Target* targetOf(const std::string& name) {
    for (const Target& t : targets())
        if (std::regex_match(name, t.figure))
            return &t;
    return nullptr;
}

const char* referenceOf(const std::string& name) {
    for (const auto& [figure, text] : references())
        if (std::regex_match(name, figure))
            return text;
    return "";
}

// Works on its own copy, as sorting would disturb the caller's samples. The list must not be
// empty; ReportRuns creates an entry only when it adds a sample. An even count averages the middle
// pair: 1, 2, 4, 9 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const std::string name = run.run_name.function_name;
        // The adjusted time is in the run's own unit; dividing by units per second gives seconds.
        // 250 microseconds become 250 / 1e6 * 1e3 = 0.25 ms.
        const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        if (std::find(order_.begin(), order_.end(), name) == order_.end())
            order_.push_back(name);
        // Other aggregates, such as the mean or the deviation, are left out so that they don't mix
        // with the samples.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            mediansMs_[name] = ms;
        else if (run.run_type == Run::RT_Iteration)
            samplesMs_[name].push_back(ms);
    }
}

// The library's own median takes precedence; without one it is worked out from the single
// iterations.
double TargetReporter::medianOf(const std::string& name) const {
    const auto given = mediansMs_.find(name);
    if (given != mediansMs_.end())
        return given->second;
    const auto samples = samplesMs_.find(name);
    return samples != samplesMs_.end() ? median(samples->second) : -1.0;
}

bool TargetReporter::printSummary() const {
    bool allMet = true;
    std::printf("\nbuild type measured: %s\n", LAME_BUILD_TYPE);
    std::printf("%-44s %12s %10s  %s\n", "figure", "median (ms)", "target", "result");
    for (const std::string& name : order_) {
        const double ms = medianOf(name);
        const Target* target = targetOf(name);
        double limit = target ? target->ms : 0.0;
        char basis[64] = "";
        if (target && target->timesFigure) {
            // The reference comes from the same screen: 1920x1080/calibration/refresh keeps its
            // prefix 1920x1080/ and looks up 1920x1080/reference/floor. If that took 0.1 ms, a
            // factor of 1.6 sets the limit at 0.16 ms.
            const double reference = medianOf(name.substr(0, name.find('/') + 1) + target->timesFigure);
            std::snprintf(basis, sizeof basis, "; target %.1f x %s", target->ms, target->timesFigure);
            limit *= reference;
            // Without a positive reference there is no limit to compare with, so the row is
            // printed as one without a target.
            if (reference <= 0.0)
                target = nullptr;
        }
        if (!target) {
            std::printf("%-44s %12.4f %10s  %s\n", name.c_str(), ms, "-", referenceOf(name));
            continue;
        }
        const bool met = ms <= limit;
        allMet = allMet && met;
        std::printf("%-44s %12.4f %10.3f  %s (%.0f%% of target%s)\n", name.c_str(), ms, limit,
                    met ? "met" : "NOT MET", 100.0 * ms / limit, basis);
    }
    return allMet;
}

} // namespace bench
