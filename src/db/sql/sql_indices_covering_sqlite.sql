CREATE INDEX IF NOT EXISTS item_attributes_itemcovering ON item_attributes (item, name, value);
CREATE INDEX IF NOT EXISTS item_cuemarkers_itemcovering ON item_cuemarkers (item, type, value);
CREATE INDEX IF NOT EXISTS items_storagefilenamenocase ON items (storage, filename COLLATE NOCASE);
