#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// Reference-counted base of every scene object. A new object holds one reference;
// release() deletes it when the count falls to zero.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain();
    void release();
    // Hands the caller's reference to the current autorelease pool, released at the end of the frame.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    // Runs when the last reference goes, while the object is still whole; then it is deleted.
    virtual void onLastRelease() {}

private:
    uint32_t referenceCount_ = 1;
};

// Objects autoreleased during a frame; the director drains it at the end of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { objects_.push_back(object); }
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Holds one reference for as long as it lives; for members that keep an object.
template <typename T>
class RefPtr {
public:
    // Takes over the reference the caller holds (a fresh object, or one a `new...()` call hands
    // over) instead of adding one.
    static RefPtr adopt(T* object) {
        RefPtr adopted;
        adopted.object_ = object;
        return adopted;
    }

    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: implicit on purpose
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = object_;
        object_ = object;
        if (old) old->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: implicit on purpose

private:
    T* object_ = nullptr;
};

// What create() needs of a class: a class whose constructor or initialiser is not public
// befriends it (`friend struct eng::Creation;`).
struct Creation {
    template <typename T>
    static T* make() {
        return new T();
    }
    template <typename T, typename... Args>
    static bool init(T& object, Args&&... args) {
        return object.init(std::forward<Args>(args)...);
    }
    template <typename T>
    static void destroy(T* object) {
        delete object;
    }
};

// How objects are made: a new T, initialised, then handed to the autorelease pool; when the
// initialiser fails the object is deleted and the result is null. `initialise` takes the new
// object and answers whether it is ready, for the initialisers that are not init().
template <typename T, typename Initialise>
T* createWith(Initialise&& initialise) {
    T* object = Creation::make<T>();
    if (!initialise(*object)) {
        Creation::destroy(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

// create<T>(args...): initialised by init(args...).
template <typename T, typename... Args>
T* create(Args&&... args) {
    return createWith<T>([&](T& object) { return Creation::init(object, std::forward<Args>(args)...); });
}

}  // namespace eng
