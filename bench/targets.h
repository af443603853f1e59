#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints the usual console lines and keeps each benchmark's median time, so that the run can end with a
/// table of every figure beside its target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    /// The table: figure, median, target and by how much it is met or missed. Returns false if one is missed.
    bool printSummary() const;

private:
    /// The figure's median time, or -1 when it did not run.
    double medianOf(const std::string& name) const;

    std::vector<std::string> order_;
    std::map<std::string, std::vector<double>> samplesMs_;
    std::map<std::string, double> mediansMs_;
};

} // namespace bench
