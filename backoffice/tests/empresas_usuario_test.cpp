// The company walk: every report and list that offers "Todas as Empresas",
// run as a user tied to company 1 over a database whose rows all belong to
// company 2, shows none of them; tied to company 2 too, the same run shows
// them (so an empty result is the condition, not a fixture that misses).
#include <backoffice/finance/cartao.h>
#include <backoffice/finance/cheques_rel.h>
#include <backoffice/finance/cons_pagar.h>
#include <backoffice/finance/contas_corrente.h>
#include <backoffice/finance/contas_pagar.h>
#include <backoffice/finance/convenio.h>
#include <backoffice/finance/deposito.h>
#include <backoffice/finance/prazo_medio.h>
#include <backoffice/finance/receber.h>
#include <backoffice/finance/rel_cartao.h>
#include <backoffice/finance/rel_cheques_aberto.h>
#include <backoffice/finance/rel_pagar.h>
#include <backoffice/finance/rel_receber.h>
#include <backoffice/finance/repasse.h>
#include <backoffice/fiscal/rel_pis_cofins.h>
#include <backoffice/purchases/consulta_entradas.h>
#include <backoffice/purchases/outros_movimentos.h>
#include <backoffice/purchases/rel_entradas.h>
#include <backoffice/purchases/rel_outros.h>
#include <backoffice/sales/extrato_cliente.h>
#include <backoffice/sales/ficha_cliente.h>
#include <backoffice/sales/hospedagem.h>
#include <backoffice/sales/mala_direta.h>
#include <backoffice/sales/rel_conferencia.h>
#include <backoffice/sales/rel_lucro.h>
#include <backoffice/stock/historico_produto.h>
#include <backoffice/stock/movimentos.h>
#include <backoffice/stock/rel_estoque.h>
#include <backoffice/stock/relatorios.h>
#include <backoffice/stock/relatorios_produtos.h>

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace r = backoffice::reports;
namespace fin = backoffice::finance;
namespace bp = backoffice::purchases;
namespace sales = backoffice::sales;
namespace stock = backoffice::stock;
namespace fiscal = backoffice::fiscal;
namespace pdb = platform::db;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Holds a database where user 1 is tied to company 1 while the movements all carry company 2, and
// runs a long list of queries over it twice. Each query is wrapped in a Caso, a name plus a
// function that returns how many rows it shows; Casos gathers the printed reports and Listas the
// searches and windows. The test expects zero from each, adds the tie to company 2, and expects
// more than zero from the same functions. As they all share one database, a case that changes data
// has to put it back before it returns.
class EmpresasDoUsuario : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        // The base set-up comes first and its tear-down last, so what this fixture adds lives
        // wholly inside them.
        UiTest::SetUp();
        // The consults written as windows keep their settings in the program's folder.
        ::setenv("MV_HOME", pasta.Path().c_str(), 1);
        // Each movement table gets at least one row, dated from 10 to 21 December 2026, so that
        // every case has something to find in the second pass. Some come in pairs: receivables 1
        // and 3 are open and 2 is paid, payables 1 and 3 are open and 2 is paid. Products,
        // customers, suppliers and the like carry no company and are there for the joins. A new
        // case that finds nothing in the second pass probably needs a row here.
        for (const char* s : {
                 "INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1)",
                 "INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')",
                 "INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CONTROLA_ESTOQUE,"
                 " ATUALIZA_CUSTO_ENTRADAS) VALUES (2, 'BRINDE', 'S', 1, 'V', 'S', 'N')",
                 "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'T18', 'N', 18)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, UNIDADE_SAIDA_PRO, MARGEM_LUCRO_PRO, ICMS_CF_EST,"
                 " COD_SEC, COD_LAB, CODIGO_UNIDADE_SAIDA, ESTOQUE_MINIMO_PRO) VALUES (10, 'CERVEJA LATA', 12, 'UN', 30, 1,"
                 " 1, 1, 1, 5)",
                 "INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (1, 'DISTRIBUIDORA')",
                 "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 10",
                 "INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'FILIAL')",
                 "INSERT INTO PARAMETROS (COD_EMP, CLIENTE_PADRAO_VENDA, TIPO_VENDA_PADRAO_VENDA, CODIGO_COBRANCA,"
                 " DIAS_CARENCIA, DIAS_NEGATIVACAO, ATRASO_MAXIMO, LINHAS_FINAL, NUMERO_VIAS_COMPROVANTE,"
                 " DATA_INICIO_ESTOQUE, CODIGO_LOCAL_ESTOQUE_VENDAS, DEFAULT_LOCAL_ORIGEM, DEFAULT_LOCAL_DESTINO, COD_DOC,"
                 " JUROS_ATRASO) VALUES (2, 1, 1, 1, 10, 30, 0, 0, 1, '2026-01-01', 1, 1, 1, 1, 3)",
                 "INSERT INTO CLASSIFICACAO_CONTAS_RECEBER (CODIGO, DESCRICAO) VALUES (1, 'VENDAS')",
                 "INSERT INTO TIPO_COBRANCA (COD_COB, NOME_COB) VALUES (1, 'CARTEIRA')",
                 "INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (1, 'SINDICATO')",
                 "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, COD_CON) VALUES (1, 'HOSPEDE', 1)",
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'BEBIDAS')",
                 "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'CERVEJARIA')",
                 "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
                 "INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (1, 'BANCO')",
                 "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT) VALUES (1, 'CONTAGEM')",
                 // Company 2's rows only.
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                 " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (1, 1, 2, '2026-12-10', 1, '2026-12-20', 60, 1, 1, 1)",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                 " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR, VLRPAGO_CTR)"
                 " VALUES (2, 1, 2, '2026-12-10', 1, '2026-12-15', 60, 1, 1, 1, '2026-12-15', 60)",
                 "INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, DATA_CTP, DTVENCTO_CTP, VALOR_CTP)"
                 " VALUES (1, 1, 2, 1, '2026-12-10', '2026-12-20', 70)",
                 "INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, DATA_CTP, DTVENCTO_CTP, VALOR_CTP,"
                 " DTPAGTO_CTP, VALOR_PAGO_CTP) VALUES (2, 1, 2, 1, '2026-12-10', '2026-12-15', 70, '2026-12-15', 70)",
                 "INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, NUMNF_ENT,"
                 " TIPO_ENT) VALUES (1, 2, 1, '2026-12-10', '2026-12-10', 50, 123, 'V')",
                 "INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, COD_EMP, QTD_PRO, CUSTO, VALOR_TOTAL)"
                 " VALUES (1, 1, 10, 2, 5, 10, 50)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CUPOM_FISCAL_VEN, DATA_VEN, COD_CLI, TOTAL_VEN,"
                 " CANCELADA_VEN, ACRESCIMO_VEN, DINHEIRO_VEN) VALUES (1, 2, 1, 77, '2026-12-11', 1, 10, 0, 1, 10)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO, VENDA_CANCELADA)"
                 " VALUES (1, 1, 10, 2, 1, 10, 0, 0)",
                 "INSERT INTO CONTA_CLIENTE (CODIGO, COD_EMP, COD_CLI, COD_CAI, COO_VENDA, DATA_ABERTURA, DATA_FECHAMENTO,"
                 " STATUS, TOTAL_DIARIA) VALUES (1, 2, 1, 1, 77, '2026-12-10', '2026-12-11', 1, 100)",
                 "INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_EMP, CANCELADA, TOTAL_OUTRA)"
                 " VALUES (1, '2026-12-10', 2, 2, 0, 50)",
                 "INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM)"
                 " VALUES (1, 1, 10, 2, 5, 10)",
                 "INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_EMP, CANCELADA, TOTAL_OUTRA)"
                 " VALUES (1, '2026-12-10', 2, 2, 0, 50)",
                 "INSERT INTO ITENS_OUTRAS_ENTRADAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM)"
                 " VALUES (1, 1, 10, 2, 5, 10)",
                 "INSERT INTO ADMINISTRADORA_CARTAO (CODIGO, DESCRICAO) VALUES (1, 'REDE')",
                 "INSERT INTO BANDEIRAS_CARTAO (CODIGO, DESCRICAO, CODIGO_ADMINISTRADORA) VALUES (1, 'VISA', 1)",
                 "INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, EMISSAO, VENCIMENTO, COD_EMP, VALOR,"
                 " PARCELA) VALUES (1, 1, '2026-12-10', '2026-12-20', 2, 30, 1)",
                 "INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (1, 'CAIXA')",
                 "INSERT INTO TIPO_DOCUMENTO (COD_DOC, NOME_DOC) VALUES (1, 'CHEQUE')",
                 "INSERT INTO LANCAMENTOS_CONTAS_CORRENTE (COD_LAN, COD_CONTA, DATAEMI_LAN, DATAVENC_LAN, VALOR_LAN,"
                 " CONCILIADO_LAN, DC_LAN, HISTORICO_LAN, COD_DOC, COD_EMP)"
                 " VALUES (1, 1, '2026-12-10', '2026-12-20', 40, 1, 0, 'CHEQUE', 1, 2)",
                 "INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, DATA_CTP, DTVENCTO_CTP, VALOR_CTP,"
                 " NUM_DOC_CTP, DUPLICATA_PENDENTE) VALUES (3, 1, 2, 1, '2026-12-10', '2026-12-20', 70, 'NF9', 'S')",
                 "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE,"
                 " VALOR_CHE, COD_EMP, COD_VENDA) VALUES (1, 1, 1, 1, '000123', '2026-12-10', '2026-12-20', 25, 2, 1)",
                 "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (10, 2, 1, 1)",
                 "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_EMP, DATA_ACE, COD_MOT, CODIGO_LOCAL_ESTOQUE)"
                 " VALUES (1, 2, '2026-12-10', 1, 1)",
                 "INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, '2026-12-10', 2, 1)",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                 " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_VENDA)"
                 " VALUES (3, 1, 2, '2026-12-11', 1, '2026-12-21', 10, 1, 1, 1, 1)",
                 "INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO) VALUES (1, 2, 1)",
                 "INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO,"
                 " VALOR_DOCUMENTO) VALUES (2, 1, 1, 1, '2026-12-10', '2026-12-20', 60)",
             })
            Sql(s);
        // Grants every right, so that an access check cannot empty a window and pass for the
        // company condition.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    }
    // The access hook and the environment variable belong to the process, not to the fixture, so
    // both are cleared here; otherwise they would carry over into the next test.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs one statement and commits it at once, so the queries that follow see the row whichever
    // transaction they read in.
    void Sql(const std::string& s) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(s);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // Built with the fixture, before SetUp runs, so its path is ready when MV_HOME is set, and the
    // folder outlasts TearDown.
    platform::sys::TempFolder pasta{"mvempusu"};
    db::testing::TempDatabase tdb{false};
};

