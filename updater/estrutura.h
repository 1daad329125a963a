#pragma once
// The structure of a Firebird database read from its system tables, and the
// change script that brings a live database up to a reference one. The
// script only adds and replaces: it never drops a table, a column or an
// index of the live database, so a shop's own additions and its data stay.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform::db {
class Database;
}

namespace updater {

struct CampoEstrutura {
    std::string nome;
    std::string tipo;         // DDL text of the type, or the domain's name
    std::string padrao;       // "DEFAULT ..." as stored, or ""
    std::string calculado;    // "COMPUTED BY (...)" source, or ""
    bool naoNulo = false;
};

struct IndiceEstrutura {
    std::string nome, tabela;
    std::vector<std::string> campos;
    std::string expressao;  // COMPUTED BY source of an expression index
    bool unico = false, descendente = false;
};

struct RestricaoEstrutura {
    std::string nome, tabela;
    std::string tipo;  // "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"
    std::vector<std::string> campos;
    std::string indice;  // the index backing it, when its name is its own
    std::string referencia;
    std::vector<std::string> camposReferencia;
    std::string aoAlterar, aoExcluir;  // FK rules ("RESTRICT" is the default)
    std::string fonte;                 // CHECK source
};

struct TabelaEstrutura {
    std::string nome;
    std::vector<CampoEstrutura> campos;  // in position order
};

struct RotinaEstrutura {
    std::string nome;
    std::string cabecalho;  // parameters and returns, as DDL
    std::string corpo;      // the source after AS
    bool selecionavel = false;  // a procedure with SUSPEND: its empty stand-in must be one too
};

struct GatilhoEstrutura {
    std::string nome, tabela;
    std::string evento;  // "BEFORE INSERT OR UPDATE", "ON CONNECT" ...
    int posicao = 0;
    bool ativo = true;
    std::string corpo;  // the source from AS on
};

struct VisaoEstrutura {
    std::string nome;
    std::vector<std::string> campos;
    std::string fonte;  // the SELECT
};

struct DominioEstrutura {
    std::string nome, tipo, padrao, validacao;
    bool naoNulo = false;
};

struct EstruturaBanco {
    std::map<std::string, DominioEstrutura> dominios;
    std::map<std::string, std::string> excecoes;  // name -> message
    std::vector<std::string> geradores;
    std::map<std::string, TabelaEstrutura> tabelas;
    std::map<std::string, IndiceEstrutura> indices;  // not backing a constraint
    std::map<std::string, RestricaoEstrutura> restricoes;
    std::map<std::string, VisaoEstrutura> visoes;
    std::map<std::string, RotinaEstrutura> procedimentos;
    std::map<std::string, RotinaEstrutura> funcoes;
    std::map<std::string, GatilhoEstrutura> gatilhos;
    // View, routine and trigger -> the objects its source uses (RDB$DEPENDENCIES).
    std::map<std::string, std::set<std::string>> dependencias;
};

// A name as DDL writes it: bare when the engine reads it back the same
// (upper case letters, digits, "_" and "$", not a reserved word), else
// between double quotes with inner quotes doubled.
std::string Identificador(const std::string& nome);

// Told of each object read ("Tabela CLIENTE" ...), for the extraction log.
using LogExtracao = std::function<void(const std::string&)>;

// Reads the user objects of a connected database (in its own read-only transaction).
EstruturaBanco ExtraiEstrutura(platform::db::Database& db, const LogExtracao& log = {});

// The statements that make `alvo` hold what `mestre` holds, in an order
// that satisfies their dependencies. Empty when nothing is missing.
std::vector<std::string> ComparaEstruturas(const EstruturaBanco& mestre, const EstruturaBanco& alvo);

// The script's lines: each statement ended by the terminator; with
// `numerar`, each line prefixed with its number ("1: ...").
std::vector<std::string> LinhasDoScript(const std::vector<std::string>& comandos, bool numerar);

}  // namespace updater
