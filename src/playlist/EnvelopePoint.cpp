/*
 * Describes an envelope point to the persistence code through one class table, and answers
 * interface queries by trying the point's own interface before handing over to the base class.
 */
#include "playlist/EnvelopePoint.h"

const TClassInfo& TEnvelopePoint::ClassInfo()
{
    // Built on the first call and shared by later ones; C++ makes the initialization of a local
    // static thread-safe, so the reference can be handed out without a lock.
    static const TClassInfo sInfo = TClassInfo::Of<TEnvelopePoint, TSerializableObject>(
        "TEnvelopePoint",
        Attributes(ClassIDAttribute("EnvelopePoint"),
            PersistentXMLNodeNameAttribute("EnvelopePoint"),
            PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&TEnvelopePoint::fPosition, PersistentXMLAttributeAttribute(),
                                 PersistentTimeValueAttribute("Position", 0)),
                Field(&TEnvelopePoint::fValue, PersistentXMLAttributeAttribute(),
                    PersistentFloatAttribute("Value", 0)),
                Field(&TEnvelopePoint::fTag, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Tag", "")))));
    return sInfo;
}

HRESULT TEnvelopePoint::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEnvelopePoint>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}
