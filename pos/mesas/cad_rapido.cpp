/*
 * Answers the reads behind choosing and registering a customer. Each method runs one SELECT
 * through Linhas on the borrowed connection and fills its result in the row callback, so a query
 * without rows leaves the value set beforehand: an empty list, nullopt, the 200 limit or a blank
 * Empresa. Clientes and Cliente share kColunas and LeCliente, so a column dropped from one must go
 * from the other.
 */
#include "pos/mesas/cad_rapido.h"
#include "pos/mesas/sql.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace pos::mesas {

using namespace sql;

namespace {

constexpr const char* kColunas =
    "SELECT COD_CLI, NOME_CLI, CNPJ_CLI, DOC_CLI, TELRES_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, "
    "CEPRES_CLI, CELULAR_CLI, CODIGO_IBGE, NASCIMENTO_CLI FROM CLIENTE ";

TServicoCadRapido::LinhaCliente LeCliente(const db::Query& q) {
    TServicoCadRapido::LinhaCliente l;
    l.cod = In(q, "COD_CLI");
    l.nome = Tx(q, "NOME_CLI");
    l.cnpj = Tx(q, "CNPJ_CLI");
    l.doc = Tx(q, "DOC_CLI");
    l.telefone = Tx(q, "TELRES_CLI");
    l.endereco = Tx(q, "ENDRES_CLI");
    l.numero = Tx(q, "NUMRES_CLI");
    l.bairro = Tx(q, "BAIRES_CLI");
    l.cidade = Tx(q, "CIDRES_CLI");
    l.estado = Tx(q, "ESTRES_CLI");
    l.cep = Tx(q, "CEPRES_CLI");
    l.celular = Tx(q, "CELULAR_CLI");
    l.ibge = In(q, "CODIGO_IBGE");
    if (!q.FieldByName("NASCIMENTO_CLI").IsNull()) l.nascimento = q.FieldByName("NASCIMENTO_CLI").AsDateTime();
    return l;
}

// The first `n` characters (not bytes) of a UTF-8 text.
std::string Primeiros(const std::string& s, std::size_t n) {
    // k counts lead bytes; continuation bytes (10xxxxxx) are skipped, so the cut never splits a
    // character. For "São" and n = 2 the loop stops at the "o", i = 3, and returns the three bytes
    // of "Sã".
    std::size_t i = 0, k = 0;
    for (; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && k++ == n) break;
    return s.substr(0, i);
}

}  // namespace

std::vector<TServicoCadRapido::LinhaCliente> TServicoCadRapido::Clientes(const std::string& texto) {
    const std::string t = util::Trim(texto);
    // Each column gets its own cut of the text: "123456789012" searches the phone as
    // "%12345678901%" but the document with all 12 characters. Empty text becomes a lone "%",
    // which matches every non-null value.
    auto filtro = [&](std::size_t n) { return t.empty() ? std::string("%") : "%" + Primeiros(t, n) + "%"; };
    std::vector<LinhaCliente> r;
    Linhas(db_,
       std::string(kColunas) +
           "WHERE ATIVO_CLI = 'S' AND (TELRES_CLI LIKE :FILTRO1 OR DOC_CLI LIKE :FILTRO2 OR CNPJ_CLI LIKE :FILTRO3 OR "
           "UPPER(NOME_CLI) LIKE UPPER(:FILTRO4)) ORDER BY NOME_CLI",
       {{"FILTRO1", filtro(11)}, {"FILTRO2", filtro(18)}, {"FILTRO3", filtro(16)}, {"FILTRO4", t.empty() ? "%" : "%" + t + "%"}},
       [&](db::Query& q) { r.push_back(LeCliente(q)); });
    return r;
}

std::optional<TServicoCadRapido::LinhaCliente> TServicoCadRapido::Cliente(int cod) {
    std::optional<LinhaCliente> r;
    // Unlike Clientes, this doesn't test ATIVO_CLI, so an inactive customer is found by code too.
    Linhas(db_, std::string(kColunas) + "WHERE COD_CLI = :COD", {{"COD", cod}}, [&](db::Query& q) { r = LeCliente(q); });
    return r;
}

Currency TServicoCadRapido::ConsumoPadrao() {
    // The 200 stands both when the company has no PARAMETROS row and when its column is null.
    Currency c = Currency::FromString("200");
    Linhas(db_, "SELECT REST_CONSUMOPADRAO FROM PARAMETROS WHERE COD_EMP = :EMP", {{"EMP", ctx_.CodEmp}}, [&](db::Query& q) {
        if (!q.Fields(0).IsNull()) c = q.Fields(0).AsCurrency();
    });
    return c;
}

TServicoCadRapido::Empresa TServicoCadRapido::DadosEmpresa() {
    Empresa e;
    Linhas(db_,
       "SELECT CID_EMP, EST_EMP, CEP_EMP, CODIGO_MUNICIPIO, CADASTRAR_CLIENTE_SEM_CPF, VALIDA_CPFCNPJ FROM EMPRESA WHERE COD_EMP = :EMP",
       {{"EMP", ctx_.CodEmp}}, [&](db::Query& q) {
           e.cidade = Tx(q, "CID_EMP");
           e.estado = Tx(q, "EST_EMP");
           e.cep = Tx(q, "CEP_EMP");
           // std::stoi throws on blank or non-numeric text; catching it here gives code 0 and lets
           // the remaining fields still be read.
           try {
               e.ibge = std::stoi(Tx(q, "CODIGO_MUNICIPIO"));
           } catch (const std::exception&) {
               e.ibge = 0;
           }
           e.semCpf = Tx(q, "CADASTRAR_CLIENTE_SEM_CPF") == "S";
           e.validaDigitos = Tx(q, "VALIDA_CPFCNPJ") == "S";
       });
    return e;
}

std::vector<std::pair<int, std::string>> TServicoCadRapido::Municipios() {
    std::vector<std::pair<int, std::string>> r;
    Linhas(db_, "SELECT CODIGO_MUNICIPIO, DESCRICAO, UF FROM MUNICIPIOS ORDER BY DESCRICAO", {}, [&](db::Query& q) {
        r.emplace_back(In(q, "CODIGO_MUNICIPIO"),
                       Tx(q, "DESCRICAO") + " / " + Tx(q, "UF") + " - " + std::to_string(In(q, "CODIGO_MUNICIPIO")));
    });
    return r;
}

}  // namespace pos::mesas
