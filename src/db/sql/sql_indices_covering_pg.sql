CREATE INDEX IF NOT EXISTS item_attributes_itemcovering ON item_attributes (item) INCLUDE (name, value);
CREATE INDEX IF NOT EXISTS item_cuemarkers_itemcovering ON item_cuemarkers (item) INCLUDE (type, value);
CREATE INDEX IF NOT EXISTS items_storagefilenamenocase ON items (storage, lower(filename));
