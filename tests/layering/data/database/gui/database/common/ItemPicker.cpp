/*
 * Defines a dialog pointer, null at start, in the common folder.
 */
#include "gui/database/common/BaseDBAccessForm.h"
#include "gui/database/dialogs/ItemDialog.h"

TItemDialog* gPicked = nullptr;
