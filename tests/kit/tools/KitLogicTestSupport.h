#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/event/EventListener.h"
#include "kit/tools/KitLogics.h"
#include "kit/tools/LogicData.h"
#include "tests/kit/paint/PaintTestSupport.h"
#include "tests/support/kit/ToolFixture.h"

namespace kittest {

// The tool stage with the kit logics registered and a model in the content layer at z 3:
// "logic_model" at (320, 480), its bones placed in the world as
// - "face": 100 x 100 over (270, 430) .. (370, 530), an opaque disc of radius 40 on a transparent
//   square (its corners are see-through);
// - "spot_1", "spot_2": 10 x 10, opaque, centred on (300, 490) and (340, 490);
// - "cheek": 40 x 20, centred on (325, 460) (the display stands 5 right of the bone).
// Pictures under "logics/" and "makeup/" are made in memory. Logic events are recorded.
class KitLogicTest : public ToolStageTest {
protected:
    struct Sent {
        std::string event;
        Tool* tool;
        std::string name;
    };

    void SetUp() override {
        ToolStageTest::SetUp();
        registerKitLogics();
        pictures.add("logics/face.png", 100, 100, [](int x, int y) {
            const int dx = x - 50, dy = y - 50;
            return dx * dx + dy * dy <= 40 * 40 ? painttest::kWhite : painttest::kClear;
        });
        pictures.flat("logics/spot.png", 10, 10, {120, 60, 20, 255});
        pictures.flat("logics/cheek.png", 40, 20, {250, 220, 200, 255});
        pictures.flat("logics/bubble.png", 8, 8, {200, 230, 255, 255});
        pictures.flat("logics/blush.png", 40, 20, painttest::kRed);
        pictures.flat("logics/dot.png", 5, 5, painttest::kWhite);
        eng::ArmatureFileReader::getInstance().purge();
        eng::ArmatureDataManager::getInstance().removeAll();
        ASSERT_TRUE(
            eng::ArmatureDataManager::getInstance().addArmatureFileInfo("kit/logics/model.ExportJson"));
        model = eng::Armature::create("logic_model");
        ASSERT_NE(model, nullptr);
        model->setPosition(320, 480);
        content_->addChild(model, 3);
        for (const char* event : {kLogicBeginEvent, kLogicDoneEvent}) {
            listeners_.push_back(eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
                event, [this, event](eng::EventCustom* e) {
                    const auto* data = static_cast<const LogicData*>(e->getUserData());
                    sent.push_back({event, data->tool, data->name});
                }));
        }
        stage_.step();
    }
    void TearDown() override {
        for (eng::EventListener* listener : listeners_) {
            eng::Director::getInstance().getEventDispatcher().removeEventListener(listener);
        }
        ToolStageTest::TearDown();
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
    }

    // A registered tool with the logic of that name, handed a record on the model; the tool
    // covers (20, 20) .. (80, 100), away from the model.
    Tool* addLogicTool(const std::string& logicName, const std::string& boneName,
                       const std::string& targetPath, const std::string& brushPath = "") {
        Tool* tool = Tool::create(kNormalImg, kSelectImg, kUseImg);
        tool->setLogicCode(manager_->addLogic(logicName));
        tool->setPosition(20, 20);
        content_->addChild(tool);
        manager_->registerTool(tool);
        ToolBean record;
        record.model = model;
        record.boneName = boneName;
        record.targetPath = targetPath;
        record.brushPath = brushPath;
        tool->setLogicData(record);
        return tool;
    }
    template <typename T>
    static T* logicOf(Tool* tool) {
        return dynamic_cast<T*>(tool->getLogic());
    }

    size_t countSent(const std::string& event) const {
        size_t n = 0;
        for (const Sent& s : sent) n += s.event == event ? 1 : 0;
        return n;
    }

    painttest::CachedPictures pictures;
    eng::Armature* model = nullptr;
    std::vector<Sent> sent;

private:
    std::vector<eng::EventListener*> listeners_;
};

}  // namespace kittest
