/*
 * Maps target names to functions in a function-local static, so that static initialisers in other
 * files can register in any order.
 */
#include "fuzz/FuzzTarget.h"

namespace fuzz {
namespace {

std::map<std::string, Target>& registry() {
    static std::map<std::string, Target> targets;
    return targets;
}

}  // namespace

bool registerTarget(const char* name, Target target) {
    registry()[name] = target;
    return true;
}

const std::map<std::string, Target>& targets() {
    return registry();
}

}  // namespace fuzz
