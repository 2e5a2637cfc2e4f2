// Scene objects, components and the checked references between them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assert.h"

namespace quarry {

class World;
class Object;
class Reflector;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
struct Vec2 {
  float x = 0, y = 0;
};
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Identifies an object slot; a slot's generation moves on when its object is
// destroyed, so an old handle never reaches a newer object.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation
  bool operator==(const Handle&) const = default;
};

// Base of every component, the game's scripts and the widgets alike.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual std::string_view ClassName() const = 0;
  // At creation (once the object tree it belongs to is built).
  virtual void OnCreate() {}
  // Once, before the first Tick.
  virtual void OnBegin() {}
  // Once each frame while the object is active.
  virtual void Tick() {}
  // Names the component's fields for the script driver.
  virtual void Reflect(Reflector&) {}
  // Pointer pressed and released on this component's object.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}

  Object& GetObject() const { return *object_; }
  World& GetWorld() const;
  bool HasBegun() const { return begun_; }

 protected:
  // Components that do work every frame say so; widgets do not.
  bool ticks_ = false;

 private:
  friend class World;
  friend class Object;
  Object* object_ = nullptr;
  bool created_ = false;
  bool begun_ = false;
  bool dead_ = false;
  bool ticker_ = false;  // begun and ticking: listed while its object is active in the hierarchy
  bool listed_ = false;
  uint64_t tickFrom_ = 0;
  uint64_t tickOrder_ = 0;  // when it became a ticker; ticks go in this order
};

#define QUARRY_COMPONENT(Name)                          \
 public:                                                \
  static constexpr std::string_view kClassName = #Name; \
  std::string_view ClassName() const override { return kClassName; }

// How an object keeps its place when a screen gives its parent more height
// than the scene was built for (a phone taller than 9:16). Only the drawing
// front ends lay it out so; the game's own coordinates stay as they are.
enum class Anchor : uint8_t {
  Spread,   // its centre keeps its share of the parent's height (the default)
  Centre,   // keeps its distance from the parent's centre
  Top,      // keeps its distance from the parent's top edge
  Bottom,   // from the bottom edge
  Stretch,  // grows with the parent, keeping its distance from both edges
  Grow,     // grows by half as much as the parent, centred (a dialog)
};

class Object {
 public:
  Object(World& world, uint64_t worldId, Handle handle, std::string name)
      : world_(&world), worldId_(worldId), handle_(handle), name_(std::move(name)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& GetWorld() const { return *world_; }
  // The world's id (World::Id), what a Ref keeps instead of its address.
  uint64_t WorldId() const { return worldId_; }
  Handle GetHandle() const { return handle_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = std::string(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string_view tag);

  bool ActiveSelf() const { return active_; }
  // Active with every parent active: what ticks and what lookups find. Kept
  // up to date as objects are switched and moved, so asking costs nothing.
  bool ActiveInHierarchy() const { return shown_; }
  void SetActive(bool active);
  // When the object was last switched on, in the world's order: of two
  // panels shown together, the one shown later is drawn over the other.
  uint64_t ShownAt() const { return shownAt_; }

  Object* Parent() const { return parent_; }
  const std::vector<Object*>& Children() const { return children_; }
  // Keeps the local position and rotation, which are relative to the parent.
  void SetParent(Object* parent);

  // Transform relative to the parent: the centre in logical pixels (x right,
  // y up), rotation in degrees counter-clockwise about the view axis, size.
  Vec3 position;
  float rotation = 0;
  Vec2 size{100, 100};
  Anchor anchor = Anchor::Spread;
  // Its picture covers the whole screen, beyond the canvas (the sides of a
  // wide screen, under a notch), as a background does.
  bool coversScreen = false;

  Vec3 WorldPosition() const;
  float WorldRotation() const;
  void Rotate(float degrees) { rotation += degrees; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      // The widgets are final: their name says their type, which is much
      // cheaper to ask than a cast that searches the class tree (the front
      // ends ask for every drawn object in every frame).
      if constexpr (std::is_final_v<T>) {
        if (c->ClassName() == T::kClassName) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool DestroyPending() const { return destroyPending_; }
  bool Persistent() const { return persistent_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);

  World* world_;
  uint64_t worldId_;
  Handle handle_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool shown_ = true;  // active with every parent active
  bool destroyPending_ = false;
  bool persistent_ = false;
  uint64_t serial_ = 0;  // creation order
  uint64_t shownAt_ = 0;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

inline World& Component::GetWorld() const { return object_->GetWorld(); }

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned));
  return ref;
}

// Whether a handle names a live object of the living world with that id;
// defined by the world, which keeps the living worlds by id.
bool HandleAlive(uint64_t worldId, Handle h);

// A checked reference to an object or a component: reads as empty once the
// object (or the object carrying the component) has been destroyed, and once
// its world has: it keeps the world's id, never the world's address.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : world_(other.world_), handle_(other.handle_), ptr_(other.ptr_) {}

  void Reset(T* target) {
    ptr_ = target;
    if (!target) {
      world_ = 0;
      handle_ = {};
      return;
    }
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>)
      object = target;
    else
      object = &target->GetObject();
    world_ = object->WorldId();
    handle_ = object->GetHandle();
  }
  T* Get() const { return ptr_ && HandleAlive(world_, handle_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const {
    T* target = Get();
    QUARRY_ASSERT(target);
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  template <class U>
  friend class Ref;
  uint64_t world_ = 0;  // the id of the target's world; 0 when empty
  Handle handle_;
  T* ptr_ = nullptr;
};

using ObjectRef = Ref<Object>;

}  // namespace quarry
