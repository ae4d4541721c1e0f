#include "gui/framework/EnumImageList.h"

#include "gui/framework/SVGCache.h"

#include "core/Exception.h"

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
    try {
        return TSVGCache::Program().GetIcon(iName);
    } catch (const Exception&) {
        return {};
    }
}

QList<QIcon> CreateEnumImageList(const QStringList& iKeys, const QString& iPrefix)
{
    QList<QIcon> result;
    result.reserve(iKeys.size());
    for (const QString& key : iKeys)
        result.append(FindIcon(iPrefix.toLower() + QLatin1Char('\\') + key.toLower()));
    return result;
}
