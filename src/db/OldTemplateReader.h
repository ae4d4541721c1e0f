#pragma once

// Hour templates as databases before schema version 17 kept them: a row in "templates"
// with name and description, its entries in "templateitems" (folder, item type and
// position) and their attribute conditions in "templateitem_attributes". Version 17
// keeps every template as XML; its upgrade converts them with this reader.

#include "platform/sql/SQLIntf.h"

#include "core/Interface.h"

#include <QString>

class IDBTemplate;
class IInstanceData;

// The template of that idx, one random position per entry in position order; raises
// EMessage "Invalid ID: %d" when there is no such template.
Ref<IDBTemplate> ReadTemplateFromOldTables(
    const Ref<IInstanceData>& iInstance, const SQLConnectionPtr& iConnection, int iIdx);
