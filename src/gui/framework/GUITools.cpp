#include "gui/framework/GUITools.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/Exception.h"

int AskRetryOrAbort(const QString& iText, const QString& iCaption)
{
    switch (AskAbortRetryIgnore(iText, iCaption)) {
    case QMessageBox::Abort:
        return 0;
    case QMessageBox::Retry:
        return 1;
    case QMessageBox::Ignore:
        return 2;
    default:
        throw Exception(QStringLiteral("Unexpected dialog result"));
    }
}

Ref<IConfigValues> GetSkinValues(const Ref<IInstanceData>& iInstance, const QString& iSection)
{
    if (const Ref<ISkinManager> skin = GetSkinManager(iInstance))
        return skin->GetSectionValues(iSection);
    return CreateConfigValues();
}
