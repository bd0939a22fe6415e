/*
 * Checks the order of calls in a chain of nested states by having each state write to one shared
 * log: "+" for begin, "-" for end, "." for update, and a word in brackets when a child is reported
 * to its parent. Take empties the log, so each expectation covers only what happened since the
 * last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/AIState.h"

namespace {

using Log = std::string;

class Step : public AIState<Log, int> {
public:
    Step(Log& log, std::string name) : AIState(log), m_name(std::move(name)) {}

    void OnBegin() override { Owner() += "+" + m_name; }
    void OnEnd() override {
        // The base call comes first, so inner states log their end before this one.
        AIState::OnEnd();
        Owner() += "-" + m_name;
    }
    void Update() override {
        Owner() += "." + m_name;
        AIState::Update();
    }
    void OnChildFinished(AIState* child) override {
        Owner() += child->Finished() ? "(done)" : "(replaced)";
        AIState::OnChildFinished(child);
        // Cleared before use, so a successor is set only once.
        if (Successor) SetChild(std::exchange(Successor, nullptr));
    }

    AIState* Successor = nullptr;

private:
    std::string m_name;
};

class Listener final : public Step {
public:
    using Step::Step;
    bool SendMessage(const int& message) override { return message == 7; }
};

struct AIStateTest : testing::Test {
    Log Take() { return std::exchange(log, {}); }

    Log log;
    Step root{log, "r"}, a{log, "a"}, b{log, "b"};
    Listener leaf{log, "l"};
};

TEST_F(AIStateTest, AFinishedChildIsReportedInsteadOfUpdated) {
    // A state counts as finished until it has begun.
    EXPECT_TRUE(a.Finished());
    root.SetChild(&a);
    a.SetChild(&leaf);
    root.Update();
    EXPECT_EQ(Take(), "+a+l.r.a.l");

    a.Finish();
    root.Update();
    // The root reports a as done; ending a then displaces the unfinished leaf, which ends first.
    EXPECT_EQ(Take(), ".r(done)(replaced)-l-a");
    EXPECT_EQ(root.GetChild(), nullptr);
}

TEST_F(AIStateTest, TheSuccessorOfAReplacedChildBeginsButNeverEnds) {
    root.SetChild(&a);
    root.SetChild(&a);
    EXPECT_EQ(Take(), "+a(replaced)-a+a");
    EXPECT_FALSE(a.Finished());

    root.Successor = &b;
    root.SetChild(&leaf);
    // b begins inside the report about a and is displaced by the leaf without a report or an end.
    EXPECT_EQ(Take(), "(replaced)-a+b+l");
    EXPECT_EQ(root.GetChild(), &leaf);
    EXPECT_TRUE(a.Finished());
}

TEST_F(AIStateTest, MessagesAndQuestionsGoOnlyDownTheChain) {
    EXPECT_FALSE(root.SendMessage(7));
    root.SetChild(&leaf);
    leaf.SetChild(&a);
    EXPECT_TRUE(root.SendMessage(7));
    EXPECT_FALSE(root.SendMessage(8));
    EXPECT_EQ(root.GetChildByType<Listener>(), &leaf);
    // The search starts at the state itself, and a derived class matches.
    EXPECT_EQ(leaf.GetChildByType<Step>(), &leaf);
    EXPECT_FALSE(a.IsInState<Listener>());
    EXPECT_EQ(root.GetCompleteName(), "Step.Listener.Step");

    Take();
    // Destroy drops the chain without calling OnEnd, so the log stays empty.
    root.Destroy();
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(root.GetInnerChild(), &root);
}

}  // namespace
