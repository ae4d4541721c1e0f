CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS items_artist_trgm ON items USING gin (artist gin_trgm_ops);
CREATE INDEX IF NOT EXISTS items_title_trgm ON items USING gin (title gin_trgm_ops);
CREATE INDEX IF NOT EXISTS items_comment_trgm ON items USING gin (comment gin_trgm_ops);
CREATE INDEX IF NOT EXISTS items_externalid_trgm ON items USING gin (externalid gin_trgm_ops);
CREATE INDEX IF NOT EXISTS item_attributes_value_trgm ON item_attributes USING gin (value gin_trgm_ops);
