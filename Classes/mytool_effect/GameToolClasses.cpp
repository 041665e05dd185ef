/*
 * Runs the registration of each effect and logic group in turn, so that a class named in a tool
 * table can be created from that name.
 */
#include "Classes/mytool_effect/GameToolClasses.h"

#include "Classes/mytool_effect/EyeMask.h"
#include "Classes/mytool_effect/MyAfterEffect.h"
#include "Classes/mytool_effect/MyDefaultEffect.h"
#include "Classes/mytool_effect/MyOperateLogic.h"
#include "Classes/mytool_effect/MySwitchEffect.h"
#include "kit/tools/KitLogics.h"

void registerGameToolClasses() {
    registerMyAfterEffects();
    registerMyDefaultEffects();
    registerMyOperateLogics();
    registerMySwitchEffects();
    registerEyeMaskSet();
    registerKitLogics();
}
