/* Users, user groups and the rights of a group on the functions (menu
   items) of the back office. The point of sale and the NF-e program sign in
   against the same USUARIO rows. */

CREATE TABLE GRUPO_USUARIO (
  COD_GRUPO    INTEGER NOT NULL,
  NOME_GRUPO   VARCHAR(50),
  SUPER_GRUPO  CHAR(1),          /* "S": every right, may authorise */
  CONSTRAINT PK_GRUPO_USUARIO PRIMARY KEY (COD_GRUPO)
);

/* SENHA_USU holds a salted password hash ("pbkdf2-sha256$..."), never the
   password: the original six characters are widened for it. SENHA is the
   mail password, kept enciphered because it must be sent to the server. */
CREATE TABLE USUARIO (
  COD_USU         INTEGER NOT NULL,
  NOME_USU        VARCHAR(10),
  SENHA_USU       VARCHAR(128),
  COD_GRUPO       INTEGER,
  OPERADOR_CAIXA  CHAR(1),
  SMTP            VARCHAR(100),
  PORTA           VARCHAR(10),
  REMETENTE       VARCHAR(100),
  EMAIL           VARCHAR(150),
  SENHA           VARCHAR(200),
  EMAIL_RETORNO   VARCHAR(150),
  CONEXAOSEGURA   INTEGER,
  PROTOCOLOSSL    INTEGER,
  AUTENTICACAO    INTEGER,
  CONSTRAINT PK_USUARIO PRIMARY KEY (COD_USU)
);

/* The sign-in finds one user by name; two rows with one name would make the
   choice of password arbitrary. */
CREATE UNIQUE INDEX UK_USUARIO_NOME ON USUARIO (NOME_USU);

/* Shipped with the database; the programs never write it. ITEM_MENU is the
   access code (the menu item's name, e.g. "C009"). */
CREATE TABLE FUNCOES (
  COD_FUNCAO   INTEGER NOT NULL,
  NOME_FUNCAO  VARCHAR(80),
  TIPO_MENU    CHAR(1),
  ITEM_MENU    VARCHAR(20),
  CONSTRAINT PK_FUNCOES PRIMARY KEY (COD_FUNCAO)
);

/* A row grants the function to the group; the flags say what it may do. */
CREATE TABLE FUNCOES_GRUPO_USUARIO (
  COD_FUNCAO  INTEGER NOT NULL,
  COD_GRUPO   INTEGER NOT NULL,
  INSERIR     CHAR(1),
  ALTERAR     CHAR(1),
  EXCLUIR     CHAR(1),
  CONSTRAINT PK_FUNCOES_GRUPO_USUARIO PRIMARY KEY (COD_FUNCAO, COD_GRUPO)
);
