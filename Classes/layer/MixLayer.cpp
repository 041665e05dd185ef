/*
 * Gives the drink scenes their bone re-skins, their table-built tools and their event routing.
 * Both re-skin functions feed one shared walk with a rule for choosing the path, and the members
 * add the layer's model and picture root. loadTools replaces layout placeholders with tools and
 * fills the list of levels that getTool and toolIsInLevel index from 1. The logic listeners and
 * the tool callbacks capture this layer, so the destructor has to take both back.
 */
#include "Classes/layer/MixLayer.h"

#include <algorithm>

#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/ToolManager.h"
#include "kit/tools/ToolTableReader.h"
#include "kit/util/CSVParse.h"

namespace {

constexpr const char* kNoModel = "模特未初始化...";

// A skin display takes the whole picture; other display kinds keep theirs.
void showPictureOn(eng::Node* display, const std::string& path) {
    auto* skin = dynamic_cast<eng::Skin*>(display);
    if (!skin) return;
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(path);
    if (!texture) return;
    skin->setTexture(texture);
    // The rectangle has to follow the texture; with the old one, a picture of another size would
    // be cropped or misread.
    skin->setTextureRect({eng::Vec2::ZERO, texture->getContentSize()});
}

// Walks the bone's displays and asks pathOf for a path for each named one. With the names "a", "",
// "b" it asks for k = 1 and k = 2 and leaves the middle display alone.
template <typename PathOf>
void reskinNamedDisplays(eng::Armature* armature, const std::string& boneName, PathOf pathOf) {
    if (!armature) {
        eng::log("%s", kNoModel);
        return;
    }
    eng::Bone* bone = armature->getBone(boneName);
    if (!bone) return;
    long k = 0;
    for (int index = 0; index < bone->getDisplayCount(); ++index) {
        if (bone->getDisplayName(index).empty()) continue;
        const std::string path = pathOf(++k);
        // The name changes before the file is looked for, so a missing picture alters the name but
        // not what is shown.
        bone->setDisplayName(index, path);
        if (eng::FileUtils::getInstance().isFileExist(path)) showPictureOn(bone->getDisplay(index), path);
    }
}

}  // namespace

void changeArmatureBoneSkin(eng::Armature* armature, const std::string& boneName, long n,
                            const std::string& root) {
    reskinNamedDisplays(armature, boneName, [&](long k) {
        // With root "content/mix", bone "cup" and n = 3, the second named display tries
        // content/mix/cup/3_2.png first and then content/mix/cup/3.png.
        const std::string folder = root + "/" + boneName + "/" + std::to_string(n);
        const std::string staged = folder + "_" + std::to_string(k) + ".png";
        if (eng::FileUtils::getInstance().isFileExist(staged)) return staged;
        const std::string single = folder + ".png";
        if (!eng::FileUtils::getInstance().isFileExist(single))
            eng::log("==== changeBoneSkin : no picture %s ====", single.c_str());
        return single;
    });
}

void changeArmatureBoneSkin(eng::Armature* armature, const std::string& boneName, const std::string& file) {
    reskinNamedDisplays(armature, boneName, [&](long) {
        if (!eng::FileUtils::getInstance().isFileExist(file))
            eng::log("==== changeBoneSkin : no picture %s ====", file.c_str());
        return file;
    });
}

MixLayer::~MixLayer() {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // The pointers are still null if the layout failed to load, because the listeners are added as
    // the last step of initWithFile.
    for (eng::EventListenerCustom* listener : {logicDoneListener, logicBeginListener, logicMoveListener})
        if (listener) dispatcher.removeEventListener(listener);
    // A popped layer must leave no callback bound to itself in the manager.
    if (installedToolCallbacks) ToolManager::getInstance()->clearToolfnCallOf(this);
}

bool MixLayer::initWithFile(const std::string& layoutPath) {
    if (!StudioLayer::initWithFile(layoutPath)) return false;
    initModel();
    replaceModel();
    preHideModel();
    // Comes last so that no logic event reaches a handler before the three model hooks have run.
    listenToLogics();
    return true;
}

void MixLayer::listenToLogics() {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    logicDoneListener = dispatcher.addCustomEventListener(
        kLogicDoneEvent, [this](eng::EventCustom* event) { logicDone(event); });
    logicBeginListener = dispatcher.addCustomEventListener(
        kLogicBeginEvent, [this](eng::EventCustom* event) { logicBegin(event); });
    logicMoveListener = dispatcher.addCustomEventListener(
        kLogicMoveEvent, [this](eng::EventCustom* event) { logicMove(event); });
}

void MixLayer::onEnter() {
    StudioLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    // Set on every entry rather than once at creation: the manager is shared, and another layer
    // may have set its own callbacks in the meantime. The owner recorded below is what lets the
    // destructor clear only this layer's callbacks.
    manager->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    manager->setToolMoveCallback([this](Tool* tool) { toolMove(tool); });
    manager->setToolEndCallback([this](Tool* tool) { toolEnd(tool); });
    manager->setToolCallbackOwner(this);
    installedToolCallbacks = true;
}

