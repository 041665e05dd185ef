/*
 * Exercises two-step creation, in which an object is constructed, then initialised, and ends up
 * either in the autorelease pool or deleted. A static count of living probes, raised by the
 * constructor and lowered by the destructor, is how the tests see a deletion.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"

namespace eng {
namespace {

// Notes how far it got and whether it is gone; its constructor is not public, as a scene
// object's is not.
class Probe : public Ref {
public:
    static int alive;
    ~Probe() override { --alive; }

    bool init(bool succeed, std::string label) {
        label_ = std::move(label);
        return succeed;
    }
    bool initNamed(int value) {
        value_ = value;
        return value >= 0;
    }
    const std::string& label() const { return label_; }
    int value() const { return value_; }

protected:
    Probe() { ++alive; }
    friend struct eng::Creation;

private:
    std::string label_;
    int value_ = 0;
};

int Probe::alive = 0;

class CreateTest : public ::testing::Test {
protected:
    // Runs after each test body. A probe still in the pool would otherwise leave alive at 1 and
    // spoil the counts of the next test.
    ~CreateTest() override { AutoreleasePool::getInstance().clear(); }
};

TEST_F(CreateTest, AnInitialisedObjectGoesToTheAutoreleasePoolAndAFailedOneIsDeleted) {
    Probe* made = create<Probe>(true, "made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->label(), "made");
    EXPECT_EQ(made->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(made));

    EXPECT_EQ(create<Probe>(false, "failed"), nullptr);
    EXPECT_EQ(Probe::alive, 1);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(CreateTest, ANamedInitialiserDecidesTheSameWay) {
    const auto withValue = [](int value) {
        return createWith<Probe>([value](Probe& probe) { return probe.initNamed(value); });
    };
    Probe* made = withValue(7);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value(), 7);
    EXPECT_EQ(withValue(-1), nullptr);
    EXPECT_EQ(Probe::alive, 1);
}

TEST_F(CreateTest, AnAdoptedReferenceIsTheOnlyOneAndGoesWithThePointer) {
    Probe* made = create<Probe>(true, "kept");
    // The count goes to 2, and clearing the pool takes it back to 1. The pointer then adopts that
    // one reference without adding its own, so the end of the inner scope deletes the probe.
    made->retain();
    AutoreleasePool::getInstance().clear();
    {
        auto kept = RefPtr<Probe>::adopt(made);
        EXPECT_EQ(kept->getReferenceCount(), 1u);
        RefPtr<Probe> shared = kept;
        EXPECT_EQ(kept->getReferenceCount(), 2u);
    }
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
}  // namespace eng
