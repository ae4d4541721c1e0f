#include "audio/StandInStreamData.h"

#include <QHash>

#include <mutex>

namespace {

// The living internet stream data by address; an entry leaves with its object.
struct TSharedList {
    std::mutex Lock;
    QHash<QString, TStandInStreamData*> Items;
};

TSharedList& SharedList()
{
    static TSharedList sList;
    return sList;
}

} // namespace

Ref<IBassStreamData> TStandInStreamData::Shared(const QString& iURL, std::int32_t iSamplerate)
{
    TSharedList& list = SharedList();
    std::lock_guard guard(list.Lock);
    TStandInStreamData* found = list.Items.value(iURL);
    // An object whose last reference is going has not left the list yet: it is not reused.
    if (found && found->TryAddRef()) {
        Ref<IBassStreamData> result(found);
        found->_Release();
        return result;
    }
    auto* data = new TStandInStreamData(TKind::HTTP, iURL, 0, 0, iSamplerate);
    data->fShared = true;
    list.Items.insert(iURL, data);
    return Ref<IBassStreamData>(data);
}

TStandInStreamData::~TStandInStreamData()
{
    if (!fShared)
        return;
    TSharedList& list = SharedList();
    std::lock_guard guard(list.Lock);
    auto found = list.Items.find(fURL);
    if (found != list.Items.end() && found.value() == this)
        list.Items.erase(found);
}
