/*
 * Makes the native XML interfaces usable from scripts by means of slot tables that pair Pascal
 * declarations with native calls. A script obtains a document from one of three creation functions
 * and reaches nodes, lists and enumerators through it, with each returned object wrapped in the
 * table of its interface. The interfaces refer to one another in a circle, which shapes both the
 * C++ declarations at the top and the registration order in CompileImport.
 */
#include "scripting/PSImport_SimpleXMLInterface.h"

#include "scripting/ScriptSlotTable.h"

#include "core/SimpleXMLIntf.h"

#include "platform/pascalscript/Interpreter.h"

using namespace scriptvalues;
using pascalscript::TValue;
using pascalscript::TValues;

namespace {

// Declared ahead because the helpers below need the tables before they are defined, and nodes lead
// to documents and lists, which lead back to nodes. The enumerator table needs no such line, since
// it is defined before its one user, NodeListTable.
const TScriptSlotTable<ISXMLDocument>& DocumentTable();
const TScriptSlotTable<ISXMLNodeList>& NodeListTable();
const TScriptSlotTable<ISXMLNode>& NodeTable();

// Handlers that return a node go through this helper, so the choice of table is made in one place;
// NodeList and Document do the same for their interfaces.
TValue Node(const Ref<ISXMLNode>& iNode)
{
    return ScriptHostValue(iNode, NodeTable());
}
TValue NodeList(const Ref<ISXMLNodeList>& iList)
{
    return ScriptHostValue(iList, NodeListTable());
}
TValue Document(const Ref<ISXMLDocument>& iDoc)
{
    return ScriptHostValue(iDoc, DocumentTable());
}

// Built once, on the first call. The handlers reach the document and list tables through the
// helpers, but just when a script calls them, so building this table never enters the others and
// the circle between the interfaces cannot recurse during initialisation. An entry with nullptr
// declares a method that has no native handler.
const TScriptSlotTable<ISXMLNode>& NodeTable()
{
    using S = ISXMLNode;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("ISXMLNode", "IUNKNOWN", "{58973479-CBA8-4838-BF5F-DE02BA1B7DA9}");
        t.Method("Function GetOwnerDocument : ISXMLDocument",
             [](S& s, TValues&) { return Document(s.GetOwnerDocument()); })
            .Method(
                "Function GetNodeName : string", [](S& s, TValues&) { return Of(s.GetNodeName()); })
            .Method("Function IsTextElement : boolean",
                [](S& s, TValues&) { return Of(s.IsTextElement()); })
            .Method(
                "Function GetNodeText : string", [](S& s, TValues&) { return Of(s.GetNodeText()); })
            .Method("Procedure SetNodeText( const iValue : string)",
                [](S& s, TValues& a) {
                    s.SetNodeText(Text(a[0]));
                    return TValue();
                })
            .Method("Function HasAttribute( iName : string) : boolean",
                [](S& s, TValues& a) { return Of(s.HasAttribute(Text(a[0]))); })
            .Method("Function GetAttribute( iName : string) : string",
                [](S& s, TValues& a) { return Of(s.GetAttribute(Text(a[0]))); })
            .Method("Procedure SetAttribute( iName, iValue : string)",
                [](S& s, TValues& a) {
                    // The declaration groups two names under one type, yet they are separate
                    // arguments: a[0] is the attribute name and a[1] its value.
                    s.SetAttribute(Text(a[0]), Text(a[1]));
                    return TValue();
                })
            // TStrings is a class of the standard imports that carries no list here.
            .Method("Procedure GetAttributes( iResultList : TStrings)", nullptr)
            .Method("Function GetChildNodes : ISXMLNodeList",
                [](S& s, TValues&) { return NodeList(s.GetChildNodes()); })
            .Method("Function AddChild( iName : string; iValue : string) : ISXMLNode",
                [](S& s, TValues& a) { return Node(s.AddChild(Text(a[0]), Text(a[1]))); })
            .Method("Procedure AppendChild( iNode : ISXMLNode)",
                [](S& s, TValues& a) {
                    // ScriptNative is the way back from Node: it takes the native node out of the
                    // script value, so the child appended is the object the script holds.
                    s.AppendChild(ScriptNative<ISXMLNode>(a[0]));
                    return TValue();
                })
            .Method("Function GetChildNodeText( iName : string; iDefault : string) : string",
                [](S& s, TValues& a) { return Of(s.GetChildNodeText(Text(a[0]), Text(a[1]))); })
            .Method("Function SelectNode( iPath : string) : ISXMLNode",
                [](S& s, TValues& a) { return Node(s.SelectNode(Text(a[0]))); })
            .Method("Function SelectNodes( iPath : string) : ISXMLNodeList",
                [](S& s, TValues& a) { return NodeList(s.SelectNodes(Text(a[0]))); })
            .Method("Function GetXML( iIndent : boolean) : string",
                [](S& s, TValues& a) { return Of(s.GetXML(Bool(a[0]))); });
        return t;
    }();
    return sTable;
}

