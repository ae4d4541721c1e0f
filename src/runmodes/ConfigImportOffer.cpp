/*
 * Opens the import dialog only under a QApplication, since widgets need one.
 */
#include "runmodes/ConfigImportOffer.h"

#include "gui/config/MigrateConfigForm.h"

#include <QApplication>

void OfferConfigImport(const QString& iRootFolder)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ShowMigrateConfigDialog(iRootFolder, false);
}
