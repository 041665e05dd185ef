#include "../base/Ref.h"
#include "engine/base/Ref.h"
