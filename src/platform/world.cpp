// The frame driver: object lifetime, lookups, input, timed calls, scenes.
#include "platform/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "platform/widgets.h"

namespace quarry {

const Template* TemplateLibrary::Add(std::string name, std::function<Object*(World&)> build) {
  templates_.push_back(Template{std::move(name), std::move(build)});
  return &templates_.back();
}

const Template* TemplateLibrary::Find(std::string_view name) const {
  for (const Template& t : templates_)
    if (t.name == name) return &t;
  return nullptr;
}

bool ParseKey(std::string_view name, Key& out) {
  if (name == "back") {
    out = Key::Back;
    return true;
  }
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    out = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    return true;
  }
  return false;
}

namespace {

// The living worlds by id. A world's id is its slot in this table (the low
// bits) over the count of worlds made before it (the rest), so no id comes
// twice and finding a world by its id is two loads. A slot holds the id
// inverted, so that a free slot (0) matches no id, 0 included. Slots are
// taken and given back with atomics: worlds made on several threads (tests
// run games side by side) need no lock, and a lookup never takes one.
constexpr unsigned kWorldSlotBits = 10;
constexpr uint64_t kWorldSlots = uint64_t{1} << kWorldSlotBits;
constexpr uint64_t kSlotTaken = ~uint64_t{1};  // being filled: 1 is no id, ids start at kWorldSlots
struct LiveWorld {
  std::atomic<uint64_t> invertedId;
  std::atomic<World*> world;
};
LiveWorld liveWorlds[kWorldSlots];
std::atomic<uint64_t> worldsMade{0};

uint64_t EnterWorld(World* world) {
  for (uint64_t slot = 0; slot < kWorldSlots; ++slot) {
    LiveWorld& live = liveWorlds[slot];
    uint64_t free = 0;
    if (!live.invertedId.compare_exchange_strong(free, kSlotTaken, std::memory_order_acquire)) continue;
    const uint64_t id = (worldsMade.fetch_add(1, std::memory_order_relaxed) + 1) << kWorldSlotBits | slot;
    live.world.store(world, std::memory_order_relaxed);
    live.invertedId.store(~id, std::memory_order_release);
    return id;
  }
  std::fprintf(stderr, "quarry: more than %llu worlds at once\n", static_cast<unsigned long long>(kWorldSlots));
  std::abort();
}

void LeaveWorld(uint64_t id) { liveWorlds[id & (kWorldSlots - 1)].invertedId.store(0, std::memory_order_release); }

}  // namespace

World* World::Living(uint64_t id) {
  const LiveWorld& live = liveWorlds[id & (kWorldSlots - 1)];
  return live.invertedId.load(std::memory_order_acquire) == ~id ? live.world.load(std::memory_order_relaxed) : nullptr;
}

bool HandleAlive(uint64_t worldId, Handle h) {
  // World::Living, without asking again for a world that the id found.
  const LiveWorld& live = liveWorlds[worldId & (kWorldSlots - 1)];
  return live.invertedId.load(std::memory_order_acquire) == ~worldId &&
         live.world.load(std::memory_order_relaxed)->AliveOwn(h);
}

void Object::SetTag(std::string_view tag) {
  if (tag_ == tag) return;
  const std::string old = tag_;
  tag_ = std::string(tag);
  world_->RetagObject(this, old);
}

void Object::SetActive(bool active) {
  if (active == active_) return;
  if (active) shownAt_ = ++world_->shownCount_;
  active_ = active;
  world_->Reshow(*this);
}

void Object::SetParent(Object* parent) {
  if (parent_ == parent) return;
  for (const Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  world_->Reshow(*this);
}

namespace {
// The place and the turn in the world, in one walk up the parents: the same
// arithmetic as each on its own, in the same order.
Vec3 Placed(const Object& o, float& turn) {
  const Object* parent = o.Parent();
  if (!parent) {
    turn = o.rotation;
    return o.position;
  }
  float parentTurn = 0;
  const Vec3 base = Placed(*parent, parentTurn);
  turn = parentTurn + o.rotation;
  const float rad = parentTurn * 0.017453292f;
  // Unturned parents are the rule; cos and sin of a zero are exact.
  const float c = rad == 0.0f ? 1.0f : std::cos(rad), s = rad == 0.0f ? rad : std::sin(rad);
  return Vec3{base.x + (o.position.x * c - o.position.y * s), base.y + (o.position.x * s + o.position.y * c),
              base.z + o.position.z};
}
}  // namespace

Vec3 Object::WorldPosition() const {
  float turn = 0;
  return Placed(*this, turn);
}

float Object::WorldRotation() const { return parent_ ? parent_->WorldRotation() + rotation : rotation; }

void Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_->Register(raw);
}

