#pragma once
// The running game: objects, game time, the frame loop, routines, scenes and the services.
//
// One frame (step):
//   input phase (touch/button handlers, advertising callbacks: Phase::Input systems)
//   fixed steps of 0.02 s, as many as the elapsed game time calls for (fixedStep hooks, then
//     Phase::FixedStep systems after each)
//   frame hooks -> routines whose wait has ended -> Phase::Animation systems (animation events fire
//   here) -> afterFrame hooks -> Phase::Render systems -> removal of destroyed objects -> a requested
//   scene load.
// Objects created at run time get their created hook when the call that created them has returned
// (at the next phase boundary) and their start hook before their first fixed step or frame handler.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace engine {

class Registry;
class Templates;
class Template;
class SceneManager;

enum class Phase { Input, FixedStep, Animation, Render, EndOfFrame };

class World {
  public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kTimeTolerance = 1e-6;

    World(const Registry& registry, const Templates& templates);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- objects ------------------------------------------------------------------------------
    // A new empty object (pending: its hooks run after the current call returns).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Instantiates a template as a child of `parent` (or at the root), optionally at a world position
    // and rotation.
    GameObject& instantiate(const Template& t, GameObject* parent = nullptr,
                            std::optional<Vec3> position = {}, std::optional<float> rotation = {});
    // Instantiates the template with this name; throws AssetError when it does not exist.
    GameObject& instantiate(const std::string& templateName, GameObject* parent = nullptr,
                            std::optional<Vec3> position = {}, std::optional<float> rotation = {});
    // Destroys now (hooks stop at once; removed at the end of the frame) or after `delay` seconds.
    void destroy(GameObject& obj, double delay = 0);
    // Marks a root object to survive scene loads.
    void makeLongLived(GameObject& obj);

