#pragma once

// TLinkedEditPlaylistItemPageForm: an item properties page whose controls are bound to
// fields of the item: DoLoad fills the bound controls from the clone, DoSave writes them
// back (the LinkTo binding); the pages add what is not bound after calling these.
// Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

#include "gui/widgets/LinkTo.h"

class TLinkedEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    using TBaseEditPlaylistItemPageForm::TBaseEditPlaylistItemPageForm;

protected:
    void DoLoad() override;
    void DoSave() override;

    // The bound controls with the item field each shows.
    QList<TLinkTo> fLinks;
};
