CREATE TABLE auth_scopes (id SERIAL PRIMARY KEY, name VARCHAR NOT NULL UNIQUE, description VARCHAR);
CREATE TABLE auth_clients (id SERIAL PRIMARY KEY, name VARCHAR NOT NULL UNIQUE, identifier VARCHAR NOT NULL UNIQUE, secret VARCHAR, redirect_url VARCHAR);
CREATE TABLE auth_users (id SERIAL PRIMARY KEY, name VARCHAR NOT NULL UNIQUE, description VARCHAR, pw_salt VARCHAR NOT NULL, pw_hash VARCHAR NOT NULL);
CREATE TABLE auth_user_scopes (user_id INT NOT NULL REFERENCES auth_users(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), permissions TEXT, PRIMARY KEY (user_id, scope_id));
CREATE TABLE auth_groups (id SERIAL PRIMARY KEY, name VARCHAR NOT NULL UNIQUE, description VARCHAR);
CREATE TABLE auth_group_scopes (group_id INT NOT NULL REFERENCES auth_groups(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), permissions TEXT, PRIMARY KEY (group_id, scope_id));
CREATE TABLE auth_group_members (group_id INT NOT NULL REFERENCES auth_groups(id), user_id INT NOT NULL REFERENCES auth_users(id), PRIMARY KEY (group_id, user_id));
CREATE TABLE auth_tokens (id SERIAL PRIMARY KEY, user_id INT NOT NULL REFERENCES auth_users(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), token VARCHAR NOT NULL, refresh_token VARCHAR, auth_code VARCHAR, permissions TEXT, created TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, expires TIMESTAMP, FOREIGN KEY (user_id, scope_id) REFERENCES auth_user_scopes(user_id, scope_id));
CREATE TABLE auth_sessions (id SERIAL PRIMARY KEY, user_id INT NOT NULL REFERENCES auth_users(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), sid VARCHAR NOT NULL, expires TIMESTAMP, data VARCHAR, FOREIGN KEY (user_id, scope_id) REFERENCES auth_user_scopes(user_id, scope_id));
