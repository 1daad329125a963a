// Deleting a purchase entry and an entries-book record from their windows:
// lines, payables, stock and book go with the header (as for the invoices in
// exclusao_documentos_test.cpp).
#include <backoffice/purchases/entradas.h>
#include <backoffice/purchases/livro.h>
#include <common/register_forms.h>
#include <db/testing/exclusao_documentos.h>

#include <gtest/gtest.h>

namespace {

namespace bp = backoffice::purchases;
namespace pdb = platform::db;

// Each case gives a window name, the inserts that build its rows, the deletion under test and the
// count queries for those rows. In the first, key 900 ties everything to one purchase: the payable
// through COD_ENTRADA and the book record through CODIGO_ENTRADA, so a single ExcluiEntrada call
// has five tables to clear. The second book record, 901, has a note number but no CODIGO_ENTRADA,
// so it is deleted through its own service.
TEST(ExclusaoEntradas, EntradaERegistroDeEntradasSaemInteiros) {
    // This check grants whatever access it is asked about, so no user permission decides the
    // outcome of a deletion.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    db::testing::TempDatabase tdb;
    db::testing::ConfereExclusoes(
        tdb, {{"Entradas",
               {"INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR) VALUES (900, 1, 1)",
                "INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, QTD_PRO, COD_EMP) VALUES (900, 1, 2701, 2, 1)",
                "INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, VALOR_CTP, COD_ENTRADA) "
                "VALUES (900, 1, 1, 1, 10, 900)",
                "INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, CODIGO_ENTRADA) VALUES (900, 900)",
                "INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP) VALUES (900, 1, 1102)"},
               [](pdb::Database& d) { bp::EntradaService(d).ExcluiEntrada(900); },
               {"SELECT COUNT(*) FROM ENTRADAS WHERE COD_ENT = 900",
                "SELECT COUNT(*) FROM ITENS_ENTRADA WHERE COD_ENT = 900",
                "SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = 900",
                "SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = 900",
                "SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = 900"}},
              {"Registro de Entradas",
               {"INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, NUMERO_NOTA) VALUES (901, 1)",
                "INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP) VALUES (901, 1, 1102)"},
               [](pdb::Database& d) { bp::LivroEntradasService(d).ExcluiRegistro(901); },
               {"SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = 901",
                "SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = 901"}}});
    // An empty check replaces the permissive one, which later tests in the same process would
    // otherwise inherit.
    common::DefineVerificaAcesso({});
}

}  // namespace
