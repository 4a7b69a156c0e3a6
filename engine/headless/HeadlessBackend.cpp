#include "engine/headless/HeadlessBackend.h"
