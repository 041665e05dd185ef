#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

class EventDispatcherTest : public ::testing::Test {
protected:
    Stage stage;
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    Journal journal;
};

TEST_F(EventDispatcherTest, CustomEventsAreDeliveredAtOnceWithTheirUserData) {
    int payload = 42;
    void* received = nullptr;
    dispatcher.addCustomEventListener("photo_saved", [&](EventCustom* event) {
        journal.push_back(event->getEventName());
        received = event->getUserData();
    });
    dispatcher.addCustomEventListener("other", [&](EventCustom*) { journal.push_back("other"); });

    dispatcher.dispatchCustomEvent("photo_saved", &payload);
    EXPECT_EQ(journal, (Journal{"photo_saved"}));
    EXPECT_EQ(received, &payload);

    dispatcher.removeCustomEventListeners("photo_saved");
    dispatcher.dispatchCustomEvent("photo_saved");
    EXPECT_EQ(journal, (Journal{"photo_saved"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringDispatchGetsNothingMore) {
    EventListenerCustom* second = nullptr;
    EventListenerCustom* first = dispatcher.addCustomEventListener("tick", [&](EventCustom*) {
        journal.push_back("first");
        dispatcher.removeEventListener(second);
        dispatcher.removeEventListener(first);
    });
    second = dispatcher.addCustomEventListener("tick", [&](EventCustom*) { journal.push_back("second"); });
    dispatcher.addCustomEventListener("tick", [&](EventCustom*) { journal.push_back("third"); });

    dispatcher.dispatchCustomEvent("tick");
    dispatcher.dispatchCustomEvent("tick");
    EXPECT_EQ(journal, (Journal{"first", "third", "third"}));
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, TheBackKeyComesAsKeyDownThenKeyUp) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) {
        journal.push_back("down " + std::to_string(int(code)));
    };
    keys->onKeyReleased = [&](KeyCode code, Event*) { journal.push_back("up " + std::to_string(int(code))); };
    dispatcher.addEventListenerWithFixedPriority(keys, 1);
    stage.pressBack();
    EXPECT_EQ(journal, (Journal{"down 6", "up 6"}));
}

}  // namespace
}  // namespace eng
