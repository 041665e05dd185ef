/*
 * Sets up a stage, a running scene and the ToolManager so that tests can check in which order a
 * tool's effects, logic and callbacks run. The journal effects and logic are registered by name
 * with RuntimeFactory, and addJournalTool ties them to a new tool through the manager. What runs
 * adds a line to one shared journal, which a test compares with the order it expects. Manager and
 * journal are shared between tests, so SetUp clears both before use and TearDown clears the
 * manager again.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/tools/Effect.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"
#include "kit/tools/Tool.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CMVisibleRect.h"

namespace kittest {

// What the tools of a test did, in order: "effect:<name>", "logic:<call>", "callback:<kind>".
inline std::vector<std::string>& toolJournal() {
    // A static inside an inline function is one object for the whole program, so all test sources
    // that include this header write to the same journal.
    static std::vector<std::string> journal;
    return journal;
}

// An effect that writes its registered name into the journal.
class JournalEffect : public Effect {
public:
    explicit JournalEffect(std::string name) : name_(std::move(name)) {}
    void execute(Tool* /*tool*/, bool flag) override {
        toolJournal().push_back("effect:" + name_);
        lastFlag = flag;
    }
    // Shared by all journal effects: it holds the flag of whichever ran last, and SetUp doesn't
    // reset it.
    static inline bool lastFlag = false;

private:
    std::string name_;
};

inline void registerJournalEffect(const std::string& name) {
    // The name is captured by value because the lambda can run long after the caller's string is
    // gone.
    RuntimeFactory::getInstance()->registRuntime(name, [name]() -> void* {
        auto* effect = new JournalEffect(name);
        // The new object belongs to the autorelease pool, so whoever wants to keep it has to
        // retain it.
        effect->autorelease();
        // A void* loses the type, so the object must go in as the eng::Ref* it is to be read back
        // as. Passing the JournalEffect* directly could give a wrong address if Ref isn't at the
        // start of the object.
        return static_cast<eng::Ref*>(effect);
    });
}

// A logic that journals every call of the touch cycle and keeps what each refresh saw.
class JournalLogic : public OperateLogic {
public:
    // The texts are copies that later changes to the bean can't touch, while model is a plain
    // pointer that keeps no node alive.
    struct Seen {
        eng::Node* model;
        std::string boneName, targetPath, brushPath, particle;
    };

    void dataRefresh() override {
        // The base class goes first, so the entry shows bean_ as the refresh left it. Without a
        // bean an empty entry is added, and the size of refreshes still counts the calls.
        OperateLogic::dataRefresh();
        refreshes.push_back(
            bean_ ? Seen{bean_->model, bean_->boneName, bean_->targetPath, bean_->brushPath, bean_->particle}
                  : Seen{});
    }
    void touchDown(const eng::Vec2& p) override {
        // The base class runs before the entry is written, so anything it journals itself stands
        // ahead of "logic:touchDown". The other touch methods keep the same order.
        OperateLogic::touchDown(p);
        toolJournal().push_back("logic:touchDown");
        points.push_back(p);
    }
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override {
        OperateLogic::touchMove(previous, current);
        toolJournal().push_back("logic:touchMove");
        // Only the current point is stored, and touchEnd and touchClick store none, so a press
        // with two moves leaves three points.
        points.push_back(current);
    }
    void touchEnd(const eng::Vec2& p) override {
        OperateLogic::touchEnd(p);
        toolJournal().push_back("logic:touchEnd");
    }
    void touchClick(const eng::Vec2& p) override {
        OperateLogic::touchClick(p);
        toolJournal().push_back("logic:touchClick");
    }

    std::vector<Seen> refreshes;
    std::vector<eng::Vec2> points;
};

inline constexpr const char* kJournalLogic = "ToolFixture_JournalLogic";
// These names come back in the journal: running the before effect adds
// "effect:ToolFixture_Before".
inline constexpr const char* kDefaultEffect = "ToolFixture_Default";
inline constexpr const char* kBeforeEffect = "ToolFixture_Before";
inline constexpr const char* kUsingEffect = "ToolFixture_Using";
inline constexpr const char* kAfterEffect = "ToolFixture_After";
inline constexpr const char* kClickEffect = "ToolFixture_Click";

