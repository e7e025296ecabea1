// Animator: hashing, playing, cross-fades, parameters, the controller's transitions and
// the animation phase.
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
// The hashes stand for names spelled again as plain strings in MakeController. A state or
// parameter renamed in one place only would turn calls made with its hash into calls for an
// unknown name, which an animator with a controller ignores.
const int kIdle = Animator::StringToHash("Idle");
const int kFalling = Animator::StringToHash("Falling");
const int kPull = Animator::StringToHash("Pull");
const int kIntro = Animator::StringToHash("Intro");
const int kShown = Animator::StringToHash("Shown");
const int kSpeed = Animator::StringToHash("Speed");
const int kMirror = Animator::StringToHash("Mirror");
const int kGrounding = Animator::StringToHash("Grounding");

// Builds the small state machine that most tests run. Idle stands first and no defaultState is set
// here, and an animator given this controller is expected to start in Idle. Idle is also the state
// tied to the Speed parameter, so its rate can be changed from a test.
AnimatorController MakeController() {
    AnimatorController c;
    c.states = {{"Idle", 2.0f, true, 1.0f, "Speed"},
                {"Falling", 1.0f, false, 1.0f, ""},
                {"Pull", 0.5f, true, 1.0f, ""},
                {"Intro", 1.0f, false, 1.0f, ""},
                {"Shown", 1.0f, true, 1.0f, ""}};
    // The defaults matter to the expected numbers: Speed starts at 1, so Idle runs at its plain
    // rate until a test sets the parameter.
    c.parameters = {{"Speed", AnimatorParameterType::Float, 1.0f, false},
                    {"Mirror", AnimatorParameterType::Bool, 0.0f, false},
                    {"Grounding", AnimatorParameterType::Trigger, 0.0f, false}};
    // This transition is given no exit time, so it depends on the trigger alone. The tests expect
    // it to be complete within the one Tick that sees Grounding raised.
    AnimatorTransition land;
    land.from = "Falling";
    land.to = "Idle";
    land.conditions = {{"Grounding", AnimatorConditionMode::If, 0.0f}};
    AnimatorTransition shown;
    shown.from = "Intro";
    shown.to = "Shown";
    shown.hasExitTime = true;
    // Exit times are measured in clip lengths, so 1.0 is the end of Intro whatever its length in
    // seconds.
    shown.exitTime = 1.0f;
    // The order is relied on: TransitionsEditedAfterTheFirstStepAreFollowed reaches the landing
    // transition as transitions[0].
    c.transitions = {land, shown};
    return c;
}

// Gives each test its own controller and animator. The animator holds only a pointer to the
// controller, so a test can edit the controller and the animator sees the edit. The controller is
// declared first, so it is destroyed after the animator that points to it.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { animator.controller = &controller; }
    AnimatorController controller = MakeController();
    Animator animator;
};
}  // namespace

TEST(AnimatorHash, IsFnv1aAndStable) {
    // The basis 2166136261 does not fit a signed 32-bit int, so it shows as 2166136261 -
    // 4294967296 = -2128831035. An empty string mixes in no bytes and leaves the basis as it is.
    EXPECT_EQ(Animator::StringToHash(""), -2128831035);  // the FNV offset basis
    EXPECT_EQ(Animator::StringToHash("Idle"), 1168775091);
    EXPECT_EQ(Animator::StringToHash("Pinched"), 1839551142);
    // Case counts in the hash, so names must be spelled exactly as in the controller.
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParameterDefaults) {
    // No Tick has run yet: asking for the state is enough to find the animator in its default
    // state.
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(kSpeed), 1.0f);
    EXPECT_FALSE(animator.GetBool(kMirror));
    controller.defaultState = "Falling";
    // Rebind starts the state machine over, and takes the default state the controller names at
    // that moment.
    animator.Rebind();
    EXPECT_EQ(animator.CurrentStateHash(), kFalling);
}

