#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "Classes/mytool_effect/GameToolClasses.h"
#include "engine/event/Touch.h"
#include "kit/tools/RuntimeObject.h"
#include "tests/support/kit/ToolFixture.h"

namespace effecttest {

// What a table row expects of one sprite.
struct SpriteLook {
    bool visible;
    eng::Vec2 position;
    uint8_t opacity;
};

// What a table row expects of the fixture tool at one moment.
struct ToolLook {
    bool locked;
    SpriteLook use;
    float useRotation;
    SpriteLook select;
    SpriteLook normal;
};

inline std::ostream& operator<<(std::ostream& out, const SpriteLook& look) {
    return out << (look.visible ? "shown" : "hidden") << " at (" << look.position.x << ", " << look.position.y
               << ") opacity " << int(look.opacity);
}

// The tool's origins: normal, select and use.
struct Origins {
    eng::Vec2 normal, select, use;
};

// Gives the tool a current touch on the world point that is `local` in the tool's space while
// the tool is turned by `toolRotation` degrees.
inline void touchAt(Tool* tool, const eng::Vec2& local, float toolRotation = 0) {
    const float kept = tool->getRotation();
    tool->setRotation(toolRotation);
    const eng::Vec2 world = tool->convertToWorldSpace(local);
    tool->setRotation(kept);
    tool->setCurrentTouch(eng::Touch::create(1, world));
}

inline constexpr float kPositionTolerance = 0.6f;
inline constexpr float kRotationTolerance = 0.6f;
inline constexpr int kOpacityTolerance = 2;

// The fixture tool stands at (100, 100) in the content layer (60 x 80, normal and select
// pictures 60 x 80, use picture 40 x 100). Its origins are made distinct: normal (30, 40), select
// (50, 60), use (70, 80); then, as after a drag, the use sprite is shown at (200, 200) turned 30
// degrees, and normal and select are hidden at opacity 100, so that every change an effect makes
// shows in the table.
class EffectTableTest : public kittest::ToolStageTest {
protected:
    static constexpr float kStep = eng::Stage::kStep;
    static inline const Origins kFixtureOrigins{{30, 40}, {50, 60}, {70, 80}};
    static inline const eng::Vec2 kToolPosition{100, 100};

    void SetUp() override {
        ToolStageTest::SetUp();
        registerGameToolClasses();
        tool_ = Tool::create(kittest::kNormalImg, kittest::kSelectImg, kittest::kUseImg);
        tool_->setPosition(kToolPosition);
        content_->addChild(tool_);
        tool_->getNormalSprite()->setPosition(kFixtureOrigins.normal);
        tool_->getSelectSprite()->setPosition(kFixtureOrigins.select);
        tool_->getUseSprite()->setPosition(kFixtureOrigins.use);
        tool_->saveOriginPos();
        eng::Sprite* use = tool_->getUseSprite();
        use->setPosition(200, 200);
        use->setRotation(30);
        use->setVisible(true);
        for (eng::Sprite* sprite : {tool_->getNormalSprite(), tool_->getSelectSprite()}) {
            sprite->setVisible(false);
            sprite->setOpacity(100);
        }
    }
    void TearDown() override {
        tool_->setCurrentTouch(nullptr);
        ToolStageTest::TearDown();
    }

    // Runs the effect registered under `name` on the fixture tool, as the manager does.
    void run(const std::string& name) {
        Effect* effect = runtimeObjectAs<Effect>(RuntimeFactory::getInstance()->getRuntimeByName(name));
        ASSERT_NE(effect, nullptr) << name;
        effect->execute(tool_, false);
    }
    // Frames until `seconds` of an action started now have passed (its first frame counts none).
    void runFor(float seconds) { stage_.step(1 + static_cast<int>(std::lround(seconds / kStep))); }

    static ::testing::AssertionResult sameSprite(const char* what, const eng::Sprite* sprite,
                                                 const SpriteLook& look) {
        const bool same = sprite->isVisible() == look.visible &&
                          sprite->getPosition().distance(look.position) <= kPositionTolerance &&
                          std::abs(int(sprite->getOpacity()) - int(look.opacity)) <= kOpacityTolerance;
        if (same) return ::testing::AssertionSuccess();
        const SpriteLook actual{sprite->isVisible(), sprite->getPosition(), sprite->getOpacity()};
        return ::testing::AssertionFailure() << what << ": " << actual << ", expected " << look;
    }
    void expectLook(const ToolLook& look, const std::string& when) const {
        SCOPED_TRACE(when);
        EXPECT_EQ(tool_->isActionLock(), look.locked);
        EXPECT_TRUE(sameSprite("use", tool_->getUseSprite(), look.use));
        EXPECT_NEAR(tool_->getUseSprite()->getRotation(), look.useRotation, kRotationTolerance);
        EXPECT_TRUE(sameSprite("select", tool_->getSelectSprite(), look.select));
        EXPECT_TRUE(sameSprite("normal", tool_->getNormalSprite(), look.normal));
    }
    void expectOrigins(const Origins& origins) const {
        SCOPED_TRACE("origins");
        EXPECT_TRUE(tool_->getOriginDefault().fuzzyEquals(origins.normal, kPositionTolerance));
        EXPECT_TRUE(tool_->getOriginSelect().fuzzyEquals(origins.select, kPositionTolerance));
        EXPECT_TRUE(tool_->getOriginUse().fuzzyEquals(origins.use, kPositionTolerance));
    }

    Tool* tool_ = nullptr;
};

// A table row: the effect, what to change on the fixture tool first (anchors, a touch, which
// sprites show), how often it runs (the earlier runs complete), the look at the mid time and at the
// end of the last run, and the origins afterwards (unset: the fixture's).
struct EffectRow {
    std::string label;
    std::string effect;
    std::function<void(Tool*)> setup;
    int runs;
    float midSeconds;
    ToolLook mid;
    ToolLook end;
    std::optional<Origins> origins = std::nullopt;
};

inline constexpr float kEndSeconds = 1.0f;

// The row's runs on the fixture tool, with the looks checked.
class EffectRowTest : public EffectTableTest, public ::testing::WithParamInterface<EffectRow> {
protected:
    void playRow() {
        const EffectRow& row = GetParam();
        if (row.setup) row.setup(tool_);
        for (int i = 1; i < row.runs; ++i) {
            run(row.effect);
            runFor(kEndSeconds);
        }
        run(row.effect);
        runFor(row.midSeconds);
        expectLook(row.mid, "mid");
        runFor(kEndSeconds);
        expectLook(row.end, "end");
        expectOrigins(row.origins.value_or(kFixtureOrigins));
    }
};

inline void PrintTo(const EffectRow& row, std::ostream* out) {
    *out << row.label;
}

inline std::string rowName(const ::testing::TestParamInfo<EffectRow>& info) {
    return info.param.label;
}

}  // namespace effecttest
