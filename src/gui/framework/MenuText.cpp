#include "gui/framework/MenuText.h"

QString MenuText(QString iText)
{
    return iText.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
