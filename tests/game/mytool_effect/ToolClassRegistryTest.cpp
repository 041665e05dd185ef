/*
 * Checks that each listed class name, given to the runtime factory, yields an object of exactly
 * the listed C++ type, reachable through the base its kind calls for and not through the other.
 * One table feeds a parameterised test, so each row runs and is reported as its own case. A
 * separate test registers twice and compares the stored creator pointer, then looks up one more
 * name and one misspelt name. Lookups depend on registration, so both tests register first, and
 * both end with the autorelease pool emptied.
 */
#include "Classes/mytool_effect/GameToolClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>

#include "Classes/mytool_effect/EyeMask.h"
#include "Classes/mytool_effect/MyAfterEffect.h"
#include "Classes/mytool_effect/MyAnimationLogic.h"
#include "Classes/mytool_effect/MyDefaultEffect.h"
#include "Classes/mytool_effect/MyOperateLogic.h"
#include "Classes/mytool_effect/MyPaintingLogic.h"
#include "Classes/mytool_effect/MySwitchEffect.h"
#include "engine/base/Ref.h"
#include "kit/tools/RuntimeObject.h"

namespace {

enum class Kind { EFFECT, LOGIC };

// One table row: the name handed to the factory, the type expected back and the base it must have.
// std::type_index makes the type storable and comparable by value.
struct Registered {
    const char* name;
    std::type_index type;
    Kind kind;
};

template <class T>
Registered effect(const char* name) {
    return {name, typeid(T), Kind::EFFECT};
}
template <class T>
Registered logic(const char* name) {
    return {name, typeid(T), Kind::LOGIC};
}

// The names also become test names through the generator below, so each must be unique and hold
// only letters, digits and underscores.
const Registered kGameClasses[] = {
    effect<MyAfter_1>("MyAfter_1"),
    effect<MyAfterNext>("MyAfterNext"),
    effect<MyAfter_2>("MyAfter_2"),
    effect<After_6_1>("After_6_1"),
    effect<After_6_2>("After_6_2"),
    effect<After_5_1>("After_5_1"),
    effect<DefaultShadow_3_1>("DefaultShadow_3_1"),
    effect<DefaultNext_1>("DefaultNext_1"),
    effect<DefaultShadow_4_1>("DefaultShadow_4_1"),
    effect<DefaultShadow_4_2>("DefaultShadow_4_2"),
    effect<DefaultShadow_4_3>("DefaultShadow_4_3"),
    effect<Default_2_1>("Default_2_1"),
    effect<ClickShadow_1_1>("ClickShadow_1_1"),
    effect<Click_1_1>("Click_1_1"),
    effect<UsingShadow_11_1>("UsingShadow_11_1"),
    effect<UsingShadow_5_1>("UsingShadow_5_1"),
    logic<MyLogic_1_ext>("MyLogic_1_ext"),
    logic<Logic_1_1>("Logic_1_1"),
    logic<Logic_2_1>("Logic_2_1"),
    logic<MyLogic_2>("MyLogic_2"),
    logic<MyLogic_5>("MyLogic_5"),
    logic<MyLogic_6>("MyLogic_6"),
    logic<MyLogic_6_ext>("MyLogic_6_ext"),
    logic<Logic_playAni>("Logic_playAni"),
    logic<Logic_playAni_1>("Logic_playAni_1"),
    logic<Logic_playAni_2>("Logic_playAni_2"),
    logic<Mylogic_10_1_eff>("Mylogic_10_1_eff"),
    effect<Click_Switch_1>("Click_Switch_1"),
    effect<MyClickShadow_1>("MyClickShadow_1"),
    effect<MyClick_1>("MyClick_1"),
    effect<MyClick_2>("MyClick_2"),
    effect<UsingShadow_3_ext>("UsingShadow_3_ext"),
    logic<LogicEyeMask_1>("LogicEyeMask_1"),
    effect<DefaultEyeMask_1>("DefaultEyeMask_1"),
    effect<UsingEyeMask_1>("UsingEyeMask_1"),
    effect<AfterEyeMask_1>("AfterEyeMask_1"),
};

class ToolClassRegistry : public ::testing::TestWithParam<Registered> {
protected:
    // No scene and no frame here: the objects made go when the pool is emptied.
    void TearDown() override { eng::AutoreleasePool::getInstance().clear(); }
};

TEST_P(ToolClassRegistry, TheNameMakesAnObjectOfExactlyThatClass) {
    const Registered& expected = GetParam();
    registerGameToolClasses();
    // The factory answers with an untyped pointer, so null is ruled out before the typeid below,
    // which throws on a dereferenced null.
    void* made = RuntimeFactory::getInstance()->getRuntimeByName(expected.name);
    ASSERT_NE(made, nullptr) << expected.name;
    const eng::Ref* object = static_cast<eng::Ref*>(made);
    // typeid of the dereferenced object gives its dynamic type, so even a subclass made under this
    // name fails, where a dynamic_cast would pass.
    EXPECT_EQ(std::type_index(typeid(*object)), expected.type) << expected.name;
    if (expected.kind == Kind::EFFECT) {
        EXPECT_NE(runtimeObjectAs<Effect>(made), nullptr) << expected.name;
        EXPECT_EQ(runtimeObjectAs<OperateLogic>(made), nullptr) << expected.name;
    } else {
        EXPECT_NE(runtimeObjectAs<OperateLogic>(made), nullptr) << expected.name;
        EXPECT_EQ(runtimeObjectAs<Effect>(made), nullptr) << expected.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGameClass, ToolClassRegistry, ::testing::ValuesIn(kGameClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolClassRegistration, RegisteringAgainKeepsTheSlotsAndTheKitLogics) {
    registerGameToolClasses();
    // Compared by address: a second registration that stored a new creator would change this
    // pointer.
    const CreateDynamic* slot = MyAfter_1::MyAfter_1gd;
    registerGameToolClasses();
    EXPECT_EQ(MyAfter_1::MyAfter_1gd, slot);
    EXPECT_NE(RuntimeFactory::getInstance()->getRuntimeByName("Logic_2_ext"), nullptr);
    // The last character is a lower-case L, not the digit 1, so the name is unknown and the answer
    // must be null.
    EXPECT_EQ(RuntimeFactory::getInstance()->getRuntimeByName("MyAfter_l"), nullptr);
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace
