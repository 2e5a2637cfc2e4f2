// The frame driver's rules: lifecycle order, deferred removal, lookups,
// scene changes, timed calls, input and checked references.
#include "platform/world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/widgets.h"

namespace quarry {
namespace {

using Events = std::vector<std::string>;

// Records its lifecycle calls into a shared list.
class Probe : public Component {
  QUARRY_COMPONENT(Probe)
 public:
  Probe(Events* events, std::string name) : events_(events), name_(std::move(name)) { ticks_ = true; }
  void OnCreate() override { events_->push_back(name_ + ".create"); }
  void OnBegin() override { events_->push_back(name_ + ".begin"); }
  // The tick is recorded before the hook runs, so whatever the hook adds to the list follows this
  // probe's own entry.
  void Tick() override {
    events_->push_back(name_ + ".tick");
    if (onTick) onTick();
  }
  std::function<void()> onTick;

 private:
  // Not owned: the list must outlive every call that records into it.
  Events* events_;
  std::string name_;
};

// Gives each test a fresh world with default services, a template library and one event list that
// all its probes share, so the order of calls across objects can be compared as a whole.
class WorldTest : public testing::Test {
 protected:
  WorldTest() : world(Services{}, &library) {}

  // The object's name serves lookups, while name labels the events. The component belongs to the
  // object, so the returned reference must not be used once that object is removed.
  Probe& AddProbe(std::string_view objectName, std::string name, Object* parent = nullptr, std::string_view tag = {}) {
    Object* o = world.CreateObject(objectName, parent, tag);
    return o->AddComponent<Probe>(&events, std::move(name));
  }