TEST_F(AnimatorTest, TimeAdvancesBySpeedOverClipLength) {
    // The step is 0.5 s × speed 2 × Speed 1 / 2 s of clip = 0.5 of the clip.
    animator.speed = 2.0f;
    animator.Tick(0.5f);  // Idle is 2 s long
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // Now 0.5 s × 2 × 3 / 2 s = 1.5 is added to the 0.5 already reached, giving 2.0. The
    // normalised time counts on past 1 and is not wrapped back at the end of the clip.
    animator.SetFloat(kSpeed, 3.0f);  // Idle's speed parameter multiplies in
    animator.Tick(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.0f);
    animator.speed = 0.0f;
    animator.Tick(10.0f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.0f);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGiven) {
    animator.Play(kPull);
    // Pull is 0.5 s long, so 0.25 s is half of it.
    animator.Tick(0.25f);
    EXPECT_EQ(animator.CurrentStateHash(), kPull);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    animator.Play(kPull);  // already playing: goes on where it is
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // A time given explicitly applies even to the state already playing, which makes this the way
    // to restart it.
    animator.Play(kPull, -1, 0.0f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    animator.Play(kFalling, 0, 0.25f);
    EXPECT_EQ(animator.CurrentStateHash(), kFalling);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreIgnored) {
    animator.Play(Animator::StringToHash("NoSuchState"));
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    animator.CrossFade(Animator::StringToHash("NoSuchState"), 0.2f);
    EXPECT_FALSE(animator.IsInTransition());
    // With a controller set, a parameter it does not declare is not created by writing to it: the
    // value 6 is dropped and reading gives 0.
    animator.SetFloat(Animator::StringToHash("fishSpeed"), 6.0f);
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("fishSpeed")));
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("fishSpeed")), 0.0f);
}

TEST_F(AnimatorTest, CrossFadeTakesItsNormalisedShareOfTheCurrentClip) {
    animator.CrossFade(kPull, 0.2f);  // 0.2 of Idle's 2 s = 0.4 s
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_EQ(animator.NextStateHash(), kPull);
    // Half of the 0.4 s fade has passed. The next state already runs during the fade, so Pull is
    // at 0.2 / 0.5 = 0.4 of its clip.
    animator.Tick(0.2f);
    EXPECT_NEAR(animator.TransitionProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(animator.NextNormalizedTime(), 0.4f, 1e-5f);  // Pull is 0.5 s long
    // The fade ends here and Pull becomes the current state with the time it has gathered, 0.4 /
    // 0.5 = 0.8, rather than starting again from 0.
    animator.Tick(0.2f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateHash(), kPull);
    EXPECT_NEAR(animator.NormalizedTime(), 0.8f, 1e-5f);

    animator.CrossFade(kPull, 0.2f);  // into the state already playing: nothing
    EXPECT_FALSE(animator.IsInTransition());
    animator.CrossFade(kIdle, 0.0f);  // no duration: at once
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
}

TEST_F(AnimatorTest, PlayDuringACrossFadeEndsIt) {
    // Half of Idle's 2 s would make a fade of 1 s. No Tick runs before Play, so the fade is still
    // open when Play replaces both of its states.
    animator.CrossFade(kPull, 0.5f);
    animator.Play(kFalling);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateHash(), kFalling);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    animator.Play(kFalling);
    animator.SetTrigger(kGrounding);
    // A trigger can be read like a bool, which lets the tests see whether it is still raised.
    EXPECT_TRUE(animator.GetBool(kGrounding));
    // One step both takes the transition to Idle and lowers the trigger, so the same trigger
    // cannot set off a second transition later.
    animator.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_FALSE(animator.GetBool(kGrounding));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseIt) {
    animator.SetTrigger(kGrounding);  // in Idle, nothing leaves on Grounding
    // Only a transition that is taken lowers a trigger. A step that finds no use for it leaves it
    // raised, and it then works as soon as Falling is entered.
    animator.Tick(0.1f);
    EXPECT_TRUE(animator.GetBool(kGrounding));
    animator.Play(kFalling);
    animator.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_FALSE(animator.GetBool(kGrounding));

    animator.SetTrigger(kGrounding);
    // The animator is in Idle here, so the trigger is still unused when it is withdrawn, and the
    // later step in Falling finds nothing to act on.
    animator.ResetTrigger(kGrounding);
    animator.Play(kFalling);
    animator.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateHash(), kFalling);
}

