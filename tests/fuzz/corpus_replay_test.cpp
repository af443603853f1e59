// Every input kept in the corpus, run through its target's checks on each build: the inputs that once broke
// a property, and the seeds that reach each branch.
#include "fuzz_input.h"
#include "targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Target {
    // Doubles as the corpus subfolder and as the test's name suffix, so it has to match the folder
    // on disk and, by GoogleTest's rule, hold only letters, digits and underscores.
    const char* name;
    void (*check)(const std::uint8_t*, std::size_t);
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would show the
// struct's raw bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

class CorpusReplay : public testing::TestWithParam<Target> {};

std::vector<std::uint8_t> contents(const std::filesystem::path& file) {
    // Binary mode and the unformatted buffer iterators keep line ends and whitespace as stored.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(CorpusReplay, EveryKeptInputKeepsTheProperties) {
    const std::filesystem::path folder = std::filesystem::path(LAME_FUZZ_CORPUS) / GetParam().name;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> bytes = contents(entry.path());
        ++inputs;
        try {
            GetParam().check(bytes.data(), bytes.size());
        } catch (const fuzz::Violation& violation) {
            // Recorded without leaving the loop, so one bad input does not hide those after it.
            ADD_FAILURE() << entry.path().filename() << ": " << violation.what();
        }
    }
    // An empty folder would otherwise pass with nothing checked; a missing one already throws from
    // the iterator.
    EXPECT_GT(inputs, 0) << "no corpus in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         testing::Values(Target{"numbers", fuzz::checkNumberReader},
                                         Target{"generator", fuzz::checkGenerator},
                                         Target{"surface", fuzz::checkSurface}),
                         [](const testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
