/*
 * Checks SquashedNameContains against a plain substring find on SquashName's result for each
 * pairing of the names and parts, then pins two answers outright, so the two functions cannot pass
 * by being wrong together.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/UI/NameMatch.h"

using namespace Quillfen::UI;

namespace {

// Matching on the squashed name in place must agree with squashing first and searching.
TEST(NameMatchTest, SquashedNameContainsAgreesWithSquashingFirst) {
    const char* names[] = {"Auto Merge Button", "auto_merge", "AUTO-MERGE", "AutoMerg", "a-u-t-o m_e-r g e",
                           "", "   ", "xAutoMergex", "Auto  Merge", "autoautomerge", "Merge Auto", "automergeautomerge"};
    // An empty part must be found even in an empty name, as std::string::find returns 0 there.
    const char* parts[] = {"automerge", "merge", "a", "", "eauto", "automergee"};
    for (const char* name : names)
        for (const char* part : parts)
            EXPECT_EQ(SquashedNameContains(name, part), SquashName(name).find(part) != std::string::npos)
                << '"' << name << "\" / \"" << part << '"';
    EXPECT_TRUE(SquashedNameContains("Gun Auto_Merge Toggle", "automerge"));
    EXPECT_FALSE(SquashedNameContains("Auto Mirror", "automerge"));
}

}  // namespace
