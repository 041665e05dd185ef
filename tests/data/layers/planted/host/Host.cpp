#include "Classes/HomeScene.h"
#include "engine/base/Ref.h"
#include "engine/sound/Mixer.h"
