#pragma once
// The window tests of the application dialogs use the shared window-test helpers.
#include "support/WindowTestSupport.h"
