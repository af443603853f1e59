#pragma once

#include <QString>

#include <random>

namespace walk {

/// One thing a user can do to the program: click a button or an option, move the scroll bar, type into a
/// box, switch to a window or close one. Applied to the screens that are open at the moment.
class UserActions {
public:
    explicit UserActions(std::mt19937& random) : random_(random) {}

    /// Picks an action that the open windows allow and carries it out; returns what it did.
    QString doOne();
    /// Whether the last action was a press of the parameter screen's "AVANTI".
    bool pressedForward() const { return pressedForward_; }

private:
    QString clickButton();
    QString clickOption();
    QString moveScrollBar();
    QString typeText();
    QString switchWindow();
    QString closeWindow();
    QString randomText();

    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937& random_;
    bool pressedForward_ = false;
};

} // namespace walk
