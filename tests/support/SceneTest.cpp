#include "support/SceneTest.h"
