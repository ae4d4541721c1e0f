#pragma once

// The kinds under which browser classes are registered with the class factory, and the
// factory's view of a browser class: the ways a browser comes into being. IBrowser lists
// every browser class; the three marker kinds name the folder list, the folder tree and the
// recycle bin, so that a host can ask for the first class of each.

#include "core/InstanceObjectIntf.h"

class ISXMLNode;
class TBaseBrowserForm;

class IBrowser : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{99A5B17C-040C-4566-A77B-A95738A4E120}");
};
class IRecycleBinBrowser : public virtual IBrowser {
public:
    static constexpr TGUID IID = TGUID::FromString("{7FFE55C7-E4A1-413E-8B75-02EF9AE6DEA6}");
};
class IDirectoryBrowser : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7570026C-348C-4BE1-95FA-178FAA6C253F}");
};
class IDirectoryTreeBrowser : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6FCCC8BF-5BB4-49C0-8A67-D8928C245C65}");
};

// Each operation returns a new form without an owner (the host parents it), or null when
// the user cancelled a question.
class IBrowserClass : public virtual IFactoryClass {
public:
    static constexpr TGUID IID = TGUID::FromString("{4A90AC6F-7045-4334-B6EE-95B8B8722E99}");

    virtual TBaseBrowserForm* CreateInstanceDefault(const Ref<IInstanceData>& iInstance) = 0;
    virtual TBaseBrowserForm* CreateInstanceInteractive(const Ref<IInstanceData>& iInstance) = 0;
    virtual TBaseBrowserForm* CreateInstanceXML(
        const Ref<IInstanceData>& iInstance, const Ref<ISXMLNode>& iXML)
        = 0;
};

class IDirectoryBrowserClass : public virtual IBrowserClass {
public:
    static constexpr TGUID IID = TGUID::FromString("{E6D949F1-12E7-4933-8AEA-D07A7E325671}");

    virtual TBaseBrowserForm* CreateInstanceDirectory(
        const Ref<IInstanceData>& iInstance, const QString& iDirectory)
        = 0;
};