// The rows of a query opened in the default transaction, closed after and
// the transaction ended.
int Linhas(pdb::Query& q, pdb::Database& db) {
    // Counts by walking to the end, so the query must be open and on its first row. The close
    // comes before the commit, and the commit is skipped if no transaction is running.
    int n = 0;
    for (; !q.Eof(); q.Next()) ++n;
    q.Close();
    if (db.DefaultTransaction().InTransaction()) db.DefaultTransaction().Commit();
    return n;
}

// One row per report or list: its query with every company ticked, the
// signed-in user 1, company 1 chosen in the status bar; the rows it shows.
struct Caso {
    // Shown in the trace of a failing check; the variants of one window add a number or a word to
    // tell them apart.
    std::string nome;
    // Called once in each pass, so it must build its query afresh and leave nothing behind that
    // would change the second count.
    std::function<int(pdb::Database&)> linhas;
    // Chosen for a lambda that takes the database and does its own counting. The lambda's
    // parameters alone decide between the two constructors: one without parameters cannot become
    // this std::function, nor the other way round.
    Caso(std::string n, std::function<int(pdb::Database&)> l) : nome(std::move(n)), linhas(std::move(l)) {}
    // A report's query, opened in the default transaction.
    Caso(std::string n, std::function<r::ConsultaRelatorio()> consulta)
        : nome(std::move(n)), linhas([consulta](pdb::Database& db) {
              // The query is built and applied again on each call, so the second pass does not
              // reuse anything read before the user was tied to company 2.
              pdb::Query q(db);
              consulta().Aplica(q);
              q.Open();
              return Linhas(q, db);
          }) {}
};

