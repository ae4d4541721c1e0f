#include "gui/BaseToolWindowConfigForm.h"

int TToolWindowConfigFormClass::SupportsObject(const Ref<IInterface>& iObject) const
{
    Ref<IToolWindow> toolWindow = Supports<IToolWindow>(iObject);
    if (!toolWindow || !toolWindow->GetForm())
        return 0;
    const TToolWindowFormClass& windowClass = toolWindow->GetForm()->ToolWindowClass();
    int score = 1;
    for (const TToolWindowConfigFormClass* c = this; c; c = c->Parent)
        for (const TToolWindowFormClass* supported : c->SupportsToolWindow) {
            if (!supported || !windowClass.InheritsFrom(*supported))
                return 0;
            ++score;
        }
    return score;
}

const TToolWindowConfigFormClass& BaseToolWindowConfigFormClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral("TBaseToolWindowConfigForm"),
        nullptr, {} };
    return sClass;
}

QString AlignmentToText(Qt::Alignment iAlignment)
{
    if (iAlignment & Qt::AlignRight)
        return QStringLiteral("Right");
    if (iAlignment & Qt::AlignHCenter)
        return QStringLiteral("Center");
    return QStringLiteral("Left");
}

Qt::Alignment TextToAlignment(const QString& iText, Qt::Alignment iDefault)
{
    if (iText == QLatin1String("Left"))
        return Qt::AlignLeft;
    if (iText == QLatin1String("Right"))
        return Qt::AlignRight;
    if (iText == QLatin1String("Center"))
        return Qt::AlignHCenter;
    return iDefault;
}