// The handlers hold no position; moving on and reading the current node both act on the native
// enumerator, so each one obtained from GetEnumerator is stepped separately.
const TScriptSlotTable<ISXMLNodeListEnumerator>& NodeListEnumeratorTable()
{
    using S = ISXMLNodeListEnumerator;
    static const auto sTable = [] {
        TScriptSlotTable<S> t(
            "ISXMLNodeListEnumerator", "IUNKNOWN", "{C8A41CCA-5EDF-439C-81E6-2ABC696ADFB1}");
        t.Method("Function GetCurrent : ISXMLNode", [](S& s, TValues&) {
             return Node(s.GetCurrent());
         }).Method("Function MoveNext : boolean", [](S& s, TValues&) { return Of(s.MoveNext()); });
        return t;
    }();
    return sTable;
}

// Offers two ways through a list: by index with GetCount and GetItem, or with an enumerator. The
// index is narrowed to int and passed on without adjustment, so its base is that of the native
// list.
const TScriptSlotTable<ISXMLNodeList>& NodeListTable()
{
    using S = ISXMLNodeList;
    static const auto sTable = [] {
        TScriptSlotTable<S> t(
            "ISXMLNodeList", "IUNKNOWN", "{05308D52-30C6-4230-9BA7-10E034B66F3C}");
        t.Method("Function GetCount : integer", [](S& s, TValues&) { return Of(s.GetCount()); })
            .Method("Function GetItem( iIndex : integer) : ISXMLNode",
                [](S& s, TValues& a) { return Node(s.GetItem(static_cast<int>(Int(a[0])))); })
            .Method("Function GetEnumerator : ISXMLNodeListEnumerator", [](S& s, TValues&) {
                // GetEnumerator is called on the native list for each script call, and the result
                // is wrapped with the enumerator table defined above.
                return ScriptHostValue(s.GetEnumerator(), NodeListEnumeratorTable());
            });
        return t;
    }();
    return sTable;
}

