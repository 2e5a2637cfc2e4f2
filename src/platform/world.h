// The world: owns the scene objects, runs the frame, delivers input and timed
// calls, replaces scenes and holds the services.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/services.h"

namespace quarry {

class Button;
class InputField;
// The game's shared state: defined by the game, only carried by the engine.
struct GameState;

// A recipe that builds an object tree with its components and settings.
struct Template {
  std::string name;
  std::function<Object*(World&)> build;
};

// Templates by name; a resource path ("FloatingDMG/DMGHits") is a name too.
// Outlives the worlds that use it, so template pointers stay valid.
class TemplateLibrary {
 public:
  const Template* Add(std::string name, std::function<Object*(World&)> build);
  const Template* Find(std::string_view name) const;
  const std::deque<Template>& All() const { return templates_; }

 private:
  std::deque<Template> templates_;
};

enum class Key : uint8_t { Back, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Count };
// "back" or a single letter; false for anything else.
bool ParseKey(std::string_view name, Key& out);

class World {
 public:
  explicit World(const Services& services, const TemplateLibrary* templates = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Unique in the process: a world built later never has an earlier one's id,
  // even at the same address. A Ref keeps its target's world by this id, so
  // it reads as empty once that world is gone.
  uint64_t Id() const { return id_; }
  // The living world with that id; nullptr once it has been destroyed (and
  // for 0). Safe on any thread, while no other thread destroys that world.
  static World* Living(uint64_t id);

  // Services.
  Random& Rand() const { return *services_.random; }
  Log& GetLog() const { return *services_.log; }
  Clock& GetClock() const { return *services_.clock; }
  AudioDevice& Audio() const { return *services_.audio; }
  AdService& Ads() const { return *services_.ads; }
  UrlOpener& Urls() const { return *services_.urls; }
  PrefStore& Prefs() const { return *services_.prefs; }
  NoticeBoard& Notices() const { return *services_.notices; }
  SaveTransfer& Saves() const { return *services_.saves; }
  Vibrator& Vibration() const { return *services_.vibrator; }
  char DecimalSeparator() const { return services_.decimalSeparator; }

  // The game's own state; the engine only hands it to the components.
  void SetState(GameState* state) { state_ = state; }
  GameState& State() const {
    QUARRY_ASSERT(state_);
    return *state_;
  }

  // Objects.
  Object* CreateObject(std::string_view name, Object* parent = nullptr, std::string_view tag = {});
  // Builds a copy of the template and puts it under the parent with the given
  // position and rotation relative to that parent.
  Object* Instantiate(const Template* recipe, Vec3 position, float rotation, Object* parent);
  const Template* LoadTemplate(std::string_view path) const;
  const TemplateLibrary* Templates() const { return templates_; }
  // Removal happens at the end of the frame; until then lookups still find
  // the object. Destroying twice is harmless.
  void Destroy(Object* object);
  void Destroy(Object* object, float delaySeconds);
  // Between frames: removes what was destroyed now, as the end of a frame
  // does, for code that changes the scene outside the frames.
  void SweepNow() {
    if (!inFrame_) Sweep();
  }
  void DontDestroyOnLoad(Object* object);

  // The first active object (active with all parents) with the tag, in
  // creation order; nullptr when none.
  Object* FindWithTag(std::string_view tag) const;
  int CountWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
  // Any object with the name, active or not.
  Object* FindByName(std::string_view name) const;
  const std::vector<Object*>& Objects() const { return objects_; }
  bool Alive(Handle h) const;
  // Alive for a handle this world gave out (a Ref's, once its world id is
  // this world's), which needs no range check: the slots only grow.
  bool AliveOwn(Handle h) const {
    QUARRY_ASSERT(h.index < slots_.size());
    const Slot& slot = slots_[h.index];
    return slot.generation == h.generation && slot.object != nullptr;
  }

  // Scenes, by build index (registration order) and by name. A request takes
  // effect at the next frame boundary; an unknown scene changes nothing.
  void RegisterScene(std::string name, std::function<void(World&)> build);
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  int SceneIndex() const { return sceneIndex_; }
  std::string_view SceneName() const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  bool SceneChangePending() const { return pendingScene_ >= 0; }
  // Between frames: applies a requested scene change now (program start).
  void ApplyPendingScene() {
    if (pendingScene_ >= 0 && !inFrame_) ApplySceneChange(false);
  }

  // The frame.
  void Frame(float dt);
  float DeltaTime() const { return dt_; }
  double Time() const { return time_; }
  uint64_t FrameIndex() const { return frameIndex_; }
  // Moves on whenever a component is added or destroyed, so that a front end
  // can keep what it found among the components until they change.
  uint64_t ComponentChanges() const { return componentChanges_; }
  void Quit() { running_ = false; }
  bool Running() const { return running_; }

  // Keyboard: went down in this frame, or held in this frame.
  bool KeyWentDown(Key key) const { return keyDown_[static_cast<size_t>(key)]; }
  bool KeyHeld(Key key) const { return keyHeld_[static_cast<size_t>(key)]; }

  // Input is queued and delivered at the start of the next frame.
  void QueueKey(Key key, bool down);
  void QueueClick(Button* button);
  void QueuePointer(Object* object, bool down);
  void QueueText(InputField* field, std::string text);

  // Repeating timed calls of a component's operation, on the frame thread.
  // Each start adds one more call; CancelInvoke ends all of the component's.
  template <auto Method, class T>
  void InvokeRepeating(T* component, float delay, float period) {
    AddTimer(
        component, [](Component* c) { (static_cast<T*>(c)->*Method)(); }, delay, period);
  }
  void CancelInvoke(Component* component);
  int InvokeCount(const Component* component) const;

  // Runs game code from outside a frame step (handlers, callbacks), then
  // gives components it created their OnBegin.
  template <class F>
  void Dispatch(F&& fn) {
    fn();
    FlushBegins();
  }

  // Called by Object::Attach.
  void Register(Component* component);
  void RetagObject(Object* object, std::string_view oldTag);

 private:
  friend class Object;
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 1;
  };
  struct Timer {
    Component* component;
    Handle owner;
    void (*fn)(Component*);
    double next;
    double period;
    uint64_t order;
    bool dead;
  };
  struct TagBucket {
    std::string tag;
    std::vector<Object*> objects;
  };
  struct SceneDef {
    std::string name;
    std::function<void(World&)> build;
  };
  struct InputEvent {
    enum class Kind : uint8_t { Key, Click, PointerDown, PointerUp, Text } kind = Kind::Key;
    Key key = Key::Back;
    bool down = false;
    Ref<Component> target;
    ObjectRef object;
    std::string text;
  };
  struct DelayedDestroy {
    Handle handle;
    double at;
  };

