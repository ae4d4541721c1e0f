#pragma once

// TPersistentArrayText: an array whose JSON text was written already, indented, at the
// depth of a whole document (what PersistentStorageToJSONUtf8 with indentation gives):
// writing it there copies the text. Anything else it is asked for goes to the array read
// back from the text, made on first use, which from then on is the value (its text too).
// For an answer that only goes out as text: it saves the tree and its walk.

#include "core/PersistentStorage.h"

class TPersistentArrayText final : public TPersistentStorage, public IPersistentArray {
public:
    explicit TPersistentArrayText(QByteArray iText)
        : fText(std::move(iText))
    {
    }

    TPersistentType GetType() override { return ptArray; }
    Ref<IPersistentStorage> Clone() override { return Tree()->Clone(); }
    bool Equals(const Ref<IPersistentStorage>& iOther) override { return Tree()->Equals(iOther); }
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;
    // The text while it is the value (the tree is not made); else null.
    const QByteArray* Text() const { return fTree ? nullptr : &fText; }

    int GetCount() override { return Tree()->GetCount(); }
    Ref<IPersistentStorage> GetItem(int iIndex) override { return Tree()->GetItem(iIndex); }
    void Add(const Ref<IPersistentStorage>& iItem) override { Tree()->Add(iItem); }
    Ref<IPersistentNumber> AddNumber(double iValue) override { return Tree()->AddNumber(iValue); }
    Ref<IPersistentString> AddString(const QString& iValue) override
    {
        return Tree()->AddString(iValue);
    }
    Ref<IPersistentBoolean> AddBoolean(bool iValue) override { return Tree()->AddBoolean(iValue); }
    Ref<IPersistentObject> AddObject() override { return Tree()->AddObject(); }
    void Delete(int iIndex) override { Tree()->Delete(iIndex); }
    void Clear() override { Tree()->Clear(); }
    void Sort(const TPersistentComparison& iComparison) override { Tree()->Sort(iComparison); }
    Ref<IPersistentArrayEnumerator> GetEnumerator() override
    {
        return Ref<IPersistentArrayEnumerator>(
            new TPersistentArrayEnumerator(Ref<IPersistentArray>(this)));
    }

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;

private:
    const Ref<IPersistentArray>& Tree();

    QByteArray fText;
    Ref<IPersistentArray> fTree;
};
