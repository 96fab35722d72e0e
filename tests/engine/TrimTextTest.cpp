/*
 * Checks that trimming strips spaces, tabs and line breaks at both ends and turns all-blank input
 * into empty text.
 */
#include <gtest/gtest.h>

#include "engine/Text/TrimText.h"

TEST(TrimText, DropsWhiteSpaceAtBothEndsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  ca-app-pub-1/2 \t\n", "ca-app-pub-1/2"}, {"a b", "a b"}, {" \t\r\n ", ""}, {"", ""}, {"x", "x"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(Engine::TrimWhitespace(in), out) << '"' << in << '"';
}
