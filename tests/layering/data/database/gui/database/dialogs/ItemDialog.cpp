/*
 * Defines a null pointer to the main form, whose header includes ItemDialog.h too.
 */
#include "gui/database/dialogs/ItemDialog.h"
#include "gui/database/DatabaseMainForm.h"

TDatabaseMainForm* gOwner = nullptr;
