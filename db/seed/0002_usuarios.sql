/* The supervisor group of the first user. The user "ADM" itself is added by
   CreateDatabase with the salted hash of the password the installation
   chooses, so no password is written here. */
INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (1, 'ADMINISTRADORES', 'S');
COMMIT;
