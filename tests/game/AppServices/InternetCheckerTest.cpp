#include "engine/UI/Button.h"
#include "support/LocalHttpServer.h"
#include "tests/game/AppServices/AppServicesFixture.h"

namespace AppServicesTesting {
namespace {

class InternetCheckerTest : public AppServicesFixture {
protected:
    void SetUp() override {
        AppServicesFixture::SetUp();
        ASSERT_TRUE(server.ok());
        remote->failEveryFetch = true;  // no configuration arrives unless a test asks
    }
    // The watchdog as the game builds it, probing the local server.
    void Start(const std::string& path, bool switchOn = true) {
        AdsManager::SetBool(Remteconfg::InternetCheckKey, switchOn);
        auto* go = Engine::GameObject::Create("InternetChecker");
        Engine::Button* retry = nullptr;
        auto* panel = InternetChecker::BuildNoInternetPanel(&retry);
        checker = go->AddComponent<InternetChecker>();
        checker->noInternetPanel = panel;
        checker->retryButton = retry;
        AimProbesAt(path);
        RunFrames(1);  // Start: the first probe goes out
        Settle();
    }
    // Where the next probe goes. Only the endpoint that never answers gets a short time-out: the
    // others must not depend on how fast a busy machine answers.
    void AimProbesAt(const std::string& path) {
        checker->checkUrl = server.Url(path);
        checker->probeTimeoutSeconds = path == "/hang" ? 0.3 : 60;
    }
    // Lets the running probe finish.
    void Settle() { ASSERT_TRUE(FramesUntil([&] { return !checker->probing(); })); }
    // The next probe of the loop, 3 s of real time later.
    void NextProbe(const std::string& path) {
        AimProbesAt(path);
        RunSeconds(3.05);
        Settle();
    }
    bool PanelShown() const { return checker->noInternetPanel->activeSelf(); }

    TestSupport::LocalHttpServer server;
    InternetChecker* checker = nullptr;
};

// Only the endpoint's empty 204 proves the way out is open; a captive portal's page or its
// redirect, a dropped connection and a time-out all mean offline.
TEST_F(InternetCheckerTest, OnlyA204CountsAsOnline) {
    struct Case {
        const char* path;
        bool offline;
    };
    for (const Case c : {Case{"/204", false}, Case{"/200", true}, Case{"/302", true}, Case{"/nothing", true},
                         Case{"/hang", true}, Case{"/missing", true}}) {
        SCOPED_TRACE(c.path);
        Start(c.path);
        EXPECT_EQ(checker->isOffline, c.offline);
        EXPECT_EQ(PanelShown(), c.offline);
        EXPECT_DOUBLE_EQ(Engine::Time::timeScale, c.offline ? 0.0 : 1.0);
        EXPECT_EQ(Engine::AudioListener::pause, c.offline);
        TearDown();
        SetUp();
    }
}

TEST_F(InternetCheckerTest, FreezesWhileOfflineAndRestoresTheScaleItFoundWhenBack) {
    Engine::Time::timeScale = 0.5;
    Start("/200");
    ASSERT_TRUE(checker->isOffline);
    NextProbe("/302");  // still behind the portal
    EXPECT_TRUE(checker->isOffline);
    NextProbe("/204");
    EXPECT_FALSE(checker->isOffline);
    EXPECT_FALSE(PanelShown());
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.5);
    EXPECT_FALSE(Engine::AudioListener::pause);
}

TEST_F(InternetCheckerTest, AFreezeByAnotherPartStaysAfterComingBack) {
    Engine::Time::timeScale = 0;
    Start("/nothing");
    EXPECT_FLOAT_EQ(checker->savedTimeScale, 0.f);
    NextProbe("/204");
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.0);
}

TEST_F(InternetCheckerTest, ProbesFollowRealTimeNotTheFrozenClock) {
    Start("/200");
    const int sent = server.requests();
    RunSeconds(2.9);
    Settle();
    EXPECT_EQ(server.requests(), sent);
    RunSeconds(0.2);
    Settle();
    EXPECT_EQ(server.requests(), sent + 1);  // the game clock stands still, the probes go on
}

TEST_F(InternetCheckerTest, RetryButtonProbesAtOnce) {
    Start("/200");
    AimProbesAt("/204");
    checker->retryButton->onClick.Invoke();
    Settle();
    EXPECT_FALSE(checker->isOffline);
}

TEST_F(InternetCheckerTest, SwitchedOffItSendsNothingAndLeavesAFreezeOfItsOwn) {
    Start("/204", false);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_FALSE(checker->isOffline);
    AdsManager::SetBool(Remteconfg::InternetCheckKey, true);
    NextProbe("/200");
    ASSERT_TRUE(checker->isOffline);
    AdsManager::SetBool(Remteconfg::InternetCheckKey, false);
    const int sent = server.requests();
    NextProbe("/200");
    EXPECT_EQ(server.requests(), sent);
    EXPECT_FALSE(checker->isOffline);
    EXPECT_FALSE(PanelShown());
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 1.0);
}

TEST_F(InternetCheckerTest, NoReachabilityFailsEveryProbeWithoutARequest) {
    Engine::Application::internetReachable = false;  // what --offline sets
    Start("/204");
    EXPECT_TRUE(checker->isOffline);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(InternetCheckerTest, EachReturnBeforeAnyConfigurationStartsOneFetch) {
    auto* config = Engine::GameObject::Create("Remteconfg")->AddComponent<Remteconfg>();
    // A probe, then the frames for the remote-config attempt it may start to reach its fetch.
    auto probe = [&](const std::string& path) {
        NextProbe(path);
        for (int i = 0; i < 10; ++i) Frame();
    };
    Start("/200");
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_FALSE(config->HasValidConfig());
    const int fetches = remote->fetches;
    probe("/204");
    EXPECT_EQ(remote->fetches, fetches + 1);
    probe("/204");  // online again: no return, no fetch
    EXPECT_EQ(remote->fetches, fetches + 1);
    probe("/200");
    remote->failEveryFetch = false;
    probe("/204");
    EXPECT_EQ(remote->fetches, fetches + 2);
    EXPECT_TRUE(config->HasValidConfig());
    probe("/200");
    probe("/204");
    EXPECT_EQ(remote->fetches, fetches + 2);  // applied once: no more fetches
}

}  // namespace
}  // namespace AppServicesTesting
