CREATE TABLE item_restrictions (item INT NOT NULL REFERENCES items(idx), station INT NOT NULL REFERENCES stations(idx), hours CHAR(168), PRIMARY KEY (item, station));
