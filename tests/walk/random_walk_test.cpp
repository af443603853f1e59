// Thousands of random user actions through the whole program, from a seed that a failure names so that the
// walk can be replayed: LAME_WALK_SEED=<seed> (and LAME_WALK_STEPS=<n>) ./test_walk.
#include "invariants.h"
#include "user_actions.h"

#include "program_fixture.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/registry.h"

#include <QStringList>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>

namespace {

constexpr unsigned defaultSeed = 20261222;
constexpr long defaultSteps = 10000;
constexpr std::size_t actionsShown = 15;

// An unset or empty variable gives `otherwise`. strtoul reads the leading decimal digits and stops
// there, so "500x" gives 500 and a text that starts with no number gives 0.
unsigned long fromEnvironment(const char* name, unsigned long otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : otherwise;
}

class RandomWalk : public testsupport::ProgramTest {
protected:
    // The program starts afresh when the user has ended it or closed its last window.
    void restart() {
        startProgram();
        // brokenRule and the test loop take a value above 0 as an end during the current run, so
        // the count has to drop back with each fresh start.
        ends = 0;
        program::Form1().Show();
        settle();
    }

    // Which rule the step broke, if any.
    QString brokenRule(const walk::UserActions& actions, std::int16_t counterBefore,
                       qsizetype messagesBefore) {
        // Only the entries past the size taken before the action belong to that action.
        const QStringList shown = messages.mid(messagesBefore);
        if (shown.size() > 1)
            return QString("%1 messages for one action").arg(shown.size());
        QString broken = walk::foreignMessage(shown);
        // A message or a program end means the press did not get through to the plot, so the
        // counter is compared only when neither happened.
        if (broken.isEmpty() && actions.pressedForward() && shown.isEmpty() && ends == 0)
            broken = walk::brokenPlotStep(counterBefore, program::Form3().Miocolor);
        if (broken.isEmpty())
            broken = walk::brokenState();
        return broken.isEmpty() ? drawing.brokenDrawing() : broken;
    }

    static std::string recent(const std::deque<QString>& done) {
        std::string text;
        for (const QString& action : done)
            text += "\n  " + action.toStdString();
        return text;
    }

    // Kept across steps and restarts, because it recognises a changed drawing by comparing it with
    // what it saw before.
    walk::DrawingCheck drawing;
};

TEST_F(RandomWalk, EveryStepLeavesTheProgramInAStateItsScreensAllow) {
    const auto seed = unsigned(fromEnvironment("LAME_WALK_SEED", defaultSeed));
    const long steps = long(fromEnvironment("LAME_WALK_STEPS", defaultSteps));
    std::cout << "walk seed " << seed << ", " << steps << " steps (replay with LAME_WALK_SEED=" << seed
              << ")\n";
    // The standard fixes the generator's output for a seed but not how the distributions map it,
    // so a replay needs the same standard library.
    std::mt19937 random(seed);
    walk::UserActions actions(random);
    std::deque<QString> done;
    long plots = 0;
    long restarts = 0;
    qsizetype refusals = 0;
    restart();
    for (long step = 0; step < steps; ++step) {
        // Read before the action, which may move the counter; a parameter screen that is not
        // created yet counts as 0.
        const std::int16_t counterBefore =
            program->created(program::Screen::Parameters) ? program::Form3().Miocolor : 0;
        const qsizetype messagesBefore = messages.size();
        QString action;
        try {
            action = actions.doOne();
        } catch (const std::exception& e) {
            // FAIL leaves the test at once. The printed list ends with the action before the one
            // that threw, since an action is added only after it returns.
            FAIL() << "seed " << seed << ", step " << step << ": an exception escaped: " << e.what()
                   << recent(done);
        }
        done.push_back(action.isEmpty() ? "(no window open)" : action);
        if (done.size() > actionsShown)
            done.pop_front();
        const QString broken = brokenRule(actions, counterBefore, messagesBefore);
        ASSERT_TRUE(broken.isEmpty()) << "seed " << seed << ", step " << step << ": " << broken.toStdString()
                                      << "\nlast actions:" << recent(done);
        plots += actions.pressedForward() && messages.size() == messagesBefore && ends == 0;
        refusals += messages.size() - messagesBefore;
        // Closing the last window still returns a text, so unless that also raised `ends`, the
        // restart waits for the next step, where doOne finds no window.
        if (ends > 0 || action.isEmpty()) {
            ++restarts;
            restart();
        }
    }
    std::cout << "walk: " << plots << " plots reached through AVANTI, " << refusals << " messages, "
              << restarts << " restarts\n";
    EXPECT_GT(plots, 0) << "the walk never reached the plot screen through AVANTI, so its checks saw no plot";
}

} // namespace
