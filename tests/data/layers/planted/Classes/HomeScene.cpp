#include "host/Host.h"
#include "kit/layers/BaseLayer.h"
