#pragma once
// The window tests of the dialogs the areas open use the shared window-test helpers.
#include "support/ui/WindowTestSupport.h"
