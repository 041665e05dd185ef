#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/mytool_effect/GameToolClasses.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/event/EventListener.h"
#include "kit/tools/LogicData.h"
#include "tests/kit/paint/PaintTestSupport.h"
#include "tests/support/kit/ToolFixture.h"

namespace caretest {

inline constexpr eng::Color4B kSkin{250, 220, 200, 255}, kCover{40, 160, 60, 255};

// The tool stage with the game's classes registered, the fixture armatures of
// tests/data/game/mytool_effect registered and their pictures made in memory. Models stand at
// (320, 480) in the content layer at z 3; at scale 1 their bones are, in the world:
// - "care_model": "face" 100 x 100 over (270, 430) .. (370, 530), an opaque disc of radius 40 on a
//   transparent square; "a_1" .. "a_4" 10 x 10 centred at x 170, 200, 230, 260 and "b_1" .. "b_3" at
//   x 380, 410, 440, all at y 680; "paint" 40 x 20 centred on (325, 330) (its picture stands 5
//   right of the bone); "wipe_1", "wipe_2" 20 x 20 centred on (470, 330) and (470, 380).
// - "eye_model": skins "eye_mask_1" and "eye_mask_2" 30 x 20 centred on (270, 480) and (370, 480),
//   "h_close_eye1" 40 x 10 on (320, 420).
// - "drink_model": "bottle_stand_1", "bottle_stand_2", "ice" 10 x 10 on (220, 480), (320, 480),
//   (420, 480); movements "still" and "ani_1" (looping).
// Logic events are recorded.
class CareLogicTest : public kittest::ToolStageTest {
protected:
    struct Sent {
        std::string event;
        Tool* tool;
        std::string name;
        bool operator==(const Sent&) const = default;
    };

    explicit CareLogicTest(bool render = false) : ToolStageTest(render) {}

    void SetUp() override {
        ToolStageTest::SetUp();
        registerGameToolClasses();
        pictures.add("care/face.png", 100, 100, [](int x, int y) {
            const int dx = x - 50, dy = y - 50;
            return dx * dx + dy * dy <= 40 * 40 ? painttest::kWhite : painttest::kClear;
        });
        pictures.flat("care/spot.png", 10, 10, {120, 60, 20, 255});
        pictures.flat("care/skin.png", 40, 20, kSkin);
        pictures.flat("care/wipe.png", 20, 20, {90, 90, 200, 255});
        pictures.flat("care/eye.png", 30, 20, {30, 30, 30, 255});
        pictures.flat("care/closed.png", 40, 10, {200, 120, 120, 255});
        pictures.flat("care/bubble.png", 8, 8, {200, 230, 255, 255});
        pictures.flat("care/blush.png", 40, 20, painttest::kRed);
        pictures.flat("care/cover.png", 40, 20, kCover);
        pictures.flat("care/dot.png", 5, 5, painttest::kWhite);
        pictures.flat("care/mask.png", 30, 20, painttest::kBlue);
        pictures.flat("makeup/lips/1.png", 40, 20, painttest::kRed);
        pictures.flat("makeup/lips/2.png", 40, 20, painttest::kBlue);
        eng::ArmatureFileReader::getInstance().purge();
        eng::ArmatureDataManager::getInstance().removeAll();
        for (const char* file : {"care_model", "eye_model", "drink_model"}) {
            ASSERT_TRUE(eng::ArmatureDataManager::getInstance().addArmatureFileInfo(
                std::string("game/mytool_effect/") + file + ".ExportJson"));
        }
        for (const char* event : {kLogicBeginEvent, kLogicDoneEvent}) {
            listeners_.push_back(eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
                event, [this, event](eng::EventCustom* e) {
                    const auto* data = static_cast<const LogicData*>(e->getUserData());
                    sent.push_back({event, data->tool, data->name});
                }));
        }
    }
    void TearDown() override {
        for (eng::EventListener* listener : listeners_) {
            eng::Director::getInstance().getEventDispatcher().removeEventListener(listener);
        }
        ToolStageTest::TearDown();
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
    }

    eng::Armature* addModel(const std::string& name, float scale = 1.0f) {
        eng::Armature* model = eng::Armature::create(name);
        EXPECT_NE(model, nullptr) << name;
        if (!model) return nullptr;
        model->setPosition(320, 480);
        model->setScale(scale);
        content_->addChild(model, 3);
        stage_.step();
        return model;
    }

    // A registered tool with the logic of that name, handed `record` (its model set to `model`);
    // the tool covers (20, 20) .. (80, 100), away from the models.
    Tool* addLogicTool(const std::string& logicName, eng::Node* model, const ToolBean& record) {
        Tool* tool = Tool::create(kittest::kNormalImg, kittest::kSelectImg, kittest::kUseImg);
        tool->setLogicCode(manager_->addLogic(logicName));
        tool->setPosition(20, 20);
        content_->addChild(tool);
        manager_->registerTool(tool);
        const std::unique_ptr<ToolBean> copy = record.clone();  // of the record's own kind
        copy->model = model;
        tool->setLogicData(*copy);
        return tool;
    }
    Tool* addLogicTool(const std::string& logicName, eng::Node* model, const std::string& boneName,
                       const std::string& targetPath = "", const std::string& brushPath = "") {
        ToolBean record;
        record.boneName = boneName;
        record.targetPath = targetPath;
        record.brushPath = brushPath;
        return addLogicTool(logicName, model, record);
    }
    template <typename T>
    static T* logicOf(Tool* tool) {
        return dynamic_cast<T*>(tool->getLogic());
    }
    static eng::Node* displayOf(eng::Armature* model, const std::string& bone) {
        return model->getBone(bone)->getDisplayRenderNode();
    }

    size_t countSent(const std::string& event) const {
        size_t n = 0;
        for (const Sent& s : sent) n += s.event == event ? 1 : 0;
        return n;
    }

    painttest::CachedPictures pictures;
    std::vector<Sent> sent;

private:
    std::vector<eng::EventListener*> listeners_;
};

}  // namespace caretest
