/*
 * Holds the play order of a page's carts as two lists of indices into one table of entries. The
 * constructor copies IDs and captions out of the page and sorts the indices into fSequence and
 * fAvailable. The edit methods then only move indices, so the table keeps its size and order and
 * an index stays valid for the object's life. The page itself learns of the edits only when Apply
 * writes the IDs back.
 */
#include "gui/cartwall/CartwallPageSequence.h"

#include "playout/CartwallIntf.h"

#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <algorithm>

TCartwallPageSequence::TCartwallPageSequence(const Ref<ICartwallPageControl>& iPage)
    : fPage(iPage)
{
    // Held to the end of the constructor, so the carts and the sequence come from the same state
    // of the page.
    TReadScope read(fPage.get());
    const Ref<ICartwallItemList> items = fPage->GetItems();
    // Searches the table as it stands at the call, so the loop below also finds entries it has
    // just added itself.
    const auto find = [this](const QString& iID) {
        for (std::size_t i = 0; i < fEntries.size(); ++i)
            if (fEntries[i].ID == iID)
                return static_cast<int>(i);
        return -1;
    };
    for (std::int32_t i = 0; items && i < items->GetCount(); ++i) {
        const Ref<ICartwallItem> item = items->GetItem(i);
        const int existing = find(item->GetID());
        if (existing >= 0)
            fEntries[static_cast<std::size_t>(existing)].Caption = item->GetCaption();
        else
            fEntries.push_back({ item->GetID(), item->GetCaption() });
    }
    // Sized only now that the table is complete; it marks which entries the sequence uses, and the
    // rest become available.
    std::vector<bool> inSequence(fEntries.size(), false);
    if (const Ref<IStrings> sequence = fPage->GetSequence())
        for (std::int32_t i = 0; i < sequence->GetCount(); ++i) {
            const int entry = find(sequence->GetItem(i));
            if (entry < 0)
                continue;
            fSequence.push_back(entry);
            inSequence[static_cast<std::size_t>(entry)] = true;
        }
    for (std::size_t i = 0; i < fEntries.size(); ++i)
        if (!inSequence[i])
            fAvailable.push_back(static_cast<int>(i));
}

QStringList TCartwallPageSequence::Captions(const std::vector<int>& iRows) const
{
    QStringList captions;
    for (int entry : iRows)
        captions << fEntries[static_cast<std::size_t>(entry)].Caption;
    return captions;
}

QStringList TCartwallPageSequence::SequenceCaptions() const
{
    return Captions(fSequence);
}

QStringList TCartwallPageSequence::AvailableCaptions() const
{
    return Captions(fAvailable);
}

QStringList TCartwallPageSequence::SequenceIDs() const
{
    QStringList ids;
    for (int entry : fSequence)
        ids << fEntries[static_cast<std::size_t>(entry)].ID;
    return ids;
}

// A row outside the available list changes nothing. A target equal to the sequence's size is still
// valid and appends, as does one beyond it.
void TCartwallPageSequence::AddToSequence(int iRow, int iTarget)
{
    if (iRow < 0 || iRow >= static_cast<int>(fAvailable.size()))
        return;
    const int entry = fAvailable[static_cast<std::size_t>(iRow)];
    fAvailable.erase(fAvailable.begin() + iRow);
    if (iTarget < 0 || iTarget > static_cast<int>(fSequence.size()))
        iTarget = static_cast<int>(fSequence.size());
    fSequence.insert(fSequence.begin() + iTarget, entry);
}

void TCartwallPageSequence::MoveInSequence(int iRow, int iTarget)
{
    const int count = static_cast<int>(fSequence.size());
    if (iRow < 0 || iRow >= count)
        return;
    // The last valid target is count - 1, because the list is one shorter once the entry is taken
    // out.
    if (iTarget < 0 || iTarget >= count)
        iTarget = count - 1;
    const int entry = fSequence[static_cast<std::size_t>(iRow)];
    // The target counts in the list after the removal, so the entry ends up exactly at row
    // iTarget: in A B C D, moving row 0 to 2 gives B C A D, and moving row 3 to 1 gives A D B C.
    fSequence.erase(fSequence.begin() + iRow);
    fSequence.insert(fSequence.begin() + iTarget, entry);
}

void TCartwallPageSequence::RemoveFromSequence(int iRow)
{
    if (iRow < 0 || iRow >= static_cast<int>(fSequence.size()))
        return;
    fAvailable.push_back(fSequence[static_cast<std::size_t>(iRow)]);
    fSequence.erase(fSequence.begin() + iRow);
}

void TCartwallPageSequence::Apply()
{
    Ref<IStrings> ids = CreateStrings();
    for (const QString& id : SequenceIDs())
        ids->Add(id);
    fPage->SetSequence(ids);
}
