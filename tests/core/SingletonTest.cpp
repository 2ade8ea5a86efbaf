// Per-type singletons: registration at creation, lookup in the scene, temporary instances, clearing.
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

TEST(Singleton, AMissingInstanceIsCreatedWithAWarning) {
    Scene scene;
    Log::Capture capture;
    SingletonProbe* made = SingletonProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(made->GetGameObject()->name, "Temp Instance of SingletonProbe");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "No instance of SingletonProbe, a temporary one is created."),
              1);
    EXPECT_EQ(SingletonProbe::Instance(), made);
    EXPECT_EQ(capture.Entries().size(), 1u);

    LateSingletonProbe* late = LateSingletonProbe::Instance();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->inits, 1);

    ScreenStack* gsm = ScreenStack::Instance();
    ASSERT_NE(gsm, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "No instance of ScreenStack, a temporary one is created."), 1);
    EXPECT_EQ(scene.Find("Temp Instance of ScreenStack"), gsm->GetGameObject());
}
