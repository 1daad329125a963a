/* A new installation starts with the two usual technician passwords, as
   salted hashes; the installation replaces them. */
INSERT INTO SENHAS_TECNICO (NUMERO, HASH) VALUES (1, 'pbkdf2-sha256$120000$UM8H5tvoVNz6c8ZYRu8XtA==$otpQzeNi2zJjLaxSioaEn03nZgYC7rNbuqSCwhZWNXs=');
INSERT INTO SENHAS_TECNICO (NUMERO, HASH) VALUES (2, 'pbkdf2-sha256$120000$C5PaTZ353aIKuDgEkfOH8w==$94DyaNW9A2tZ7usopbLniateBxoADM869qVjFyU4fWE=');
COMMIT;
