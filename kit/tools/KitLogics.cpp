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
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime("Logic_3", Logic_3::createRuntime);
    factory->registRuntime("Logic_1_ext", Logic_1_ext::createRuntime);
    factory->registRuntime("Logic_6", Logic_6::createRuntime);
    factory->registRuntime("Logic_MakeUp", Logic_MakeUp::createRuntime);
    factory->registRuntime("Logic_10", Logic_10::createRuntime);
    factory->registRuntime("Logic_2_ext", Logic_2_ext::createRuntime);
    factory->registRuntime("Logic_5_ext", Logic_5_ext::createRuntime);
}