inline constexpr const char* kNormalImg = "kit/tools/normal.png";  // 60 x 80
inline constexpr const char* kSelectImg = "kit/tools/select.png";  // 60 x 80
inline constexpr const char* kUseImg = "kit/tools/use.png";        // 40 x 100

// A running scene with a content layer holding the tool manager at z 49, the manager's four
// callbacks writing into the journal, and the test data as the asset root, on a 640 x 960 frame.
class ToolStageTest : public ::testing::Test {
protected:
    // With `render` the frames are drawn, for tests that read the screen.
    explicit ToolStageTest(bool render = false) : stage_({640, 960}, render) {}

    void SetUp() override {
        previousRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR);
        // The design equals the stage's frame, so adapted positions get no offset and match the
        // design's numbers.
        CMVisibleRect::setupVisibleRect(640, 960);
        for (const char* name : {kDefaultEffect, kBeforeEffect, kUsingEffect, kAfterEffect, kClickEffect}) {
            registerJournalEffect(name);
        }
        RuntimeFactory::getInstance()->registRuntime(kJournalLogic, []() -> void* {
            auto* logic = new JournalLogic();
            logic->autorelease();
            return static_cast<eng::Ref*>(logic);
        });
        toolJournal().clear();

        scene_ = eng::Scene::create();
        content_ = eng::Node::create();
        scene_->addChild(content_);
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();

        // The manager is a singleton that earlier tests have used, so it is emptied before this
        // test's layer and callbacks are set.
        manager_->clear(true);
        manager_->clearToolfnCall();
        manager_->registerManager(content_, 49);
        manager_->setToolBeginCallback([](Tool*) { toolJournal().push_back("callback:begin"); });
        manager_->setToolMoveCallback([](Tool*) { toolJournal().push_back("callback:move"); });
        manager_->setToolEndCallback([](Tool*) { toolJournal().push_back("callback:end"); });
        manager_->setToolClickCallback([](Tool*) { toolJournal().push_back("callback:click"); });
    }
    void TearDown() override {
        // The stage is still up at this point, because stage_ goes only with the fixture object,
        // after TearDown.
        manager_->clear(true);
        manager_->clearToolfnCall();
        manager_->unregisterManager();
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // A tool with the journal's effects and logic, registered, its bottom left at `origin` in
    // the content layer. The journal starts empty again afterwards.
    Tool* addJournalTool(const eng::Vec2& origin) {
        Tool* tool = Tool::create(kNormalImg, kSelectImg, kUseImg);
        // The add calls take names that SetUp has registered with the factory, and what they
        // return goes straight into the tool's matching state.
        tool->setDefaultState(manager_->addDefaultEffect(kDefaultEffect));
        tool->setBeforeState(manager_->addBeforeEffect(kBeforeEffect));
        tool->setUsingState(manager_->addUsingEffect(kUsingEffect));
        tool->setAfterState(manager_->addAfterEffect(kAfterEffect));
        tool->setClickState(manager_->addClickEffect(kClickEffect));
        tool->setLogicCode(manager_->addLogic(kJournalLogic));
        tool->setPosition(origin);
        content_->addChild(tool);
        // Registered last, once the tool has its states, logic, position and parent.
        manager_->registerTool(tool);
        toolJournal().clear();
        return tool;
    }
    // Gives null if the tool has no logic or one of another class, so a test should check the
    // result before using it.
    static JournalLogic* journalLogic(Tool* tool) { return dynamic_cast<JournalLogic*>(tool->getLogic()); }
    // Returns a copy, so a saved journal stays as it was while the tools go on writing.
    static std::vector<std::string> journal() { return toolJournal(); }

    // Declared first so that the stage exists before ToolManager::getInstance() runs below, and is
    // destroyed after the other members.
    eng::Stage stage_;
    ToolManager* manager_ = ToolManager::getInstance();
    eng::Scene* scene_ = nullptr;
    eng::Node* content_ = nullptr;
    std::string previousRoot_;
};

}  // namespace kittest