// The period put into each filter that takes one. It spans the whole month, with the seeded
// movements well inside it.
const TDateTime kIni = EncodeDate(2026, 12, 1), kFim = EncodeDate(2026, 12, 31);

// Builds the cases made from a report's options alone. Company 1 is the one chosen throughout, yet
// the rows belong to company 2, so the second pass succeeds only if the query goes by the user's
// companies and not by codEmp. Loop variables are captured by value because the lambdas run long
// after the loops have ended.
std::vector<Caso> Casos() {
    std::vector<Caso> c;
    // One outgoing and one incoming movement are seeded with the same date and total, so both
    // origins find a row.
    for (auto origem : {bp::OrigemNota::OutraEntrada, bp::OrigemNota::OutraSaida})
        c.push_back({origem == bp::OrigemNota::OutraEntrada ? "TFrmRelOutrasEntradas" : "TFrmRelOutrasSaidas",
                     [origem] {
                         bp::OpcoesRelOutros o;
                         o.origem = origem;
                         o.inicio = kIni;
                         o.fim = kFim;
                         o.todasEmpresas = true;
                         o.codEmp = 1;
                         o.codUsu = 1;
                         return bp::MontaRelOutros(o).consulta;
                     }});
    // Card instalment 1, of card brand 1 and due on 20 December, feeds both forms of the report.
    for (const bool contabil : {false, true})
        c.push_back({contabil ? "TFrmRelContasReceberCartao contábil" : "TFrmRelContasReceberCartao",
                     [contabil] {
                         fin::OpcoesRelCartao o;
                         o.codBandeira = 1;
                         o.codEmp = 1;
                         o.codUsu = 1;
                         o.contabil = contabil;
                         o.todasEmpresas = true;
                         o.inicio = kIni;
                         o.fim = kFim;
                         return fin::MontaRelContasReceberCartao(o).consulta;
                     }});
    // The same purchase entry has to turn up in each of the four layouts, since each has its own
    // query to get wrong.
    for (const int forma : {0, 1, 2, 3})
        c.push_back({"TFrmRelEntradas " + std::to_string(forma), [forma] {
                         bp::OpcoesRelEntradas o;
                         o.forma = forma;
                         o.inicio = kIni;
                         o.fim = kFim;
                         o.todasEmpresas = true;
                         o.codEmp = 1;
                         o.codUsu = 1;
                         return bp::MontaRelEntradas(o).consulta;
                     }});
    // Relies on the stay opened on 10 December and closed on the 11th. The builder returns the
    // query itself, so there is no member to pick out.
    c.push_back({"TFrmRelEstadia", [] {
                     sales::OpcoesRelEstadia o;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.todasEmpresas = true;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return sales::MontaRelEstadia(o);
                 }});
    // No todasEmpresas is set here, unlike in most reports above; with codEmp at 1 the second pass
    // must still reach company 2.
    c.push_back({"TFrmRelAReceberRes", [] {
                     fin::OpcoesRelAReceberRes o;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return fin::MontaRelAReceberRes(o).consulta;
                 }});
    // Receivables issued on 10 and 11 December are in the period.
    c.push_back({"TFrmRelCTREmitidas", [] {
                     fin::OpcoesRelCTREmitidas o;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.todasEmpresas = true;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return fin::MontaRelCTREmitidas(o).consulta;
                 }});
    // Needs a receipt, which is receivable 2, paid on 15 December. Here too todasEmpresas is left
    // alone.
    for (const int tipo : {0, 1})
        c.push_back({"TFrmRelRecebimento " + std::to_string(tipo), [tipo] {
                         fin::OpcoesRelRecebimento o;
                         o.tipo = tipo;
                         o.inicio = kIni;
                         o.fim = kFim;
                         o.codEmp = 1;
                         o.codUsu = 1;
                         return fin::MontaRelRecebimento(o).consulta;
                     }});
    // Payable 2, paid on 15 December, answers for the paid report; 1 and 3, due on the 20th, for
    // the open one.
    for (const bool pagas : {false, true})
        c.push_back({pagas ? "TFrmRelPagas" : "TFrmRelContasAPagar", [pagas] {
                         fin::OpcoesRelPagar o;
                         o.pagas = pagas;
                         o.inicio = kIni;
                         o.fim = kFim;
                         o.todasEmpresas = true;
                         o.codEmp = 1;
                         o.codUsu = 1;
                         return fin::MontaRelPagar(o).consulta;
                     }});
    // Supplier 1 is the one on all three payables and on the purchase entry.
    c.push_back({"TFrmRelExtratoFor", [] {
                     fin::OpcoesExtratoFor o;
                     o.codFor = 1;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.todasEmpresas = true;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return fin::MontaRelExtratoFor(o).consulta;
                 }});
    // Takes no period; the one account entry is found through todasContas.
    c.push_back({"TFrmRelCCAberto", [] {
                     fin::OpcoesRelCCAberto o;
                     o.todasContas = true;
                     o.todasEmpresas = true;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return fin::ConsultaChequesAberto(o);
                 }});
    return c;
}