World::World(const Services& services, const TemplateLibrary* templates)
    : id_(EnterWorld(this)), services_(services), templates_(templates) {
  if (!services_.log) services_.log = &nullLog_;
  if (!services_.audio) services_.audio = &nullAudio_;
  if (!services_.ads) services_.ads = &nullAds_;
  if (!services_.urls) services_.urls = &nullUrls_;
  if (!services_.random) services_.random = &defaultRandom_;
  if (!services_.clock) services_.clock = &defaultClock_;
  if (!services_.prefs) services_.prefs = &defaultPrefs_;
  if (!services_.notices) services_.notices = &defaultNotices_;
  if (!services_.saves) services_.saves = &nullSaves_;
  if (!services_.vibrator) services_.vibrator = &nullVibrator_;
  slots_.reserve(1024);
  objects_.reserve(1024);
  live_.reserve(512);
  timers_.reserve(64);
  input_.reserve(16);
  inputLater_.reserve(16);
  destroyQueue_.reserve(16);
  delayed_.reserve(32);
}

World::~World() {
  // From here on every Ref into this world reads as empty, also from the
  // components' destructors below.
  LeaveWorld(id_);
  // Children before parents, so every component still sees its object.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
  timers_.clear();
}

bool World::Alive(Handle h) const {
  // No slot has generation 0, so the empty handle is never alive.
  return h.index < slots_.size() && slots_[h.index].generation == h.generation && slots_[h.index].object != nullptr;
}

Object* World::CreateObject(std::string_view name, Object* parent, std::string_view tag) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<Object>(*this, id_, Handle{index, slot.generation}, std::string(name));
  Object* obj = slot.object.get();
  obj->serial_ = nextSerial_++;
  objects_.push_back(obj);
  if (parent) obj->SetParent(parent);
  if (!tag.empty()) obj->SetTag(tag);
  return obj;
}

World::TagBucket* World::Bucket(std::string_view tag) {
  return const_cast<TagBucket*>(static_cast<const World*>(this)->Bucket(tag));
}

size_t World::TagSlot(std::string_view tag) {
  // The length and three letters tell the game's tags apart well enough;
  // the probing sorts out the rest.
  if (tag.empty()) return 0;
  const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(tag[i])); };
  const uint32_t h = static_cast<uint32_t>(tag.size()) * 2654435761u ^ at(0) * 40503u ^ at(tag.size() - 1) * 97u ^
                     at(tag.size() / 2) * 7u;
  return (h ^ (h >> 15)) % kTagSlots;
}

const World::TagBucket* World::Bucket(std::string_view tag) const {
  // The game asks by a few tags many times a frame: a small table of their
  // places, probed from the tag's slot until the tag or an empty slot.
  if (tags_.size() > kTagSlots / 2) {
    for (const TagBucket& b : tags_)
      if (b.tag == tag) return &b;
    return nullptr;
  }
  for (size_t slot = TagSlot(tag);; slot = (slot + 1) % kTagSlots) {
    const int32_t at = tagSlots_[slot];
    if (at < 0) return nullptr;
    if (tags_[static_cast<size_t>(at)].tag == tag) return &tags_[static_cast<size_t>(at)];
  }
}

void World::RetagObject(Object* object, std::string_view oldTag) {
  if (!oldTag.empty())
    if (TagBucket* b = Bucket(oldTag))
      b->objects.erase(std::remove(b->objects.begin(), b->objects.end(), object), b->objects.end());
  if (object->Tag().empty()) return;
  TagBucket* b = Bucket(object->Tag());
  if (!b) {
    tags_.push_back(TagBucket{object->Tag(), {}});
    b = &tags_.back();
    size_t slot = TagSlot(b->tag);
    while (tagSlots_[slot] >= 0) slot = (slot + 1) % kTagSlots;
    if (tags_.size() <= kTagSlots / 2) tagSlots_[slot] = static_cast<int32_t>(tags_.size() - 1);
  }
  // Lookups answer in creation order, whatever order tags were given in.
  auto at = std::upper_bound(b->objects.begin(), b->objects.end(), object,
                             [](const Object* a, const Object* c) { return a->serial_ < c->serial_; });
  b->objects.insert(at, object);
}

