#include "gui/EnumImageList.h"

#include <QFile>

namespace {

TIconSource& Source()
{
    static TIconSource sSource;
    return sSource;
}

} // namespace

void SetIconSource(TIconSource iSource)
{
    Source() = std::move(iSource);
}

QIcon FindIcon(const QString& iName)
{
    if (Source())
        return Source()(iName);
    QString path = iName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString file = QStringLiteral(":/images/%1.svg").arg(path);
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

QList<QIcon> CreateEnumImageList(const QStringList& iKeys, const QString& iPrefix)
{
    QList<QIcon> result;
    result.reserve(iKeys.size());
    for (const QString& key : iKeys)
        result.append(FindIcon(iPrefix.toLower() + QLatin1Char('\\') + key.toLower()));
    return result;
}