// The consults and lists behind the windows, as their "Todas as Empresas" runs them.
std::vector<Caso> Listas() {
    // Builds the cases that go through the service classes, free functions and one real window.
    // The services are handed the database with company 1 and user 1, so what they show in the
    // second pass comes from the user's ties. Most return a list whose size is the count; those
    // that fill a query are counted by Linhas, which also ends the transaction.
    std::vector<Caso> c;
    using K = fin::ConsultaLancPagar;
    // One case for each way of searching, all over the same three payables. The number in the name
    // is the enum's value.
    for (const auto tipo : {K::Emissao, K::Vencimento, K::Codigo, K::Fornecedor, K::Pendentes, K::NumeroDocumento})
        c.emplace_back("TFrmConsLancPagar " + std::to_string(static_cast<int>(tipo)), [tipo](pdb::Database& db) {
            fin::FiltroConsLancPagar f;
            f.tipo = tipo;
            f.inicio = kIni;
            f.fim = kFim;
            // Both texts lead to payable 3: its code is 3 and its document number NF9. It is also
            // the one marked as pending, which the Pendentes search needs.
            f.texto = tipo == K::Codigo ? "3" : "NF9";
            f.codFor = 1;
            // "DUPLICATAS PENDENTES" leaves the box aside: the user's companies all the same.
            f.todasEmpresas = tipo != K::Pendentes;
            return static_cast<int>(fin::ConsultaPagarService(db, 1, 1).Lancamentos(f).size());
        });
    // Without pagas the open payables 1 and 3 are there to find, with it the paid payable 2.
    for (const bool pagas : {false, true})
        c.emplace_back(pagas ? "TFrmConsPagar pagas" : "TFrmConsPagar a pagar", [pagas](pdb::Database& db) {
            fin::FiltroConsPagar f;
            f.pagas = pagas;
            f.inicio = kIni;
            f.fim = kFim;
            return static_cast<int>(fin::ConsultaPagarService(db, 1, 1).Contas(f).size());
        });
    // The payment screen lists what is still open, so payables 1 and 3 serve it.
    c.emplace_back("TFrmContasPagarPag", [](pdb::Database& db) {
        fin::FiltroPagamento f;
        f.inicio = kIni;
        f.fim = kFim;
        return static_cast<int>(fin::ContasPagarService(db, 1, 1).Abertas(f).size());
    });
    for (const bool vencimento : {false, true})
        c.emplace_back(vencimento ? "TFrmConsContasRec a receber" : "TFrmContasRecRec a receber",
                       [vencimento](pdb::Database& db) {
                           fin::FiltroAReceber f;
                           f.codCli = 1;
                           // Without the due period the filter is left as it was built, so the
                           // search is run both with and without a date condition.
                           if (vencimento) f.vencimento = std::make_pair(kIni, kFim);
                           f.dataJuros = kFim;
                           // This search works in a transaction handed to it. Declared inside the
                           // lambda, it ends with the case and does not reach the next one.
                           pdb::Transaction tr(db);
                           pdb::MemDataSet lista;
                           return static_cast<int>(fin::Recebimento(db, 1, 0, 1).BuscaAReceber(tr, lista, f).size());
                       });
    // The postings lookup, and its receipts as the cancellation lists them.
    for (const bool cancelamento : {false, true})
        c.emplace_back(cancelamento ? "TFrmConsLancReceber cancelamento" : "TFrmConsLancReceber",
                       [cancelamento](pdb::Database& db) {
                           fin::FiltroLancamentos f;
                           f.escolha = 0;
                           f.inicio = kIni;
                           f.fim = kFim;
                           f.cancelamento = cancelamento;
                           f.codUsu = 1;
                           pdb::Query q(db);
                           // A result that tests true means the search did not open a list. The -1
                           // fails both passes, being neither 0 nor above 0, so a refused search
                           // cannot pass for an empty one.
                           if (fin::BuscaLancamentos(q, f)) return -1;
                           return Linhas(q, db);
                       });
    // Looks for receipts over the period, with both optional conditions left out; receivable 2 is
    // the paid one.
    c.emplace_back("TFrmConsContasRec recebidas", [](pdb::Database& db) {
        pdb::Query q(db);
        fin::Recebimento(db, 1, 0, 1).BuscaRecebidasPeriodo(q, kIni, kFim, std::nullopt, std::nullopt);
        return Linhas(q, db);
    });
    // The same paid receivable, now sought by customer 1 from the first day of the month.
    c.emplace_back("TFrmContasRecRec recebidas", [](pdb::Database& db) {
        pdb::Query q(db);
        fin::Recebimento(db, 1, 0, 1).BuscaRecebidas(q, 1, kIni, std::nullopt);
        return Linhas(q, db);
    });
    // Cheque 1 belongs to customer 1 and falls due on 20 December.
    c.emplace_back("TFrmContasRecRec cheques", [](pdb::Database& db) {
        pdb::Query q(db);
        fin::Recebimento(db, 1, 0, 1).BuscaCheques(q, 1, std::nullopt, 7);
        return Linhas(q, db);
    });
    // Checks the totals apart from the list: a sum with its own query could count another
    // company's cheques while the list leaves them out.
    c.emplace_back("TFrmContasRecRec cheques totals", [](pdb::Database& db) {
        return fin::Recebimento(db, 1, 0, 1).TotaisDeCheques(1, std::nullopt).quantidade;
    });
    for (const bool recebidas : {false, true})
        c.emplace_back(recebidas ? "TFrmRECADM recebidas" : "TFrmRECADM", [recebidas](pdb::Database& db) {
            // The seeded card instalment is unpaid, so the received variant first marks it as paid
            // on 20 December and commits.
            if (recebidas) {
                pdb::Query q(db);
                q.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = '2026-12-20'");
                q.ExecSQL();
                db.DefaultTransaction().Commit();
            }
            // The size is taken before the date is cleared below; counted afterwards, the received
            // variant would find nothing.
            const auto n = fin::CartaoReceber(db, 1, 0, 1).ParcelasDaAdministradora(1, recebidas, true).size();
            pdb::Query q(db);
            // Puts the instalment back to unpaid. Without this the open variant and the other card
            // cases would meet a paid instalment in the second pass. In the open variant it
            // changes nothing.
            q.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = NULL");
            q.ExecSQL();
            db.DefaultTransaction().Commit();
            return static_cast<int>(n);
        });
    // Card instalment 1 again, this time through the consult by period.
    c.emplace_back("TFrmConsCTRAdm", [](pdb::Database& db) {
        fin::FiltroConsCartao f;
        f.inicio = kIni;
        f.fim = kFim;
        return static_cast<int>(fin::CartaoReceber(db, 1, 0, 1).Consulta(f).size());
    });
    c.emplace_back("TFrmConsAdmCartaoCred", [](pdb::Database& db) {
        return static_cast<int>(fin::CartaoReceber(db, 1, 0, 1).Extrato(1, 2, kIni, kFim, true).size());
    });
    // Works because customer 1 is registered under agreement 1 and has receivables in the month.
    c.emplace_back("TFrmRecConvenio", [](pdb::Database& db) {
        fin::OpcoesRecConvenio o;
        o.codCon = 1;
        o.inicio = kIni;
        o.fim = kFim;
        return static_cast<int>(fin::ConvenioService(db, 1, 1).Membros(o).size());
    });
    for (const bool detalhado : {false, true})
        c.emplace_back(detalhado ? "TFrmRelConv detalhado" : "TFrmRelConv resumido", [detalhado] {
            fin::OpcoesRelConvenio o;
            o.codCon = 1;
            o.detalhado = detalhado;
            o.todasEmpresas = true;
            o.codEmp = 1;
            o.codUsu = 1;
            o.inicio = kIni;
            o.fim = kFim;
            const auto rel = fin::MontaRelConvenio(o);
            // One call builds both queries; each variant opens just the one it stands for, so the
            // summary and the detail are checked separately.
            return detalhado ? rel.detalhe : rel.resumo;
        });
    // The deposit list has only its period set; cheque 1 has to come from the user's companies by
    // itself.
    c.emplace_back("TFrmDeposito", [](pdb::Database& db) {
        fin::FiltroDeposito f;
        f.inicio = kIni;
        f.fim = kFim;
        return static_cast<int>(fin::DepositoService(db, 1, 0, 1).Lista(f).size());
    });
    // The same cheque, as the list for passing cheques on shows it.
    c.emplace_back("TFrmRepasseCheque", [](pdb::Database& db) {
        fin::FiltroRepasse f;
        f.inicio = kIni;
        f.fim = kFim;
        f.todasEmpresas = true;
        return static_cast<int>(fin::RepasseService(db, 1, 1).Lista(f).size());
    });
    // The text "1" is the code of the seeded cheque and serves the first search; the period, which
    // holds its issue date of 10 December, serves the second.
    for (const auto tipo : {fin::BuscaCheque::Codigo, fin::BuscaCheque::Emissao})
        c.emplace_back("TFrmConsCheque " + std::to_string(static_cast<int>(tipo)), [tipo](pdb::Database& db) {
            fin::FiltroConsCheque f;
            f.tipo = tipo;
            f.texto = "1";
            f.inicio = kIni;
            f.fim = kFim;
            f.todasEmpresas = true;
            return static_cast<int>(fin::ConsultaChequesService(db, 1, 1).Busca(f).size());
        });
    c.emplace_back("TFrmConsCheques", [](pdb::Database& db) {
        fin::FiltroCheques f;
        // Asks for cheques in any situation, so the result does not hang on the state of the
        // seeded one.
        f.tipo = fin::SituacaoCheques::Todos;
        f.inicio = kIni;
        f.fim = kFim;
        f.todasEmpresas = true;
        return static_cast<int>(fin::ConsultaChequesService(db, 1, 1).Lista(f).size());
    });
    // Account 1 has a single entry, issued on 10 December for 40.
    c.emplace_back("TFrmConsLanCC", [](pdb::Database& db) {
        fin::FiltroLancamentosCC f;
        f.tipo = 1;
        f.codConta = 1;
        f.inicio = kIni;
        f.fim = kFim;
        f.todasEmpresas = true;
        return static_cast<int>(fin::ContasCorrenteService(db, 1, 1).ConsultaLancamentos(f).size());
    });
    // The averages count what they read: no row of another company, no amount.
    c.emplace_back("TFrmRelPMV", [](pdb::Database& db) {
        int n = 0;
        // Counting the returned lines would not do, as a line may come back with a zero amount.
        // Only amounts other than zero prove that a row was read.
        for (const auto& f : fin::PrazoMedioService(db, 1, 1).PMV(kIni, kFim, true))
            if (f.valor != platform::sys::Currency()) ++n;
        return n;
    });
    c.emplace_back("TFrmRelAMR", [](pdb::Database& db) {
        // The result is one set of figures and not a list, so it is turned into 1 when it has
        // sales and 0 when it has none.
        return fin::PrazoMedioService(db, 1, 1).AMR(kIni, kFim, true).vendas != platform::sys::Currency() ? 1 : 0;
    });
    // The statement is put together in memory, so the count comes from the data set and there is
    // no query to close.
    c.emplace_back("TFrmRelExtratoCliente", [](pdb::Database& db) {
        pdb::MemDataSet ds;
        sales::ExtratoClienteService(db, 1, 1).AbreExtrato(ds, 1, kIni, kFim, kFim, {});
        return ds.RecordCount();
    });
    // Uses the constructor for report queries and opens only the item part of what the builder
    // returns.
    c.emplace_back("TSelIntervaloProduto", [] { return sales::MontaRelProdutoCliente(1, kIni, kFim, 1).itens; });
    c.emplace_back("TFrmProdutoCliente", [](pdb::Database& db) {
        pdb::Query q(db);
        sales::ExtratoClienteService(db, 1, 1).AbreProdutos(q, 1, kIni, kFim, true);
        return Linhas(q, db);
    });
    // The service returns the number itself, so it is used directly as the count.
    c.emplace_back("TFrmFichaCliente cheques", [](pdb::Database& db) {
        return sales::FichaClienteService(db, 1, 1).QuantidadeCheques(1, true);
    });
    // Sale 1, made to customer 1 on 11 December, is the purchase to be found.
    c.emplace_back("TFrmFichaCliente compras", [](pdb::Database& db) {
        pdb::Query q(db);
        sales::FichaClienteService(db, 1, 1).AbreCompras(q, 1, true);
        return Linhas(q, db);
    });
    // The sheet's detail lists, of customer 1 and its sale 1.
    using Ficha = sales::FichaClienteService;
    // Pairs a label with the call that fills the list, so one loop can wrap them all. The seed has
    // receivables with a sale (3) and without one (1 and 2), which the instalment and loose lists
    // need.
    const std::pair<const char*, std::function<void(Ficha&, pdb::MemDataSet&)>> listasFicha[] = {
        {"lista de cheques", [](Ficha& f, pdb::MemDataSet& ds) { f.AbreCheques(ds, 1, true); }},
        {"prestações", [](Ficha& f, pdb::MemDataSet& ds) { f.AbrePrestacoes(ds, 1); }},
        {"avulsas", [](Ficha& f, pdb::MemDataSet& ds) { f.AbreAvulsas(ds, 1); }},
        {"itens", [](Ficha& f, pdb::MemDataSet& ds) { f.AbreItens(ds, 1); }},
    };
    // abre is captured by copy, since the array is local and gone by the time the case runs.
    for (const auto& [nome, abre] : listasFicha)
        c.emplace_back(std::string("TFrmFichaCliente ") + nome, [abre](pdb::Database& db) {
            Ficha f(db, 1, 1);
            pdb::MemDataSet ds;
            abre(f, ds);
            return ds.RecordCount();
        });
    // Needs the slip seeded for receivable 1, together with the payer record of the same company.
    c.emplace_back("TFrmContasRecRec boletos", [](pdb::Database& db) {
        pdb::Query q(db);
        fin::Recebimento(db, 1, 0, 1).BuscaBoletos(q, 1, std::nullopt);
        return Linhas(q, db);
    });
    // The window itself: its query is built in the form.
    for (const int tipo : {0, 1, 2, 3, 4})
        c.emplace_back("TFrmConsEntrada " + std::to_string(tipo), [tipo](pdb::Database& db) {
            // A new window for each run, on the stack, so no field or result is carried from one
            // pass to the next.
            bp::TFrmConsEntrada f(nullptr, db, 1, {}, {}, 1);
            f.Show();
            f.ComboCons->SetItemIndex(tipo);
            // Called by hand, and before the fields are filled, so that whatever the change of
            // search does to them cannot undo the values below.
            f.ComboConsChange();
            f.EdtDataIni->SetDate(kIni);
            f.EdtDataFin->SetDate(kFim);
            f.EdtCodFor->SetText("1");
            // Search 4 gets the invoice number of the seeded entry, 123; the others run with the
            // text empty and rest on the dates and the supplier.
            f.EdtCons->SetText(tipo == 4 ? "123" : "");
            f.CheckEmp->SetChecked(true);
            f.BtnOkClick();
            // Read while the window is still open, before Close.
            const int n = f.Dados().RecordCount();
            f.Close();
            return n;
        });
    c.emplace_back("TFrmMalaDireta cobrança", [](pdb::Database& db) {
        sales::MalaDireta m(db, 1, 1);
        // Empties the selection first, so what an earlier run picked is not mixed with this one.
        m.Limpa();
        sales::PeriodoCobranca p;
        p.inicio = kIni;
        p.fim = kFim;
        p.todasEmpresas = true;
        return m.SelecionaCobranca(p);
    });
    // Sale 1 carries a surcharge of 1 for this list; a sale without one would leave it nothing to
    // show.
    c.emplace_back("TFrmConsAcrescimos", [](pdb::Database& db) {
        pdb::Query q(db);
        sales::AbreAcrescimos(q, kIni, kFim, 0, 1);
        return Linhas(q, db);
    });
    c.emplace_back("TFrmRelVendasLucro receita/despesa", [] {
        sales::OpcoesRelLucro o;
        o.inicio = kIni;
        o.fim = kFim;
        o.todasEmpresas = true;
        o.codEmp = 1;
        o.codUsu = 1;
        return sales::MontaRelVendasLucro(o, 2).consulta;
    });
    // The consult windows of the same two movements whose printed reports are checked in Casos.
    for (auto origem : {bp::OrigemNota::OutraEntrada, bp::OrigemNota::OutraSaida})
        c.emplace_back(origem == bp::OrigemNota::OutraEntrada ? "TFrmConsOutrasEntradas" : "TFrmConsOutrasSaidas",
                       [origem](pdb::Database& db) {
                           bp::FiltroOutro f;
                           f.inicio = kIni;
                           f.fim = kFim;
                           f.todasEmpresas = true;
                           f.codEmp = 1;
                           f.codUsu = 1;
                           return static_cast<int>(bp::ConsultaOutros(db, origem, f).size());
                       });
    // The single item of sale 1, product 10, is the sold product.
    c.emplace_back("TFrmRelProdutosVendidos", [] {
        stock::OpcoesProdutosVendidos o;
        o.inicio = kIni;
        o.fim = kFim;
        o.todasEmpresas = true;
        o.codEmp = 1;
        o.codUsu = 1;
        return stock::MontaRelProdutosVendidos(o).consulta;
    });
    // Company 2 holds 1 unit of product 10 against a minimum of 5, so the product is below it. No
    // period is involved.
    c.emplace_back("TFrmRelAbaixoMinimo", [] {
        stock::OpcoesAbaixoMinimo o;
        o.todasEmpresas = true;
        o.codEmp = 1;
        o.codUsu = 1;
        return stock::MontaRelAbaixoMinimo(o).consulta;
    });
    // Product 10 again, as the sales history of one product.
    c.emplace_back("TFrmHistoricoVendas", [] {
        stock::FiltroHistorico f;
        f.codPro = 10;
        f.inicio = kIni;
        f.fim = kFim;
        f.todasEmpresas = true;
        f.codEmp = 1;
        f.codUsu = 1;
        return stock::MontaRelVendasProduto(f).consulta;
    });
    // Opens the caller's query, so Linhas does the counting and ends the transaction.
    c.emplace_back("TFrmRelVendasCustoAcumulado", [](pdb::Database& db) {
        pdb::Query q(db);
        stock::AbreCustoAcumulado(q, 0, kIni, kFim, 1);
        return Linhas(q, db);
    });
    // Only the period and the user are set; no company is named at all.
    c.emplace_back("TFrmRelGiro", [] {
        stock::OpcoesGiro o;
        o.inicio = kIni;
        o.fim = kFim;
        o.codUsu = 1;
        return stock::MontaRelGiro(o).consulta;
    });
    // Every product keeping stock has its line: the lines with a figure count.
    for (const bool fornecedor : {false, true})
        c.emplace_back(fornecedor ? "TFrmRelBal fornecedor" : "TFrmRelBal", [fornecedor](pdb::Database& db) {
            stock::OpcoesBalanco o;
            o.inicio = kIni;
            o.fim = kFim;
            o.porFornecedor = fornecedor;
            o.codUsu = 1;
            pdb::Query q(db);
            // The rows are looked at one by one below, so this case is built with the database
            // lambda and not with the constructor for report queries.
            stock::MontaRelBal(o).consulta.Aplica(q);
            int n = 0;
            for (q.Open(); !q.Eof(); q.Next())
                for (const char* col : {"ESTOQUEANT", "OUTRASE", "OUTRASS", "ACERTOE", "ACERTOS", "COMPRAS", "VENDAS"})
                    if (q.FieldByName(col).AsCurrency() != platform::sys::Currency()) {
                        // Leaves the column loop at the first figure, so a product with both
                        // purchases and sales still counts once.
                        ++n;
                        break;
                    }
            q.Close();
            db.DefaultTransaction().Commit();
            return n;
        });
    // The opening balance counts as a line when it is not zero.
    c.emplace_back("TFrmExtratoEstoque", [](pdb::Database& db) {
        const auto linhas = stock::ExtratoEstoque(db, 0, 10, kIni, 1);
        // The first line is the opening balance, so there must be at least one. A zero balance
        // alone gives 1 - 1 + 0 = 0; with one movement after it, 2 - 1 + 0 = 1; a balance that is
        // not zero adds one more.
        return static_cast<int>(linhas.size()) - 1 + (linhas.front().saldo != platform::sys::Currency() ? 1 : 0);
    });
    // Finds the stock adjustment of 10 December, which has a header and no items; the list must do
    // without them.
    c.emplace_back("TFrmConsAcertoEstoque", [](pdb::Database& db) {
        pdb::Query q(db);
        stock::FiltroAcertos f;
        f.codEmp = 1;
        f.todas = true;
        f.codUsu = 1;
        stock::ConsultaAcertos(q, f);
        return Linhas(q, db);
    });
    // Likewise a production record with only its header.
    c.emplace_back("TFrmConsProducao", [](pdb::Database& db) {
        pdb::Query q(db);
        stock::ConsultaProducoes(q, 1, true, kIni, kFim, 1);
        return Linhas(q, db);
    });
    // Empty search text, so the stock row of product 10 in company 2 is reached by the company
    // condition alone.
    c.emplace_back("TFrmConsEstoque", [](pdb::Database& db) {
        pdb::Query q(db);
        stock::AbreConsultaEstoque(q, 0, "", 1, true, 1);
        return Linhas(q, db);
    });
    // The braces fill the filter in order: the period first, then two ones.
    c.emplace_back("TFrmRelVendasGrupoICMS", [] {
        return fiscal::MontaRelVendasGrupoICMS({kIni, kFim, 1, 1}, true).consulta;
    });
    return c;
}

// Both passes go through the same case objects, and the tie added between them is the sole change
// in the data. That makes the first pass meaningful: a query broken by a wrong filter value would
// give zero there as well, and is caught by the second.
TEST_F(EmpresasDoUsuario, TodasAsEmpresasMostraSoAsDoUsuario) {
    auto casos = Casos();
    // Listas returns a temporary that lives until the loop ends, so its cases can be moved out
    // instead of copied.
    for (auto& c : Listas()) casos.push_back(std::move(c));
    // Writes the number of cases into the test report, where a list that has shrunk can be
    // noticed.
    RecordProperty("casos", static_cast<int>(casos.size()));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // EXPECT and not ASSERT, so one failing report does not hide the others; the trace above
        // says which one it was.
        EXPECT_EQ(caso.linhas(tdb.Db()), 0);
    }
    // Has to come after the whole first pass, since from here on company 2's rows are the user's
    // to see.
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Only more than zero is asked, because the number of rows differs from one report to
        // another and is not what is being checked.
        EXPECT_GT(caso.linhas(tdb.Db()), 0);
    }
}

}  // namespace
