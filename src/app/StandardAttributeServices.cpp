/*
 * Supplies an instance's standard attribute list, fills it at load and builds a merged list on
 * request. The installed service creates the list through its factory function; its Load passes
 * the list to LoadStandardAttributes, which picks the file or the older configuration section.
 * GetAllStandardAttributes works on a copy and only reads the instance and its databases.
 */
#include "app/StandardAttributeServices.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/InstanceService.h"
#include "app/InstanceServices.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StandardAttributeList.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFileInfo>

namespace {

class TStandardAttributeService : public TInstanceService<IStandardAttributeList> {
public:
    TStandardAttributeService()
        : TInstanceService<IStandardAttributeList>(
            "IStandardAttributeList", [](const Ref<IInstanceData>& iInstance) {
                return CreateStandardAttributeList(iInstance);
            })
    {
    }

    void Load(const Ref<IInstanceData>& iInstance) override
    {
        if (Ref<IStandardAttributeList> list = iInstance->GetStandardAttributes())
            LoadStandardAttributes(iInstance, list);
    }
};

} // namespace

void InstallStandardAttributeService(TInstanceServices& ioServices)
{
    ioServices.Install(Ref<IInstanceService>(new TStandardAttributeService));
}

void LoadStandardAttributes(
    const Ref<IInstanceData>& iInstance, const Ref<IStandardAttributeList>& iList)
{
    const QString fileName
        = QDir(iInstance->GetConfigFolder()).filePath(QLatin1String(kStandardAttributesFileName));
    // The file's presence alone decides: even a damaged one ends the load here, so older
    // configuration lines are not mixed into a partly read list.
    if (QFileInfo::exists(fileName)) {
        try {
            iList->LoadFromFile(fileName);
        } catch (const Exception&) {
            // A damaged file keeps what it gave before the failure.
        }
        return;
    }
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (!config)
        return;
    Ref<IStrings> lines
        = config->ReadSectionValues(QStringLiteral("gui"), QStringLiteral("Attributes"));
    if (lines)
        AddLegacyStandardAttributes(iInstance, iList, lines);
}

Ref<IStandardAttributeList> GetAllStandardAttributes(const Ref<IInstanceData>& iInstance)
{
    Ref<IStandardAttributeList> result;
    if (Ref<IStandardAttributeList> own = iInstance->GetStandardAttributes())
        result = Supports<IStandardAttributeList>(own->CloneList());
    // Reached when the instance has no list or its clone lacks the interface; the merge below then
    // starts from a newly created list.
    if (!result)
        result = CreateStandardAttributeList(iInstance);
    Ref<IDatabaseList> databases = iInstance->GetDatabases();
    if (!databases)
        return result;
    // Held until the return, so the count and the indices stay valid while the databases are
    // walked.
    TReadScope read(databases.get());
    for (std::int32_t i = 0; i < databases->GetCount(); ++i)
        if (Ref<IDatabase> database = databases->GetItem(i))
            result->Merge(database->GetStandardAttributes());
    return result;
}
