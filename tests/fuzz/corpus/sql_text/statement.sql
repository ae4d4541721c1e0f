SELECT a AS "name::INTEGER", {IF PG}now(){FI}{IF MySQL}NOW(){FI} FROM t WHERE id = :ID AND x::text = :Name -- :Not
/* :NotEither */ {IIF (SQLite, 1, 2)};
UPDATE t SET s = ':quoted';
