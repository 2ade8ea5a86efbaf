// Tween timing under the fixed step, easings, sequences, control, time scale and destroyed targets.
#include "engine/Tween.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Time and Tweens keep global state, so it is reset on both sides of a test. The scene and backend
// are declared before app because members are built in that order and app is constructed from
// them.
struct TweenFixture : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        Tweens::KillAll();
    }
    void TearDown() override {
        Tweens::KillAll();
        Time::Reset();
    }
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    int frame = 0; // frames stepped so far; the one being stepped while it runs
    // Counts the frame before stepping it, so a callback that reads frame during the step sees the
    // number of the frame in progress, starting at 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            app.Step();
        }
    }
    Transform& NewTransform(const char* name = "target") { return scene.CreateObject(name)->transform; }
};

// Linear progress after that many 1/60 s frames through a tween of that many seconds.
float At(int frames, float seconds) {
    // For example, 15 frames of a 0.5 s tween give 15 / 60 / 0.5 = 0.5.
    return float(frames) / 60.0f / seconds;
}
} // namespace

// At 60 frames a second the 0.2 s delay takes 12 frames and the 0.5 s run takes 30, so the end
// falls in frame 42. The test stops at frame 41 to see the tween still playing, then steps once
// more.
TEST_F(TweenFixture, DelayedTweenEndsInTheFrameItsTimeIsUpAndCompletesOnce) {
    float value = -1;
    int sets = 0, completes = 0, firstSetFrame = 0, completeFrame = 0;
    Tween t = Tweens::To(0.0f, 1.0f, 0.5f,
                         [&](float v) {
                             value = v;
                             if (sets++ == 0) firstSetFrame = frame;
                         })
                  .SetDelay(0.2f)
                  .OnComplete([&] {
                      ++completes;
                      completeFrame = frame;
                  });
    Frames(41);
    EXPECT_EQ(firstSetFrame, 12); // 0.2 s of delay: nothing is written before
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    // Exact equality, because the last write must be the end value itself and not an eased value
    // close to it.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(completeFrame, 42);
    EXPECT_FALSE(t.IsActive());
    const int setsAtEnd = sets;
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(sets, setsAtEnd);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Frame 1 finishes the one-frame tween, whose callback makes the second one. That new tween must
// not be advanced by the update that is still running, so its first write comes in frame 2.
TEST_F(TweenFixture, TweenMadeInACallbackStartsOnTheNextUpdate) {
    int firstFrame = 0;
    float first = -1;
    Tweens::To(0.0f, 1.0f, 1.0f / 60.0f, [](float) {}).OnComplete([&] {
        Tweens::To(0.0f, 3.0f, 3.0f / 60.0f, [&](float v) {
            if (firstFrame == 0) {
                firstFrame = frame;
                first = v;
            }
        }).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(firstFrame, 0);
    Frames(1);
    EXPECT_EQ(firstFrame, 2);
    // One of three frames has passed, so the linear value is 3 × 1/3 = 1.
    EXPECT_NEAR(first, 1.0f, 1e-5);
}

TEST_F(TweenFixture, EasingsHitTheirEndPointsAndKnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The expected values follow from the powers: OutCubic at 0.5 is 1 - 0.5³ = 0.875, and
    // InOutQuart at 0.25 is 8 × 0.25⁴ = 0.03125. The InOut curves are sampled at 0.25 and 0.75 to
    // cover both of their halves.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Tweens::EaseName(c.ease));
        // The end points are compared exactly, while the points between them may carry rounding
        // error.
        EXPECT_EQ(Tweens::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Tweens::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Tweens::Evaluate(c.ease, c.t), c.expected, 1e-6);
    }
    // The two halves of an InOut curve have to meet at the middle, or the motion would jump there.
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart})
        EXPECT_NEAR(Tweens::Evaluate(e, 0.5f), 0.5f, 1e-6);
}

