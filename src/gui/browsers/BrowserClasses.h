#pragma once

// The browser classes of this family, registered with the class factory under the kind
// IBrowser in menu order, with the separator class "DummyObject" between the groups (and
// the folder list, folder tree and recycle bin under their marker kinds as well), and the host's
// window class (kBrowserHostFormClass). The run modes that show a browser host install it. Main
// thread, before the instance starts.

class IFactory;
struct TBrowserFormClass;

#include <vector>

const std::vector<const TBrowserFormClass*>& BrowserClasses();
void RegisterBrowserClasses(IFactory& iFactory);
