#pragma once
#include <memory>
#include <string>

#include "platform/GamesServiceSimulator.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace GamesServiceTests {

// A world with a simulated games service over a cloud folder kept outside the data folder, so a
// relaunch (or a second data folder) finds the same account's saved games.
class GamesServiceFixture : public TestSupport::WorldFixture {
protected:
    static constexpr const char* kAccount = "g-player-1";

    void SetUp() override {
        WorldFixture::SetUp();
        cloud_ = std::make_unique<TestSupport::TempFolder>("quillfen-cloud");
        InstallService();
    }
    void TearDown() override {
        WorldFixture::TearDown();  // managers release their handles while the service still exists
        Platform::GamesService::SetCurrent(nullptr);
        service.reset();
        cloud_.reset();
    }
    // A new process on the same device: objects, statics and the service's memory go; files stay.
    void RelaunchDevice(const std::string& account = kAccount) {
        Relaunch();
        InstallService(account);
    }
    void InstallService(const std::string& account = kAccount) {
        Platform::GamesService::SetCurrent(nullptr);
        service = std::make_shared<Platform::GamesServiceSimulator>(
            Platform::GamesServiceSimulator::Options{cloud_->path(), account, "Ann"});
        Platform::GamesService::SetCurrent(service);
    }

    std::shared_ptr<Platform::GamesServiceSimulator> service;

private:
    std::unique_ptr<TestSupport::TempFolder> cloud_;
};

}  // namespace GamesServiceTests