Object* World::FindWithTag(std::string_view tag) const {
  if (const TagBucket* b = Bucket(tag))
    for (Object* o : b->objects)
      if (o->ActiveInHierarchy()) return o;
  return nullptr;
}

int World::CountWithTag(std::string_view tag) const {
  int n = 0;
  if (const TagBucket* b = Bucket(tag))
    for (Object* o : b->objects)
      if (o->ActiveInHierarchy()) ++n;
  return n;
}

void World::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
  out.clear();
  if (const TagBucket* b = Bucket(tag))
    for (Object* o : b->objects)
      if (o->ActiveInHierarchy()) out.push_back(o);
}

Object* World::FindByName(std::string_view name) const {
  for (Object* o : objects_)
    if (o->Name() == name) return o;
  return nullptr;
}

void World::Register(Component* component) {
  component->tickFrom_ = frameIndex_ + 1;
  toCreate_.push_back(component);
  ++componentChanges_;
  ++liveChanges_;  // a pass of the tickers then begins it before the next one ticks
  if (building_ == 0) CreatePending();
}

void World::CreatePending() {
  // OnCreate may add components; take them in the same pass.
  for (size_t i = 0; i < toCreate_.size(); ++i) {
    Component* c = toCreate_[i];
    if (c->dead_ || c->created_) continue;
    c->created_ = true;
    c->OnCreate();
    toBegin_.push_back(c);
  }
  toCreate_.clear();
}

void World::FlushBegins() {
  CreatePending();
  for (size_t i = 0; i < toBegin_.size(); ++i) {
    Component* c = toBegin_[i];
    if (c->dead_ || c->begun_) continue;
    c->begun_ = true;
    c->OnBegin();
    CreatePending();
    if (c->ticks_ && !c->dead_) {
      c->ticker_ = true;
      c->tickOrder_ = nextTickOrder_++;
      // The newest ticker goes last.
      if (c->object_->shown_) {
        c->listed_ = true;
        live_.push_back(c);
        ++liveChanges_;
      }
    }
  }
  toBegin_.clear();
}

const Template* World::LoadTemplate(std::string_view path) const {
  return templates_ ? templates_->Find(path) : nullptr;
}

Object* World::Instantiate(const Template* recipe, Vec3 position, float rotation, Object* parent) {
  if (!recipe || !recipe->build) return nullptr;
  ++building_;
  Object* root = recipe->build(*this);
  --building_;
  if (root) {
    root->SetParent(parent);
    root->position = position;
    root->rotation = rotation;
  }
  if (building_ == 0) CreatePending();
  if (!inFrame_ && building_ == 0) FlushBegins();
  return root;
}

void World::Destroy(Object* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->GetHandle());
}

void World::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (!(delaySeconds > 0)) {
    Destroy(object);
    return;
  }
  delayed_.push_back(DelayedDestroy{object->GetHandle(), time_ + static_cast<double>(delaySeconds)});
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  object->SetParent(nullptr);
  object->persistent_ = true;
}

void World::DestroyNow(Object* object) {
  // Children first; each child unlinks itself from this list.
  while (!object->children_.empty()) DestroyNow(object->children_.back());
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
  }
  for (auto& c : object->components_) {
    c->dead_ = true;
    for (Timer& t : timers_)
      if (t.component == c.get()) t.dead = true;
  }
  if (!object->tag_.empty())
    if (TagBucket* b = Bucket(object->tag_))
      b->objects.erase(std::remove(b->objects.begin(), b->objects.end(), object), b->objects.end());
  const Handle h = object->handle_;
  Slot& slot = slots_[h.index];
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  anyDestroyed_ = true;
  ++componentChanges_;
  if (auto it = std::find(objects_.begin(), objects_.end(), object); it != objects_.end()) objects_.erase(it);
  // The object goes last: components may still be referenced by dead lists
  // until they are compacted below.
  std::unique_ptr<Object> owned = std::move(slot.object);
  for (auto& c : owned->components_) {
    Unlist(c.get());
    toBegin_.erase(std::remove(toBegin_.begin(), toBegin_.end(), c.get()), toBegin_.end());
    toCreate_.erase(std::remove(toCreate_.begin(), toCreate_.end(), c.get()), toCreate_.end());
  }
  owned.reset();
  freeSlots_.push_back(h.index);
}

