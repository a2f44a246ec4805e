/*
 * Runs the game frame by frame and owns its objects and routines. Objects live in slots with a
 * generation number, while order_, the type lists, the tag lists and the phase lists hold raw
 * pointers to them. create only queues an object: flushPending runs its created hooks and a later
 * startHooks its start hooks. Destruction has two stages too: markDestroyed runs hooks and sets a
 * flag, and removeDestroyed purges those lists and frees the memory. step fixes the order of all
 * this within a frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/AssetError.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {

World::World(const Registry& registry, const Templates& templates)
    : registry_(registry), templates_(templates), scenes_(std::make_unique<SceneManager>(*this)) {}

World::~World() {
    // Suspended routine frames go first, while the objects their locals may point to still exist.
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    // Destroy children before parents is not needed: destructors unlink.
    for (auto& s : slots_) s.obj.reset();
}

// ---- objects --------------------------------------------------------------------------------------

size_t World::nextTypeSlot() {
    // The counter is shared by all worlds of the process, so byType_ in one world can have empty
    // entries for types that only another world has looked up. Code that walks byType_ has to test
    // for null.
    static std::atomic<size_t> next{0};
    return next++;
}

void* World::TypeList::match(Component& c) {
    // The cast is tried once per concrete class. Later components of a class that failed it are
    // turned away by the map lookup alone.
    auto [it, fresh] = castable.try_emplace(&typeid(c), false);
    if (fresh) it->second = cast(&c) != nullptr;
    return it->second ? cast(&c) : nullptr;
}

void World::TypeList::add(GameObject& obj, Component& c) {
    if (void* t = match(c)) insert(obj, t);
}

void World::TypeList::insert(GameObject& obj, void* t) {
    // Components come mostly to the newest object; an older one's go after its others, before the next.
    auto at = entries.end();
    if (!entries.empty() && entries.back().obj->seq_ > obj.seq_)
        at = std::upper_bound(entries.begin(), entries.end(), obj.seq_,
                              [](uint64_t seq, const TypeEntry& e) { return seq < e.obj->seq_; });
    // The new entry lands after the object's existing ones, so it is the object's first T exactly
    // when the entry before it belongs to another object. findObjectOfType relies on this flag.
    const bool first = at == entries.begin() || std::prev(at)->obj != &obj;
    entries.insert(at, {&obj, t, first});
}

const World::ClassLists& World::listsOf(Component& c) {
    ClassLists& cl = classLists_[&typeid(c)];
    // The cached answer holds only for the lists that existed when it was made. A new list raises
    // listsMade_, and the next call for this class works it out again; the starting value of made
    // forces the first computation.
    if (cl.made != listsMade_) {
        cl.lists.clear();
        for (size_t i = 0; i < byType_.size(); ++i)
            if (byType_[i])
                if (void* t = byType_[i]->match(c))
                    cl.lists.emplace_back(static_cast<uint32_t>(i),
                                          static_cast<char*>(t) - reinterpret_cast<char*>(&c));
        cl.made = listsMade_;
    }
    return cl;
}

void World::componentAttached(GameObject& obj, Component& c) {
    // Adding the cached offset stands in for a dynamic_cast: if the T part sits 16 bytes into this
    // class, the component's address plus 16 is the T*.
    for (auto [slot, offset] : listsOf(c).lists) byType_[slot]->insert(obj, reinterpret_cast<char*>(&c) + offset);
}

GameObject& World::allocate(std::string name) {
    uint32_t index;
    // A reused slot keeps the generation that removeDestroyed raised. If slot 3 held generation 1,
    // its next object gets id {3, 2}, and an old reference {3, 1} reads as null in get().
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.obj = std::make_unique<GameObject>(*this, ObjectId{index, s.generation}, std::move(name));
    // Slot indices are reused but this number only grows, so it gives the creation order that the
    // binary searches in TypeList::insert and retagged depend on.
    s.obj->seq_ = nextSeq_++;
    order_.push_back(s.obj.get());
    return *s.obj;
}

GameObject& World::create(std::string name, GameObject* parent) {
    GameObject& o = allocate(std::move(name));
    if (parent) o.transform().setParent(&parent->transform(), false);
    // The flag says that a reference is already queued, which keeps enqueuePending from adding a
    // second one. The queue holds references instead of pointers because the object may be gone
    // before the flush.
    o.pending_ = true;
    pending_.push_back(o.ref());
    return o;
}

GameObject& World::instantiate(const Template& t, GameObject* parent, std::optional<Vec3> position,
                               std::optional<float> rotation) {
    GameObject& o = ObjectBuilder::buildTemplate(*this, registry_, templates_, t, parent);
    if (position) o.transform().setPosition(*position);
    if (rotation) o.transform().setRotation(*rotation);
    return o;
}

GameObject& World::instantiate(const std::string& name, GameObject* parent, std::optional<Vec3> position,
                               std::optional<float> rotation) {
    const Template* t = templates_.find(name);
    if (!t) throw AssetError(name, "", "no template with this name");
    return instantiate(*t, parent, position, rotation);
}

void World::destroy(GameObject& obj, double delay) {
    if (obj.destroyed_) return;
    if (delay > 0) {
        // The deadline is in game time: a delay of 0.5 asked for at time 2.0 falls due at 2.5.
        // step compares it near the end of each frame.
        timedDestroys_.push_back({obj.ref(), time_ + delay});
        return;
    }
    markDestroyed(obj);
}

void World::markDestroyed(GameObject& obj) {
    if (obj.destroyed_) return;
    // Set before the hooks run, so a destroyed hook that destroys the same object again returns at
    // once instead of recursing.
    obj.destroyed_ = true;
    anyDestroyed_ = true;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        stopRoutines(c);
        // Only a component whose created hook ran gets the destroyed hook, so the two stay paired.
        if (c.createdRun_) c.destroyed();
    }
    // Iterates over a copy because a destroyed hook may change the list of children. Marking frees
    // nothing, so the parent's components and then its descendants are all still in memory here.
    for (Transform* ch : std::vector<Transform*>(obj.transform().children())) markDestroyed(ch->gameObject());
}

void World::makeLongLived(GameObject& obj) {
    // Long-lived objects have to be roots: clearScene tests the flag on roots only, and
    // markDestroyed takes every child along with its parent.
    if (obj.transform().parent()) obj.transform().setParent(nullptr, true);
    obj.longLived_ = true;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";
}

GameObject* World::findWithTag(std::string_view tag) const {
    const std::vector<GameObject*>* list = &order_;
    // byTag_ leaves out untagged objects, so a search for that tag has to scan all objects.
    if (tag != kUntagged) {
        auto it = byTag_.find(tag);
        if (it == byTag_.end()) return nullptr;
        list = &it->second;
    }
    for (GameObject* o : *list)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    const std::vector<GameObject*>* list = &order_;
    if (tag != kUntagged) {
        auto it = byTag_.find(tag);
        if (it == byTag_.end()) return out;
        list = &it->second;
    }
    for (GameObject* o : *list)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy_) out.push_back(o);
    return out;
}

void World::retagged(GameObject& obj, const std::string& oldTag) {
    auto before = [](const GameObject* a, const GameObject* b) { return a->seq_ < b->seq_; };
    if (oldTag != kUntagged)
        if (auto it = byTag_.find(oldTag); it != byTag_.end()) {
            std::erase(it->second, &obj);
            if (it->second.empty()) byTag_.erase(it);
        }
    if (obj.tag_ != kUntagged) {
        std::vector<GameObject*>& list = byTag_[obj.tag_];
        // Placed by creation order and not at the end, because findWithTag returns the first
        // match. An object numbered 4 joining a list of 2 and 9 goes between them.
        list.insert(std::upper_bound(list.begin(), list.end(), &obj, before), &obj);
    }
}

GameObject* World::find(std::string_view name) const {
    for (GameObject* o : order_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
    for (GameObject* o : order_)
        if (!o->destroyed_ && o->name_ == name) return o;
    return nullptr;
}

void World::onDeactivated(GameObject& obj) {
    // Routines end for good when their object is hidden; reactivating it does not resume them. A
    // child that was switched off itself is passed over below, since startRoutine refuses hidden
    // objects.
    for (auto& c : obj.components_) stopRoutines(*c);
    for (Transform* ch : obj.transform().children())
        if (ch->gameObject().active_) onDeactivated(ch->gameObject());
}

void World::removeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // Destroys the frames of routines stopped by markDestroyed while their owners still exist.
    reapRoutines();
    std::vector<GameObject*> dead;
    for (GameObject* o : order_)
        if (o->destroyed_) dead.push_back(o);
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](GameObject* o) { return o->destroyed_; }),
                 order_.end());
    // This list, like order_ above and the type and tag lists below, holds raw pointers, so the
    // dead have to leave all of them before the slots are reset.
    for (auto& list : hooked_) std::erase_if(list, [](GameObject* o) { return o->destroyed_; });
    // Only the lists that hold a component of a removed object.
    for (GameObject* o : dead)
        for (auto& c : o->components_)
            for (const auto& joined : listsOf(*c).lists) byType_[joined.first]->touched = true;
    for (auto& list : byType_)
        if (list && list->touched) {
            list->touched = false;
            std::erase_if(list->entries, [](const TypeEntry& e) { return e.obj->destroyed_; });
        }
    for (auto it = byTag_.begin(); it != byTag_.end();) {
        std::erase_if(it->second, [](GameObject* o) { return o->destroyed_; });
        it = it->second.empty() ? byTag_.erase(it) : std::next(it);
    }
    // Unlink everything first so destructors never see a freed parent or child.
    for (GameObject* o : dead) {
        if (o->transform().parent()) o->transform().setParent(nullptr, false);
    }
    for (GameObject* o : dead) {
        // Copied out because the object that holds the id is freed before its last use.
        ObjectId id = o->id_;
        Slot& s = slots_[id.index];
        s.obj.reset();
        // Makes every reference to the old object read as null, even after the slot is given to a
        // new one.
        ++s.generation;
        freeSlots_.push_back(id.index);
    }
}

// ---- hooks ----------------------------------------------------------------------------------------

void World::createdHooks(GameObject& obj, bool recurse) {
    if (obj.destroyed_ || !obj.activeInHierarchy()) return;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        // A disabled component is passed over here; setEnabled queues the object again when it is
        // switched on.
        if (c.createdRun_ || !c.enabled_) continue;
        // Built from data, the builder has wired it already; attached by code, it is wired now.
        if (!c.wired_) {
            c.wired_ = true;
            registry_.wireAtRunTime(*this, c);
        }
        // Set before the call, so a hook that leads back to this object does not run created()
        // twice.
        c.createdRun_ = true;
        c.created();
        if (obj.destroyed_) return;
    }
    // An object can be queued more than once, for example after a component is enabled later. That
    // does no harm, since startHooksFor skips components that have started.
    starting_.push_back(obj.ref());
    if (recurse)
        for (Transform* ch : std::vector<Transform*>(obj.transform().children()))
            createdHooks(ch->gameObject(), true);
}

void World::startHooksFor(GameObject& obj, bool recurse) {
    if (obj.destroyed_ || !obj.activeInHierarchy()) return;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        // The start hook requires the created hook, so a component attached or enabled in between
        // waits for the next flush.
        if (!c.createdRun_ || c.startRun_ || !c.enabled_) continue;
        c.startRun_ = true;
        c.sceneStart();
        if (obj.destroyed_) return;
    }
    if (recurse)
        for (Transform* ch : std::vector<Transform*>(obj.transform().children()))
            startHooksFor(ch->gameObject(), true);
}

void World::sceneBuilt() {
    // Iterates over a copy because a hook may create objects, which appends to order_.
    for (GameObject* o : std::vector<GameObject*>(order_)) {
        if (o->destroyed_ || !o->longLived_ || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabled_ && c.createdRun_) c.sceneBuilt();
        }
    }
}

// Runs the created hooks of all the trees before the first start hook, so a start hook can count
// on every enabled component in the active scene being set up. References are used because a hook
// may remove one of the roots.
void World::startObjects(const std::vector<GameObject*>& roots) {
    std::vector<ObjectRef> refs;
    for (GameObject* r : roots) refs.push_back(r->ref());
    for (auto& r : refs)
        if (GameObject* o = r.get()) createdHooks(*o, true);
    for (auto& r : refs)
        if (GameObject* o = r.get()) startHooksFor(*o, true);
    // Objects built by the scene are done; anything their hooks created stays pending.
    for (auto& r : refs)
        if (GameObject* o = r.get()) clearPendingTree(*o);
    flushPending();
}

void World::clearPendingTree(GameObject& obj) {
    bool allDone = true;
    for (auto& c : obj.components_)
        if (c->enabled_ && !c->startRun_) allDone = false;
    // With the mark cleared, enqueuePending can queue the object again. An active object with an
    // enabled component that has not started keeps the mark.
    if (allDone || !obj.activeInHierarchy()) obj.pending_ = false;
    for (Transform* ch : obj.transform().children()) clearPendingTree(ch->gameObject());
}

void World::enqueuePending(GameObject& obj, bool recurse) {
    if (!obj.pending_) {
        obj.pending_ = true;
        pending_.push_back(obj.ref());
    }
    if (recurse)
        for (Transform* ch : obj.transform().children()) enqueuePending(ch->gameObject(), true);
}

// Takes the refs out of `queue` into a batch, leaving `queue` with the spare's room: the queues fill
// anew every frame, and a fresh vector each time cost an allocation or more per phase.
std::vector<ObjectRef> World::takeBatch(std::vector<ObjectRef>& queue) {
    std::vector<ObjectRef> batch;
    // After the two swaps the caller owns the references, the queue has the spare buffer and
    // spareRefs_ is empty. Hooks can then append to the queue while the batch is walked. This
    // needs spareRefs_ to be empty beforehand, which giveBack ensures by clearing.
    batch.swap(queue);
    queue.swap(spareRefs_);
    return batch;
}

void World::giveBack(std::vector<ObjectRef>& batch) {
    batch.clear();
    // Keeps the larger of the two buffers; the smaller is freed with the caller's batch.
    if (batch.capacity() > spareRefs_.capacity()) spareRefs_.swap(batch);
}

void World::flushPending() {
    // Repeats until the queue is empty, so objects made by a created hook get their own created
    // hooks in the same flush.
    while (!pending_.empty()) {
        std::vector<ObjectRef> batch = takeBatch(pending_);
        for (auto& r : batch) {
            GameObject* o = r.get();
            if (!o) continue;
            // Cleared before the hooks run, so that they can queue the object again.
            o->pending_ = false;
            if (o->destroyed_ || !o->activeInHierarchy()) continue;  // runs again when activated
            createdHooks(*o, false);
        }
        giveBack(batch);
    }
}

void World::startHooks() {
    if (starting_.empty()) return;
    // Makes a single pass: objects that join starting_ meanwhile wait for the next call.
    std::vector<ObjectRef> batch = takeBatch(starting_);
    for (auto& r : batch)
        if (GameObject* o = r.get()) startHooksFor(*o, false);
    giveBack(batch);
}

void World::runHook(GameObject& obj, void (Component::*hook)()) {
    if (obj.destroyed_ || !obj.activeInHierarchy()) return;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.enabled_ && c.startRun_) (c.*hook)();
        if (obj.destroyed_) return;
    }
}

namespace {
constexpr uint8_t kPhaseBits[3] = {Component::kFixedStep, Component::kFrame, Component::kAfterFrame};
}

void World::hooksGained(GameObject& obj, uint8_t gained) {
    for (int phase = 0; phase < 3; ++phase) {
        // A stale list is left alone, since its next pass rebuilds it from order_ and picks this
        // object up anyway.
        if (!(gained & kPhaseBits[phase]) || hookedStale_[phase]) continue;
        std::vector<GameObject*>& list = hooked_[phase];
        // Appending keeps creation order only for an object newer than the last. If the list ends
        // with number 8, object 9 is appended, while object 5 marks the list stale.
        if (list.empty() || list.back()->seq_ < obj.seq_)
            list.push_back(&obj);
        else
            hookedStale_[phase] = true;
    }
}

void World::runPhaseHooks(void (Component::*hook)(), uint8_t bit) {
    const int phase = bit == Component::kFixedStep ? 0 : bit == Component::kFrame ? 1 : 2;
    std::vector<GameObject*>& list = hooked_[phase];
    if (hookedStale_[phase]) {
        list.clear();
        for (GameObject* o : order_)
            if (o->hooks_ & bit) list.push_back(o);
        hookedStale_[phase] = false;
    }
    // Objects that gain the hook during the pass join the next one, as they would at the end of order_.
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        GameObject* o = list[i];
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            // The list is per object, so each component's own bit is tested. startRun_ holds the
            // hook back until sceneStart has been called.
            if ((c.hooks_ & bit) && c.enabled_ && c.startRun_) (c.*hook)();
            if (o->destroyed_) break;
        }
    }
}

void World::addSystem(Phase phase, SystemFn fn) {
    systems_[phase].push_back(std::move(fn));
}

void World::runSystems(Phase p) {
    auto it = systems_.find(p);
    if (it == systems_.end()) return;
    for (size_t i = 0; i < it->second.size(); ++i) it->second[i]();
}

// ---- routines -------------------------------------------------------------------------------------

RoutineHandle World::startRoutine(Component& owner, Routine r) {
    if (!r) return {};
    GameObject& obj = owner.gameObject();
    if (obj.destroyed_ || !obj.activeInHierarchy()) return {};  // a routine cannot run on a hidden object
    std::unique_ptr<RoutineSlot> slot;
    if (!spareRoutineSlots_.empty()) {
        slot = std::move(spareRoutineSlots_.back());
        spareRoutineSlots_.pop_back();
        *slot = RoutineSlot{};
    } else {
        slot = std::make_unique<RoutineSlot>();
    }
    slot->id = nextRoutineId_++;
    slot->owner = &owner;
    // The slot now owns the routine's frame, and reapRoutines or the world's destructor destroys
    // it.
    slot->h = r.release();
    RoutineSlot* raw = slot.get();
    routines_.push_back(std::move(slot));
    // The body runs up to its first wait before this call returns. If it ends there, the handle
    // names a dead slot and routineRunning answers false. The raw pointer survives growth of
    // routines_ because each slot is its own allocation.
    resume(*raw);
    return RoutineHandle{raw->id};
}

void World::resume(RoutineSlot& r) {
    // Saved and restored because a running routine may start another, which nests a second resume
    // inside this one.
    RoutineSlot* prev = running_;
    running_ = &r;
    r.h.resume();
    running_ = prev;
    if (r.h.done()) {
        r.dead = true;
        return;
    }
    // A wait of 0.5 begun at time 1.0 ends in the first frame whose time reaches 1.5. The frame
    // number makes even a wait of 0 last until the next frame.
    r.wakeAt = time_ + r.h.promise().waitSeconds;
    r.waitFrame = frame_;
}

void World::stopRoutine(RoutineHandle h) {
    if (!h) return;
    // Only marks the slot: the routine may be stopping itself, and its frame cannot be destroyed
    // while it runs.
    for (auto& r : routines_)
        if (r->id == h.id) r->dead = true;
}

void World::stopRoutines(Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->dead = true;
}

bool World::routineRunning(RoutineHandle h) const {
    for (auto& r : routines_)
        if (r->id == h.id) return !r->dead;
    return false;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += r->dead ? 0 : 1;
    return n;
}

void World::runRoutinePhase() {
    // Routines started during the loop lie beyond n; they have already run to their first wait
    // inside startRoutine.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* r = routines_[i].get();
        if (r->dead || r->waitFrame >= frame_) continue;
        auto& until = r->h.promise().until;
        // A condition, when there is one, replaces the time test. It is arbitrary code that may
        // stop this very routine, which is why dead is tested again below.
        bool due = until ? until() : time_ + kTimeTolerance >= r->wakeAt;
        if (!due || r->dead) continue;
        resume(*r);
        // Objects made by this routine get their created hooks before the next routine runs.
        flushPending();
    }
    reapRoutines();
}

void World::reapRoutines() {
    // Routines that start themselves again every frame are common: the slots of ended ones are kept
    // for the next to start.
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::unique_ptr<RoutineSlot>& r = routines_[i];
        // A stopped routine that is still executing stays in the list, marked dead, until a later
        // pass can destroy it. The others are moved forward in place, which keeps the order in
        // which they started.
        if (r->dead && r.get() != running_) {
            r->h.destroy();
            r->h = {};
            spareRoutineSlots_.push_back(std::move(r));
        } else {
            if (kept != i) routines_[kept] = std::move(r);
            ++kept;
        }
    }
    routines_.resize(kept);
}

// ---- the frame --------------------------------------------------------------------------------------

void World::step(double dt) {
    ++frame_;
    dt_ = dt;
    time_ += dt;

    runSystems(Phase::Input);
    flushPending();

    // Fixed time catches up with game time in whole steps. With frames of 1/60 s, time is 0.0167
    // after the first frame and no step runs; at 0.0333 one step runs and fixedTime_ becomes 0.02.
    // The tolerance keeps rounding from delaying a step that falls exactly on a frame.
    while (fixedTime_ + kFixedStep <= time_ + kTimeTolerance) {
        fixedTime_ += kFixedStep;
        // Inside the loop, so that an object created in one step is started before the next.
        startHooks();
        inFixed_ = true;
        runPhaseHooks(&Component::fixedStep, Component::kFixedStep);
        runSystems(Phase::FixedStep);
        inFixed_ = false;
        flushPending();
    }

    // Needed again because a frame may have no fixed step, and the last one may have created
    // objects.
    startHooks();
    runPhaseHooks(&Component::frame, Component::kFrame);
    flushPending();
    runRoutinePhase();
    runSystems(Phase::Animation);
    flushPending();
    runPhaseHooks(&Component::afterFrame, Component::kAfterFrame);
    flushPending();
    runSystems(Phase::Render);

    if (!timedDestroys_.empty()) {
        // Destroyed hooks may schedule more: they join the list after this pass. The two lists trade
        // their room back and forth instead of being made anew every frame.
        std::vector<TimedDestroy> due;
        due.swap(timedDestroys_);
        timedDestroys_.swap(spareTimed_);
        std::vector<TimedDestroy> keep;
        keep.swap(spareKeep_);
        for (const TimedDestroy& d : due) {
            GameObject* o = d.obj.get();
            if (!o) continue;
            if (time_ + kTimeTolerance >= d.at)
                markDestroyed(*o);
            else
                keep.push_back(d);
        }
        // Adds the destroys that hooks scheduled during the pass. With three entries, one of them
        // due and its hook scheduling another, two are kept and one joins, so three remain.
        keep.insert(keep.end(), timedDestroys_.begin(), timedDestroys_.end());
        timedDestroys_.clear();
        spareTimed_.swap(timedDestroys_);
        timedDestroys_.swap(keep);
        due.clear();
        spareKeep_.swap(due);
    }
    runSystems(Phase::EndOfFrame);
    // Memory is freed only after the last systems of the frame, which can still reach objects
    // destroyed during it. The scene load follows, outside the frame's hooks and routines.
    removeDestroyed();
    scenes_->performPending();
}

void World::clearScene() {
    // Roots are enough, since markDestroyed descends into the children. The copy protects the loop
    // from hooks that create objects.
    for (GameObject* o : std::vector<GameObject*>(order_))
        if (!o->longLived_ && !o->transform().parent()) markDestroyed(*o);
    timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                        [](const TimedDestroy& d) { return !d.obj.alive(); }),
                         timedDestroys_.end());
    removeDestroyed();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Queues the object so that the next flush runs the created hook this component missed, with
    // its start hook after that. A component that has started needs nothing, because the hook
    // runners test enabled_ on each pass.
    if (on && owner_ && !startRun_) owner_->world().enqueuePending(*owner_, false);
}

}  // namespace engine
