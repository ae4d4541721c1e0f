#include "platform/i18n/Translate.h"

#include "platform/i18n/Gettext.h"

QString _(const char* iText)
{
    return i18n::TranslateText(iText);
}

QString _(const QString& iText)
{
    return i18n::TranslateText(iText.toUtf8().constData());
}