  // Declared ahead of the world, which holds its address: it is built first and destroyed last.
  // The event list goes before the world does, so a probe must not record anything while being
  // destroyed.
  TemplateLibrary library;
  World world;
  Events events;
};

TEST_F(WorldTest, SceneComponentsAllCreateThenAllBeginBeforeAnyTick) {
  world.RegisterScene("One", [this](World& w) {
    w.CreateObject("a")->AddComponent<Probe>(&events, "a");
    w.CreateObject("b")->AddComponent<Probe>(&events, "b");
  });
  ASSERT_TRUE(world.LoadScene("One"));
  // Carries out the requested change at once, outside a frame. A frame also does this by itself,
  // as the scene change test below relies on.
  world.ApplyPendingScene();
  world.Frame(0.1f);
  EXPECT_EQ(events, (Events{"a.create", "b.create", "a.begin", "b.begin", "a.tick", "b.tick"}));
}

TEST_F(WorldTest, ComponentMadeDuringATickBeginsRightAfterThatCallAndTicksNextFrame) {
  const Template* recipe = library.Add("child", [this](World& w) {
    Object* o = w.CreateObject("child");
    o->AddComponent<Probe>(&events, "child");
    return o;
  });
  Probe& a = AddProbe("a", "a");
  AddProbe("b", "b");
  // Limits the hook to one child; otherwise the last frame would make another and its list would
  // not match.
  bool spawned = false;
  // Gets the create, begin and first tick of a and b out of the way, so the lists below hold only
  // what the spawning causes.
  world.Frame(0.1f);
  a.onTick = [&] {
    if (spawned) return;
    spawned = true;
    world.Instantiate(recipe, {}, 0, nullptr);
    events.push_back("a.returns");
  };
  events.clear();
  world.Frame(0.1f);
  // Creation happens inside Instantiate, ahead of "a.returns". Beginning waits until a's tick is
  // over but comes before b's, and no "child.tick" appears in this frame.
  EXPECT_EQ(events, (Events{"a.tick", "child.create", "a.returns", "child.begin", "b.tick"}));
  events.clear();
  world.Frame(0.1f);
  EXPECT_EQ(events, (Events{"a.tick", "b.tick", "child.tick"}));
}

TEST_F(WorldTest, RemovedObjectIsStillFoundUntilTheEndOfTheFrame) {
  Probe& killer = AddProbe("killer", "killer");
  Object* block = world.CreateObject("block", nullptr, "MiningObject");
  // Made after the killer, so it ticks later in the same frame and looks for the block when its
  // removal has already been asked for.
  Probe& watcher = AddProbe("watcher", "watcher");
  ObjectRef ref(block);
  bool seenAfterRemoval = false;
  killer.onTick = [&] {
    world.Destroy(block);
    // Asking twice in one frame must be harmless; the second request finds the object still
    // present.
    world.Destroy(block);
  };
  watcher.onTick = [&] { seenAfterRemoval = world.FindWithTag("MiningObject") != nullptr; };
  world.Frame(0.1f);
  EXPECT_TRUE(seenAfterRemoval);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.FindWithTag("MiningObject"), nullptr);
  // The block is gone after that frame and the hook still holds its raw pointer, so the hook must
  // be cleared before another frame runs.
  killer.onTick = nullptr;
  world.Frame(0.1f);
  EXPECT_FALSE(seenAfterRemoval);
}

TEST_F(WorldTest, LookupsSkipInactiveObjectsAndObjectsUnderAnInactiveParent) {
  Object* panel = world.CreateObject("panel", nullptr, "ShopMenuUI");
  Object* parent = world.CreateObject("parent");
  Object* child = world.CreateObject("child", parent, "ShopMenuUI");
  Probe& probe = child->AddComponent<Probe>(&events, "child");
  (void)probe;
  // Two ways to be inactive: the panel by its own switch, the child only through its parent.
  panel->SetActive(false);
  parent->SetActive(false);
  world.Frame(0.1f);
  // Being inactive holds back ticks, not the begin call: the child still begins in its first
  // frame.
  EXPECT_EQ(events, (Events{"child.create", "child.begin"}));
  events.clear();
  world.Frame(0.1f);
  EXPECT_EQ(world.FindWithTag("ShopMenuUI"), nullptr);
  EXPECT_EQ(world.CountWithTag("ShopMenuUI"), 0);
  EXPECT_TRUE(events.empty()) << "a component under an inactive parent must not tick";
  parent->SetActive(true);
  EXPECT_EQ(world.FindWithTag("ShopMenuUI"), child);
  panel->SetActive(true);
  EXPECT_EQ(world.FindWithTag("ShopMenuUI"), panel) << "the first in creation order";
  EXPECT_EQ(world.CountWithTag("ShopMenuUI"), 2);
}

// A switch during the ticks counts from that moment: an object switched on
// ahead of the ticking one ticks in the same frame, one behind it from the
// next; one switched off or moved under an inactive parent stops at once.
TEST_F(WorldTest, SwitchingObjectsDuringTheTicksCountsFromThatMoment) {
  Probe& early = AddProbe("early", "early");
  Probe& switcher = AddProbe("switcher", "switcher");
  Probe& later = AddProbe("later", "later");
  Probe& stopped = AddProbe("stopped", "stopped");
  Object* hidden = world.CreateObject("hidden");
  Probe& moved = AddProbe("moved", "moved");
  hidden->SetActive(false);
  world.Frame(0.1f);
  // Switched off only after a full frame, so both have already begun and the later lists contain
  // ticks alone.
  early.GetObject().SetActive(false);
  later.GetObject().SetActive(false);
  switcher.onTick = [&] {
    early.GetObject().SetActive(true);
    later.GetObject().SetActive(true);
    stopped.GetObject().SetActive(false);
    moved.GetObject().SetParent(hidden);
  };
  events.clear();
  world.Frame(0.1f);
  // The pass has already gone by early, which waits a frame, but has yet to reach later, which
  // ticks now. The other two lose their turn although they were active when the frame started.
  EXPECT_EQ(events, (Events{"switcher.tick", "later.tick"}));
  switcher.onTick = nullptr;
  events.clear();
  world.Frame(0.1f);
  EXPECT_EQ(events, (Events{"early.tick", "switcher.tick", "later.tick"}));
  hidden->SetActive(true);
  stopped.GetObject().SetActive(true);
  // Moving it under the hidden parent left its own switch on, so activating that parent is enough.
  EXPECT_TRUE(moved.GetObject().ActiveInHierarchy());
  events.clear();
  world.Frame(0.1f);
  EXPECT_EQ(events, (Events{"early.tick", "switcher.tick", "later.tick", "stopped.tick", "moved.tick"}))
      << "ticks keep the order of creation, whatever the order of switching";
}

TEST_F(WorldTest, SceneChangeKeepsOnlyObjectsMarkedToSurvive) {
  ObjectRef kept, dropped;
  world.RegisterScene("First", [&](World& w) {
    Object* music = w.CreateObject("music", nullptr, "music");
    w.DontDestroyOnLoad(music);
    kept.Reset(music);
    dropped.Reset(w.CreateObject("block"));
  });
  world.RegisterScene("Second", [](World& w) { w.CreateObject("other"); });
  // Scenes can also be chosen by number, counted from 0 in order of registration.
  world.LoadScene(0);
  world.ApplyPendingScene();
  world.Frame(0.1f);
  EXPECT_FALSE(world.LoadScene("level1")) << "an unknown scene name is refused";
  // The refused request must leave nothing pending: after this frame the first scene and its
  // unmarked object are still there.
  world.Frame(0.1f);
  EXPECT_EQ(world.SceneName(), "First");
  EXPECT_TRUE(dropped);
  world.LoadScene(1);
  world.Frame(0.1f);
  EXPECT_EQ(world.SceneName(), "Second");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_NE(world.FindByName("other"), nullptr);
}

class Shaker : public Component {
  QUARRY_COMPONENT(Shaker)
 public:
  void Step() {
    ++calls;
    if (tally) ++*tally;
    // The count is raised first, so the call numbered stopAt cancels from inside itself. The
    // default of -1 never matches, because the count is at least 1 here.
    if (calls == stopAt) GetWorld().CancelInvoke(this);
  }
  int calls = 0;
  int stopAt = -1;
  int* tally = nullptr;  // counts calls where the test can still read it once the shaker is gone
};

TEST_F(WorldTest, EachStartAddsATimedCallAndOneCancelEndsThemAll) {
  Shaker& s = world.CreateObject("s")->AddComponent<Shaker>();
  world.InvokeRepeating<&Shaker::Step>(&s, 0.0f, 0.01f);
  world.Frame(0.005f);
  EXPECT_EQ(s.calls, 1) << "a call with no delay runs in the frame it was started in";
  world.InvokeRepeating<&Shaker::Step>(&s, 0.0f, 0.01f);
  EXPECT_EQ(world.InvokeCount(&s), 2);
  world.Frame(0.02f);
  // Three more runs from two timed calls in a single frame: at least one ran twice, so periods
  // that pass within a long frame are made up. The bound is loose to allow for rounding of the
  // times.
  EXPECT_GE(s.calls, 4);
  s.stopAt = s.calls + 1;
  // Five periods long, so a cancel that only took hold from the next frame would show up as extra
  // calls.
  world.Frame(0.05f);
  EXPECT_EQ(s.calls, s.stopAt) << "no call runs after the cancel, even in the same frame";
  EXPECT_EQ(world.InvokeCount(&s), 0);
  world.Frame(0.05f);
  EXPECT_EQ(s.calls, s.stopAt);
}

TEST_F(WorldTest, TimedCallsEndWithTheirObject) {
  Object* o = world.CreateObject("s");
  Shaker& s = o->AddComponent<Shaker>();
  int calls = 0;
  s.tally = &calls;
  Ref<Shaker> ref(&s);
  world.InvokeRepeating<&Shaker::Step>(&s, 0.0f, 0.01f);
  world.Destroy(o);
  world.Frame(0.1f);
  EXPECT_GT(calls, 0) << "the call still runs in the frame its object is removed in";
  EXPECT_FALSE(ref);
  const int atRemoval = calls;
  world.Frame(0.1f);
  world.Frame(0.1f);
  EXPECT_EQ(calls, atRemoval) << "no call after its object has gone";
}

TEST_F(WorldTest, DelayedRemovalHappensAtItsTime) {
  Object* o = world.CreateObject("text", nullptr, "HitDMG");
  ObjectRef ref(o);
  world.Destroy(o, 1.0f);
  // Nine frames reach 0.9 of the 1.0 delay. The next one is 0.11 long, giving 1.01, so rounding in
  // the sum cannot leave the removal just short of its time.
  for (int i = 0; i < 9; ++i) world.Frame(0.1f);
  EXPECT_TRUE(ref);
  world.Frame(0.11f);
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, RefsToReusedSlotsStayEmpty) {
  Object* first = world.CreateObject("first");
  ObjectRef ref(first);
  world.Destroy(first);
  world.Frame(0.1f);
  Object* second = world.CreateObject("second");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ObjectRef(second));
  Ref<Shaker> comp(&second->AddComponent<Shaker>());
  world.Destroy(second);
  world.Frame(0.1f);
  EXPECT_EQ(comp.Get(), nullptr);
}

