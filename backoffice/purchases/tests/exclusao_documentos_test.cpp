// Deleting a document from each window with lines of the back office, on a
// database made from db/: the header goes with every row written for it
// (lines, billing, receivables, payables, stock lines, books), and nothing of
// another document. The windows call these deletes; the purchase entries
// (another file: their headers clash with the invoices') and the NF-e
// program's invoice are checked the same way in their own tests.
#include <backoffice/purchases/livro_saidas.h>
#include <backoffice/purchases/nota_cadastro.h>
#include <backoffice/purchases/notas_fiscais.h>
#include <backoffice/purchases/outros_movimentos.h>
#include <backoffice/stock/movimentos.h>
#include <common/register_forms.h>
#include <db/testing/exclusao_documentos.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace bp = backoffice::purchases;
namespace pdb = platform::db;
using db::testing::FilhosNota;
using db::testing::Nota;

class ExclusaoDocumentos : public ::testing::Test {
protected:
    void SetUp() override {
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    }
    void TearDown() override { common::DefineVerificaAcesso({}); }
    void Sql(const std::string& sql) {
        pdb::Execute(tdb.Db(), sql);
    }
    std::int64_t Conta(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    db::testing::TempDatabase tdb;
};

// A document's rows with more of its own.
std::vector<std::string> Mais(std::vector<std::string> v, std::initializer_list<std::string> mais) {
    v.insert(v.end(), mais);
    return v;
}
// The entries-book record of an entry note.
const std::string kLivroEntradasNota =
    "INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, CODIGO_NOTA_FISCAL, NUMERO_NOTA) VALUES (900, 900, 900)";

// Every document is counted with its book records: a map's exits-book record
// goes with the map as a note's goes with the note.
TEST_F(ExclusaoDocumentos, CadaJanelaComLinhasExcluiODocumentoInteiro) {
    std::vector<db::testing::Documento> documentos = {
        {"Nota Fiscal (retaguarda)", Mais(Nota(900, 9001), {kLivroEntradasNota}),
         [](pdb::Database& d) { bp::ExcluiNotaFiscal(d, 900); },
         Mais(FilhosNota(900, 9001), {"SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_NOTA_FISCAL = 900"})},
        {"Outras Saídas",
         {"INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, COD_EMP, DATA_OUTRA) VALUES (900, 1, '2026-12-01')",
          "INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM) VALUES (900, 1, 2701, 1, 2)"},
         [](pdb::Database& d) { bp::ExcluiOutroMovimento(d, bp::OrigemNota::OutraSaida, 900); },
         {"SELECT COUNT(*) FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 900",
          "SELECT COUNT(*) FROM ITENS_OUTRAS_SAIDAS WHERE COD_OUTRA = 900"}},
        {"Outras Entradas",
         {"INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, COD_EMP, DATA_OUTRA) VALUES (900, 1, '2026-12-01')",
          "INSERT INTO ITENS_OUTRAS_ENTRADAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM) VALUES (900, 1, 2701, 1, 2)"},
         [](pdb::Database& d) { bp::ExcluiOutroMovimento(d, bp::OrigemNota::OutraEntrada, 900); },
         {"SELECT COUNT(*) FROM OUTRAS_ENTRADAS WHERE COD_OUTRA = 900",
          "SELECT COUNT(*) FROM ITENS_OUTRAS_ENTRADAS WHERE COD_OUTRA = 900"}},
        {"Mapa Resumo",
         {"INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, COD_EMP, DATA) VALUES (900, 1, 1, '2026-12-01')",
          "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR) VALUES (900, 1, 10)",
          // its exits-book record, as the map's book generation writes it
          "INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CODIGO_MAPA_RESUMO, VALOR_TOTAL) VALUES (910, 900, 100)",
          "INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, VALOR_ICMS) "
          "VALUES (910, 1, 5102, 100, 18)"},
         [](pdb::Database& d) { bp::ExcluiMapas(d, 1, 1, platform::sys::EncodeDate(2026, 12, 1)); },
         {"SELECT COUNT(*) FROM MAPA_RESUMO WHERE CODIGO = 900", "SELECT COUNT(*) FROM ITENS_MAPA_RESUMO WHERE CODIGO = 900",
          "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_MAPA_RESUMO = 900",
          "SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 910"}},
        {"Registro de Saídas",
         {"INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, NUMERO_NOTA) VALUES (900, 1)",
          "INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP) VALUES (900, 1, 5102)"},
         [](pdb::Database& d) { bp::ExcluiRegistroSaidas(d, 900); },
         {"SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 900",
          "SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 900"}},
        {"Acerto de Estoque",
         {"INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_EMP) VALUES (900, 1)",
          "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, QUANT) VALUES (900, 1, 2701, 2)"},
         [](pdb::Database& d) { backoffice::stock::AcertoEstoque(d).Exclui(900); },
         {"SELECT COUNT(*) FROM ACERTO_ESTOQUE WHERE COD_ACE = 900",
          "SELECT COUNT(*) FROM ITENS_ACERTO_ESTOQUE WHERE COD_ACE = 900"}},
    };
    db::testing::ConfereExclusoes(tdb, documentos);
}

// A note whose billing was already received keeps it all: nothing is left
// half deleted.
TEST_F(ExclusaoDocumentos, NotaComParcelaRecebidaNaoEExcluida) {
    for (const auto& sql : Nota(900, 9001)) Sql(sql);
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = '2026-12-20', VLRPAGO_CTR = 10 WHERE COD_CTR = 9001");
    try {
        bp::ExcluiNotaFiscal(tdb.Db(), 900);
        ADD_FAILURE() << "deleted";
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "Erro ao Excluir a Nota Fiscal\nA nota tem parcelas já recebidas.");
    }
    for (const auto& q : FilhosNota(900, 9001)) EXPECT_EQ(Conta(q), 1) << q;
}

}  // namespace
