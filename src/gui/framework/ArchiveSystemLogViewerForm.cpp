#include "gui/framework/ArchiveSystemLogViewerForm.h"

#include "gui/framework/SystemLogViewerPresenter.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QFileInfo>

TArchiveSystemLogViewerForm::TArchiveSystemLogViewerForm(
    QWidget* iOwner, const QString& iFileName, const Ref<IInstanceData>& iInstance)
    : TBaseSystemLogViewerForm(iOwner, iInstance)
    , fFileName(iFileName)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(_("System Log") + QStringLiteral(" - ") + QFileInfo(iFileName).fileName());
    try {
        AddEntries(TSystemLogViewerPresenter::ReadArchive(iFileName));
    } catch (const Exception& e) {
        fReadError = e.Message();
        setWindowTitle(windowTitle() + QStringLiteral(" (") + fReadError + QLatin1Char(')'));
    }
}
