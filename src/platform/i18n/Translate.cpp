#include "platform/i18n/Translate.h"

QString _(const char* iText)
{
    return QString::fromUtf8(iText);
}

QString _(const QString& iText)
{
    return iText;
}