TEST_F(TweenFixture, EaseNamesParseWithOrWithoutPrefixAndUnknownFallsBack) {
    EXPECT_EQ(Tweens::ParseEase("easeOutCubic"), Ease::OutCubic);
    EXPECT_EQ(Tweens::ParseEase("linear"), Ease::Linear);
    EXPECT_EQ(Tweens::ParseEase("InOutQuart"), Ease::InOutQuart);
    EXPECT_EQ(Tweens::ParseEase("EASEINQUAD"), Ease::InQuad);
    Log::Capture capture;
    // An unknown name gives OutQuad unless the caller passes a fallback of its own; both ways log
    // a warning.
    EXPECT_EQ(Tweens::ParseEase("easeOutBounce"), Ease::OutQuad);
    EXPECT_EQ(Tweens::ParseEase("", Ease::Linear), Ease::Linear);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "unknown easing"), 2);
}

TEST_F(TweenFixture, DefaultEaseIsQuadraticOut) {
    float value = 0;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Frames(30);
    // Halfway through, the quadratic gives 1 - (1 - 0.5)² = 0.75, where a linear tween would give
    // 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5);
}

TEST_F(TweenFixture, LoopingSequenceFiresItsCallbackOncePerCycle) {
    int calls = 0;
    Tween s = Tweens::Sequence().AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLoops(-1);
    // Duration is the length of one cycle, even with endless loops.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // This reaches frame 119, one short of the fourth 30-frame cycle, so a drift of one frame in
    // the loop timing would show here or in the next step.
    Frames(89);
    EXPECT_EQ(calls, 3);
    Frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(s.IsPlaying());
    s.Kill();
    Frames(60);
    EXPECT_EQ(calls, 4);
}

