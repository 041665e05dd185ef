#pragma once

#include <vector>

#include "engine/base/Ref.h"
