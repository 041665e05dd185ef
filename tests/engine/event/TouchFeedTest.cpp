/*
 * Feeds raw positions into a TouchFeed and reads back, through a claiming listener, the touches
 * that come out. The feed numbers each touch, follows at most one at a time, and turns a second
 * press into a cancel of the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/TouchFeed.h"

namespace eng {
namespace {

// A feed on a dispatcher of its own, heard by one claiming listener that notes each phase with
// the touch's id and where it is.
class TouchFeedTest : public ::testing::Test {
protected:
    TouchFeedTest() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            note("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { note("moved", touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { note("ended", touch); };
        listener->onTouchCancelled = [this](Touch* touch, Event*) { note("cancelled", touch); };
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
    }
    // No stage runs here to empty the pool, so the fixture does it while the dispatcher still
    // exists.
    ~TouchFeedTest() override { AutoreleasePool::getInstance().clear(); }

    void note(const std::string& phase, const Touch* touch) {
        journal.push_back(phase + " " + std::to_string(touch->getId()) + " at " +
                          std::to_string(static_cast<int>(touch->getLocation().x)));
    }

    // Must stand before the feed, which is built on a reference to it and has to be destroyed
    // first.
    EventDispatcher dispatcher;
    TouchFeed feed{dispatcher};
    std::vector<std::string> journal;
};

TEST_F(TouchFeedTest, FeedsOneTouchFromDownToUp) {
    feed.down({10, 0});
    EXPECT_TRUE(feed.isHeld());
    feed.move({20, 0});
    feed.up({30, 0});
    EXPECT_FALSE(feed.isHeld());
    EXPECT_EQ(journal, (std::vector<std::string>{"began 1 at 10", "moved 1 at 20", "ended 1 at 30"}));
}

TEST_F(TouchFeedTest, ANewTouchCancelsTheHeldOneAndMovesWithoutATouchAreDropped) {
    // Nothing is held yet, so neither call leaves an entry.
    feed.move({5, 0});
    feed.up({5, 0});
    feed.down({10, 0});
    // Touch 1 is cancelled at its last known place, 10 and not 40, before touch 2 begins. Of the
    // two cancels that follow, only the first finds a touch to end.
    feed.down({40, 0});
    feed.cancel();
    feed.cancel();
    EXPECT_EQ(journal, (std::vector<std::string>{"began 1 at 10", "cancelled 1 at 10", "began 2 at 40",
                                                 "cancelled 2 at 40"}));
}

}  // namespace
}  // namespace eng
