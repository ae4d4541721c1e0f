#pragma once

// The fixture of the advertising page's tests: the library with two spots ("Spot A" of
// 30 s, "Spot B" of 20 s), campaigns booked into block 2 at 07, an item's campaigns stored
// as the page stores them, and read back.

#include "DBLibraryGuiTest.h"

#include "scheduler/model/DBCampaign.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QStringList>

#include <memory>
#include <vector>

class DBCampaignGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        if (IsSkipped())
            return;
        fSpot = AddItem(QStringLiteral("Spot A"), 30);
        fOther = AddItem(QStringLiteral("Spot B"), 20);
    }

    // A campaign of the item on station 1, booked at 07 in block 2 on weekdays iFirst to
    // iLast (1 = Monday).
    static std::unique_ptr<TDBCampaign> Booked(
        const QString& iItem, const QString& iDescription, int iFirst = 1, int iLast = 7)
    {
        auto c = std::make_unique<TDBCampaign>();
        c->Item = iItem;
        c->Description = iDescription;
        c->Stations->Add(QStringLiteral("1"));
        for (int d = iFirst; d <= iLast; ++d)
            c->SetEntry(d, 7, 2, true);
        return c;
    }
    // The item's complete campaign list, stored for station 1.
    void Store(const QString& iItem, const std::vector<const TDBCampaign*>& iCampaigns)
    {
        Ref<IPersistentArray> list = CreatePersistentArray();
        for (const TDBCampaign* c : iCampaigns)
            list->Add(Ref<IPersistentStorage>(c->Save(false)));
        fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/campaigns").arg(iItem), QStringLiteral("1"), nullptr,
            Ref<IPersistentStorage>(list), nullptr);
    }
    // The descriptions of the item's stored campaigns, in order.
    QStringList StoredDescriptions(const QString& iItem)
    {
        QStringList result;
        const Ref<IPersistentArray> list = fAccess
                                               ->ProcessRequestForStation(QStringLiteral("GET"),
                                                   QStringLiteral("/items/%1/campaigns").arg(iItem),
                                                   QStringLiteral("1"), nullptr, nullptr, nullptr)
                                               ->AsArray();
        for (int i = 0; list && i < list->GetCount(); ++i)
            result.append(
                list->GetItem(i)->AsObject()->FindString(QStringLiteral("Description"), {}));
        return result;
    }

    QString fSpot;
    QString fOther;
};