    // Every ObjectRef is read through this, many times a frame.
    GameObject* get(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.obj.get() : nullptr;
    }
    // Lookups see active objects only (as a player would: hidden panels are not found), except where
    // the name says otherwise.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const {
        // An object's first T decides for it, as get<T>() answers.
        for (const TypeEntry& e : typeIndex<T>())
            if (e.first && !e.obj->destroyed() && e.obj->activeInHierarchy())
                if (auto* t = static_cast<T*>(e.component); t->enabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const TypeEntry& e : typeIndex<T>())
            if (!e.obj->destroyed() && e.obj->activeInHierarchy()) out.push_back(static_cast<T*>(e.component));
        return out;
    }
    // The first live T, inactive objects and disabled components included (what wiring sees).
    template <class T>
    T* findAnyObjectOfType() const {
        for (const TypeEntry& e : typeIndex<T>())
            if (!e.obj->destroyed()) return static_cast<T*>(e.component);
        return nullptr;
    }
    // All live objects in creation order (including inactive ones).
    const std::vector<GameObject*>& objects() const { return order_; }

    // ---- time and the frame loop ----------------------------------------------------------------
    // Runs one frame of `dt` seconds of game time (headless: 1/60).
    void step(double dt);
    double time() const { return time_; }     // game time of the current frame
    double deltaTime() const { return dt_; }  // length of the current frame
    uint64_t frameCount() const { return frame_; }
    double fixedTime() const { return fixedTime_; }
    bool inFixedStep() const { return inFixed_; }

    // ---- routines -------------------------------------------------------------------------------
    RoutineHandle startRoutine(Component& owner, Routine r);
    void stopRoutine(RoutineHandle h);
    void stopRoutines(Component& owner);
    bool routineRunning(RoutineHandle h) const;
    size_t routineCount() const;

    // ---- systems (engine modules hook into the frame here) --------------------------------------
    using SystemFn = std::function<void()>;
    void addSystem(Phase phase, SystemFn fn);

    // ---- services -------------------------------------------------------------------------------
    Random& random() { return random_; }
    Log& log() { return log_; }
    // Engine modules register their service objects by type (the world does not own them).
    template <class T>
    void setService(T* s) {
        services_[std::type_index(typeid(T))] = s;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const Registry& registry() const { return registry_; }
    const Templates& templates() const { return templates_; }

    // ---- scenes ---------------------------------------------------------------------------------
    SceneManager& scenes() { return *scenes_; }
    // Destroys every object that is not long-lived (destroyed hooks run), removes them at once.
    void clearScene();
    // Runs the sceneBuilt hook of the long-lived objects' components (scene loads, before startObjects).
    void sceneBuilt();
    // Runs created hooks, then start hooks, for the given freshly built objects and their children,
    // in order (used by scene loads).
    void startObjects(const std::vector<GameObject*>& roots);

    // Application quit request (the back key on the hub and the title).
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // A browser page cannot close itself: its loop takes the request back and plays on.
    void cancelQuit() { quit_ = false; }

    // Hook runners used by modules that dispatch input (touched) to components.
    void runHook(GameObject& obj, void (Component::*hook)());
    // Runs created hooks of pending objects and start hooks due now. Called between phases.
    void flushPending();

  private:
    friend class GameObject;
    struct TypeEntry {
        GameObject* obj;
        void* component;  // the T*
        bool first;       // the object's first T
    };
    // Every component of one type T (or derived from it), in creation order of their objects: the
    // scans by type run every frame and the casts they need are dear, so the list is kept as
    // components come and objects go, and whether a class casts to T is asked once per class.
    struct TypeList {
        void* (*cast)(Component*) = nullptr;
        std::unordered_map<const std::type_info*, bool> castable;  // by the component's own class
        std::vector<TypeEntry> entries;
        bool touched = false;  // holds a component of an object being removed
        void* match(Component& c);
        void add(GameObject& obj, Component& c);
        void insert(GameObject& obj, void* t);
    };
    // For one component class, the lists by type it joins and where the T sits in it (the offset from
    // the Component, fixed for a most-derived class), worked out once for the lists made so far.
    struct ClassLists {
        size_t made = ~size_t{0};  // listsMade_ when worked out
        std::vector<std::pair<uint32_t, std::ptrdiff_t>> lists;
    };
    const ClassLists& listsOf(Component& c);
    static size_t nextTypeSlot();
    template <class T>
    static size_t typeSlot() {
        static const size_t slot = nextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypeEntry>& typeIndex() const {
        const size_t slot = typeSlot<T>();
        if (slot >= byType_.size()) byType_.resize(slot + 1);
        std::unique_ptr<TypeList>& list = byType_[slot];
        if (!list) {
            ++listsMade_;
            list = std::make_unique<TypeList>();
            list->cast = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
            for (GameObject* o : order_)
                for (auto& c : o->components()) list->add(*o, *c);
        }
        return list->entries;
    }
    void componentAttached(GameObject& obj, Component& c);

    friend class ObjectRef;
    friend class Component;
    struct Slot {
        std::unique_ptr<GameObject> obj;
        uint32_t generation = 1;
    };
    struct RoutineSlot {
        uint64_t id;
        Component* owner;
        Routine::Handle h;
        double wakeAt;
        uint64_t waitFrame;  // frame in which the current wait began
        bool dead = false;
    };
    struct TimedDestroy {
        ObjectRef obj;
        double at;
    };

    GameObject& allocate(std::string name);
    void resume(RoutineSlot& r);
    void runRoutinePhase();
    void runPhaseHooks(void (Component::*hook)(), uint8_t bit);
    void runSystems(Phase p);
    void markDestroyed(GameObject& obj);
    void removeDestroyed();
    void onDeactivated(GameObject& obj);
    void retagged(GameObject& obj, const std::string& oldTag);
    void startHooks();
    void createdHooks(GameObject& obj, bool recurse);
    void startHooksFor(GameObject& obj, bool recurse);
    void clearPendingTree(GameObject& obj);
    void enqueuePending(GameObject& obj, bool recurse);
    void reapRoutines();
    std::vector<ObjectRef> takeBatch(std::vector<ObjectRef>& queue);
    void giveBack(std::vector<ObjectRef>& batch);

    const Registry& registry_;
    const Templates& templates_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> order_;
    // For each per-frame hook (fixedStep, frame, afterFrame), the objects in order_ that have it, so a
    // phase visits only those. Kept as objects gain hooks and go: the newest object joins at the end;
    // a hook gained by an older one makes the list stale, rebuilt from order_ at its next pass.
    std::vector<GameObject*> hooked_[3];
    bool hookedStale_[3] = {true, true, true};
    void hooksGained(GameObject& obj, uint8_t gained);
    mutable std::vector<std::unique_ptr<TypeList>> byType_;  // by typeSlot<T>(), made on first use
    mutable size_t listsMade_ = 0;
    std::unordered_map<const std::type_info*, ClassLists> classLists_;
    // Objects by tag, each list in creation order, so that a lookup by tag does not scan the scene.
    // Untagged objects are not listed.
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    uint64_t nextSeq_ = 1;
    std::vector<ObjectRef> pending_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<TimedDestroy> spareTimed_, spareKeep_;  // room for the lists made each frame
    std::vector<ObjectRef> spareRefs_;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<std::unique_ptr<RoutineSlot>> spareRoutineSlots_;
    RoutineSlot* running_ = nullptr;
    std::vector<ObjectRef> starting_;  // created hooks done, start hooks due
    uint64_t nextRoutineId_ = 1;
    std::map<Phase, std::vector<SystemFn>> systems_;
    std::map<std::type_index, void*> services_;
    std::unique_ptr<SceneManager> scenes_;
    Random random_;
    Log log_;
    double time_ = 0, dt_ = 0, fixedTime_ = 0;
    uint64_t frame_ = 0;
    bool inFixed_ = false;
    bool quit_ = false;
    bool anyDestroyed_ = false;
};

}  // namespace engine
