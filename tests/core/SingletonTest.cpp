// Per-type singletons: registration at creation, lookup in the scene, missing wiring reported, clearing.
#include "core/Singleton.h"
#include "core/ScreenStack.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

// Global types, so the log lines show plain type names.
struct SingletonProbe : Singleton<SingletonProbe> {
    int inits = 0;
    void Init() override { ++inits; }
};
// A type with a creation step of its own: registered by its first lookup.
struct LateSingletonProbe : Singleton<LateSingletonProbe> {
    int inits = 0;
    void Awake() override {}
    void Init() override { ++inits; }
};

TEST(Singleton, TheFirstInstanceRegistersAndASecondDestroysItself) {
    Scene scene;
    EXPECT_FALSE(SingletonProbe::Exists());
    auto* first = scene.CreateObject("first")->AddComponent<SingletonProbe>();
    EXPECT_TRUE(SingletonProbe::Exists());
    EXPECT_EQ(SingletonProbe::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    auto* second = scene.CreateObject("second")->AddComponent<SingletonProbe>();
    EXPECT_TRUE(second->GetGameObject()->Destroyed());
    EXPECT_EQ(second->inits, 0);
    scene.FlushDestroyed();
    EXPECT_EQ(SingletonProbe::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    scene.Destroy(first->GetGameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(SingletonProbe::Exists());
}

TEST(Singleton, LookupFindsAnUnregisteredInstanceAndInitialisesItOnce) {
    Scene scene;
    auto* probe = scene.CreateObject("late")->AddComponent<LateSingletonProbe>();
    EXPECT_FALSE(LateSingletonProbe::Exists());
    Log::Capture capture;
    EXPECT_EQ(LateSingletonProbe::Instance(), probe);
    EXPECT_EQ(LateSingletonProbe::Instance(), probe);
    EXPECT_EQ(probe->inits, 1);
    EXPECT_TRUE(capture.Entries().empty());
    scene.ApplicationQuit();
    EXPECT_FALSE(LateSingletonProbe::Exists());
}

// A type built from its collaborators: no stand-in can be made of it.
struct WiredSingletonProbe : Singleton<WiredSingletonProbe> {
    explicit WiredSingletonProbe(int& count) : uses(count) {}
    int& uses;
};

namespace {
std::vector<std::string>& Reported() {
    static std::vector<std::string> names;
    return names;
}
void Record(const std::string& name) {
    Reported().push_back(name);
}
// Records the reports instead of failing the test, and puts the suite's handler back after.
struct RecordReports {
    MissingSingletonHandler previous = SetMissingSingletonHandler(&Record);
    RecordReports() { Reported().clear(); }
    ~RecordReports() { SetMissingSingletonHandler(previous); }
};
} // namespace

TEST(Singleton, AMissingInstanceIsAFaultOfTheWiringReportedOnce) {
    Scene scene;
    RecordReports reports;
    Log::Capture capture;
    SingletonProbe* made = SingletonProbe::Instance();
    // The game still gets a stand-in it can use, but the lookup is reported as an error.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "No instance of SingletonProbe was built"), 1);
    EXPECT_EQ(Reported(), std::vector<std::string>{"SingletonProbe"});
    EXPECT_EQ(SingletonProbe::Instance(), made);
    EXPECT_EQ(Reported().size(), 1u) << "a registered stand-in answers later lookups";

    EXPECT_EQ(WiredSingletonProbe::Instance(), nullptr);
    EXPECT_EQ(Reported().back(), "WiredSingletonProbe");
    EXPECT_EQ(capture.Count(LogLevel::Error, "Problem during the creation of WiredSingletonProbe"), 1);

    ScreenStack::Instance();
    EXPECT_EQ(Reported().back(), "ScreenStack");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "temporary"), 0) << "no stand-in is made silently";
}

TEST(Singleton, AnInstanceFoundInTheSceneIsNoFault) {
    Scene scene;
    RecordReports reports;
    int uses = 0;
    auto* wired = scene.CreateObject("wired")->AddComponent<WiredSingletonProbe>(uses);
    EXPECT_EQ(WiredSingletonProbe::Instance(), wired);
    EXPECT_TRUE(Reported().empty());
}
