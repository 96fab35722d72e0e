/*
 * Exercises the preference store against real files in a fresh temporary folder per test.
 * PlayerPrefs is reached through static calls and so keeps its state between tests; the fixture
 * closes it before and after each one. The main path is Open, Set, Save, Close and Open again,
 * with values read back after the reload. A log sink gathers the messages, so tests can also count
 * warnings and errors and look at their text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"

using Engine::Debug;
using Engine::LogLevel;
using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // that ends in them; afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "quillfen-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The lambda captures this, so the sink must be removed in TearDown before the fixture is
        // destroyed.
        sink = Debug::AddSink([this](LogLevel level, const std::string& message) { logs.push_back({level, message}); });
        Debug::SetConsoleEnabled(false);
        // Drops values an earlier test may have left; a test that needs a file calls Open itself.
        PlayerPrefs::Close();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::RemoveSink(sink);
        Debug::SetConsoleEnabled(true);
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& [l, m] : logs) n += l == level;
        return n;
    }
    // Saves, forgets and reloads, as a relaunch of the game does.
    void Relaunch() {
        // Save has to come first, since Close discards what has not been written.
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }

    fs::path dir;
    int sink = 0;
    // In order of arrival, so back() is the newest message.
    std::vector<std::pair<LogLevel, std::string>> logs;
};

// No Open here: typed access works in memory alone.
TEST_F(PlayerPrefsTest, ValuesAreTyped) {
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "hero");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "hero");
    // Another type's getter sees the caller's default.
    EXPECT_EQ(PlayerPrefs::GetFloat("count", 9.f), 9.f);
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    // Setting another type replaces the key.
    PlayerPrefs::SetString("count", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("count", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "many");
    EXPECT_TRUE(PlayerPrefs::HasKey("count"));
    PlayerPrefs::DeleteKey("count");
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARelaunchExactly) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Quillfen.Audio.SoundEnabled", 1);
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    // A whole float is the risky case: written as a bare 5 it could come back as an int.
    PlayerPrefs::SetFloat("whole", 5.f);
    // Looks like a number but has 18 digits, more than a double can hold exactly, so it must
    // travel as text.
    PlayerPrefs::SetString("Quillfen.RewardedBoost.PowerExpiryUtc", "63848811130.1234567");
    // Quotes, a line break and non-ASCII letters test the escaping in the JSON file.
    PlayerPrefs::SetString("quoted", "a \"b\"\n\u00e9\u6f22");
    PlayerPrefs::SetString("empty", "");
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("Quillfen.Audio.SoundEnabled"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 5.f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -2), -2);  // a float stays a float across the file
    EXPECT_EQ(PlayerPrefs::GetString("Quillfen.RewardedBoost.PowerExpiryUtc"), "63848811130.1234567");
    EXPECT_EQ(PlayerPrefs::GetString("quoted"), "a \"b\"\n\u00e9\u6f22");
    // GetString would return an empty string for a missing key too, so only HasKey proves that the
    // entry was saved.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_EQ(Count(LogLevel::Error) + Count(LogLevel::Warning), 0);

    // A deleted key stays deleted after the next save.
    PlayerPrefs::DeleteKey("min");
    Relaunch();
    EXPECT_FALSE(PlayerPrefs::HasKey("min"));
    EXPECT_TRUE(PlayerPrefs::HasKey("tenth"));
}

TEST_F(PlayerPrefsTest, CloseForgetsUnsavedValuesAndOpenCreatesTheFolder) {
    const fs::path nested = dir / "a" / "b";
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(PlayerPrefs::FilePath(), nested / "prefs.json");
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after the save, so it exists only in memory and must be gone after Close and Open.
    PlayerPrefs::SetInt("lost", 2);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DamagedFilesAreMovedAsideNeverOverwritten) {
    const fs::path file = dir / "prefs.json";
    const std::string damaged[] = {
        "{\"ints\": {\"a\": 1",                          // cut short
        "{\"ints\": {\"a\": \"one\"}}",                   // wrong type
        "{\"ints\": {\"a\": 4294967296}}",               // out of range
        "[1, 2]",                                        // not an object
        "",                                              // empty
    };
    // Index i here belongs to damaged[i]. Earlier copies stay in the folder, so each round must
    // take the next free suffix: the first has none, the second gets .1.
    const std::string asideNames[] = {"prefs.json.damaged", "prefs.json.damaged.1", "prefs.json.damaged.2",
                                      "prefs.json.damaged.3", "prefs.json.damaged.4"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        PlayerPrefs::Close();
        Write(file, damaged[i]);
        logs.clear();
        // False reports the damage, yet the store is open and empty.
        EXPECT_FALSE(PlayerPrefs::Open(dir));
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        ASSERT_TRUE(fs::exists(dir / asideNames[i])) << asideNames[i];
        EXPECT_EQ(Read(dir / asideNames[i]), damaged[i]);
        // ASSERT, because logs.back() needs at least one entry. That single error must name both
        // the original file and the copy.
        ASSERT_EQ(Count(LogLevel::Error), 1);
        EXPECT_NE(logs.back().second.find(file.string()), std::string::npos) << logs.back().second;
        EXPECT_NE(logs.back().second.find(asideNames[i]), std::string::npos) << logs.back().second;
        // The store works on: the next save writes a fresh file next to the kept copy.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(Read(dir / asideNames[i]), damaged[i]);
    }
}

TEST_F(PlayerPrefsTest, SaveWithoutOpenWarnsOnce) {
    PlayerPrefs::SetInt("x", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    // Two failed saves share one warning, so repeated calls do not fill the log.
    EXPECT_EQ(Count(LogLevel::Warning), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);  // still usable in memory
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsThePreviousFile) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("v", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = Read(dir / "prefs.json");
    // A directory of that name blocks the temporary file even for a user with full rights, where
    // changed permissions might not.
    fs::create_directory(dir / "prefs.json.tmp");  // the temporary file cannot be created
    PlayerPrefs::SetInt("v", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Read(dir / "prefs.json"), before);
    ASSERT_EQ(Count(LogLevel::Error), 1);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(logs.back().second.rfind("PlayerPrefs.Save failed: ", 0), 0u) << logs.back().second;
}

}  // namespace
