#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "kit/layers/BaseLayer.h"
