#pragma once
// The customer statements and the 40-column receipt of the receipt screen,
// without windows: the customer's texts, the open instalments the receipt
// lists (RELPENDENTE) and the NF-e program's matrix statement.
#include "backoffice/finance/recibos.h"

#include <common/matriz.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/report/model.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

// The statement's customer lines.
struct ClienteExtrato {
    std::string cliente;      // code " - " name
    std::string endereco;     // street ", " number (the 40-column statement)
    std::string enderecoCep;  // street ", " number " CEP: " postal code (the page statement)
    std::string municipio;    // town " - " state
    std::string cpf;          // CNPJ_CLI as stored
};
ClienteExtrato TextosClienteExtrato(int codCli, const std::string& nome, const std::string& rua,
                                    const std::string& numero, const std::string& cep, const std::string& cidade,
                                    const std::string& uf);
// nullopt when the customer has no row.
std::optional<ClienteExtrato> LeClienteExtrato(platform::db::Database& db, int codCli);

// The customer's open instalments in every company, by due date and code,
// with VALOR_PENDENTE and QTD_PARC ("1/3" for a sale of three rows), opened
// on `q` in its transaction (committed and started again first).
void BuscaParcelasPendentes(platform::db::Query& q, int codCli);
std::vector<ParcelaPendente> ParcelasPendentesDe(platform::db::DataSet& q);

// The 40-column receipt (ReciboConvenio_40.fr3) over the received list and,
// when `pendentes` is set, the open instalments (band MasterPendente).
struct DadosRecibo40 {
    std::string empresa, recebimento, cliente, cpf, valor;
    platform::db::DataSet* pendentes = nullptr;  // RELPENDENTE; null hides its bands
};
// Throws platform::report::ReportError ("Arquivo <path> não encontrado!").
platform::report::Report MontaRecibo40(const DadosRecibo40& d, platform::db::DataSet& recebidas);
// The 40-column statement (Extrato_Cliente.fr3) and the page one
// (Extrato_Contas_Receber.fr3) over the open list.
platform::report::Report MontaExtrato40(const ClienteExtrato& c, platform::db::DataSet& extrato);
platform::report::Report MontaExtratoPagina(const std::string& empresa, const ClienteExtrato& c,
                                            platform::sys::Currency vencido, platform::sys::Currency vencer,
                                            platform::db::DataSet& extrato);

// A row of the open list as the matrix statement prints it.
struct LinhaExtratoReceber {  // not LinhaExtrato: the postings own that name here
    int codigo = 0, sequencia = 0;
    platform::sys::TDateTime vencto = 0;
    int dias = 0;
    platform::sys::Currency valor, devolucao, acrescimo, total;
};
struct ExtratoMatriz {
    platform::sys::TDateTime data = 0;
    int codCli = 0;
    std::string cliente;  // the customer-name field
    std::vector<LinhaExtratoReceber> linhas;
    int linhasFinal = 0;
};
// At 17 characters per inch (a 56-character rule on an 80-column page).
common::TMatriz MontaExtratoMatriz(const ExtratoMatriz& e);

}  // namespace backoffice::finance
