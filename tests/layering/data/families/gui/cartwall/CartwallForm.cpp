/*
 * Defines a null pointer to a playout window from the cartwall folder.
 */
#include "gui/framework/BaseForm.h"
#include "gui/playout/PlayoutWindow.h"

TPlayoutWindow* gOpened = nullptr;
