#pragma once

#include "Classes/HomeScene.h"
#include "engine/scene/Node.h"
