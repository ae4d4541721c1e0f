/*
 * Copies the stored text out while it is still the value; other writes go through the array that
 * Tree() parses once and keeps.
 */
#include "core/PersistentArrayText.h"

#include "core/JSONTextWriter.h"

void TPersistentArrayText::WriteJSON(TJSONTextWriter& iWriter, int iDepth)
{
    if (!fTree && iDepth == 0 && iWriter.Indent()) {
        iWriter.WriteText(fText.constData(), fText.size());
        return;
    }
    iWriter.WriteValue(Tree().get(), iDepth);
}

HRESULT TPersistentArrayText::QueryKind(const TGUID& iIID, void** oObject)
{
    if (iIID == IPersistentArray::IID) {
        IPersistentArray* p = this;
        p->_AddRef();
        *oObject = p;
        return S_OK;
    }
    *oObject = nullptr;
    return E_NOINTERFACE;
}

const Ref<IPersistentArray>& TPersistentArrayText::Tree()
{
    if (!fTree) {
        fTree = JSONUtf8ToPersistentStorage(fText)->AsArray();
        // Released only after parsing and AsArray succeeded: if either throws, the text remains
        // the value.
        fText = QByteArray();
    }
    return fTree;
}
