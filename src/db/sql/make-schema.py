#!/usr/bin/env python3
"""Writes the schema and index scripts of the current database version for every
dialect from the one table list below (ASCII, CR LF, one statement per line).
Run it from this folder after changing a table; the scripts are kept in the tree."""

KEY = "KEY"
# Column: (name, types, extra). types is one text for every dialect, or a tuple
# (SQLite/PostgreSQL, MS SQL, MySQL) whose first may be "SQLite / PostgreSQL".
# extra: constraint text, "ref:<table>" for a reference, both separated by "|".
V = ("VARCHAR", "NVARCHAR(255)", "VARCHAR(191)")
TEXT = ("TEXT", "NVARCHAR(MAX)", "LONGTEXT")
VAL = ("VARCHAR", "NVARCHAR(MAX)", "LONGTEXT")
DT = ("DATETIME / TIMESTAMP", "DATETIME", "DATETIME")
TS = ("TIMESTAMP", "DATETIME", "DATETIME")


def v(ms, my):
    return ("VARCHAR", ms, my)


TABLES = [
    ("config", [("name", V, "PRIMARY KEY"), ("value", VAL, "")], []),
    ("stations", [("idx", KEY, ""), ("name", V, "NOT NULL")], []),
    ("station_config", [("station", "INT", "NOT NULL|ref:stations"), ("name", V, "NOT NULL"),
                        ("value", VAL, "")], ["PRIMARY KEY (station, name)"]),
    ("folders", [("idx", KEY, ""), ("parent", "INT", "DEFAULT NULL"),
                 ("name", v("NVARCHAR(255)", "VARCHAR(1024)"), "DEFAULT NULL"),
                 ("description", TEXT, "")], []),
    ("folder_config", [("folder", "INT", "NOT NULL|ref:folders"), ("station", "INT", "ref:stations"),
                       ("name", V, "NOT NULL"), ("value", VAL, "")],
     ["PRIMARY KEY (folder, station, name)"]),
    ("storages", [("idx", KEY, ""), ("name", v("NVARCHAR(255)", "VARCHAR(1024)"), ""),
                  ("description", v("NVARCHAR(4000)", "VARCHAR(1024)"), ""),
                  ("defaultLocation", v("NVARCHAR(4000)", "VARCHAR(2048)"), ""),
                  ("importfolder", v("NVARCHAR(4000)", "VARCHAR(2048)"), "")], []),
    ("items", [("idx", KEY, ""), ("externalid", v("NVARCHAR(255)", "VARCHAR(1024)"), ""),
               ("title", v("NVARCHAR(255)", "VARCHAR(1024)"), ""),
               ("artist", v("NVARCHAR(4000)", "VARCHAR(1024)"), ""),
               ("type", v("NVARCHAR(32)", "VARCHAR(1024)"), ""),
               ("duration", "REAL", ""), ("totalduration", "REAL", "DEFAULT NULL"),
               ("fadeduration", "REAL", ""), ("amplification", "REAL", ""), ("pitch", "REAL", ""),
               ("tempo", "REAL", ""), ("comment", TEXT, ""),
               ("endtype", v("NVARCHAR(32)", "VARCHAR(1024)"), ""),
               ("color", ("VARCHAR", "CHAR(7)", "CHAR(7)"), ""), ("storage", "INT", "ref:storages"),
               ("filename", v("NVARCHAR(4000)", "VARCHAR(4096)"), ""),
               ("level_peak", "REAL", ""), ("level_truepeak", "REAL", ""),
               ("level_loudness", "REAL", ""), ("options", v("NVARCHAR(4000)", "VARCHAR(1024)"), ""),
               ("xmltype", v("NVARCHAR(32)", "VARCHAR(256)"), ""), ("xmldata", TEXT, ""),
               ("created", TS, ""), ("updated", TS, "")], []),
    ("item_folders", [("item", "INT", "NOT NULL|ref:items"), ("folder", "INT", "NOT NULL|ref:folders")],
     ["PRIMARY KEY (item, folder)"]),
    ("item_attributes", [("item", "INT", "NOT NULL|ref:items"), ("name", V, "NOT NULL"),
                         ("value", v("NVARCHAR(4000)", "VARCHAR(4096)"), "")],
     ["PRIMARY KEY (item, name)"]),
    ("item_cuemarkers", [("item", "INT", "NOT NULL|ref:items"),
                         ("type", v("NVARCHAR(32)", "VARCHAR(191)"), "NOT NULL"),
                         ("value", "REAL", "NOT NULL")], ["PRIMARY KEY (item, type)"]),
    ("item_cuedata", [("item", "INT", "NOT NULL|ref:items"), ("class", V, "NOT NULL"),
                      ("xmldata", TEXT, "NOT NULL")], []),
    ("item_containercontent", [("item", "INT", "NOT NULL|ref:items"), ("pos", "INT", "NOT NULL"),
                               ("subitem", "INT", "ref:items"), ("xmldata", TEXT, "DEFAULT NULL")],
     ["PRIMARY KEY (item, pos)"]),
    ("item_icons", [("item", "INT", "PRIMARY KEY|ref:items"),
                    ("filename", v("NVARCHAR(448)", "VARCHAR(2048)"), ""), ("data", TEXT, "")], []),
    ("item_restrictions", [("item", "INT", "NOT NULL|ref:items"),
                           ("station", "INT", "NOT NULL|ref:stations"),
                           ("hours", "CHAR(168)", ""), ("not_before", DT, ""), ("not_after", DT, "")],
     ["PRIMARY KEY (item, station)"]),
    ("item_campaigns", [("item", "INT", "@NNLITE|ref:items"), ("campaign", "INT", "NOT NULL"),
                        ("description", ("VARCHAR", "VARCHAR(4000)", "VARCHAR(2048)"), ""),
                        ("pos", "VARCHAR(32)", ""), ("priority", "INT", "NOT NULL DEFAULT 0"),
                        ("reminder", "INT", "ref:items"), ("not_before", DT, ""),
                        ("not_after", DT, ""), ("enabled", "INT", "NOT NULL DEFAULT 1")],
     ["PRIMARY KEY (item, campaign)"]),
    ("item_campaign_stations", [("item", "INT", "NOT NULL"), ("campaign", "INT", "NOT NULL"),
                                ("station", "INT", "NOT NULL|ref:stations")],
     ["PRIMARY KEY (item, campaign, station)",
      "FOREIGN KEY (item, campaign) REFERENCES item_campaigns(item, campaign)"]),
    ("item_campaign_regions", [("item", "INT", "NOT NULL"), ("campaign", "INT", "NOT NULL"),
                               ("region", "INT", "NOT NULL")],
     ["PRIMARY KEY (item, campaign, region)",
      "FOREIGN KEY (item, campaign) REFERENCES item_campaigns(item, campaign)"]),
    ("item_campaign_entries", [("item", "INT", "NOT NULL"), ("campaign", "INT", "NOT NULL"),
                               ("weekday", "INT", "NOT NULL"), ("hour", "INT", "NOT NULL"),
                               ("block", "INT", "NOT NULL")],
     ["PRIMARY KEY (item, campaign, weekday, hour, block)",
      "FOREIGN KEY (item, campaign) REFERENCES item_campaigns(item, campaign)"]),
    ("playlist", [("station", "INT", "NOT NULL|ref:stations"),
                  ("subplaylist", "INT", "NOT NULL DEFAULT 0"), ("slot", DT, "@PK"),
                  ("pos", "INT", "@PK"), ("item", "INT", "ref:items"),
                  ("duration", "REAL", "DEFAULT NULL"), ("xmldata", TEXT, "DEFAULT NULL"),
                  ("timing", v("NVARCHAR(32)", "VARCHAR(32)"), "DEFAULT NULL"),
                  ("fixtime", ("TIME", "DATETIME", "TIME"), "DEFAULT NULL"),
                  ("state", v("NVARCHAR(32)", "VARCHAR(32)"), "DEFAULT NULL"),
                  ("starttime", DT, "DEFAULT NULL"), ("startposition", "REAL", "DEFAULT NULL"),
                  ("stoptime", DT, "DEFAULT NULL"),
                  ("uniqueid", v("NVARCHAR(255)", "VARCHAR(2048)"), "DEFAULT NULL")],
     ["PRIMARY KEY (station, subplaylist, slot, pos)"]),
    ("playlist_info", [("station", "INT", "NOT NULL|ref:stations"),
                       ("subplaylist", "INT", "NOT NULL DEFAULT 0"), ("slot", TS, "NOT NULL"),
                       ("version", "INT", ""),
                       ("edit_user", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                       ("edit_computer", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                       ("edit_time", TS, ""), ("duration", "REAL", ""),
                       ("has_underrun", "INT", "NOT NULL DEFAULT 0"),
                       ("has_error", "INT", "NOT NULL DEFAULT 0")],
     ["PRIMARY KEY (station, subplaylist, slot)"]),
    ("playlist_attributes", [("station", "INT", "NOT NULL|ref:stations"), ("slot", TS, "NOT NULL"),
                             ("name", V, "NOT NULL"),
                             ("value", v("NVARCHAR(4000)", "VARCHAR(4096)"), "")],
     ["PRIMARY KEY (station, slot, name)"]),
    ("subplaylists", [("idx", "INT", "PRIMARY KEY"),
                      ("name", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                      ("groupname", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                      ("target_duration", "INT", "NOT NULL DEFAULT 3600")], []),
]
for t in ("templates", "musictemplates", "transitiontemplates"):
    TABLES.append((t, [("idx", KEY, ""), ("name", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                       ("description", v("NVARCHAR(4000)", "VARCHAR(2048)"), ""),
                       ("xmldata", TEXT, "")], []))
for t in ("template", "musictemplate", "transitiontemplate"):
    TABLES.append((t + "_assignment",
                   [("station", "INT", "NOT NULL|ref:stations"),
                    ("subplaylist", "INT", "NOT NULL DEFAULT 0"),
                    ("condition", v("NVARCHAR(255)", "VARCHAR(32)"), "NOT NULL DEFAULT 'Default'"),
                    ("weekday", "INT", "NOT NULL"), ("hour", "INT", "NOT NULL"),
                    ("template", "INT", "NOT NULL|ref:" + t + "s")],
                   ["PRIMARY KEY (station, subplaylist, condition, weekday, hour)"]))
N191 = v("NVARCHAR(191)", "VARCHAR(191)")
N1024 = v("NVARCHAR(1024)", "VARCHAR(1024)")
TSA = ("TIMESTAMP", "DATETIME", "TIMESTAMP")
TABLES += [
    ("playlistlog", [("starttime", TS, "NOT NULL"), ("station", "INT", "ref:stations"),
                     ("studio", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                     ("item", "INT", "NOT NULL|ref:items"),
                     ("uniqueid", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                     ("playlist_uniqueid", v("NVARCHAR(255)", "VARCHAR(2048)"), ""),
                     ("duration", "FLOAT", ""), ("listeners_start", "INT", ""),
                     ("listeners_stop", "INT", ""),
                     ("info", v("NVARCHAR(4000)", "VARCHAR(2048)"), "")], []),
    ("auth_scopes", [("id", KEY, ""), ("name", N191, "NOT NULL UNIQUE"),
                     ("description", N1024, "")], []),
    ("auth_clients", [("id", KEY, ""), ("name", N191, "NOT NULL UNIQUE"),
                      ("identifier", N191, "NOT NULL UNIQUE"), ("secret", N1024, ""),
                      ("redirect_url", v("NVARCHAR(4000)", "VARCHAR(4096)"), "")], []),
    ("auth_users", [("id", KEY, ""), ("name", N191, "NOT NULL UNIQUE"), ("description", N1024, ""),
                    ("pw_salt", N1024, "NOT NULL"), ("pw_hash", N1024, "NOT NULL")], []),
    ("auth_user_scopes", [("user_id", "INT", "NOT NULL|ref:auth_users"),
                          ("scope_id", "INT", "NOT NULL|ref:auth_scopes"), ("permissions", TEXT, "")],
     ["PRIMARY KEY (user_id, scope_id)"]),
    ("auth_groups", [("id", KEY, ""), ("name", N191, "NOT NULL UNIQUE"), ("description", N1024, "")],
     []),
    ("auth_group_scopes", [("group_id", "INT", "NOT NULL|ref:auth_groups"),
                           ("scope_id", "INT", "NOT NULL|ref:auth_scopes"),
                           ("permissions", TEXT, "")], ["PRIMARY KEY (group_id, scope_id)"]),
    ("auth_group_members", [("group_id", "INT", "NOT NULL|ref:auth_groups"),
                            ("user_id", "INT", "NOT NULL|ref:auth_users")],
     ["PRIMARY KEY (group_id, user_id)"]),
    ("auth_tokens", [("id", KEY, ""), ("user_id", "INT", "NOT NULL|ref:auth_users"),
                     ("scope_id", "INT", "NOT NULL|ref:auth_scopes"),
                     ("token", v("NVARCHAR(800)", "VARCHAR(191)"), "NOT NULL"),
                     ("refresh_token", v("NVARCHAR(800)", "VARCHAR(191)"), ""),
                     ("auth_code", v("NVARCHAR(800)", "VARCHAR(1024)"), ""),
                     ("permissions", TEXT, ""),
                     ("created", TSA, "NOT NULL DEFAULT CURRENT_TIMESTAMP"), ("expires", TSA, "")],
     ["FOREIGN KEY (user_id, scope_id) REFERENCES auth_user_scopes(user_id, scope_id)"]),
    ("auth_sessions", [("id", KEY, ""), ("user_id", "INT", "NOT NULL|ref:auth_users"),
                       ("scope_id", "INT", "NOT NULL|ref:auth_scopes"),
                       ("sid", v("NVARCHAR(800)", "VARCHAR(4096)"), "NOT NULL"), ("expires", TSA, ""),
                       ("data", ("VARCHAR", "NVARCHAR(MAX)", "LONGTEXT"), "")],
     ["FOREIGN KEY (user_id, scope_id) REFERENCES auth_user_scopes(user_id, scope_id)"]),
]

INDICES = [
    ("items_externalid", "items", "externalid", "externalid(240)"),
    ("items_artist", "items", "artist", "artist(240)"),
    ("items_title", "items", "title", "title(240)"),
    ("items_type", "items", "type", "type(32)"),
    ("items_xmltype", "items", "xmltype", "xmltype(32)"),
    ("items_storagefilename", "items", "storage, filename", "storage, filename(240)"),
    ("item_folders_folder", "item_folders", "folder", None),
    # A folder's items read from the index alone.
    ("item_folders_folderitem", "item_folders", "folder, item", None),
    ("item_attributes_itemname", "item_attributes", "item, name", None),
    ("item_attributes_namevalue", "item_attributes", "name, value", "name, value(240)"),
    ("item_containercontent_subitem", "item_containercontent", "subitem", None),
    # An item load's cue data by item: without it every load reads the whole table.
    ("item_cuedata_item", "item_cuedata", "item", None),
    ("playlist_stationitemslot", "playlist", "station, item, slot", None),
    ("playlist_item", "playlist", "item", None),
    ("playlistlog_station", "playlistlog", "station", None),
    ("playlistlog_item", "playlistlog", "item", None),
    ("playlistlog_stationitemstarttime", "playlistlog", "station, item, starttime", None),
    ("playlistlog_uniqueid", "playlistlog", "uniqueid", None),
    ("playlistlog_stationstarttime", "playlistlog", "station, starttime", None),
    ("item_restrictions_not_before", "item_restrictions", "not_before", None),
    ("item_restrictions_not_after", "item_restrictions", "not_after", None),
    ("item_campaigns_not_before", "item_campaigns", "not_before", None),
    ("item_campaigns_not_after", "item_campaigns", "not_after", None),
    ("folders_parent_idx", "folders", "parent", None),
    ("auth_users_name_idx", "auth_users", "name", None),
    ("auth_user_scopes_userid_idx", "auth_user_scopes", "user_id", None),
    ("auth_group_members_userid_idx", "auth_group_members", "user_id", None),
    ("auth_tokens_scopeid_token_idx", "auth_tokens", "scope_id, token", None),
    ("auth_tokens_userid_scopeid_idx", "auth_tokens", "user_id, scope_id", None),
    ("auth_tokens_scope_refreshtoken_idx", "auth_tokens", "scope_id, refresh_token", None),
    ("auth_sessions_userid_scopeid_idx", "auth_sessions", "user_id, scope_id", None),
    ("auth_sessions_sid_idx", "auth_sessions", "sid", None),
]

GENKEY = {"sqlite": "INTEGER PRIMARY KEY AUTOINCREMENT", "pg": "SERIAL PRIMARY KEY",
          "mssql": "INT PRIMARY KEY IDENTITY", "mysql": "INT NOT NULL AUTO_INCREMENT PRIMARY KEY"}


def coltype(types, d):
    if isinstance(types, str):
        return types
    t = types[{"sqlite": 0, "pg": 0, "mssql": 1, "mysql": 2}[d]]
    if " / " in t:
        t = t.split(" / ")[0 if d == "sqlite" else 1]
    return t


def quote(name, d):
    return "`%s`" % name if d == "mysql" and name == "condition" else name


def create_table(table, cols, extra, d):
    parts, fks = [], []
    for name, types, column_attributes in cols:
        bits = column_attributes.split("|") if column_attributes else []
        ref = next((b[4:] for b in bits if b.startswith("ref:")), None)
        cons = [b for b in bits if b and not b.startswith("ref:")]
        if types == KEY:
            gk = GENKEY[d]
            if d == "mysql" and table.startswith("auth_"):
                gk = "INT PRIMARY KEY AUTO_INCREMENT"
            parts.append("%s %s" % (name, gk))
            continue
        text = "%s %s" % (quote(name, d), coltype(types, d))
        for c in cons:
            if c == "@NNLITE":
                c = "NOT NULL" if d in ("sqlite", "mssql") else ""
            elif c == "@PK":
                c = "NOT NULL" if d == "mssql" else ""
            elif d == "mysql" and c == "" :
                c = ""
            if c:
                text += " " + c
        if d == "mysql" and coltype(types, d) == "TIMESTAMP" and "NOT NULL" not in column_attributes:
            text += " NULL DEFAULT NULL"
        if ref:
            key = "id" if ref.startswith("auth_") else "idx"
            if d == "mysql":
                fks.append("FOREIGN KEY (%s) REFERENCES %s(%s)" % (name, ref, key))
            else:
                text += " REFERENCES %s(%s)" % (ref, key)
        parts.append(text)
    for e in extra:
        parts.append(e.replace("condition", quote("condition", d)))
    parts += fks
    return "CREATE TABLE %s (%s);" % (table, ", ".join(parts))


def write(name, lines):
    with open(name, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("ascii"))


# The columns the library search matches with ILIKE, also with a leading "%": PostgreSQL
# answers that from a trigram index where its pg_trgm extension can be had. The script runs
# with errors skipped, so a server without the extension keeps the plain indices.
TRIGRAM_INDICES = [
    ("items_artist", "items", "artist"),
    ("items_title", "items", "title"),
    ("items_comment", "items", "comment"),
    ("items_externalid", "items", "externalid"),
    ("item_attributes_value", "item_attributes", "value"),
]

# PostgreSQL reads an item load's attributes and cue markers by item from these alone,
# without visiting the table for each row (INCLUDE, PostgreSQL 11 and later; the script runs
# with errors skipped, so an older server keeps the plain indices). The included values are
# no longer than those of the indices that hold them already.
COVERING_INDICES_PG = [
    ("item_attributes_itemcovering", "item_attributes", "item", "name, value"),
    ("item_cuemarkers_itemcovering", "item_cuemarkers", "item", "type, value"),
]

# SQLite has no INCLUDE: the same indices hold the other columns as keys after the item.
# A list of many items reads their attributes and cue markers from them alone; with the keys
# it looks up the table's row of each.
COVERING_INDICES_SQLITE = [(n, t, c + ", " + i) for n, t, c, i in COVERING_INDICES_PG]

# The item of a storage file is looked up with its name's case ignored (the import asks for
# every file it stores): an index on the name in the same case-blind form as the lookup's
# equality answers it without reading the storage's other items. SQLite's NOCASE folds the
# letters its LIKE folds (ASCII), PostgreSQL's ILIKE compares what lower() gives. MySQL
# compares names without case already by its collations, and the plain index serves it.
FILENAME_INDEX_PG = ("items_storagefilenamenocase", "items", "storage, lower(filename)")
FILENAME_INDEX_SQLITE = ("items_storagefilenamenocase", "items", "storage, filename COLLATE NOCASE")

ASSIGNMENTS = ("template_assignment", "musictemplate_assignment", "transitiontemplate_assignment")
ADDED_IN_24 = {"playlist": ("starttime", "startposition", "stoptime"),
               "items": ("level_peak", "level_truepeak", "level_loudness", "options")}


def tables_at(version):
    """The tables of version 23 or 24, as far as the upgrades to 24 and 25 change them."""
    result = []
    for t, cols, extra in TABLES:
        if version < 25 and t.startswith("auth_"):
            continue
        if version < 24 and t in ASSIGNMENTS:
            cols = [c for c in cols if c[0] != "condition"]
            extra = [e.replace("condition, ", "") for e in extra]
        if version < 24 and t in ADDED_IN_24:
            cols = [c for c in cols if c[0] not in ADDED_IN_24[t]]
        result.append((t, cols, extra))
    return result


def table(name, tables=None):
    return next(t for t in (tables or TABLES) if t[0] == name)


PLAYLIST_22 = [c for c in table("playlist")[1][:4]] + [
    ("starttime", DT, ""), table("playlist")[1][4], table("playlist")[1][5],
    ("xmltype", v("NVARCHAR(32)", "VARCHAR(256)"), ""), table("playlist")[1][6],
    table("playlist")[1][7], table("playlist")[1][8], ("metadata", TEXT, "")]
ARTISTGROUPS = ("artistgroups", [("idx", "INT", "NOT NULL"),
                                 ("artist", v("NVARCHAR(4000)", "VARCHAR(1024)"), "NOT NULL")], [])


def tables_at_22():
    result = []
    for t, cols, extra in tables_at(23):
        if t == "playlist_info":
            continue
        if t == "playlist":
            cols = PLAYLIST_22
        if t == "playlistlog":
            cols = [c for c in cols if c[0] not in ("playlist_uniqueid", "listeners_start",
                                                    "listeners_stop")]
        result.append((t, cols, extra))
    return result + [ARTISTGROUPS]


def upgrade_18():
    return ["CREATE TABLE item_restrictions (item INT NOT NULL REFERENCES items(idx), station INT "
            "NOT NULL REFERENCES stations(idx), hours CHAR(168), PRIMARY KEY (item, station));"]


ITEMS_20 = ["idx", "externalid", "title", "artist", "type", "duration", "totalduration",
            "fadeduration", "amplification", "pitch", "tempo", "comment", "endtype", "color",
            "storage", "filename", "xmltype", "xmldata", "created", "updated"]


def upgrade_19(d):
    icons = table("item_icons")
    lines = [create_table(*icons, d),
             "INSERT INTO item_icons (item, filename, data) SELECT idx, iconfilename, icondata "
             "FROM items WHERE iconfilename IS NOT NULL AND iconfilename<>'';"]
    if d == "pg":
        return lines + ["ALTER TABLE items DROP COLUMN iconfilename;",
                        "ALTER TABLE items DROP COLUMN icondata;",
                        "ALTER TABLE playlist_categories RENAME TO subplaylists;",
                        "ALTER TABLE playlist RENAME COLUMN category TO subplaylist;",
                        "ALTER TABLE template_assignment RENAME COLUMN category TO subplaylist;"]
    items = [c for c in ITEMS_20 if c not in ("storage", "filename", "updated")]
    items = [("artists" if c == "artist" else c) for c in items]
    cols = dict((c[0], c) for c in table("items")[1])
    cols["artists"] = ("artists", cols["artist"][1], "")
    playlist = ["station", "subplaylist", "slot", "pos", "starttime", "item", "duration", "xmltype",
                "xmldata", "timing", "fixtime", "metadata"]
    pl = dict((c[0], c) for c in PLAYLIST_22)
    ta = [c for c in table("template_assignment")[1] if c[0] != "condition"]
    lines = ["PRAGMA defer_foreign_keys = ON;"] + lines
    lines += rebuild("items", [cols[c] for c in items], [], items, items)
    lines += rebuild("playlist", [pl[c] for c in playlist],
                     ["PRIMARY KEY (station, subplaylist, slot, pos)"], playlist,
                     [("category" if c == "subplaylist" else c) for c in playlist])
    names = [c[0] for c in ta]
    lines += rebuild("template_assignment", ta, ["PRIMARY KEY (station, subplaylist, weekday, hour)"],
                     names, [("category" if c == "subplaylist" else c) for c in names])
    lines += ["ALTER TABLE playlist_categories RENAME TO subplaylists;",
              "CREATE INDEX items_externalid ON items (externalid);",
              "CREATE INDEX playlist_stationitemslot ON playlist (station, item, slot);"]
    return lines


def rebuild(t, cols, extra, names, old_names, d="sqlite", source=None):
    """Copies a table through "temp" into its new form; old_names are read from the old one."""
    sel = ", ".join("%s AS %s" % (o, n) if o != n else n for n, o in zip(names, old_names))
    return ["CREATE TABLE temp AS SELECT %s FROM %s;" % (sel, source or t),
            "DROP TABLE %s;" % t, create_table(t, cols, extra, d),
            "INSERT INTO %s (%s) SELECT %s FROM temp;" % (t, ", ".join(names), ", ".join(names)),
            "DROP TABLE temp;"]


def upgrade_20(d):
    dt = "TIMESTAMP" if d == "pg" else "DATETIME"
    fill = ("UPDATE items SET storage=(SELECT f.storage FROM item_filenames f WHERE f.item=items.idx), "
            "filename=(SELECT f.filename FROM item_filenames f WHERE f.item=items.idx);")
    lines = ["DROP TABLE IF EXISTS item_artists;"]
    if d == "sqlite":
        cols = dict((c[0], c) for c in table("items")[1])
        old = [("i.artists" if c == "artist" else "f." + c if c in ("storage", "filename")
                else "NULL" if c == "updated" else "i." + c) for c in ITEMS_20]
        lines = ["PRAGMA defer_foreign_keys = ON;"] + lines + rebuild(
            "items", [cols[c] for c in ITEMS_20], [], ITEMS_20, old,
            source="items i LEFT JOIN item_filenames f ON f.item=i.idx")
    else:
        types = dict((c[0], coltype(c[1], d)) for c in table("items")[1])
        lines += ["ALTER TABLE items RENAME COLUMN artists TO artist;" if d == "pg"
                  else "EXEC sp_rename 'items.artists', 'artist', 'COLUMN';",
                  "ALTER TABLE items ADD updated %s;" % dt,
                  "ALTER TABLE items ADD storage INT REFERENCES storages(idx);",
                  "ALTER TABLE items ADD filename %s;" % types["filename"], fill]
    return lines + ["DROP TABLE item_filenames;",
                    "ALTER TABLE item_restrictions ADD not_before %s;" % dt,
                    "ALTER TABLE item_restrictions ADD not_after %s;" % dt,
                    create_table(*ARTISTGROUPS, d)]


def upgrade_new_tables(names, d):
    return [create_table(*table(n, tables_at(23)), d) for n in names]


def upgrade_23(d):
    pl = table("playlist", tables_at(23))
    lines = []
    if d == "sqlite":
        keep = ["station", "subplaylist", "slot", "pos", "item", "duration", "xmldata", "timing",
                "fixtime"]
        lines = ["PRAGMA defer_foreign_keys = ON;"] + rebuild("playlist", pl[1], pl[2], keep, keep)
    else:
        lines.append("ALTER TABLE playlist DROP COLUMN starttime;")
        if d == "pg":
            lines += ["ALTER TABLE playlist DROP COLUMN xmltype;",
                      "ALTER TABLE playlist DROP COLUMN metadata;"]
        cols = dict((c[0], c) for c in pl[1])
        lines += ["ALTER TABLE playlist ADD %s %s DEFAULT NULL;" % (c, coltype(cols[c][1], d))
                  for c in ("state", "uniqueid")]
    log = dict((c[0], c) for c in table("playlistlog")[1])
    return lines + [create_table(*table("playlist_info"), d), "DROP TABLE artistgroups;"] + [
        "ALTER TABLE playlistlog ADD %s %s;" % (c, coltype(log[c][1], d))
        for c in ("playlist_uniqueid", "listeners_start", "listeners_stop")]


def upgrade_24(d):
    lines = []
    for t in ASSIGNMENTS:
        cols = next(c for n, c, e in TABLES if n == t)
        extra = next(e for n, c, e in TABLES if n == t)
        cond = "%s %s NOT NULL DEFAULT 'Default'" % (quote("condition", d), coltype(cols[2][1], d))
        if d in ("sqlite", "mssql"):
            keep = "station, subplaylist, weekday, hour, template"
            lines += ["SELECT %s INTO temp FROM %s;" % (keep, t) if d == "mssql"
                      else "CREATE TABLE temp AS SELECT %s FROM %s;" % (keep, t),
                      "DROP TABLE %s;" % t, create_table(t, cols, extra, d),
                      "INSERT INTO %s (%s) SELECT %s FROM temp;" % (t, keep, keep),
                      "DROP TABLE temp;"]
        elif d == "pg":
            lines += ["ALTER TABLE %s ADD %s;" % (t, cond),
                      "ALTER TABLE %s DROP CONSTRAINT %s_pkey;" % (t, t),
                      "ALTER TABLE %s ADD %s;" % (t, extra[0])]
        else:
            lines += ["ALTER TABLE %s ADD %s;" % (t, cond),
                      "ALTER TABLE %s DROP PRIMARY KEY, ADD %s;" % (t, extra[0].replace(
                          "condition", quote("condition", d)))]
    for t, added in ADDED_IN_24.items():
        cols = next(c for n, c, e in TABLES if n == t)
        for name, types, column_attributes in cols:
            if name in added:
                text = "ALTER TABLE %s ADD %s %s" % (t, name, coltype(types, d))
                if "DEFAULT NULL" in column_attributes:
                    text += " DEFAULT NULL"
                if name == "starttime" and d in ("sqlite", "mssql"):
                    text = "#FAILSAFE# " + text
                lines.append(text + ";")
    return lines


if __name__ == "__main__":
    assert len(TABLES) == 38 and len(INDICES) == 32
    for d in ("sqlite", "pg", "mssql", "mysql"):
        write("sql_schema_%s.sql" % d, [create_table(t, c, e, d) for t, c, e in TABLES])
    write("sql_indices.sql", ["CREATE INDEX %s ON %s (%s);" % (n, t, c) for n, t, c, _ in INDICES])
    write("sql_indices_mysql.sql",
          ["CREATE INDEX %s ON %s (%s);" % (n, t, m or c) for n, t, c, m in INDICES])
    write("sql_indices_trgm_pg.sql", ["CREATE EXTENSION IF NOT EXISTS pg_trgm;"]
          + ["CREATE INDEX IF NOT EXISTS %s_trgm ON %s USING gin (%s gin_trgm_ops);"
             % (n, t, c) for n, t, c in TRIGRAM_INDICES])
    write("sql_indices_covering_pg.sql",
          ["CREATE INDEX IF NOT EXISTS %s ON %s (%s) INCLUDE (%s);" % (n, t, c, i)
           for n, t, c, i in COVERING_INDICES_PG]
          + ["CREATE INDEX IF NOT EXISTS %s ON %s (%s);" % FILENAME_INDEX_PG])
    write("sql_indices_covering_sqlite.sql",
          ["CREATE INDEX IF NOT EXISTS %s ON %s (%s);" % (n, t, c)
           for n, t, c in COVERING_INDICES_SQLITE]
          + ["CREATE INDEX IF NOT EXISTS %s ON %s (%s);" % FILENAME_INDEX_SQLITE])
    write("sql_initdata.sql", ["INSERT INTO stations (name) VALUES('Default');"])
    for d in ("sqlite", "pg", "mssql", "mysql"):
        write("db_upgrade_24_%s.sql" % d, upgrade_24(d))
        write("db_upgrade_25_%s.sql" % d,
              [create_table(t, c, e, d) for t, c, e in TABLES if t.startswith("auth_")])
    write("db_upgrade_18.sql", upgrade_18())
    for d in ("sqlite", "pg"):
        write("db_upgrade_19_%s.sql" % d, upgrade_19(d))
    for d in ("sqlite", "pg", "mssql"):
        write("db_upgrade_20_%s.sql" % d, upgrade_20(d))
        write("db_upgrade_21_%s.sql" % d, upgrade_new_tables(
            ["station_config", "musictemplates", "musictemplate_assignment", "item_campaigns",
             "item_campaign_stations", "item_campaign_regions", "item_campaign_entries"], d))
        write("db_upgrade_22_%s.sql" % d, upgrade_new_tables(
            ["transitiontemplates", "transitiontemplate_assignment"], d))
        write("db_upgrade_23_%s.sql" % d, upgrade_23(d))
    # The test databases of older versions.
    for d in ("sqlite", "pg"):
        write("../../../tests/db/data/schema_22_%s.sql" % d,
              [create_table(t, c, e, d) for t, c, e in tables_at_22()])
    for d in ("sqlite", "pg", "mysql"):
        write("../../../tests/db/data/schema_23_%s.sql" % d,
              [create_table(t, c, e, d) for t, c, e in tables_at(23)])
