// The company walk: every report and list that offers "Todas as Empresas",
// run as a user tied to company 1 over a database whose rows all belong to
// company 2, shows none of them; tied to company 2 too, the same run shows
// them (so an empty result is the condition, not a fixture that misses).
#include <backoffice/finance/rel_cartao.h>
#include <backoffice/finance/rel_cheques_aberto.h>
#include <backoffice/finance/rel_pagar.h>
#include <backoffice/finance/rel_receber.h>
#include <backoffice/purchases/rel_entradas.h>
#include <backoffice/purchases/rel_outros.h>
#include <backoffice/sales/hospedagem.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace r = backoffice::reports;
namespace fin = backoffice::finance;
namespace bp = backoffice::purchases;
namespace sales = backoffice::sales;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

class EmpresasDoUsuario : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* s : {
                 "INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1)",
                 "INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')",
                 "INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CONTROLA_ESTOQUE,"
                 " ATUALIZA_CUSTO_ENTRADAS) VALUES (2, 'BRINDE', 'S', 1, 'V', 'S', 'N')",
                 "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'T18', 'N', 18)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, UNIDADE_SAIDA_PRO, MARGEM_LUCRO_PRO, ICMS_CF_EST)"
                 " VALUES (10, 'CERVEJA LATA', 12, 'UN', 30, 1)",
                 "INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (1, 'DISTRIBUIDORA')",
                 "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (1, 'HOSPEDE')",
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
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CUPOM_FISCAL_VEN, DATA_VEN) VALUES (1, 2, 1, 77, '2026-12-11')",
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
                 "INSERT INTO BANDEIRAS_CARTAO (CODIGO, DESCRICAO) VALUES (1, 'VISA')",
                 "INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, EMISSAO, VENCIMENTO, COD_EMP, VALOR,"
                 " PARCELA) VALUES (1, 1, '2026-12-10', '2026-12-20', 2, 30, 1)",
                 "INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (1, 'CAIXA')",
                 "INSERT INTO TIPO_DOCUMENTO (COD_DOC, NOME_DOC) VALUES (1, 'CHEQUE')",
                 "INSERT INTO LANCAMENTOS_CONTAS_CORRENTE (COD_LAN, COD_CONTA, DATAEMI_LAN, DATAVENC_LAN, VALOR_LAN,"
                 " CONCILIADO_LAN, DC_LAN, HISTORICO_LAN, COD_DOC, COD_EMP)"
                 " VALUES (1, 1, '2026-12-10', '2026-12-20', 40, 1, 0, 'CHEQUE', 1, 2)",
             })
            Sql(s);
    }
    void Sql(const std::string& s) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(s);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    int Conta(const r::ConsultaRelatorio& c) {
        platform::db::Query q(tdb.Db());
        c.Aplica(q);
        q.Open();
        int n = 0;
        for (; !q.Eof(); q.Next()) ++n;
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return n;
    }
    db::testing::TempDatabase tdb{false};
};

// One row per report or list: its query with every company ticked, the
// signed-in user 1, company 1 chosen in the status bar.
struct Caso {
    std::string nome;
    std::function<r::ConsultaRelatorio()> consulta;
};

const TDateTime kIni = EncodeDate(2026, 12, 1), kFim = EncodeDate(2026, 12, 31);

std::vector<Caso> Casos() {
    std::vector<Caso> c;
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
    c.push_back({"TFrmRelEstadia", [] {
                     sales::OpcoesRelEstadia o;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.todasEmpresas = true;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return sales::MontaRelEstadia(o);
                 }});
    c.push_back({"TFrmRelAReceberRes", [] {
                     fin::OpcoesRelAReceberRes o;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return fin::MontaRelAReceberRes(o).consulta;
                 }});
    c.push_back({"TFrmRelCTREmitidas", [] {
                     fin::OpcoesRelCTREmitidas o;
                     o.inicio = kIni;
                     o.fim = kFim;
                     o.todasEmpresas = true;
                     o.codEmp = 1;
                     o.codUsu = 1;
                     return fin::MontaRelCTREmitidas(o).consulta;
                 }});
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

TEST_F(EmpresasDoUsuario, TodasAsEmpresasMostraSoAsDoUsuario) {
    const auto casos = Casos();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Conta(caso.consulta()), 0);
    }
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_GT(Conta(caso.consulta()), 0);
    }
}

}  // namespace