  void AddTimer(Component* c, void (*fn)(Component*), float delay, float period);
  void FlushBegins();
  void CreatePending();
  void DeliverInput();
  void RunTimers();
  void TickAll();
  // After an object was switched or moved: whether it and its subtree are
  // active in the hierarchy, and the tickers listed accordingly.
  void Reshow(Object& o);
  void List(Component* c);
  void Unlist(Component* c);
  void Sweep();
  void DestroyNow(Object* object);
  void ApplySceneChange(bool atFrameStart);
  TagBucket* Bucket(std::string_view tag);
  const TagBucket* Bucket(std::string_view tag) const;

  const uint64_t id_;
  Services services_;
  NullLog nullLog_;
  NullAudio nullAudio_;
  NullAds nullAds_;
  NullUrlOpener nullUrls_;
  NullVibrator nullVibrator_;
  SeededRandom defaultRandom_;
  FixedClock defaultClock_;
  MemoryPrefStore defaultPrefs_;
  NoticeBoard defaultNotices_;
  SaveTransfer nullSaves_;
  const TemplateLibrary* templates_;
  GameState* state_ = nullptr;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Object*> objects_;  // live objects in creation order
  // Tickers whose objects are active in the hierarchy, in the order they
  // became tickers: switching an object on or off lists or unlists its
  // subtree's, so an inactive page costs nothing per frame.
  std::vector<Component*> live_;
  std::vector<Component*> toCreate_;  // waiting for OnCreate (tree still being built)
  std::vector<Component*> toBegin_;   // waiting for OnBegin
  std::vector<TagBucket> tags_;
  // Places in tags_ by the tags' hashes (open addressing; -1 for none);
  // beyond half of it full, lookups walk tags_.
  static constexpr size_t kTagSlots = 64;
  static size_t TagSlot(std::string_view tag);
  std::array<int32_t, kTagSlots> tagSlots_ = MakeEmptySlots();
  static constexpr std::array<int32_t, kTagSlots> MakeEmptySlots() {
    std::array<int32_t, kTagSlots> slots{};
    for (int32_t& s : slots) s = -1;
    return slots;
  }
  std::vector<Handle> destroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<Timer> timers_;
  std::vector<InputEvent> input_;
  std::vector<InputEvent> inputLater_;
  std::vector<SceneDef> scenes_;
  bool keyDown_[static_cast<size_t>(Key::Count)] = {};
  bool keyHeld_[static_cast<size_t>(Key::Count)] = {};

  int building_ = 0;  // >0 while a scene or template builds its tree
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  bool inFrame_ = false;
  bool running_ = true;
  bool anyDestroyed_ = false;
  uint64_t componentChanges_ = 0;
  uint64_t frameIndex_ = 0;
  uint64_t timerOrder_ = 0;
  uint64_t nextSerial_ = 0;
  uint64_t nextTickOrder_ = 0;
  uint64_t liveChanges_ = 0;  // moves on whenever live_ changes or a component is registered
  uint64_t shownCount_ = 0;   // objects switched on so far, for Object::ShownAt
  double time_ = 0;
  float dt_ = 0;
};

}  // namespace quarry