// A cycle is 0.5 s of tween and 0.25 s of interval, 45 frames in all, so three cycles end at frame
// 135. The steps below add up to that: 15 + 15 + 15 + 1 + 89.
TEST_F(TweenFixture, FiniteLoopsRestartPlacedTweensAndCompleteAtTheEnd) {
    float v = -1;
    int calls = 0, done = 0;
    Tween s = Tweens::Sequence()
                  .Append(Tweens::To(0.0f, 10.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
                  .AppendInterval(0.25f)
                  .AppendCallback([&] { ++calls; })
                  .SetLoops(3)
                  .OnComplete([&] { ++done; });
    Frames(15);
    EXPECT_NEAR(v, 10 * At(15, 0.5f), 1e-4);
    Frames(15);
    EXPECT_EQ(v, 10.0f);
    Frames(15); // 0.75 s: first cycle over
    EXPECT_EQ(calls, 1);
    Frames(1);
    // Frame 46 is the first of the second cycle, so the placed tween has started over and stands
    // at 10 × 1/30, about 0.33.
    EXPECT_NEAR(v, 10 * At(1, 0.5f), 1e-3);
    Frames(89);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
    Frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(done, 1);
}

// The move fills the second half of a 60-frame cycle. At frame 59 it is 29/30 done, which the
// default ease turns into about 0.999. By frame 61 the next cycle has begun, and the object must
// be back at its start although the move's turn comes only at frame 90.
TEST_F(TweenFixture, LoopRewindsALateTweenToItsStartBeforeItsTurnComes) {
    Transform& tr = NewTransform();
    Tweens::Sequence().AppendInterval(0.5f).Append(Tweens::Move(tr, {1, 0, 0}, 0.5f)).SetLoops(-1);
    Frames(59);
    EXPECT_GT(tr.localPosition->x, 0.99f);
    Frames(2);
    EXPECT_EQ(tr.localPosition, Vector3(0, 0, 0));
    // Frame 106 is 16 frames into the second cycle's move, so the object is under way again.
    Frames(45);
    EXPECT_GT(tr.localPosition->x, 0.0f);
}

TEST_F(TweenFixture, InsertPlacesTweensAndCallbacksOnTheTimeline) {
    int callbackFrame = 0, firstMoveFrame = 0, endFrame = 0;
    float v = 0;
    Tween s = Tweens::Sequence()
                  .AppendInterval(1.0f)
                  .InsertCallback(0.25f, [&] { callbackFrame = frame; })
                  .Insert(0.5f, Tweens::To(0.0f, 1.0f, 0.25f,
                                           [&](float x) {
                                               v = x;
                                               if (firstMoveFrame == 0) firstMoveFrame = frame;
                                           }))
                  .OnComplete([&] { endFrame = frame; });
    // The inserted tween ends at 0.5 + 0.25 = 0.75 s, inside the interval, so it does not lengthen
    // the sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(60);
    EXPECT_EQ(callbackFrame, 15);
    EXPECT_EQ(firstMoveFrame, 30); // written from the frame its time is reached, at its start value
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(endFrame, 60);
}

TEST_F(TweenFixture, PlacedTweensAreDrivenOnlyByTheirSequence) {
    float v = 0;
    Tween inner = Tweens::To(0.0f, 1.0f, 0.5f, [&](float x) { v = x; });
    Tween s = Tweens::Sequence().AppendInterval(1.0f).Append(inner);
    // Half a second in, the sequence is still in its 1 s interval. The inner tween would be
    // finished by now if it also ran on its own.
    Frames(30);
    EXPECT_EQ(v, 0.0f);
    // A placed tween is not counted apart from the sequence that holds it.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    {
        Log::Capture capture;
        Tweens::Sequence().Append(inner);                         // already placed
        Tweens::To(0.0f, 1.0f, 1.0f, [](float) {}).Append(inner); // not a sequence
        s.AppendInterval(1.0f);                                   // already begun
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Tween:"), 3);
    }
    // Frame 90 is 1.5 s, the interval plus the inner tween, so the refused calls have not
    // disturbed the original timeline.
    Frames(60);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenFixture, CompleteKillPauseAndTheNoneHandle) {
    float v = 0;
    int done = 0;
    Tween t = Tweens::To(0.0f, 5.0f, 1.0f, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    Frames(10);
    EXPECT_TRUE(t.IsPlaying());
    // Completing writes the end value and calls OnComplete before returning, with no frame in
    // between. A second call on the finished tween does nothing.
    t.Complete();
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    Frames(5);
    EXPECT_EQ(done, 1);

    float k = 0;
    int kdone = 0;
    Tween killed = Tweens::To(0.0f, 5.0f, 1.0f, [&](float x) { k = x; }).OnComplete([&] { ++kdone; });
    Frames(10);
    const float stopped = k;
    // Killing leaves the value where the last update put it and skips OnComplete.
    killed.Kill();
    Frames(60);
    EXPECT_EQ(k, stopped);
    EXPECT_EQ(kdone, 0);
    EXPECT_FALSE(killed.IsPlaying());

    float p = 0;
    Tween paused = Tweens::To(0.0f, 1.0f, 1.0f, [&](float x) { p = x; }).SetEase(Ease::Linear);
    Frames(6);
    paused.Pause();
    EXPECT_TRUE(paused.IsActive());
    EXPECT_FALSE(paused.IsPlaying());
    // Frames spent paused do not count: 6 of 60 frames give 0.1 before the pause, and 6 more after
    // it give 0.2.
    Frames(30);
    EXPECT_NEAR(p, 0.1f, 1e-5);
    paused.Play();
    Frames(6);
    EXPECT_NEAR(p, 0.2f, 1e-5);

    // A default-made handle refers to no tween. Its setters still return a handle that can be
    // chained, and its queries answer false or zero.
    Tween none;
    none.SetEase(Ease::Linear).SetDelay(1).SetLoops(2).OnComplete([] {}).Append(Tween()).Complete();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenFixture, KillingOrCompletingInsideItsOwnCallbacksIsSafe) {
    int updates = 0, done = 0;
    // The handle is declared first so that the lambda can capture it by reference; it is assigned
    // before the first update calls the lambda.
    Tween selfKill;
    selfKill = Tweens::To(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        ++updates;
        selfKill.Kill();
        // Replaces the callback while that same callback is running, on a tween that has just been
        // killed.
        selfKill.OnUpdate(nullptr);
    });
    Tween selfComplete;
    selfComplete =
        Tweens::To(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { selfComplete.Complete(); }).OnComplete([&] {
            ++done;
            selfComplete.Kill();
        });
    Tween seq;
    int seqCalls = 0;
    seq = Tweens::Sequence()
              .AppendCallback([&] {
                  ++seqCalls;
                  seq.Kill();
              })
              .AppendCallback([&] { ++seqCalls; });
    Frames(10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(done, 1);
    // Both callbacks sit at time 0, yet the second must not run once the first has killed the
    // sequence.
    EXPECT_EQ(seqCalls, 1);
    EXPECT_FALSE(selfKill.IsActive());
    EXPECT_FALSE(selfComplete.IsActive());
    // Empties the whole set of tweens while an update is in progress.
    Tweens::To(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([] { Tweens::KillAll(); });
    Frames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, IdsSelectTweensToKillCompleteAndQuery) {
    // Just the addresses of these two serve as ids; their values are not used.
    int a = 0, b = 0;
    float va = 0, vb = 0;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float x) { va = x; }).SetId(&a);
    Tween seq =
        Tweens::Sequence().Append(Tweens::To(0.0f, 1.0f, 1.0f, [](float) {}).SetId(&a)).AppendInterval(1);
    Tweens::To(0.0f, 2.0f, 1.0f, [&](float x) { vb = x; }).SetId(&b);
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Null matches nothing, even though the sequence was given no id.
    EXPECT_FALSE(Tweens::IsTweening(nullptr));
    EXPECT_EQ(Tweens::Kill(&a), 2); // the placed one counts too
    EXPECT_FALSE(Tweens::IsTweening(&a));
    // Killing the placed tween by its id leaves the sequence that holds it running.
    EXPECT_TRUE(seq.IsActive());
    const float stopped = va;
    EXPECT_EQ(Tweens::Complete(&b), 1);
    EXPECT_EQ(vb, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(&b));
    Frames(3);
    EXPECT_EQ(va, stopped);
}

TEST_F(TweenFixture, RealTimeTweensIgnoreTheTimeScale) {
    float game = 0, real = 0;
    int realDone = 0;
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float x) { game = x; });
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float x) { real = x; }).SetRealTime(true).OnComplete([&] {
        ++realDone;
    });
    // At scale 0 the game tween gets no time, while the real-time one finishes its 0.5 s in 30
    // frames. The game tween then needs a full 30 frames at scale 1.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(realDone, 1);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenFixture, ValuesOfEveryKindEndExactlyAndStartWhenTheDelayIsOver) {
    Color c;
    Vector3 p;
    Tweens::To(Color(0, 0, 0, 0), Color(0.2f, 0.4f, 0.6f, 1), 0.3f, [&](Color x) { c = x; });
    Tweens::To(Vector3(1, 2, 3), Vector3(-1, 0.1f, 7), 0.3f, [&](Vector3 x) { p = x; });
    // The tween starts from what the getter returns. The delay lasts 6 frames and held changes
    // after 3, so it must start from 7. The negative seenStart marks that nothing has been written
    // yet.
    float held = 5, seenStart = -1;
    Tweens::To([&] { return held; },
               [&](float x) {
                   if (seenStart < 0) seenStart = x;
               },
               10.0f, 0.5f)
        .SetDelay(0.1f);
    Transform& tr = NewTransform();
    Tweens::Move(tr, {0, 3, 0}, 0.5f).SetDelay(0.5f);
    Frames(3);
    held = 7;
    tr.localPosition = {2, 0, 0};
    Frames(60);
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(p, Vector3(-1, 0.1f, 7));
    EXPECT_GE(seenStart, 7.0f); // from the value read after the delay, not the one at creation
    // Leaves room for a first write one frame into the tween: 7 + 3 × (1 - (29/30)²) is about 7.2.
    EXPECT_LT(seenStart, 7.5f);
    EXPECT_EQ(tr.localPosition, Vector3(0, 3, 0));
}