TEST_F(AnimatorTest, ExitTimeTransitionFiresWhenTheClipEnds) {
    animator.Play(kIntro);
    // Intro is 1 s long: 0.9 stays below the exit time of 1.0, and the next 0.2 s brings it to 1.1
    // and past it.
    animator.Tick(0.9f);
    EXPECT_EQ(animator.CurrentStateHash(), kIntro);
    animator.Tick(0.2f);
    EXPECT_EQ(animator.CurrentStateHash(), kShown);
}

// The animator keeps its controller's names hashed; conditions and transitions added to
// the controller after it started are still the ones it goes by.
TEST_F(AnimatorTest, TransitionsEditedAfterTheFirstStepAreFollowed) {
    animator.Play(kFalling);
    // This step runs before the edit, so the animator has already worked with the old list of
    // conditions when a new one is added.
    animator.Tick(0.1f);
    controller.transitions[0].conditions.push_back({"Mirror", AnimatorConditionMode::If, 0.0f});
    animator.SetTrigger(kGrounding);
    animator.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateHash(), kFalling);  // Mirror is not set
    // The trigger is not set again. The step before failed on Mirror and must have left Grounding
    // raised, or this one could not reach Idle: a transition needs all its conditions, and one
    // that fails uses up no trigger.
    animator.SetBool(kMirror, true);
    animator.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);

    AnimatorTransition pull;
    pull.from = "Idle";
    pull.to = "Pull";
    pull.conditions = {{"Speed", AnimatorConditionMode::Greater, 2.0f}};
    controller.transitions.push_back(pull);
    // The condition is Speed above 2. The default of 1 would not meet it, but 3 does, so the next
    // step leaves Idle by the transition just added.
    animator.SetFloat(kSpeed, 3.0f);
    animator.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateHash(), kPull);
}

// With no controller there is no list of names to check against, so each hash is taken as given.
// Before the first Play the state is 0.
TEST(AnimatorWithoutController, AcceptsAnyStateAndParameter) {
    Animator bare;
    const int pinched = Animator::StringToHash("Pinched");
    EXPECT_EQ(bare.CurrentStateHash(), 0);
    bare.Play(pinched);
    EXPECT_EQ(bare.CurrentStateHash(), pinched);
    // The clip length is unknown without a controller and counts as 1 s, so 0.5 s gives a
    // normalised time of 0.5. The phase tests below rely on this.
    bare.Tick(0.5f);
    EXPECT_FLOAT_EQ(bare.NormalizedTime(), 0.5f);
    bare.SetFloat(kSpeed, 2.5f);
    bare.SetBool(kMirror, true);
    EXPECT_FLOAT_EQ(bare.GetFloat(kSpeed), 2.5f);
    EXPECT_TRUE(bare.GetBool(kMirror));
    bare.CrossFade(kIdle, 0.1f);
    EXPECT_EQ(bare.NextStateHash(), kIdle);
}

TEST(AnimatorLifecycle, ReactivationRestartsTheStateMachine) {
    // Declared before the scene, so the controller is still there when the scene and the animator
    // in it are destroyed.
    AnimatorController controller = MakeController();
    Scene scene("test");
    SceneObject* object = scene.CreateObject("Fisherman");
    auto* animator = object->AddBehaviour<Animator>();
    animator->controller = &controller;
    animator->Play(kPull);
    animator->SetBool(kMirror, true);
    // Switching the object off and on again puts the animator back to its default state and its
    // parameters back to their defaults.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateHash(), kIdle);
    EXPECT_FALSE(animator->GetBool(kMirror));

    // With this flag set, the same round trip keeps the state. Play is needed again first, because
    // the earlier reactivation went back to Idle.
    animator->keepAnimatorStateOnDisable = true;
    animator->Play(kPull);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateHash(), kPull);
}

TEST(AnimatorLifecycle, CopyKeepsTheAuthoredFieldsOnly) {
    AnimatorController controller = MakeController();
    Animator original;
    original.controller = &controller;
    original.speed = 1.5f;
    // Pull is running state, not a set field, so the copy must not take it over: it begins in
    // Idle, with the same controller pointer and speed.
    original.Play(kPull);
    Animator copy(original);
    EXPECT_EQ(copy.controller, &controller);
    EXPECT_FLOAT_EQ(copy.speed, 1.5f);
    EXPECT_EQ(copy.CurrentStateHash(), kIdle);
}

TEST(AnimatorPhase, TicksOnlyEnabledAnimatorsOfActiveObjects) {
    Scene scene("test");
    auto* live = scene.CreateObject("Live")->AddBehaviour<Animator>();
    auto* off = scene.CreateObject("Disabled")->AddBehaviour<Animator>();
    SceneObject* hidden = scene.CreateObject("Hidden");
    auto* asleep = hidden->AddBehaviour<Animator>();
    // All three are put into the same state before two are switched off, so a time of 0 at the end
    // shows that the phase passed them by.
    for (Animator* a : {live, off, asleep}) a->Play(kIdle);
    off->SetEnabled(false);
    hidden->SetActive(false);
    Animator::UpdateAll(scene, 0.25f);
    EXPECT_FLOAT_EQ(live->NormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(off->NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(asleep->NormalizedTime(), 0.0f);
}

// The phase walks a list kept between steps; whatever happens to an animator's object after
// the first step decides the next one.
TEST(AnimatorPhase, FollowsTheObjectsAfterTheFirstStep) {
    // Members are built in the order written, so the scene exists before the objects made in it,
    // and Holder before its animator. Hidden is switched off last and serves as the inactive place
    // to move or add things to.
    struct World {
        Scene scene{"test"};
        SceneObject* parent = scene.CreateObject("Parent");
        SceneObject* holder = scene.CreateObject("Holder", &parent->transform());
        SceneObject* hidden = scene.CreateObject("Hidden");
        Animator* animator = holder->AddBehaviour<Animator>();
        World() { hidden->SetActive(false); }
    };
    struct Case {
        const char* what;
        std::function<Animator*(World&)> change;  // the animator to look at afterwards
        bool advances;
    };
    // The cases cover the ways an animator can start or stop counting: its own object, an
    // ancestor, a move in the hierarchy, its enabled field and a late addition. The case that
    // writes enabled directly bypasses SetEnabled, so the phase cannot depend on being told of the
    // change.
    const Case cases[] = {
        {"unchanged", [](World& w) { return w.animator; }, true},
        {"its object deactivated",
         [](World& w) {
             w.holder->SetActive(false);
             return w.animator;
         },
         false},
        {"its object deactivated and reactivated",
         [](World& w) {
             w.holder->SetActive(false);
             w.holder->SetActive(true);
             return w.animator;
         },
         true},
        {"its parent deactivated",
         [](World& w) {
             w.parent->SetActive(false);
             return w.animator;
         },
         false},
        {"moved under an inactive object",
         [](World& w) {
             w.holder->transform().SetParent(&w.hidden->transform());
             return w.animator;
         },
         false},
        {"moved there and back",
         [](World& w) {
             w.holder->transform().SetParent(&w.hidden->transform());
             w.holder->transform().SetParent(&w.parent->transform());
             return w.animator;
         },
         true},
        {"switched off by a plain write",
         [](World& w) {
             w.animator->enabled = false;
             return w.animator;
         },
         false},
        {"added to an active object afterwards",
         [](World& w) { return w.scene.CreateObject("New")->AddBehaviour<Animator>(); }, true},
        {"added to an inactive object afterwards",
         [](World& w) { return w.hidden->AddBehaviour<Animator>(); }, false},
        {"added to an inactive object that is then shown",
         [](World& w) {
             Animator* a = w.hidden->AddBehaviour<Animator>();
             w.hidden->SetActive(true);
             return a;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so that no change carries over into the next one.
        World world;
        // This first step must come before the change, so that the kept list exists and the change
        // has to be reflected in it.
        Animator::UpdateAll(world.scene, 0.1f);
        Animator* looked = c.change(world);
        // The explicit time 0 clears whatever the first step added, so the value checked below
        // comes from the second step alone.
        looked->Play(kIdle, -1, 0.0f);
        Animator::UpdateAll(world.scene, 0.25f);
        EXPECT_FLOAT_EQ(looked->NormalizedTime(), c.advances ? 0.25f : 0.0f);
    }
}
