CREATE TABLE transitiontemplates (idx SERIAL PRIMARY KEY, name VARCHAR, description VARCHAR, xmldata TEXT);
CREATE TABLE transitiontemplate_assignment (station INT NOT NULL REFERENCES stations(idx), subplaylist INT NOT NULL DEFAULT 0, weekday INT NOT NULL, hour INT NOT NULL, template INT NOT NULL REFERENCES transitiontemplates(idx), PRIMARY KEY (station, subplaylist, weekday, hour));
