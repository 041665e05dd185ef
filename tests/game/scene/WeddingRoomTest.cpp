/*
 * Plays through the wedding room as a user would, with taps and drags on a test stage whose time
 * is moved by hand. The tests furnish the room from the category boxes, press done to bring in the
 * bride, take her photo and leave for the map. GameData carries the kept bride and her make-up
 * into the room, so a test fills it before calling enter(). The waits between steps are part of
 * the checks, since many expectations hold only at a certain point of an animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameData.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/WeddingRoom.h"
#include "Classes/util/BrideModel.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::SceneTestStage;

// The record is a singleton shared with the room, so what a test stores here is what the room
// finds when it is entered.
GameData* record() {
    return SingleTon<GameData>::getInstance();
}

// Compares texture pointers, which works because the cache hands out the same texture for the same
// path. A display that is not a skin gives false, while the bone itself must exist, as it is used
// without a check.
bool bonePicture(eng::Armature* armature, const std::string& bone, const std::string& picture) {
    auto* skin = dynamic_cast<eng::Skin*>(armature->getBone(bone)->getDisplayRenderNode());
    return skin && skin->getTexture() == eng::TextureCache::getInstance().addImage(picture);
}

class WeddingRoomTest : public ::testing::Test {
protected:
    // Leaves the room ready for input. The assertion returns from this helper only, so a test that
    // needs the room goes on to use the pointer set here.
    void enter() {
        room = env.show<WeddingRoom>(WeddingRoom::scene());
        ASSERT_TRUE(room);
        env.stage().advance(1.0);
        env.stage().tap({320, 480});  // the guide card goes
        env.stage().advance(1.5);     // the desk has risen, the boxes slid in
    }
    eng::ui::CheckBox* box(const std::string& name) {
        return StudioLayer::findViewByName<eng::ui::CheckBox>(room->getRootWidget(), name);
    }
    // Aims at the place the box has at this moment, so it needs the boxes to have finished sliding
    // in.
    void tapBox(const std::string& name) { env.stage().tap(SceneTestStage::centreOf(box(name))); }
    void tapWidget(eng::ui::Widget* root, const std::string& name) {
        env.stage().tap(SceneTestStage::centreOf(StudioLayer::findViewByName<eng::ui::Widget>(root, name)));
    }
    // A dressed bride kept by the record, her lips painted.
    eng::Armature* keepPaintedBride() {
        eng::Armature* bride = BrideModel::createDefaultDressModel();
        BrideModel::addBoneSkin(bride, "lip_gross_1", "content/makeup/dress/1.png");
        record()->setDressArmature(bride);
        lipPaint = eng::Sprite::create("content/makeup/dress/1.png");
        // The map's key is the name of the bone that the paint belongs to, the same bone that was
        // given the skin above.
        record()->setSaveMakeMap({{"lip_gross_1", lipPaint}});
        return bride;
    }

    SceneTestStage env;
    WeddingRoom* room = nullptr;
    eng::Sprite* lipPaint = nullptr;
};

TEST_F(WeddingRoomTest, CategoryBoxesOpenReloadAndCloseTheGrid) {
    // The panel's bottom margin tells its state: 102 when it is up, -20 when it has gone back
    // down. A null gridType skips the grid checks, as no category is open then.
    const struct {
        const char* name;
        std::vector<std::string> taps;
        bool panelShown;
        float panelBottom;
        const char* gridType;
    } cases[] = {
        {"one box", {"bed"}, true, 102, "bed"},
        {"a second box reloads", {"bed", "floor"}, true, 102, "floor"},
        {"the open box closes", {"bed", "bed"}, false, -20, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter();
        for (const std::string& name : c.taps) {
            tapBox(name);
            env.stage().advance(0.1);
            // A tenth of a second after the tap the panel is still moving, and no box may take
            // input until it rests. The 0.7 s that follow complete the 0.8 s after which the next
            // tap is accepted.
            for (eng::ui::CheckBox* other : room->getTypeBoxes()) EXPECT_FALSE(other->isEnabled());
            env.stage().advance(0.7);
        }
        EXPECT_EQ(room->getItemPanel()->isVisible(), c.panelShown);
        EXPECT_FLOAT_EQ(room->getItemPanel()->getLayoutMargin().bottom, c.panelBottom);
        if (c.gridType) {
            EXPECT_EQ(room->getAdapter()->getType(), c.gridType);
            EXPECT_FLOAT_EQ(room->getGridView()->getContentOffset(), 0);
            // The selected state is turned round: the box of the open category is the unselected
            // one. After bed and then floor, floor is unselected and bed must be selected again.
            EXPECT_FALSE(box(c.gridType)->isSelected());
            EXPECT_TRUE(box("bed")->isSelected() || std::string(c.gridType) == "bed");
        }
        for (eng::ui::CheckBox* other : room->getTypeBoxes()) EXPECT_TRUE(other->isEnabled());
    }
}

TEST_F(WeddingRoomTest, AnItemFurnishesTheRoomAndPraiseComesOncePerThreeSeconds) {
    enter();
    for (const std::string& type : WeddingRoom::categories())
        EXPECT_TRUE(bonePicture(room->getModel(), type + "_1", "content/weddingroom/" + type + "/1.png"))
            << type;
    tapBox("bed");
    env.stage().advance(0.8);
    // The index is the picture's number as it stands, so 3 puts bed/3.png on the bone, with no
    // shift by one.
    room->itemClick(room->getGridView(), 3);
    EXPECT_TRUE(bonePicture(room->getModel(), "bed_1", "content/weddingroom/bed/3.png"));
    EXPECT_TRUE(room->isVoiceBusy());
    // The voice is checked on both sides of its three seconds, at 2.9 s and at 3.1 s after the
    // click.
    env.stage().advance(2.9);
    EXPECT_TRUE(room->isVoiceBusy());
    env.stage().advance(0.2);
    EXPECT_FALSE(room->isVoiceBusy());
    room->itemClick(room->getGridView(), 1);
    EXPECT_TRUE(bonePicture(room->getModel(), "bed_1", "content/weddingroom/bed/1.png"));
}

TEST_F(WeddingRoomTest, DoneClearsTheDeskAndBringsInTheBrideToBeDragged) {
    enter();
    eng::Armature* bride = room->getBride();
    ASSERT_TRUE(bride);
    // She is in the room from the start but fully transparent until done is pressed.
    EXPECT_EQ(bride->getOpacity(), 0);
    tapWidget(room->getRootWidget(), "public_btn_done");
    env.stage().advance(1.0);
    EXPECT_FALSE(room->getRootWidget()->isVisible());
    EXPECT_TRUE(room->getPhotoUI()->isVisible());
    // Together with the second above this makes 2.1 s after done, when her fade-in is complete and
    // she can be dragged.
    env.stage().advance(1.1);
    EXPECT_EQ(bride->getOpacity(), 255);
    const eng::Vec2 before = bride->getPosition();
    env.stage().drag(before, before + eng::Vec2{-80, 40}, 20);
    env.stage().step();
    // The two units of tolerance leave room for small differences in how the drag is followed
    // across its twenty steps.
    EXPECT_NEAR(bride->getPositionX(), before.x - 80, 2);
}

TEST_F(WeddingRoomTest, ThePhotoIsTakenOnlyWithPermissionAndTheCameraComesBack) {
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        enter();
        tapWidget(room->getRootWidget(), "public_btn_done");
        env.stage().advance(2.5);
        auto* camera = StudioLayer::findViewByName<eng::ui::Button>(room->getPhotoUI(), "camera");
        // Counted anew in each round, so a picture saved in the granted round is not taken for one
        // of the refused round.
        const size_t savesBefore = env.device().internalLib->albumSaves.size();
        env.stage().tap(SceneTestStage::centreOf(camera));
        EXPECT_FALSE(camera->isEnabled());
        ASSERT_EQ(env.device().permissions->requests.size(), 1u);
        EXPECT_EQ(env.device().permissions->requests[0].code, 1);
        EXPECT_EQ(env.device().permissions->requests[0].mask, 0x800000);
        env.device().permissions->answerAll(granted);
        env.stage().advance(0.7);
        // Nothing is saved before the answer arrives. With permission exactly one picture is added
        // within 0.7 s, without it the count stays as it was.
        EXPECT_EQ(env.device().internalLib->albumSaves.size(), savesBefore + (granted ? 1 : 0));
        env.stage().advance(1.2);
        // By now 1.9 s have passed since the answer. The button is enabled again after a granted
        // save and is still disabled after a refusal.
        EXPECT_EQ(camera->isEnabled(), granted);
        if (granted) {
            const auto& save = env.device().internalLib->albumSaves.back();
            EXPECT_EQ(save.title, "Lumarelle");
            // The picture has the design size of 640 by 960.
            EXPECT_EQ(save.image->getWidth(), 640);
            EXPECT_EQ(save.image->getHeight(), 960);
            EXPECT_EQ(env.device().internalLib->alerts.back(), "Save Successfully!");
        }
    }
}

TEST_F(WeddingRoomTest, TheKeptBrideAndHerMakeUpLeaveAsTheyCame) {
    // The two ways out of the room. Leaving 1.2 s after done falls before the 2.1 s at which the
    // drag test finds her fully faded in, so her sequence may be cut short; leaving without done
    // finds her still transparent.
    const struct {
        const char* name;
        bool pressDone;
        double beforeNext;
    } cases[] = {
        {"next 1.2 s after done", true, 1.2},
        {"the map before done", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Armature* bride = keepPaintedBride();
        enter();
        // The room shows the kept armature itself and not a copy, so whatever it does to her has
        // to be undone before she goes back to the record.
        ASSERT_EQ(room->getBride(), bride);
        if (c.pressDone) {
            tapWidget(room->getRootWidget(), "public_btn_done");
            env.stage().advance(c.beforeNext);
            tapWidget(room->getPhotoUI(), "pubic_btn_next");
        } else {
            EXPECT_TRUE(room->onBackKeyDown());
            env.stage().advance(0.6);
            env.stage().tap({200, 360});  // yes
        }
        env.runUntilRunning<MapScene>(10.0);
        // She must have no parent when the room is gone, because a node can be added to the next
        // scene only when it has none.
        EXPECT_EQ(bride->getParent(), nullptr);
        EXPECT_EQ(bride->getOpacity(), 255);
        eng::Node* lips = bride->getBone("lip_gross_1")->getDisplayRenderNode();
        ASSERT_TRUE(lips);
        EXPECT_EQ(lips->getOpacity(), 255);
        EXPECT_EQ(lips->getColor(), eng::Color3B::WHITE);
        env.stage().advance(2.0);  // a late sequence must not reach her
        EXPECT_EQ(bride->getOpacity(), 255);
        EXPECT_EQ(lips->getOpacity(), 255);
    }
}

// One unknown bone name must not keep the rest of the room from loading: it is logged by name, and
// the bride is still there.
TEST_F(WeddingRoomTest, MakeUpForABoneTheBrideLacksIsLoggedAndSkipped) {
    eng::Sprite* paint = eng::Sprite::create("content/makeup/dress/1.png");
    record()->setSaveMakeMap({{"no_such_bone", paint}});
    eng::LogCapture log;
    enter();
    EXPECT_TRUE(log.contains("no bone no_such_bone"));
    EXPECT_TRUE(room->getBride());
}

}  // namespace
