#pragma once

// TToolWindowConfigFormAdapter: a screen-object dialog as the class factory files it under
// the kind IConfigFormAdapter. It scores a screen object by the window classes the dialog
// names (TToolWindowConfigFormClass), so that the most specific dialog of an object wins
// among the registered ones; everything else is the form class's own. Both descriptions
// must outlive the adapter (static descriptors). Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/ConfigFormAdapter.h"

class TToolWindowConfigFormAdapter : public TConfigFormAdapter {
public:
    TToolWindowConfigFormAdapter(
        const TConfigFormClass& iClass, const TToolWindowConfigFormClass& iToolWindowClass);

    std::int32_t SupportsObject(const Ref<IInterface>& iObject) override;

private:
    const TToolWindowConfigFormClass& fToolWindowClass;
};
