#include "kit/layers/BaseLayer.h"