void World::Sweep() {
  for (size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].at <= time_) {
      if (Alive(delayed_[i].handle)) Destroy(slots_[delayed_[i].handle.index].object.get());
      delayed_[i] = delayed_.back();
      delayed_.pop_back();
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // A parent destroyed earlier in this sweep may have taken this one along.
    const Handle h = destroyQueue_[i];
    if (Alive(h)) DestroyNow(slots_[h.index].object.get());
  }
  destroyQueue_.clear();
  if (anyDestroyed_) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
    anyDestroyed_ = false;
  }
}

void World::RegisterScene(std::string name, std::function<void(World&)> build) {
  scenes_.push_back(SceneDef{std::move(name), std::move(build)});
}

bool World::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) return false;
  pendingScene_ = index;
  return true;
}

bool World::LoadScene(std::string_view name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return LoadScene(static_cast<int>(i));
  return false;
}

std::string_view World::SceneName() const {
  return sceneIndex_ >= 0 ? std::string_view(scenes_[static_cast<size_t>(sceneIndex_)].name) : std::string_view();
}

void World::ApplySceneChange(bool atFrameStart) {
  const int index = pendingScene_;
  pendingScene_ = -1;
  // Everything not kept across scenes goes now, pending removals included.
  for (Object* o : objects_)
    if (!o->parent_ && !o->persistent_) Destroy(o);
  Sweep();
  sceneIndex_ = index;
  ++building_;
  scenes_[static_cast<size_t>(index)].build(*this);
  --building_;
  // Every component of the new scene gets OnCreate, then every one OnBegin,
  // in creation order, before any first Tick.
  const uint64_t tickFrom = atFrameStart ? frameIndex_ : frameIndex_ + 1;
  for (Component* c : toCreate_) c->tickFrom_ = tickFrom;
  FlushBegins();
}

void World::QueueKey(Key key, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  input_.push_back(std::move(e));
}

void World::QueueClick(Button* button) {
  InputEvent e;
  e.kind = InputEvent::Kind::Click;
  e.target = Ref<Component>(button);
  input_.push_back(std::move(e));
}

void World::QueuePointer(Object* object, bool down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
  e.object = ObjectRef(object);
  input_.push_back(std::move(e));
}

void World::QueueText(InputField* field, std::string text) {
  InputEvent e;
  e.kind = InputEvent::Kind::Text;
  e.target = Ref<Component>(field);
  e.text = std::move(text);
  input_.push_back(std::move(e));
}

void World::DeliverInput() {
  for (bool& d : keyDown_) d = false;
  input_.swap(inputLater_);
  for (InputEvent& e : inputLater_) {
    switch (e.kind) {
      case InputEvent::Kind::Key: {
        const size_t k = static_cast<size_t>(e.key);
        if (e.down) {
          if (!keyHeld_[k]) keyDown_[k] = true;
          keyHeld_[k] = true;
        } else if (keyDown_[k]) {
          // Pressed and released between two frames: the press shows for
          // one frame, the release in the next.
          input_.push_back(e);
        } else {
          keyHeld_[k] = false;
        }
        break;
      }
      case InputEvent::Kind::Click: {
        auto* button = static_cast<Button*>(e.target.Get());
        if (button && button->GetObject().ActiveInHierarchy() && button->interactable)
          Dispatch([&] { button->Click(); });
        break;
      }
      case InputEvent::Kind::PointerDown:
      case InputEvent::Kind::PointerUp: {
        Object* o = e.object.Get();
        if (!o || !o->ActiveInHierarchy()) break;
        const bool down = e.kind == InputEvent::Kind::PointerDown;
        for (size_t i = 0; i < o->components_.size(); ++i) {
          Component* c = o->components_[i].get();
          Dispatch([&] { down ? c->OnPointerDown() : c->OnPointerUp(); });
          // PointerEvents is final, so its name says its type (as in
          // GetComponent), which is cheaper to ask than a cast.
          static_assert(std::is_final_v<PointerEvents>);
          if (c->ClassName() != PointerEvents::kClassName) continue;
          auto* pe = static_cast<PointerEvents*>(c);
          // A handler may add handlers, moving the list: index it, and run a
          // copy so the running handler is not the one being moved.
          std::vector<std::function<void()>>& handlers = down ? pe->onDown : pe->onUp;
          for (size_t h = 0; h < handlers.size(); ++h) {
            std::function<void()> fn = handlers[h];
            Dispatch([&] { fn(); });
          }
        }
        break;
      }
      case InputEvent::Kind::Text: {
        auto* field = static_cast<InputField*>(e.target.Get());
        if (field && field->GetObject().ActiveInHierarchy()) {
          Dispatch([&] { field->SetText(e.text); });
          if (field->GetObject().ActiveInHierarchy()) Dispatch([&] { field->EndEdit(); });
        }
        break;
      }
    }
  }
  inputLater_.clear();
}