TEST_F(TweenFixture, RotationsTakeTheShortWayAndRelativeTurnsAnySize) {
    Transform& a = NewTransform("a");
    a.localRotation = Quaternion::Euler(0, 0, -90);
    Tweens::Rotate(a, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Transform& b = NewTransform("b");
    Tweens::RotateBy(b, {0, 0, 360}, 1.0f).SetEase(Ease::Linear);
    Transform& c = NewTransform("c");
    Tweens::Scale(c, {2, 2, 2}, 1.0f);
    Frames(30);
    // Halfway from -90 to 0 is -45, reported as 315. The long way round would pass through 135
    // instead.
    EXPECT_NEAR(a.localRotation->EulerAngles().z, 315.0f, 1e-2);
    // A full turn ends in the orientation it began with, so a tween between two orientations would
    // stand still; half of the relative turn is 180.
    EXPECT_NEAR(b.localRotation->EulerAngles().z, 180.0f, 1e-2);
    Frames(30);
    // Turning a unit vector checks the final orientation without depending on whether the angle
    // reads as 0 or 360.
    Vector3 end = a.localRotation.Get() * Vector3(1, 0, 0);
    EXPECT_NEAR(end.x, 1.0f, 1e-5);
    EXPECT_NEAR(end.y, 0.0f, 1e-5);
    EXPECT_EQ(c.localScale, Vector3(2, 2, 2));
}

TEST_F(TweenFixture, DestroyedTargetsStopTheirTweens) {
    GameObject* during = scene.CreateObject("during");
    GameObject* after = scene.CreateObject("after");
    GameObject* linked = scene.CreateObject("linked");
    GameObject* looped = scene.CreateObject("looped");
    int done = 0;
    Tween t1 = Tweens::Move(during->transform, {5, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Tween t2 = Tweens::Scale(after->transform, {5, 5, 5}, 1.0f);
    // This tween has a bare setter and no target object, so SetLink is what ties its life to one.
    Tween t3 = Tweens::To(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(linked);
    // The placed move completes within each cycle, then is rewound at each loop.
    Tween t4 = Tweens::Sequence()
                   .Append(Tweens::Move(looped->transform, {1, 1, 0}, 0.1f))
                   .AppendInterval(0.4f)
                   .SetLoops(-1);
    Frames(10);
    scene.Destroy(during);
    // The tween counts as inactive as soon as its target is destroyed, before another frame runs.
    EXPECT_FALSE(t1.IsActive());
    Frames(1);
    // Destroyed and released outside any frame: the tweens must never reach the freed objects.
    scene.Destroy(after);
    scene.Destroy(linked);
    scene.Destroy(looped);
    scene.FlushDestroyed();
    // Long enough for the looping sequence to pass its 30-frame cycle twice, where it would rewind
    // the move of the freed object.
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t2.IsActive());
    EXPECT_FALSE(t3.IsActive());
    // The sequence itself lives on; only its placed move died with its object.
    EXPECT_TRUE(t4.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    GameObject* gone = scene.CreateObject("gone");
    scene.Destroy(gone);
    // The object is destroyed but not yet flushed, so its transform can still be named; a tween
    // made on it is inactive from the start.
    Tween late = Tweens::Move(gone->transform, {1, 0, 0}, 1.0f);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenFixture, TweensDieWithTheSceneThatWasCurrentWhenTheyWereMade) {
    struct Fader : Behaviour {
        float alpha = 0;
    };
    Tween unlinked, outer;
    {
        Scene level;
        Fader* f = level.CreateObject("fader")->AddComponent<Fader>();
        // The setter holds a raw pointer and no link is set, so the tween's tie to the level's
        // lifetime is what stops it writing to the fader after the level is gone.
        unlinked = Tweens::To(0.0f, 1.0f, 1.0f, [f](float a) { f->alpha = a; });
        // Updates the tweens directly because app steps the fixture's scene, not this level.
        Tweens::Update(0.1f, 0.1f);
        EXPECT_GT(f->alpha, 0.0f);
        EXPECT_NE(level.Find("Tween Anchor"), nullptr);
    }
    // Made after the level has gone, so it must outlive the frames below while the level's tween
    // stays dead.
    outer = Tweens::To(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_FALSE(unlinked.IsActive());
    Frames(5); // the fader's memory is gone: its setter must not run
    EXPECT_TRUE(outer.IsActive());
}
