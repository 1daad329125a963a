#pragma once
// The entry taxes of a product per company (PRODUTO_TRIBUTACOES_ENT), shared
// by the register's page "Fiscal - Entrada" and the stand-alone "Tributos
// Produto": the row opened (or made with "N"/"S" flags) in the caller's
// transaction, its copy from the CFOP's tax template, and the PIS/COFINS
// situation codes of CST_PIS_COFINS.
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <string>
#include <vector>

namespace backoffice::products {

// A CST brought to a column's width: trimmed; a longer one keeps its last
// characters (the origin digit of the 3-character product CST drops), a
// shorter one is padded with leading zeros. Empty stays empty.
std::string AjustaCst(const std::string& cst, std::size_t largura);

// "CODIGO - DESCRICAO" of a PIS or COFINS code; "" when there is none.
// Throws std::runtime_error("Erro ao buscar o CST!") when the read fails.
std::string carregaCST(platform::db::Database& db, const std::string& codigo, const std::string& tipo);
// Every code of the kind in code order, as carregaCST shows them.
std::vector<std::string> ItensCST(platform::db::Database& db, const std::string& tipo);

// The columns the forms edit, in the table's order.
const std::vector<std::string>& ColunasTributacaoEntrada();

class TributacaoEntrada {
public:
    TributacaoEntrada(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

    // Reads the row of the product in `tr`; when there is none one is
    // inserted there (TEM_SUBSTITUICAO "N", ISENTO_PIS_COFINS "S") and read.
    // True when it was created.
    bool Abre(platform::db::Transaction& tr, int codPro);
    // Writes the edited columns of the open row in `tr`.
    void Grava(platform::db::Transaction& tr);
    // Copies the tax template of the CFOP and company into the row: inside
    // the state its own columns; outside, the template's in-state values go
    // to the out-of-state columns (no substitution, no added value). False
    // when the CFOP has no template (nothing changes).
    bool CopiaCfop(int codCfop, bool fora);
    // "ST" cleared sets the added value to 0.
    void AoMudarST();

    bool Aberta() const { return codPro_ != 0; }
    void Fecha() { codPro_ = 0; linha.clear(); }
    int CodPro() const { return codPro_; }

    common::Valores linha;  // column -> text ("" for null)

private:
    platform::db::Database& db_;
    int codEmp_;
    int codPro_ = 0;
};

// The name of an ICMS group, or "Grupo não Encontrado" (an empty code too).
std::string NomeGrupoIcms(platform::db::Database& db, const std::string& codigo);
// The entry CFOPs (codes beginning with 1, 2 or 3) as "COD - NOME", with their codes.
std::vector<std::pair<std::string, std::string>> CfopsEntrada(platform::db::Database& db);

}  // namespace backoffice::products
