/*
 * Checks how custom events and the back key travel through the Director's dispatcher to its
 * listeners. Each handler writes to a journal, and the tests compare that journal with the
 * expected order. The tests also cover how listeners leave: with their owner node, by event name,
 * or one by one in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

class EventDispatcherTest : public ::testing::Test {
protected:
    Stage stage;
    // Members are built in the order written, so the stage is already up when the dispatcher is
    // taken from the Director.
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    Journal journal;
};

// (how the owner ends) -> whether an event sent afterwards still reaches the listener.
TEST_F(EventDispatcherTest, ACustomListenerTiedToANodeGoesWithTheNode) {
    struct Case {
        const char* ending;
        bool heardAfter;
    };
    const Case cases[] = {{"kept, off the stage", true}, {"cleaned up", false}, {"destroyed", false}};
    for (const Case& c : cases) {
        journal.clear();
        Node* owner = Node::create();
        // This reference keeps the owner valid whatever the pool does, until the test releases it
        // itself.
        owner->retain();
        EventListenerCustom* listener = dispatcher.addCustomEventListener(
            "logic_done", [this](EventCustom*) { journal.push_back("heard"); }, owner);
        EXPECT_EQ(listener->getOwner(), owner);
        dispatcher.dispatchCustomEvent("logic_done");
        const std::string ending = c.ending;
        if (ending == "cleaned up") owner->cleanup();
        if (ending == "destroyed") {
            owner->release();
            owner = nullptr;
            stage.step();  // the pool lets go of the last reference
        }
        dispatcher.dispatchCustomEvent("logic_done");
        // The dispatch before the ending always adds one entry. A second one means that the
        // listener outlived the ending.
        EXPECT_EQ(journal.size(), c.heardAfter ? 2u : 1u) << c.ending;
        if (owner) {
            // The same dispatcher serves the next case, where a listener left over from this one
            // would be heard too and raise the count.
            dispatcher.removeEventListenersForTarget(owner);
            owner->release();
        }
    }
}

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
    // Both pointers are captured by reference because neither has its final value when the first
    // handler is written. They are read only once the event is dispatched.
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
    // In the first round, the first handler removes the second before its turn and then itself, so
    // only the third follows. The second round finds the third alone.
    EXPECT_EQ(journal, (Journal{"first", "third", "third"}));
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, TheBackKeyComesAsKeyDownThenKeyUp) {
    // The journal entries below spell out this number.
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
