/*
 * Tests the factory that makes objects from a registered name, through direct registration, a
 * CreateDynamic object and registerRuntimeClass. The factory is one shared instance, so each test
 * registers names of its own.
 */
#include "kit/tools/RuntimeFactory.h"

#include <gtest/gtest.h>

namespace {

// The number tells which function made the object.
struct Made {
    int maker;
};

Made* makeFirst() {
    return new Made{1};
}
Made* makeSecond() {
    return new Made{2};
}

// A class registered the way the kit's and the game's classes are.
struct Registered {
    static void* createRuntime() { return new Made{3}; }
    // The slot registerRuntimeClass fills; null means not registered yet.
    static CreateDynamic* Registeredgd;
};
CreateDynamic* Registered::Registeredgd = nullptr;

// The second registration under a taken name is ignored, not an override, so the object still
// carries 1.
TEST(RuntimeFactory, FirstRegistrationWins) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime("RuntimeFactoryTest_Twice", &makeFirst);
    CreateDynamic again("RuntimeFactoryTest_Twice", &makeSecond);

    auto* made = static_cast<Made*>(factory->getRuntimeByName("RuntimeFactoryTest_Twice"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->maker, 1);
    delete made;
}

TEST(RuntimeFactory, ARegisteredClassKeepsOneRegistrationInItsSlot) {
    registerRuntimeClass<Registered>(Registered::Registeredgd, "RuntimeFactoryTest_Class");
    CreateDynamic* const first = Registered::Registeredgd;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "RuntimeFactoryTest_Class");
    // An unchanged pointer shows that a filled slot is left alone.
    registerRuntimeClass<Registered>(Registered::Registeredgd, "RuntimeFactoryTest_Class");
    EXPECT_EQ(Registered::Registeredgd, first);

    auto* a = static_cast<Made*>(RuntimeFactory::getInstance()->getRuntimeByName("RuntimeFactoryTest_Class"));
    auto* b = static_cast<Made*>(RuntimeFactory::getInstance()->getRuntimeByName("RuntimeFactoryTest_Class"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);  // each call makes a new object
    EXPECT_EQ(a->maker, 3);
    delete a;
    delete b;
}

// A name registered with an empty factory behaves like an unknown one: the caller gets null, so
// results need a null check.
TEST(RuntimeFactory, UnknownNamesAndEmptyFactoriesYieldNull) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    EXPECT_EQ(factory->getRuntimeByName("RuntimeFactoryTest_Misspelt"), nullptr);
    factory->registRuntime("RuntimeFactoryTest_Empty", RuntimeFactory::Factory());
    EXPECT_EQ(factory->getRuntimeByName("RuntimeFactoryTest_Empty"), nullptr);
}

}  // namespace