// A container's placeholders are its children as the layout made them; tools added later
// never count as places.
MixLayer::LevelPlaces* MixLayer::placesOf(eng::ui::Widget* container) {
    // The list is taken at the first request and reused, so an index means the same placeholder
    // even after tools have joined the container. The returned pointer leads into `places` and
    // holds only until another container is added, so use it at once.
    auto found = std::find_if(places.begin(), places.end(),
                              [container](const LevelPlaces& level) { return level.container == container; });
    if (found != places.end()) return &*found;
    LevelPlaces level{container, {}};
    for (eng::Node* child : container->getChildren())
        if (!dynamic_cast<Tool*>(child)) level.placeholders.push_back(child);
    places.push_back(level);
    return &places.back();
}

// Row 0 is skipped and the rest are read as runs of equal level names. Rows A, A, B give level 1
// with tags 1 and 2 and level 2 with tag 1. Keep the rows of a level together: a later A after B
// opens a third level that starts again at the first placeholder.
void MixLayer::loadTools(const std::string& path) {
    const CSVParse* table = ToolTableReader::openTable(path);
    if (!table) return;
    std::string previousLevel;
    eng::ui::Widget* container = nullptr;
    size_t index = 0;
    for (size_t row = 1; row < table->getRows(); ++row) {
        const ToolTableRow cells = ToolTableReader::readRow(*table, row);
        if (cells.level.empty()) {
            eng::log("==== loadTools : row %zu has no level ====", row);
            // A row without a level does not end the run: in A, empty, A the last row still takes
            // the second placeholder.
            continue;
        }
        if (container && cells.level == previousLevel) {
            ++index;
        } else {
            container = findViewByName(rootWidget_, cells.level);
            if (!container) {
                eng::log("==== loadTools : no level container %s for row %zu ====", cells.level.c_str(), row);
                // No container is held now, so the next row searches again, even under the same
                // name.
                previousLevel.clear();
                continue;
            }
            previousLevel = cells.level;
            index = 0;
            levels.emplace_back(container);
        }
        LevelPlaces* level = placesOf(container);
        if (index >= level->placeholders.size()) {
            eng::log("==== loadTools : level %s has no place for row %zu ====", cells.level.c_str(), row);
            continue;
        }
        Tool* tool = ToolTableReader::createTool(cells);
        // A row whose tool cannot be made still uses up its index and leaves its placeholder
        // visible. If the second row of a level fails, the third still gets tag 3, and getTool
        // finds nothing for 2.
        if (!tool) continue;
        eng::Node* placeholder = level->placeholders[index];
        placeholder->setVisible(false);
        tool->setAnchorPoint(placeholder->getAnchorPoint());
        tool->setPosition(placeholder->getPosition());
        container->addChild(tool, 0, static_cast<int>(index) + 1);
        // The model is handed over as it is at this moment, so initModel must have set it before
        // the tools are loaded.
        tool->setLogicData(ToolTableReader::levelToolBean(cells, model));
        tools.emplace_back(tool);
    }
}

Tool* MixLayer::getTool(int level, int index) const {
    if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    // Only the container's present children are searched: a tool moved elsewhere is no longer
    // found here, though `tools` still holds it.
    for (eng::Node* child : levels[level - 1]->getChildren()) {
        auto* tool = dynamic_cast<Tool*>(child);
        if (tool && tool->getTag() == index) return tool;
    }
    return nullptr;
}

bool MixLayer::toolIsInLevel(const Tool* tool, int level) const {
    if (!tool || level < 1 || level > static_cast<int>(levels.size())) return false;
    // Compares with the present parent, so the answer changes as soon as a tool is moved to
    // another node.
    return tool->getParent() == levels[level - 1].get();
}

void MixLayer::changeBoneSkin(const std::string& boneName, long n) {
    changeArmatureBoneSkin(model, boneName, n, getMixRootPath());
}

void MixLayer::changeBoneSkin(const std::string& boneName, const std::string& file) {
    changeArmatureBoneSkin(model, boneName, file);
}

void MixLayer::changeBoneSkinWithList(const std::vector<std::string>& bones, long n) {
    for (const std::string& bone : bones) changeBoneSkin(bone, n);
}

// Null means either no model, which is logged, or an unknown bone, which is not; showBone and
// hideBone then do nothing.
eng::Node* MixLayer::displayOf(const std::string& boneName) const {
    if (!model) {
        eng::log("%s", kNoModel);
        return nullptr;
    }
    const eng::Bone* bone = model->getBone(boneName);
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

void MixLayer::showBone(const std::string& boneName) {
    if (eng::Node* display = displayOf(boneName)) display->setOpacity(255);
}

void MixLayer::hideBone(const std::string& boneName) {
    if (eng::Node* display = displayOf(boneName)) display->setOpacity(0);
}
