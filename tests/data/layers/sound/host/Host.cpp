#include "Classes/HomeScene.h"
#include "engine/base/Ref.h"
