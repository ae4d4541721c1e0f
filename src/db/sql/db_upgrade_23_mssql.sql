ALTER TABLE playlist DROP COLUMN starttime;
ALTER TABLE playlist ADD state NVARCHAR(32) DEFAULT NULL;
ALTER TABLE playlist ADD uniqueid NVARCHAR(255) DEFAULT NULL;
CREATE TABLE playlist_info (station INT NOT NULL REFERENCES stations(idx), subplaylist INT NOT NULL DEFAULT 0, slot DATETIME NOT NULL, version INT, edit_user NVARCHAR(255), edit_computer NVARCHAR(255), edit_time DATETIME, duration REAL, has_underrun INT NOT NULL DEFAULT 0, has_error INT NOT NULL DEFAULT 0, PRIMARY KEY (station, subplaylist, slot));
DROP TABLE artistgroups;
ALTER TABLE playlistlog ADD playlist_uniqueid NVARCHAR(255);
ALTER TABLE playlistlog ADD listeners_start INT;
ALTER TABLE playlistlog ADD listeners_stop INT;