// Content travels in two forms. GetXML and SetXML exchange script strings through Of and Text,
// while the UTF8 pair exchanges encoded bytes through OfBytes and Bytes. A new method has to pick
// the helpers that fit its declared type.
const TScriptSlotTable<ISXMLDocument>& DocumentTable()
{
    using S = ISXMLDocument;
    static const auto sTable = [] {
        TScriptSlotTable<S> t(
            "ISXMLDocument", "IUNKNOWN", "{337491F9-3B7B-47DB-915A-FF90EAEEF1D4}");
        t.Method("Function GetDocumentElement : ISXMLNode",
             [](S& s, TValues&) { return Node(s.GetDocumentElement()); })
            .Method("Procedure SetDocumentElement( iNode : ISXMLNode)",
                [](S& s, TValues& a) {
                    // The script creates the node, for example with CreateElement, and passes it
                    // back here; ScriptNative recovers the native node from the argument.
                    s.SetDocumentElement(ScriptNative<ISXMLNode>(a[0]));
                    return TValue();
                })
            .Method("Function CreateElement( iTagName : string) : ISXMLNode",
                [](S& s, TValues& a) { return Node(s.CreateElement(Text(a[0]))); })
            .Method("Procedure AddProcessingInstructions( iName, iText : string)",
                [](S& s, TValues& a) {
                    s.AddProcessingInstructions(Text(a[0]), Text(a[1]));
                    return TValue();
                })
            .Method("Procedure SetSelectionNamespaces( const iValue : string)",
                [](S& s, TValues& a) {
                    s.SetSelectionNamespaces(Text(a[0]));
                    return TValue();
                })
            .Method("Function GetXML( iIndent : boolean) : string",
                [](S& s, TValues& a) { return Of(s.GetXML(Bool(a[0]))); })
            .Method("Procedure SetXML( const iValue : string)",
                [](S& s, TValues& a) {
                    s.SetXML(Text(a[0]));
                    return TValue();
                })
            .Method("Function GetXMLUTF8( iIndent : boolean) : UTF8String",
                [](S& s, TValues& a) { return OfBytes(s.GetXMLUTF8(Bool(a[0]))); })
            .Method("Procedure SetXMLUTF8( iValue : UTF8String)",
                [](S& s, TValues& a) {
                    // The argument is declared as UTF8String, an AnsiString to the compiler, so it
                    // is read as bytes and not as characters.
                    s.SetXMLUTF8(Bytes(a[0]));
                    return TValue();
                })
            .Method("Procedure LoadFromFile( iFilename : string)",
                [](S& s, TValues& a) {
                    // Loads into the document the script already holds, whereas
                    // CreateXMLDocFromFile returns a document of its own.
                    s.LoadFromFile(Text(a[0]));
                    return TValue();
                })
            .Method("Procedure SaveToFile( iFilename : string; iIndent : boolean)",
                [](S& s, TValues& a) {
                    s.SaveToFile(Text(a[0]), Bool(a[1]));
                    return TValue();
                })
            // TStream is a class of the standard imports that carries no stream here.
            .Method("Procedure LoadFromStream( iStream : TStream)", nullptr)
            .Method("Procedure SaveToStream( iStream : TStream; iIndent : boolean)", nullptr);
        return t;
    }();
    return sTable;
}

} // namespace

// Registers in an order that resolves the circle of interfaces; the creation functions come last
// because they return ISXMLDocument.
void TPSImport_SimpleXMLInterface::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // GetXMLUTF8 and SetXMLUTF8 of the document name this type, so it precedes the interface.
    ioRegistrar.Type("UTF8String", "AnsiString");
    // ISXMLNode is registered first and already names ISXMLDocument and ISXMLNodeList, so these
    // two are announced beforehand. The enumerator then needs just the node, the list needs the
    // node and the enumerator, and the document needs the node, which is why two forward
    // declarations are enough.
    DocumentTable().Forward(ioRegistrar);
    NodeListTable().Forward(ioRegistrar);
    NodeTable().Register(ioRegistrar);
    NodeListEnumeratorTable().Register(ioRegistrar);
    NodeListTable().Register(ioRegistrar);
    DocumentTable().Register(ioRegistrar);
    ioRegistrar.Function("Function CreateXMLDoc : ISXMLDocument");
    ioRegistrar.Function("Function CreateXMLDocFromXML( iXML : string) : ISXMLDocument");
    ioRegistrar.Function("Function CreateXMLDocFromFile( iFilename : string) : ISXMLDocument");
}

void TPSImport_SimpleXMLInterface::ExecImport(pascalscript::TInterpreter& ioInterpreter) const
{
    // The three bound names repeat those declared in CompileImport and must stay equal to them.
    // CreateXMLDoc declares no parameters, so its handler leaves the argument list unused; the
    // other two read their text or file name from a[0].
    ioInterpreter.Bind("CreateXMLDoc", [](TValues&) { return Document(CreateXMLDoc()); });
    ioInterpreter.Bind("CreateXMLDocFromXML",
        [](TValues& a) { return Document(CreateXMLDocFromXML(Text(a[0]))); });
    ioInterpreter.Bind("CreateXMLDocFromFile",
        [](TValues& a) { return Document(CreateXMLDocFromFile(Text(a[0]))); });
}
