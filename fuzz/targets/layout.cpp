// Layout files: read, laid out and drawn.
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

LUMARELLE_FUZZ_TARGET(layout) {
    fuzz::prepare();
    const std::string path = fuzz::writeInput(data, size, "layout.json");
    if (eng::ui::Widget* root = eng::ui::LayoutReader::widgetFromJsonFile(path)) {
        fuzz::scene().addChild(root);
        // One frame takes the tree through the stage; the root then leaves, so that the next input
        // does not share the scene with it.
        fuzz::runFrames(1);
        root->removeFromParent();
    }
    fuzz::forgetCachesNowAndThen();
}
