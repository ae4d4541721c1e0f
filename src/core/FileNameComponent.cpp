/*
 * Replaces characters one by one, so "a/b.c" and "a_b_c" both give "a_b_c".
 */
#include "core/FileNameComponent.h"

QString FileNameComponent(const QString& iText)
{
    QString out;
    for (const QChar c : iText)
        out += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'{' || c == u'}')
            ? c
            : QChar(u'_');
    return out.isEmpty() ? QStringLiteral("_") : out;
}
