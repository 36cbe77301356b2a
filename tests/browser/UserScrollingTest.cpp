#include "web/UserScrolling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Input = CUserScrolling::Input;

// One step of a page's life: an input at a time, a scroll at a time with whether it is the
// user's, or the program scrolling the page.
struct Step {
    enum Kind { In, Scroll, Forget } kind;
    double time = 0;
    Input input = Input::Wheel;
    bool users = false;
};

Step In(Input input, double time) { return {Step::In, time, input}; }
Step Users(double time) { return {Step::Scroll, time, Input::Wheel, true}; }
Step Pages(double time) { return {Step::Scroll, time, Input::Wheel, false}; }
Step Forget() { return {Step::Forget}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class UserScrollingTest : public testing::TestWithParam<Case> {};

TEST_P(UserScrollingTest, TellsTheUsersScrollsFromThePages)
{
    CUserScrolling user;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        switch (step.kind) {
        case Step::In: user.OnInput(step.input, step.time); break;
        case Step::Forget: user.Forget(); break;
        case Step::Scroll: EXPECT_EQ(user.IsUsers(step.time), step.users) << "step " << i << " at " << step.time; break;
        }
    }
}

// Times as wall-clock milliseconds; the page's and the program's clocks read to the millisecond.
constexpr double kT = 1'800'000'000'000;

INSTANTIATE_TEST_SUITE_P(
    Scrolling, UserScrollingTest,
    testing::Values(
        Case{"NothingBeforeAnyInput", {Pages(kT), Pages(kT + 5000)}},
        Case{"AWheelTurnAndItsSmoothScroll",
             {In(Input::Wheel, kT), Users(kT + 8), Users(kT + 24), Users(kT + 200), Users(kT + 290), Pages(kT + 600)}},
        // A scroll timed just before its input, by clocks a millisecond apart, is still its own.
        Case{"TheClocksMillisecondApart", {In(Input::Key, kT), Users(kT - 1)}},
        Case{"APageScrollingBeforeTheInputIsNotTheUsers", {In(Input::Key, kT), Pages(kT - 50)}},
        Case{"KeysHeldDownRepeat", {In(Input::Key, kT), Users(kT + 20), In(Input::Key, kT + 500), Users(kT + 520)}},
        // Dragging the scroll bar: all the while the button is held, and what was told late.
        Case{"AButtonHeldOnTheScrollBar",
             {In(Input::PressOnScrollBar, kT), Users(kT + 400), Users(kT + 3000), In(Input::Release, kT + 3010),
              Users(kT + 3005), Pages(kT + 3500)}},
        // Dragging on the page (text selected beyond the view's edge): from the first move on.
        Case{"ADragOnThePage",
             {In(Input::Press, kT), Pages(kT + 20), In(Input::Drag, kT + 40), Users(kT + 60), Users(kT + 2000),
              In(Input::Release, kT + 2100), Pages(kT + 2400)}},
        // A click on a link to an anchor: the jump comes after the release, and is the page's;
        // so is what a page scrolling by itself moves while the button is down.
        Case{"AClick",
             {In(Input::Press, kT), Pages(kT + 30), In(Input::Release, kT + 80), Pages(kT + 90), Pages(kT + 150)}},
        Case{"AMoveWithoutAButtonIsNoDrag", {In(Input::Drag, kT), Pages(kT + 10)}},
        // A scroll the user set off goes on moving: a touchpad's momentum after the last touch.
        Case{"MomentumGoesOnWhileItMoves",
             {In(Input::Wheel, kT), Users(kT + 10), Users(kT + 390), Users(kT + 600), Users(kT + 800),
              Pages(kT + 1100)}},
        // The program scrolls the page after the user turned the wheel over the other one.
        Case{"TheProgramsScrollIsNotTheUsers",
             {In(Input::Wheel, kT), Users(kT + 10), Forget(), Pages(kT + 30), Pages(kT + 40), In(Input::Key, kT + 900),
              Users(kT + 910)}},
        Case{"ForgettingEndsAButtonHeld",
             {In(Input::Press, kT), Forget(), Pages(kT + 10), In(Input::Release, kT + 20), Pages(kT + 25)}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// A page that keeps scrolling itself after the user's scroll is followed no longer than a scroll
// goes on by itself.
TEST(UserScrolling, NoScrollGoesOnForEver)
{
    CUserScrolling user;
    user.OnInput(Input::Wheel, kT);
    const double step = CUserScrolling::kPause - 10;
    double at = kT + step;
    for (; at - kT <= CUserScrolling::kLongest; at += step)
        ASSERT_TRUE(user.IsUsers(at)) << at - kT;
    EXPECT_FALSE(user.IsUsers(at));
}

}  // namespace
