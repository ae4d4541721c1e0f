#pragma once

// The translation call _() for the project's code; it lives in the platform layer
// platform/i18n, which the platform layers share with the core.

#include "platform/i18n/Translate.h"
