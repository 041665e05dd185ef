#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/grid/GridView.h"
#include "kit/grid/IAPAdapter.h"
#include "tests/kit/paint/PaintTestSupport.h"

namespace gridtest {

// What an adapter heard, in order: "view:3", "refresh:3", "down:3", "up:3", "cancel:3" (the
// item's place in the adapter's list, from 1).
inline std::vector<std::string>& adapterJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// A choice adapter that puts a box behind each icon as the game's does, once per icon, and
// notes every call.
class JournalAdapter : public IAPAdapter {
public:
    static JournalAdapter* create(GridView* grid, const std::string& boxImage = "grid/box.png") {
        auto* adapter = new JournalAdapter(grid, boxImage);
        adapter->autorelease();
        return adapter;
    }

    void itemDown(eng::Node* item) override { note("down", item); }
    void itemUp(eng::Node* item) override { note("up", item); }
    void itemCancel(eng::Node* item) override { note("cancel", item); }
    void itemView(eng::Node* item, long index) override {
        adapterJournal().push_back("view:" + std::to_string(index));
        if (item->getChildByTag(kChooseBoxTag)) return;
        eng::Sprite* box = eng::Sprite::create(getBoxImage());
        if (!box) return;
        box->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        box->setVisible(false);
        item->addChild(box, -1, kChooseBoxTag);
    }
    void itemRefresh(eng::Node* item, long index) override {
        adapterJournal().push_back("refresh:" + std::to_string(index));
        IAPAdapter::itemRefresh(item, index);
    }

private:
    JournalAdapter(GridView* grid, const std::string& boxImage) : IAPAdapter(grid, boxImage) {}
    void note(const char* what, eng::Node* item) {
        for (long i = 1; i <= getCount(); ++i) {
            if (getItem(i) == item) adapterJournal().push_back(std::string(what) + ":" + std::to_string(i));
        }
    }
};

// A running scene on a 640 x 960 stage, with flat pictures in memory: "grid/icon_<w>x<h>.png" of
// any size asked for and the 110 x 110 "grid/box.png".
class GridTest : public ::testing::Test {
protected:
    explicit GridTest(bool render = false) : stage_({640, 960}, render) {}

    void SetUp() override {
        adapterJournal().clear();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
        pictures_.flat("grid/box.png", 110, 110, {250, 200, 60, 255});
    }

    // A plain sprite of that size.
    eng::Sprite* icon(float width, float height) {
        const std::string key = "grid/icon_" + std::to_string(static_cast<int>(width)) + "x" +
                                std::to_string(static_cast<int>(height)) + ".png";
        if (!eng::TextureCache::getInstance().getTextureForKey(key))
            pictures_.flat(key, static_cast<int>(width), static_cast<int>(height), {90, 140, 220, 255});
        return eng::Sprite::create(key);
    }
    Adapter::Items icons(int count, float width = 100, float height = 100) {
        Adapter::Items items;
        for (int i = 0; i < count; ++i) items.emplace_back(icon(width, height));
        return items;
    }

    static std::vector<std::string> journal() { return adapterJournal(); }

    eng::Stage stage_;
    eng::Scene* scene_ = nullptr;
    painttest::CachedPictures pictures_;
};

}  // namespace gridtest
