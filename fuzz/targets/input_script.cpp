// Input scripts: parsed and, when good, played against a target that only counts what it gets.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "host/InputScript.h"
#include "host/ScriptPlayer.h"

namespace {

// Enough to play every step kind many times; a script that runs longer is cut off here.
constexpr int kMostFrames = 20000;

class CountingTarget : public host::ScriptTarget {
public:
    void touchDown(const eng::Vec2&) override { ++events; }
    void touchMove(const eng::Vec2&) override { ++events; }
    void touchUp(const eng::Vec2&) override { ++events; }
    void pressBack() override { ++events; }
    bool saveScreenshot(const std::string& file) override { return file.size() % 2 == 0; }
    std::string runningSceneName() const override { return "HomeScene"; }
    int dialogsOnStage() const override { return static_cast<int>(events % 2); }
    bool isNodeShown(const std::string& name) const override { return name.size() % 2 == 0; }

    long events = 0;
};

}  // namespace

LUMARELLE_FUZZ_TARGET(input_script) {
    const host::ParsedScript script =
        host::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
    if (!script.ok()) return;
    host::ScriptPlayer player(script.steps, 1.0 / 60.0, "fuzz.script");
    CountingTarget target;
    // The game ends after as many frames as the last byte says, unless the script ends first.
    const int gameEndsAt = size > 0 ? data[size - 1] : 0;
    for (int frame = 0; frame < kMostFrames && player.prepareFrame(target); ++frame) {
        if (frame == gameEndsAt) {
            player.acceptEnd();
            return;
        }
    }
}
