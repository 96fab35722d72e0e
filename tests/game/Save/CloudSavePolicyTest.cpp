/*
 * Checks how a local and a cloud copy of a save are compared through the stamps they carry. First
 * and Next build a chain of stamps, and the snapshot ids each one remembers let DescendsFrom,
 * IsDiverged and Choose tell a continuation from a parallel copy. Validity matters to both sides:
 * Next restarts the history after an invalid stamp, and Choose treats such a stamp like a missing
 * one. The current time is passed in as kNow, so results do not depend on the machine's clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/Utils/CloudSavePolicy.h"

using Quillfen::Utils::CloudSaveChoice;
using Quillfen::Utils::CloudSavePolicy;
using Quillfen::Utils::CloudSaveStamp;

namespace {
constexpr int64_t kNow = 638712864000000000;
// Times are counted in ticks of 100 nanoseconds, so a second is 10,000,000 ticks and a minute is
// 600,000,000.
constexpr int64_t kMinute = 60LL * 10'000'000;

// The character must be a hex digit for the id to pass validation, which is why the stamps below
// use only 0-9 and a-f.
std::string Id(char c) { return std::string(32, c); }

// Account, base snapshot and ancestors stay at their defaults, so a test that needs a link or an
// owner has to set it afterwards.
CloudSaveStamp Stamp(char profile, char snapshot, int64_t revision = 0, int64_t ticks = kNow) {
    CloudSaveStamp s;
    s.ProfileId = Id(profile);
    s.SnapshotId = Id(snapshot);
    s.Revision = revision;
    s.ModifiedUtcTicks = ticks;
    return s;
}
}  // namespace

TEST(CloudSavePolicyTest, Validity) {
    const CloudSaveStamp good = Stamp('a', 'b');
    EXPECT_TRUE(CloudSavePolicy::IsValid(&good));
    EXPECT_FALSE(CloudSavePolicy::IsValid(static_cast<const CloudSaveStamp*>(nullptr)));
    struct Case {
        const char* name;
        void (*spoil)(CloudSaveStamp&);
    };
    // Each entry breaks one rule in a fresh copy of the good stamp, so a failure names the rule at
    // fault. Thirty-three ancestors is one more than the thirty-two that Next keeps.
    const Case cases[] = {
        {"format 2", [](CloudSaveStamp& s) { s.Format = 2; }},
        {"revision -1", [](CloudSaveStamp& s) { s.Revision = -1; }},
        {"31 digits", [](CloudSaveStamp& s) { s.ProfileId.pop_back(); }},
        {"not hex", [](CloudSaveStamp& s) { s.SnapshotId[3] = 'g'; }},
        {"hyphenated", [](CloudSaveStamp& s) { s.SnapshotId = "aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa"; }},
        {"33 ancestors", [](CloudSaveStamp& s) { s.Ancestors.assign(33, Id('c')); }},
    };
    for (const auto& c : cases) {
        CloudSaveStamp s = good;
        c.spoil(s);
        EXPECT_FALSE(CloudSavePolicy::IsValid(&s)) << c.name;
        // An invalid previous stamp starts a new history.
        const CloudSaveStamp next = CloudSavePolicy::Next(&s, kNow);
        EXPECT_TRUE(CloudSavePolicy::IsValid(&next)) << c.name;
        EXPECT_EQ(next.Revision, 0) << c.name;
        EXPECT_TRUE(next.Ancestors.empty()) << c.name;
        // The new history must not reuse the old profile id, since ancestors count only between
        // stamps with the same profile.
        EXPECT_NE(next.ProfileId, s.ProfileId) << c.name;
    }
    // Upper-case hex digits are accepted on input, although First generates lower-case ones.
    CloudSaveStamp upper = good;
    upper.ProfileId = std::string(32, 'F');
    EXPECT_TRUE(CloudSavePolicy::IsValid(&upper));
}

TEST(CloudSavePolicyTest, FirstIsANewHistoryOfLowerCaseIdentifiers) {
    const CloudSaveStamp first = CloudSavePolicy::First(kNow);
    EXPECT_EQ(first.Format, 1);
    EXPECT_EQ(first.Revision, 0);
    EXPECT_EQ(first.ModifiedUtcTicks, kNow);
    EXPECT_TRUE(first.AccountId.empty());
    EXPECT_TRUE(first.BaseCloudSnapshotId.empty());
    EXPECT_NE(first.ProfileId, first.SnapshotId);
    for (const std::string* id : {&first.ProfileId, &first.SnapshotId})
        EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
    EXPECT_TRUE(CloudSavePolicy::IsValid(&first));
}

TEST(CloudSavePolicyTest, FortySavesKeepTheNewestThirtyTwoAncestors) {
    std::vector<CloudSaveStamp> history{CloudSavePolicy::First(kNow)};
    history.back().AccountId = "player";
    history.back().BaseCloudSnapshotId = Id('e');
    // Next returns its stamp by value before push_back can move the vector's storage, so the
    // pointer to the last element is still good when it is read. Thirty-nine calls after revision
    // 0 end at revision 39.
    for (int i = 1; i < 40; ++i) history.push_back(CloudSavePolicy::Next(&history.back(), kNow + i));
    const CloudSaveStamp& last = history.back();
    EXPECT_EQ(last.Revision, 39);
    EXPECT_EQ(last.ModifiedUtcTicks, kNow + 39);
    EXPECT_EQ(last.ProfileId, history.front().ProfileId);
    EXPECT_EQ(last.AccountId, "player");
    EXPECT_EQ(last.BaseCloudSnapshotId, Id('e'));
    ASSERT_EQ(last.Ancestors.size(), 32u);
    // Ancestors run from newest to oldest: index 0 is history[38], the direct parent, and index 31
    // is history[7]. That makes history[7] the oldest save that can still be recognised as an
    // ancestor.
    for (size_t i = 0; i < 32; ++i) EXPECT_EQ(last.Ancestors[i], history[38 - i].SnapshotId) << i;
    EXPECT_TRUE(CloudSavePolicy::DescendsFrom(&last, &history[7]));
    EXPECT_FALSE(CloudSavePolicy::DescendsFrom(&last, &history[6]));  // fell off the list
}

TEST(CloudSavePolicyTest, NextDropsDuplicateAndEmptyAncestors) {
    CloudSaveStamp previous = Stamp('a', 'b', 5);
    // Next puts the previous snapshot 'b' in front, then walks this list: 'c' is kept, the empty
    // id is skipped, 'b' and the second 'c' are already present, and 'd' is kept. Revision 6 also
    // shows that such a list does not make the stamp invalid, which would have restarted at 0.
    previous.Ancestors = {Id('c'), "", Id('b'), Id('c'), Id('d')};
    const CloudSaveStamp next = CloudSavePolicy::Next(&previous, kNow);
    EXPECT_EQ(next.Ancestors, (std::vector<std::string>{Id('b'), Id('c'), Id('d')}));
    EXPECT_EQ(next.Revision, 6);

    // At the top of the range the revision stays where it is; wrapping to a negative number would
    // make the new stamp invalid.
    previous.Revision = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(CloudSavePolicy::Next(&previous, kNow).Revision, std::numeric_limits<int64_t>::max());
}

// A usable time comes back unchanged and an unusable one becomes 0. A time may lie up to five
// minutes ahead of now, inclusive, and one tick more is refused. The extreme values of now matter
// because adding five minutes to the maximum, or subtracting the minimum from kNow, would overflow
// int64.
TEST(CloudSavePolicyTest, ValidTime) {
    EXPECT_EQ(CloudSavePolicy::ValidTime(0, kNow), 0);
    EXPECT_EQ(CloudSavePolicy::ValidTime(-5, kNow), 0);
    EXPECT_EQ(CloudSavePolicy::ValidTime(kNow + 5 * kMinute, kNow), kNow + 5 * kMinute);
    EXPECT_EQ(CloudSavePolicy::ValidTime(kNow + 5 * kMinute + 1, kNow), 0);
    EXPECT_EQ(CloudSavePolicy::ValidTime(3155378975999999999, 3155378975999999999), 3155378975999999999);
    EXPECT_EQ(CloudSavePolicy::ValidTime(3155378975999999999 + 1, std::numeric_limits<int64_t>::max()), 0);
    EXPECT_EQ(CloudSavePolicy::ValidTime(kNow, std::numeric_limits<int64_t>::min()), 0);  // no overflow
}

// The rules apply in order: validity, account, same snapshot, descent, time, revision, id. Several
// rows set a lower rule against a higher one to prove that order: laterOther wins with revision 0
// against 9, and rev4 wins although its snapshot id '7' is below '8'.
TEST(CloudSavePolicyTest, ChooseRules) {
    const CloudSaveStamp invalid = Stamp('a', 'b', -1);
    CloudSaveStamp boundA = Stamp('a', 'b');
    boundA.AccountId = "A";
    CloudSaveStamp boundB = Stamp('a', 'b');
    boundB.AccountId = "B";
    const CloudSaveStamp unbound = Stamp('a', 'c');
    CloudSaveStamp base = Stamp('a', '1', 1, kNow - kMinute);
    CloudSaveStamp child = Stamp('a', '2', 2, kNow - 2 * kMinute);  // older time, but descends
    child.BaseCloudSnapshotId = base.SnapshotId;
    CloudSaveStamp viaAncestor = Stamp('a', '3', 3, kNow - 3 * kMinute);
    viaAncestor.Ancestors = {base.SnapshotId};

    struct Case {
        const char* name;
        const CloudSaveStamp* local;
        const CloudSaveStamp* cloud;
        CloudSaveChoice expected;
    };
    const CloudSaveStamp laterOther = Stamp('c', '5', 0, kNow);
    const CloudSaveStamp earlierOther = Stamp('d', '6', 9, kNow - kMinute);
    const CloudSaveStamp rev4 = Stamp('a', '7', 4);
    const CloudSaveStamp rev3 = Stamp('a', '8', 3);
    const CloudSaveStamp lowId = Stamp('e', '1');
    const CloudSaveStamp highId = Stamp('f', '9');
    // Ten minutes ahead exceeds the five-minute allowance, so this time counts as 0 and loses to a
    // local save an hour old, despite revision 100 and a higher snapshot id.
    const CloudSaveStamp future = Stamp('a', 'f', 100, kNow + 10 * kMinute);
    const CloudSaveStamp oldLocal = Stamp('b', '4', 0, kNow - 60 * kMinute);
    const Case cases[] = {
        {"local invalid", &invalid, &unbound, CloudSaveChoice::Cloud},
        {"no local", nullptr, &unbound, CloudSaveChoice::Cloud},
        {"cloud invalid", &unbound, &invalid, CloudSaveChoice::Local},
        {"no cloud", &unbound, nullptr, CloudSaveChoice::Local},
        {"accounts differ, same snapshot", &boundA, &boundB, CloudSaveChoice::AccountMismatch},
        {"one account unset", &boundA, &unbound, CloudSaveChoice::Cloud},  // same history, same time, revision tie: ids 'b' < 'c'
        {"same snapshot", &boundA, &boundA, CloudSaveChoice::Same},
        {"local descends through base", &child, &base, CloudSaveChoice::Local},
        {"cloud descends through ancestors", &base, &viaAncestor, CloudSaveChoice::Cloud},
        {"later time wins across histories", &earlierOther, &laterOther, CloudSaveChoice::Cloud},
        {"higher revision wins at equal times", &rev4, &rev3, CloudSaveChoice::Local},
        {"higher id wins otherwise", &lowId, &highId, CloudSaveChoice::Cloud},
        {"higher id wins otherwise, reversed", &highId, &lowId, CloudSaveChoice::Local},
        {"future time counts as none", &oldLocal, &future, CloudSaveChoice::Local},
    };
    for (const auto& c : cases) EXPECT_EQ(CloudSavePolicy::Choose(c.local, c.cloud, kNow), c.expected) << c.name;
}

// Two copies diverge when neither descends from the other, whichever is passed first. Sharing a
// profile is not enough: the sibling has the same one but no link to the child. A missing copy
// gives no divergence.
TEST(CloudSavePolicyTest, Divergence) {
    CloudSaveStamp base = Stamp('a', '1');
    CloudSaveStamp child = Stamp('a', '2');
    child.Ancestors = {base.SnapshotId};
    const CloudSaveStamp sibling = Stamp('a', '3');
    const CloudSaveStamp otherHistory = Stamp('b', '4');
    CloudSaveStamp crossHistory = Stamp('b', '5');
    crossHistory.Ancestors = {base.SnapshotId};  // ancestors only count within one history
    EXPECT_FALSE(CloudSavePolicy::IsDiverged(&child, &base));
    EXPECT_FALSE(CloudSavePolicy::IsDiverged(&base, &child));
    EXPECT_FALSE(CloudSavePolicy::IsDiverged(&base, &base));
    EXPECT_TRUE(CloudSavePolicy::IsDiverged(&child, &sibling));
    EXPECT_TRUE(CloudSavePolicy::IsDiverged(&base, &otherHistory));
    EXPECT_TRUE(CloudSavePolicy::IsDiverged(&crossHistory, &base));
    EXPECT_FALSE(CloudSavePolicy::IsDiverged(&base, nullptr));
}

// Between diverged copies, play the later save lacks on every count is never dropped for it; the
// time rules decide only between copies that are each ahead somewhere. Lineage still comes first.
TEST(CloudSavePolicyTest, DivergedCopyAheadOnEveryMeasureWinsOverALaterOneBehind) {
    using Quillfen::Utils::SaveProgress;
    struct Case {
        const char* name;
        SaveProgress local;
        SaveProgress cloud;
        CloudSaveChoice expected;
    };
    // The second and third numbers compare as a pair, stage before level. Against {0, 4, 5, 12}
    // this is ahead although 2 is less than 5, because stage 6 already beats stage 4.
    const SaveProgress ahead{0, 6, 2, 30};
    const Case cases[] = {
        {"local ahead everywhere, cloud later", ahead, {0, 4, 5, 12}, CloudSaveChoice::Local},
        {"ahead on stage alone, level on the rest", ahead, {0, 6, 1, 30}, CloudSaveChoice::Local},
        {"cloud ahead everywhere, local later", {0, 2, 1, 3}, ahead, CloudSaveChoice::Cloud},
        {"a rebirth against a longer run: the later save", {1, 2, 1, 4}, ahead, CloudSaveChoice::Cloud},
        {"more stats against a higher stage: the later save", {0, 5, 1, 40}, ahead, CloudSaveChoice::Cloud},
        {"level everywhere: the later save", ahead, ahead, CloudSaveChoice::Cloud},
    };
    // The profiles differ, so the copies are diverged, and the cloud copy is always the later one.
    // A Local result below can therefore come only from progress, while the mixed and level rows
    // fall back to time.
    const CloudSaveStamp earlier = Stamp('a', '1', 3, kNow - 10 * kMinute);
    const CloudSaveStamp later = Stamp('b', '2', 1, kNow);
    for (const auto& c : cases)
        EXPECT_EQ(CloudSavePolicy::Choose(&earlier, &later, kNow, &c.local, &c.cloud), c.expected) << c.name;

    CloudSaveStamp child = Stamp('a', '3', 4, kNow - 20 * kMinute);
    child.Ancestors = {earlier.SnapshotId};
    // The child is older and behind on progress, yet it wins because it lists the other snapshot
    // as an ancestor. Descent is settled before progress is looked at.
    const SaveProgress behind{0, 1, 1, 0};
    EXPECT_EQ(CloudSavePolicy::Choose(&child, &earlier, kNow, &behind, &ahead), CloudSaveChoice::Local)
        << "a copy that grew from the other is no divergence";
}
