/*
 * Keeps one editor function per template kind in a table indexed by the kind's value, which
 * registration fills and editing calls. The index is not checked, so a kind must lie below
 * kTemplateKindCount.
 */
#include "gui/database/dialogs/DBTemplateEditors.h"

#include "core/SerializableIntf.h"

#include "core/InstanceDataIntf.h"

#include "db/intf/DBAccessIntf.h"

#include <array>

namespace {

std::array<TDBTemplateEditor, kTemplateKindCount>& RegisteredTemplateEditors()
{
    // Built on first use with every slot empty, so registration does not depend on static
    // initialization order.
    static std::array<TDBTemplateEditor, kTemplateKindCount> sEditors;
    return sEditors;
}

} // namespace

TDBTemplateEditContext::TDBTemplateEditContext() = default;
TDBTemplateEditContext::TDBTemplateEditContext(const TDBTemplateEditContext& iOther) = default;
TDBTemplateEditContext& TDBTemplateEditContext::operator=(const TDBTemplateEditContext& iOther)
    = default;
TDBTemplateEditContext::~TDBTemplateEditContext() = default;

void RegisterDBTemplateEditor(TDBTemplateKind iKind, TDBTemplateEditor iEditor)
{
    RegisteredTemplateEditors()[static_cast<std::size_t>(iKind)] = std::move(iEditor);
}

bool HasDBTemplateEditor(TDBTemplateKind iKind)
{
    return static_cast<bool>(RegisteredTemplateEditors()[static_cast<std::size_t>(iKind)]);
}

bool EditDBTemplate(TDBTemplateKind iKind, const TDBTemplateEditContext& iContext)
{
    // Testing the slot first matters because calling an empty std::function throws. The reference
    // points into the table, so a kind must not be registered again while its editor is open.
    const TDBTemplateEditor& editor = RegisteredTemplateEditors()[static_cast<std::size_t>(iKind)];
    return editor && editor(iContext);
}
