/*
 * Builds the path of a numbered make-up picture from the bean's folder: folder "lips" and index 3
 * give "makeup/lips/3.png".
 */
#include "kit/tools/Logic_10.h"

#include <cstdio>

#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

CreateDynamic* Logic_10::Logic_10gd = nullptr;

void* Logic_10::createRuntime() {
    return createRuntimeObject<Logic_10>();
}

void Logic_10::updateIndex(long index) {
    Logic_MakeUp::updateIndex(index);
    currentTarget_ = targetFor(index);
}

std::string Logic_10::initialTarget() const {
    return targetFor(index_);
}

std::string Logic_10::targetFor(long index) const {
    // Without a bean or a folder the target is an empty path.
    if (!bean_ || bean_->targetPath.empty()) return "";
    char path[512];
    // A path longer than 511 characters is cut off, not written past the buffer.
    std::snprintf(path, sizeof path, "makeup/%s/%ld.png", bean_->targetPath.c_str(), index);
    return path;
}
