/*
 * Converts number texts to double; TagDecimal relies on ParseTagDecimal and turns its failure into
 * 0.
 */
#include "audio/TagValues.h"

#include <cmath>

bool ParseTagDecimal(const QString& iText, double& oValue)
{
    QString text = iText.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    oValue = value;
    return true;
}

double TagDecimal(const QString& iText)
{
    double value = 0;
    return ParseTagDecimal(iText, value) ? value : 0;
}

double TagMilliseconds(const QString& iText)
{
    bool ok = false;
    const qlonglong value = iText.trimmed().toLongLong(&ok);
    return ok ? static_cast<double>(value) / 1000.0 : 0;
}
