// The frame walks kept lists of enabled behaviours and reads a cached active-in-hierarchy flag;
// these pin down that both answer exactly what a walk over every behaviour and up every parent did.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"

using namespace CoreTest;
using Engine::GameObject;

namespace {

class FrameLists : public CoreFixture {};

// Runs an action from its own Update, once.
class Trigger : public Engine::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (auto a = std::move(action)) a();
        action = nullptr;
    }
};

// Only a LateUpdate: it leaves the Update list on its first frame and must stay in the other.
class LateOnly : public Engine::Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

size_t Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<size_t>(std::count(journal.begin(), journal.end(), entry));
}

}  // namespace

TEST_F(FrameLists, WhatAnUpdateSwitchesOnOrOffRunsInTheSameFrameOnlyWhenItComesLater) {
    GameObject* early = GameObject::Create("early");
    GameObject* before = GameObject::Create("before");
    GameObject* after = GameObject::Create("after");
    GameObject* doomed = GameObject::Create("doomed");
    auto* trigger = early->AddComponent<Trigger>();
    AddRecorder(before, "before");
    AddRecorder(after, "after");
    AddRecorder(doomed, "doomed");
    Frame();  // every Start
    before->SetActive(false);
    after->SetActive(false);
    Frame();
    TakeJournal();

    // The trigger was made first, so it runs first: what it wakes still gets this frame's
    // Update, what it switches off gets none.
    trigger->action = [&] {
        before->SetActive(true);
        after->SetActive(true);
        doomed->SetActive(false);
    };
    Frame();
    const auto journal = TakeJournal();
    EXPECT_EQ(Count(journal, "before.Update"), 1u);
    EXPECT_EQ(Count(journal, "after.Update"), 1u);
    EXPECT_EQ(Count(journal, "doomed.Update"), 0u);
    EXPECT_EQ(Count(journal, "doomed.LateUpdate"), 0u);

    // A behaviour that runs before the one switching it on waits for the next frame.
    auto* late = GameObject::Create("late")->AddComponent<Trigger>();
    Frame();
    before->SetActive(false);
    TakeJournal();
    late->action = [&] { before->SetActive(true); };
    Frame();
    auto second = TakeJournal();
    EXPECT_EQ(Count(second, "before.Update"), 0u);
    EXPECT_EQ(Count(second, "before.LateUpdate"), 1u);
    Frame();
    EXPECT_EQ(Count(TakeJournal(), "before.Update"), 1u);
}

TEST_F(FrameLists, AComponentWithoutUpdateKeepsItsLateUpdateThroughDisableAndEnable) {
    auto* only = GameObject::Create("late only")->AddComponent<LateOnly>();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(only->lateUpdates, 3);
    only->SetEnabled(false);
    Frame();
    only->SetEnabled(true);
    Frame();
    Frame();
    EXPECT_EQ(only->lateUpdates, 5);
}

TEST_F(FrameLists, ActiveInHierarchyFollowsParentsFlagsAndDestruction) {
    GameObject* root = GameObject::Create("root");
    GameObject* shelf = GameObject::Create("shelf");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    auto* rec = AddRecorder(grandchild, "g");
    shelf->SetActive(false);
    Frame();
    EXPECT_TRUE(grandchild->activeInHierarchy());

    grandchild->transform()->SetParent(shelf->transform(), false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_FALSE(rec->isActiveAndEnabled());
    child->transform()->SetParent(shelf->transform(), false);
    grandchild->transform()->SetParent(child->transform(), false);
    shelf->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    root->SetActive(false);  // no longer above it
    EXPECT_TRUE(grandchild->activeInHierarchy());
    shelf->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());

    // A child made under an inactive parent is inactive in the hierarchy from the start.
    GameObject* late = GameObject::Create("late", grandchild->transform());
    EXPECT_TRUE(late->activeSelf());
    EXPECT_FALSE(late->activeInHierarchy());
    shelf->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
    TakeJournal();
    Frame();
    EXPECT_EQ(Count(TakeJournal(), "g.Update"), 1u);
    // Destroyed at the end of the frame: the object reads inactive from then on.
    Engine::Object::Destroy(late);
    late->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
}

TEST_F(FrameLists, TheButtonListHoldsInactiveButtonsAndLetsDestroyedOnesGo) {
    const size_t before = Engine::Button::All().size();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* a = hidden->AddComponent<Engine::Button>();
    auto* b = GameObject::Create("shown")->AddComponent<Engine::Button>();
    const auto& all = Engine::Button::All();
    ASSERT_EQ(all.size(), before + 2);
    EXPECT_EQ(all[before], a);
    EXPECT_EQ(all[before + 1], b);
    Engine::Object::Destroy(hidden);
    Frame();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all[before], b);
}

TEST_F(FrameLists, OnlyARenameMovesTheNamesRevision) {
    GameObject* a = GameObject::Create("a");
    const uint64_t start = GameObject::namesRevision();
    GameObject* b = GameObject::Create("b", a->transform());
    a->SetName("a");
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(GameObject::namesRevision(), start);
    a->SetName("renamed");
    EXPECT_GT(GameObject::namesRevision(), start);
}

// Renames and re-parents above a button move the watched revision; the same changes anywhere
// else (the battle moves its objects every frame) leave it, so button scans can skip their walks.
TEST_F(FrameLists, OnlyChangesAboveAButtonMoveTheWatchedAncestryRevision) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* row = GameObject::Create("row", panel->transform());
    GameObject* holder = GameObject::Create("holder", row->transform());
    auto* button = holder->AddComponent<Engine::Button>();
    GameObject* elsewhere = GameObject::Create("elsewhere");
    GameObject* shot = GameObject::Create("shot", elsewhere->transform());
    GameObject* other = GameObject::Create("other");

    const uint64_t start = Engine::Transform::watchedAncestryRevision();
    shot->transform()->SetParent(other->transform());
    shot->SetName("shot 2");
    GameObject::Create("leaf", row->transform())->SetName("leaf 2");
    EXPECT_EQ(Engine::Transform::watchedAncestryRevision(), start);

    using Change = std::function<void()>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"an ancestor renamed", [&] { panel->SetName("Close panel"); }},
        {"the button's object renamed", [&] { holder->SetName("holder 2"); }},
        {"an ancestor re-parented", [&] { row->transform()->SetParent(other->transform()); }},
        {"the chain moved back under a new root", [&] { other->transform()->SetParent(elsewhere->transform()); }},
        {"a branch with the button detached", [&] { row->transform()->SetParent(nullptr); }},
        {"a second button added", [&] { shot->AddComponent<Engine::Button>(); }},
        {"a re-parent above the second button", [&] { other->transform()->SetParent(nullptr); }},
        {"the first button destroyed", [&] { Engine::Object::DestroyImmediate(button); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = Engine::Transform::watchedAncestryRevision();
        change();
        EXPECT_GT(Engine::Transform::watchedAncestryRevision(), before) << what;
    }
    // With its button gone, the first chain is no longer watched.
    const uint64_t after = Engine::Transform::watchedAncestryRevision();
    row->SetName("row 2");
    panel->transform()->SetParent(other->transform());
    EXPECT_EQ(Engine::Transform::watchedAncestryRevision(), after);
}
