#include "kit/tools/RuntimeFactory.h"

#include <gtest/gtest.h>

namespace {

struct Made {
    int maker;
};

Made* makeFirst() {
    return new Made{1};
}
Made* makeSecond() {
    return new Made{2};
}

// Registered when the test program loads, as the game's classes register themselves.
const CreateDynamic kLoadTimeRegistration("RuntimeFactoryTest_LoadTime", &makeFirst);

TEST(RuntimeFactory, FirstRegistrationWins) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime("RuntimeFactoryTest_Twice", &makeFirst);
    CreateDynamic again("RuntimeFactoryTest_Twice", &makeSecond);

    auto* made = static_cast<Made*>(factory->getRuntimeByName("RuntimeFactoryTest_Twice"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->maker, 1);
    delete made;
}

TEST(RuntimeFactory, EachCallMakesANewObject) {
    auto* a =
        static_cast<Made*>(RuntimeFactory::getInstance()->getRuntimeByName("RuntimeFactoryTest_LoadTime"));
    auto* b =
        static_cast<Made*>(RuntimeFactory::getInstance()->getRuntimeByName("RuntimeFactoryTest_LoadTime"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    delete a;
    delete b;
}

TEST(RuntimeFactory, UnknownNamesAndEmptyFactoriesYieldNull) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    EXPECT_EQ(factory->getRuntimeByName("RuntimeFactoryTest_Misspelt"), nullptr);
    factory->registRuntime("RuntimeFactoryTest_Empty", RuntimeFactory::Factory());
    EXPECT_EQ(factory->getRuntimeByName("RuntimeFactoryTest_Empty"), nullptr);
}

}  // namespace