void World::AddTimer(Component* c, void (*fn)(Component*), float delay, float period) {
  if (!c) return;
  const double p = period > 0 ? static_cast<double>(period) : 0.0;
  timers_.push_back(Timer{c, c->GetObject().GetHandle(), fn, time_ + std::max(0.0, static_cast<double>(delay)), p,
                          timerOrder_++, false});
}

void World::CancelInvoke(Component* component) {
  for (Timer& t : timers_)
    if (t.component == component) t.dead = true;
}

int World::InvokeCount(const Component* component) const {
  int n = 0;
  for (const Timer& t : timers_)
    if (t.component == component && !t.dead) ++n;
  return n;
}

void World::RunTimers() {
  // Run every due call in time order; calls started now run from the next
  // frame on if their first time is not yet due.
  for (;;) {
    Timer* due = nullptr;
    for (Timer& t : timers_) {
      if (t.dead || t.next > time_) continue;
      if (!due || t.next < due->next || (t.next == due->next && t.order < due->order)) due = &t;
    }
    if (!due) break;
    if (!Alive(due->owner)) {
      due->dead = true;
      continue;
    }
    Component* c = due->component;
    auto fn = due->fn;
    if (due->period > 0) {
      due->next += due->period;
    } else {
      due->dead = true;
    }
    // The call may add timers (moving the vector); nothing above is used after it.
    Dispatch([&] { fn(c); });
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
}

void World::Reshow(Object& o) {
  const bool shown = o.active_ && (!o.parent_ || o.parent_->shown_);
  if (shown == o.shown_) return;
  o.shown_ = shown;
  for (const auto& c : o.components_) {
    if (!c->ticker_ || c->dead_) continue;
    if (shown)
      List(c.get());
    else
      Unlist(c.get());
  }
  for (Object* child : o.children_) Reshow(*child);
}

void World::List(Component* c) {
  if (c->listed_) return;
  c->listed_ = true;
  const auto at = std::lower_bound(live_.begin(), live_.end(), c->tickOrder_,
                                   [](const Component* a, uint64_t order) { return a->tickOrder_ < order; });
  live_.insert(at, c);
  ++liveChanges_;
}

void World::Unlist(Component* c) {
  if (!c->listed_) return;
  c->listed_ = false;
  live_.erase(std::find(live_.begin(), live_.end(), c));
  ++liveChanges_;
}

void World::TickAll() {
  // Tickers in the order they became tickers, among those listed when their
  // turn comes: one switched on by an earlier one ticks in this frame, one
  // switched off does not. Tickers made during the pass wait for the next.
  // Components made by a tick begin right after it. The list and the
  // waiting components change only when liveChanges_ moves, so a pass that
  // changes nothing reads them once; nothing waits when it starts, since
  // input and timed calls begin what they make at once.
  QUARRY_ASSERT(toCreate_.empty() && toBegin_.empty());
  const uint64_t end = nextTickOrder_;
  const uint64_t frame = frameIndex_;
  uint64_t next = 0;  // the lowest order not yet visited
  uint64_t seen = liveChanges_;
  Component** at = live_.data();
  Component** last = at + live_.size();
  while (at != last) {
    Component* c = *at++;
    if (c->tickOrder_ >= end) break;
    next = c->tickOrder_ + 1;
    if (c->dead_ || c->tickFrom_ > frame) continue;
    c->Tick();
    if (seen != liveChanges_) {
      if (!toCreate_.empty() || !toBegin_.empty()) FlushBegins();
      seen = liveChanges_;
      last = live_.data() + live_.size();
      at = std::lower_bound(live_.data(), last, next,
                            [](const Component* a, uint64_t order) { return a->tickOrder_ < order; });
    }
  }
}

void World::Frame(float dt) {
  if (pendingScene_ >= 0) {
    ++frameIndex_;
    ApplySceneChange(true);
  } else {
    ++frameIndex_;
  }
  inFrame_ = true;
  dt_ = dt;
  time_ += static_cast<double>(dt);
  FlushBegins();
  services_.ads->Poll();
  FlushBegins();
  DeliverInput();
  RunTimers();
  TickAll();
  Sweep();
  inFrame_ = false;
  if (pendingScene_ >= 0) ApplySceneChange(false);
}

}  // namespace quarry