// A reference outlives its world: it then reads as empty, also when a new
// world has an object in the very slot and generation it names.
TEST(RefTest, ReadsAsEmptyOnceItsWorldIsGone) {
  auto world = std::make_unique<World>(Services{});
  Object* object = world->CreateObject("kept");
  // Copied out along with the id, since the object cannot be asked once its world is gone.
  const Handle handle = object->GetHandle();
  const uint64_t id = world->Id();
  ObjectRef ref(object);
  Ref<Text> text(&object->AddComponent<Text>());
  Ref<Component> component(text);
  EXPECT_EQ(World::Living(id), world.get());
  world.reset();
  EXPECT_EQ(World::Living(id), nullptr);
  EXPECT_EQ(World::Living(0), nullptr);
  auto next = std::make_unique<World>(Services{});
  Object* other = next->CreateObject("new");
  // Gives the new world a Text as well, so the old component reference is also tested against a
  // world that has one.
  other->AddComponent<Text>();
  // The test proves nothing unless the new object repeats the old handle; only the world's id then
  // tells the two apart.
  ASSERT_EQ(other->GetHandle(), handle);
  EXPECT_NE(next->Id(), id);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(text.Get(), nullptr);
  EXPECT_EQ(text.operator->(), nullptr);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_TRUE(ref == ObjectRef());
}

