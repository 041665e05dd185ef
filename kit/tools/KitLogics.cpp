/*
 * Ties each logic class to the name it is created by, handing over the class's static pointer
 * along with the name. A new logic needs its own include and its own line here, with the string
 * spelled exactly like the class.
 */
#include "kit/tools/KitLogics.h"

#include "kit/tools/Logic_10.h"
#include "kit/tools/Logic_1_ext.h"
#include "kit/tools/Logic_2_ext.h"
#include "kit/tools/Logic_3.h"
#include "kit/tools/Logic_5_ext.h"
#include "kit/tools/Logic_6.h"
#include "kit/tools/Logic_MakeUp.h"
#include "kit/tools/RuntimeFactory.h"

void registerKitLogics() {
    registerRuntimeClass<Logic_3>(Logic_3::Logic_3gd, "Logic_3");
    registerRuntimeClass<Logic_1_ext>(Logic_1_ext::Logic_1_extgd, "Logic_1_ext");
    registerRuntimeClass<Logic_6>(Logic_6::Logic_6gd, "Logic_6");
    registerRuntimeClass<Logic_MakeUp>(Logic_MakeUp::Logic_MakeUpgd, "Logic_MakeUp");
    registerRuntimeClass<Logic_10>(Logic_10::Logic_10gd, "Logic_10");
    registerRuntimeClass<Logic_2_ext>(Logic_2_ext::Logic_2_extgd, "Logic_2_ext");
    registerRuntimeClass<Logic_5_ext>(Logic_5_ext::Logic_5_extgd, "Logic_5_ext");
}
