// A headless run draws nothing, yet plays exactly the game a drawn run plays: the same seed and
// the same game time end in the same save whether or not the frames are rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Utils/SQLiteSaveStore.h"
#include "support/Process.h"
#include "support/TempFolder.h"

using TestSupport::QuillfenBinary;
using TestSupport::RunProcess;

namespace {

// The fast clock starts at the wall clock of each launch, so absolute instants differ between two
// runs by design, and so do the identities a new install makes for its cloud saves; everything
// else in the snapshot is the game's own doing.
bool DiffersByDesign(const std::string& key) {
    for (const char* name : {"ProfileId", "SnapshotId", "BaseCloudSnapshotId", "Ancestors"})
        if (key == name) return true;
    for (const std::string_view suffix : {"Utc", "Ticks", "Date"})
        if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), std::string::npos, suffix) == 0)
            return true;
    return false;
}

void DropWhatDiffersByDesign(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            if (DiffersByDesign(it.key())) {
                it = node.erase(it);
            } else {
                DropWhatDiffersByDesign(it.value());
                ++it;
            }
        }
    } else if (node.is_array()) {
        for (auto& item : node) DropWhatDiffersByDesign(item);
    }
}

struct PlayedRun {
    int exitCode = -1;
    std::string output;
    nlohmann::ordered_json save;
};

PlayedRun PlayAndReadSave(const TestSupport::TempFolder& folder, std::vector<std::string> extraArgs) {
    std::vector<std::string> args{"--headless", "--fast", "--autoplay", "--seconds", "50", "--seed", "11",
                                  "--window", "108x192", "--data-dir", (folder.path() / "data").string(),
                                  "--cloud-dir", (folder.path() / "cloud").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    auto r = RunProcess(QuillfenBinary(), args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    PlayedRun run{r.exitCode, r.output, {}};
    Quillfen::Utils::SQLiteSaveStore store(folder.path() / "data" / "save.sqlite3", folder.path() / "data" / "none.json");
    if (auto text = store.Read([](const std::string&) {})) run.save = nlohmann::ordered_json::parse(*text);
    DropWhatDiffersByDesign(run.save);
    return run;
}

}  // namespace

TEST(HeadlessParity, TheSameSeedEndsInTheSameSaveDrawnOrNot) {
    TestSupport::TempFolder headless("parity"), drawn("parity");
    const PlayedRun a = PlayAndReadSave(headless, {});
    const PlayedRun b = PlayAndReadSave(drawn, {"--screenshot", (drawn.path() / "last.png").string()});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    ASSERT_TRUE(std::filesystem::exists(drawn.path() / "last.png"));
    ASSERT_FALSE(a.save.is_null()) << a.output;
    // The run played: kills were paid and stats bought, so an equal save says something.
    const std::string summary = a.output.substr(a.output.rfind("quillfen: stage "));
    EXPECT_EQ(summary.find("kills 0 "), std::string::npos) << summary;
    EXPECT_EQ(a.save.dump(1), b.save.dump(1));
    EXPECT_EQ(summary, b.output.substr(b.output.rfind("quillfen: stage ")));
}