// Games run side by side on threads of their own (as tests do): each world
// finds its own references, and none another's.
TEST(RefTest, WorldsMadeOnSeveralThreadsKeepTheirOwnReferences) {
  constexpr int kThreads = 4, kRounds = 200;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&wrong] {
      // Lives across rounds while each world ends with its round, so it must read as empty when
      // the next world has made its own probe.
      ObjectRef old;
      for (int round = 0; round < kRounds; ++round) {
        World world{Services{}};
        ObjectRef ref(world.CreateObject("probe"));
        if (!ref || old || World::Living(world.Id()) != &world) ++wrong;
        old = ref;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(WorldTest, InstantiateKeepsPositionAndRotationRelativeToTheParent) {
  const Template* recipe = library.Add("dot", [](World& w) { return w.CreateObject("dot"); });
  Object* layer = world.CreateObject("layer");
  layer->position = {100, 200, 0};
  layer->rotation = 90;
  Object* dot = world.Instantiate(recipe, {10, 0, 0}, -7, layer);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->Parent(), layer);
  EXPECT_FLOAT_EQ(dot->position.x, 10);
  EXPECT_FLOAT_EQ(dot->rotation, -7);
  // The parent's quarter turn carries (10, 0) to (0, 10), and adding its position gives (100,
  // 210). A tolerance is used because the turn is not exact in floats. Rotations simply add: 90 -
  // 7 = 83.
  EXPECT_NEAR(dot->WorldPosition().x, 100, 1e-3);
  EXPECT_NEAR(dot->WorldPosition().y, 210, 1e-3);
  EXPECT_FLOAT_EQ(dot->WorldRotation(), 83);
  EXPECT_EQ(world.LoadTemplate("dot"), recipe);
  EXPECT_EQ(world.LoadTemplate("missing"), nullptr);
}

TEST_F(WorldTest, KeyWentDownForOneFrameAndHeldUntilUp) {
  world.QueueKey(Key::Back, true);
  world.Frame(0.1f);
  EXPECT_TRUE(world.KeyWentDown(Key::Back));
  EXPECT_TRUE(world.KeyHeld(Key::Back));
  world.Frame(0.1f);
  EXPECT_FALSE(world.KeyWentDown(Key::Back));
  EXPECT_TRUE(world.KeyHeld(Key::Back));
  world.QueueKey(Key::Back, false);
  world.Frame(0.1f);
  EXPECT_FALSE(world.KeyHeld(Key::Back));
  // Down and up between two frames: seen down for one frame, then up.
  world.QueueKey(Key::K, true);
  // Both changes wait for the same frame. The release must not cancel the press, or a quick tap
  // would go unseen, so it shows one frame later.
  world.QueueKey(Key::K, false);
  world.Frame(0.1f);
  EXPECT_TRUE(world.KeyWentDown(Key::K));
  EXPECT_TRUE(world.KeyHeld(Key::K));
  world.Frame(0.1f);
  EXPECT_FALSE(world.KeyWentDown(Key::K));
  EXPECT_FALSE(world.KeyHeld(Key::K));
}

TEST_F(WorldTest, PointerHandlerThatAddsAHandlerRunsSafelyAndTheNewOneRunsToo) {
  Object* o = world.CreateObject("target");
  PointerEvents& pe = o->AddComponent<PointerEvents>();
  Events* log = &events;
  PointerEvents* self = &pe;
  // Kept small, so the handler lives inside the list it grows; it uses its
  // captures after the list has moved.
  pe.onDown.push_back([log, self] {
    // The size limit keeps the list from growing without end; this test only reaches three
    // handlers.
    if (self->onDown.size() < 8) self->onDown.push_back([log] { log->push_back("added"); });
    log->push_back("first");
  });
  world.QueuePointer(o, true);
  world.Frame(0.1f);
  EXPECT_EQ(events, (Events{"first", "added"}));
  events.clear();
  world.QueuePointer(o, true);
  world.Frame(0.1f);
  // The list held two handlers before this event and the first adds a third, which runs in the
  // same event: one "added" from each.
  EXPECT_EQ(events, (Events{"first", "added", "added"}));
}

TEST_F(WorldTest, ClicksReachOnlyActiveInteractableButtons) {
  Object* o = world.CreateObject("button");
  Button& b = o->AddComponent<Button>();
  Shaker& target = o->AddComponent<Shaker>();
  b.Bind(target, "Step", &Shaker::Step);
  struct Case {
    bool active, interactable;
    int expected;
  } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
  for (const Case& c : cases) {
    target.calls = 0;
    // Both switches are set anew for each case, so the inactive state of the second does not carry
    // over into the third.
    o->SetActive(c.active);
    b.interactable = c.interactable;
    world.QueueClick(&b);
    world.Frame(0.1f);
    EXPECT_EQ(target.calls, c.expected) << "active " << c.active << ", interactable " << c.interactable;
  }
}

}  // namespace
}  // namespace quarry
