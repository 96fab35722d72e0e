/*
 * Checks the static Resources lookup against a throwaway folder on disk, where text is found by
 * name and typed assets come from an in-memory registry. The fixture builds the folder, points the
 * root at it and counts warnings through a log sink. Root, registry and sinks are static state
 * that would outlive a test, so teardown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

using Engine::Debug;
using Engine::LogLevel;
using Engine::Resources;
using Engine::TextAsset;
namespace fs = std::filesystem;

namespace {

struct Sprite {
    std::string name;
};
struct Sound {
    int length = 0;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillfen-res-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer;
        // afterwards the pattern holds the real folder path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "Resources" / "Sub");
        Put("GameConfig.json", "{\"COST_BASE\": 50}");
        Put("Notes.txt", "plain");
        Put("Both.json", "json");
        Put("Both.txt", "txt");
        Put("raw.bin", "bytes");
        Put("Sub/Deep.json", "deep");
        // Lies beside the Resources folder, not in it, so a lookup can reach it only by climbing
        // out.
        std::ofstream(root / "secret.json") << "outside";
        Resources::SetRoot(root);
        // The comparison adds 1 for a warning and 0 for other levels. The sink captures this, so
        // it must be removed before the fixture dies.
        sink = Debug::AddSink([this](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Resources::SetRoot({});
        Resources::ClearRegistered();
        Debug::RemoveSink(sink);
        Debug::SetConsoleEnabled(true);
        fs::remove_all(root);
    }
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(root / "Resources" / name, std::ios::binary) << text;
    }

    fs::path root;
    int sink = 0;
    int warnings = 0;
};

TEST_F(ResourcesTest, LoadTextTriesJsonThenTxtThenTheNameItself) {
    EXPECT_EQ(Resources::LoadText("GameConfig"), "{\"COST_BASE\": 50}");
    EXPECT_EQ(Resources::LoadText("Notes"), "plain");
    EXPECT_EQ(Resources::LoadText("Both"), "json");
    EXPECT_EQ(Resources::LoadText("raw.bin"), "bytes");
    EXPECT_EQ(Resources::LoadText("Sub/Deep"), "deep");
    EXPECT_FALSE(Resources::LoadText("Missing").has_value());
    EXPECT_FALSE(Resources::LoadText("Sub").has_value());  // a folder is not a resource
    // A name that is merely missing stays silent, unlike a refused one.
    EXPECT_EQ(warnings, 0);
}

TEST_F(ResourcesTest, NamesOutsideResourcesAreRefused) {
    // Joining an absolute path with fs::path discards the left side, so this name plus ".json"
    // would hit the real file.
    const std::string absolute = (root / "secret").string();
    for (const std::string& name : {std::string("../secret"), std::string("Sub/../../secret"), std::string("/etc/passwd"),
                                    absolute, std::string()}) {
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
    }
    // One warning for each of the five names. "Sub/../../secret" starts inside the folder, but its
    // second ".." leaves it.
    EXPECT_EQ(warnings, 5);
}

TEST_F(ResourcesTest, RegistryKeepsAssetsByTypeAndName) {
    auto hero = std::make_shared<Sprite>(Sprite{"hero"});
    Resources::Register<Sprite>("Characters/Hero", hero);
    Resources::Register<Sound>("Characters/Hero", std::make_shared<Sound>(Sound{3}));
    // The same shared object comes back, untouched by the Sound registered under the same name.
    EXPECT_EQ(Resources::Load<Sprite>("Characters/Hero"), hero);
    EXPECT_EQ(Resources::Load<Sound>("Characters/Hero")->length, 3);
    EXPECT_EQ(Resources::Load<Sprite>("Characters/Villain"), nullptr);

    auto other = std::make_shared<Sprite>(Sprite{"other"});
    Resources::Register<Sprite>("Characters/Hero", other);  // replaces
    EXPECT_EQ(Resources::Load<Sprite>("Characters/Hero"), other);
    EXPECT_TRUE(Resources::Unregister<Sprite>("Characters/Hero"));
    EXPECT_FALSE(Resources::Unregister<Sprite>("Characters/Hero"));
    EXPECT_EQ(Resources::Load<Sprite>("Characters/Hero"), nullptr);
    EXPECT_NE(Resources::Load<Sound>("Characters/Hero"), nullptr);
    Resources::ClearRegistered();
    EXPECT_EQ(Resources::Load<Sound>("Characters/Hero"), nullptr);
}

TEST_F(ResourcesTest, TextAssetsComeFromTheRegistryOrTheFile) {
    const auto config = Resources::Load<TextAsset>("GameConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name, "GameConfig");
    EXPECT_EQ(config->text, "{\"COST_BASE\": 50}");
    EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
    Resources::Register<TextAsset>("GameConfig", std::make_shared<TextAsset>(TextAsset{"GameConfig", "{}"}));
    // GameConfig.json is still on disk, yet the registered asset wins.
    EXPECT_EQ(Resources::Load<TextAsset>("GameConfig")->text, "{}");
}

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironment) {
    // An empty path drops the fixture's root, so the environment variable is consulted.
    Resources::SetRoot({});
    setenv("QUILLFEN_ASSETS", root.c_str(), 1);
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_EQ(Resources::LoadText("Notes"), "plain");
    unsetenv("QUILLFEN_ASSETS");
    EXPECT_EQ(Resources::Root(), fs::path(QUILLFEN_SOURCE_ASSETS_DIR));
}

}  // namespace
