#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        log("Ref::release on an object that is already released");
        return;
    }
    if (--referenceCount_ == 0) {
        onLastRelease();
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects still waiting for the end of a frame at exit stay reachable, and
    // nothing is released while other statics are being torn down.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::clear() {
    // Releasing may autorelease further objects (a destructor that builds nothing should not, but
    // be safe): drain in rounds until the pool stays empty.
    while (!objects_.empty()) {
        std::vector<Ref*> drained;
        drained.swap(objects_);
        for (Ref* object : drained) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
