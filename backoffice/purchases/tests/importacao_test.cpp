// The supplier NF-e import on a database made from db/, with a signed
// layout 4.00 note of our own making: matching, the one-transaction save
// (header, lines converted to stock units, payables), the note imported
// twice, a note changed after signing, and the actions that register a
// supplier and a product or associate a line.
#include <backoffice/purchases/importacao_service.h>

#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <fiscal/nfe/webservices/orvinfe.h>

#include "compras_fixture.h"
#include "nota_fornecedor.h"

#include <iostream>

namespace {

using namespace backoffice::purchases;
using platform::sys::Currency;

// The date passed on is fixed, so the result does not depend on the day of the run. EXPECT is used
// because googletest's ASSERT macros cannot return from a function that yields a value.
DadosNotaXml Carrega(const std::string& xml) {
    fiscal::nfe::TOrviNFe nfe;
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromString(xml));
    return CarregaDadosNota(nfe.NotasFiscais[0].NFe, platform::sys::EncodeDate(2026, 12, 19));
}

// The declaration order matters: the database is created first and destroyed last, as the helper
// and the service are both built on it. googletest makes a new fixture for each test, so no rows
// carry over.
class Importacao : public ::testing::Test {
protected:
    // Only the test authority is trusted and the consult is left empty, so a signature has to pass
    // by its certificate chain, with no tax service to confirm it.
    void SetUp() override { s.DefineConfianca({platform::cert::testing::TestPki::shared().caCert.string(), {}}); }
    db::testing::TempDatabase tdb;
    backoffice::purchases::testing::ComprasBanco b{tdb};
    ImportacaoService s{tdb.Db(), 1};
};

TEST(NotaFornecedor, ValidaNoSchemaOficial) {
    // Signed as a supplier signs: xmlsec1 verifies it, and refuses it changed.
    std::string xml = backoffice::purchases::testing::NotaFornecedor();
    // The result is empty when the tool is absent, and 0 when it accepts the signature.
    if (const auto rc = backoffice::purchases::testing::VerificaXmlsec(xml)) {
        EXPECT_EQ(*rc, 0);
        // Ten characters replace ten, so only the first digit of the price changes and the XML
        // stays well formed.
        xml.replace(xml.find("<vUnTrib>5"), 10, "<vUnTrib>4");
        // A missing result counts as 0 here, so the check fails rather than passing without a
        // verification.
        EXPECT_NE(backoffice::purchases::testing::VerificaXmlsec(xml).value_or(0), 0);
    } else {
        std::cout << "xmlsec1 is not installed: the signature is not checked by it\n";
    }
    const std::string pasta = fiscal::nfe::testing::NewestSchemaFolder();
    // Only the schema half is skipped; the signature checks above have already run.
    if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    // The note is generated again because the copy above may have been altered.
    const auto r = fiscal::nfe::ValidarSchemaNFe(backoffice::purchases::testing::NotaFornecedor(), pasta);
    EXPECT_TRUE(r.valid) << r.message();
}

TEST_F(Importacao, NotaComDoisItensEDuasDuplicatas) {
    b.Cadastros();
    const std::string xml = backoffice::purchases::testing::NotaFornecedor();
    DadosNotaXml d = Carrega(xml);
    EXPECT_EQ(d.nota.tipoEnt, "P");  // no payment indicator in layout 4.00
    ASSERT_EQ(d.duplicatas.size(), 2u);
    ASSERT_EQ(d.linhas.size(), 2u);
    int codFor = 0;
    // Processa returns the problems it found, so an empty list means everything matched. It also
    // fills the supplier code and each line's local product and factor, which Salva then relies
    // on.
    EXPECT_TRUE(s.Processa(d, codFor).empty());
    EXPECT_EQ(codFor, 901);
    EXPECT_EQ(d.linhas[0].codLocal, 9001);
    EXPECT_EQ(d.linhas[0].fator, Currency(12));

    const int ent = s.Salva(d, xml, codFor, 1);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 1);
    // Three units bought at a factor of 12 are kept as 3 in the purchase unit and 36 in the stock
    // unit.
    EXPECT_EQ(b.Um("SELECT QTDUND_ENT || '/' || QTD_PRO FROM ITENS_ENTRADA WHERE ORDEM = 1"), "3.00/36.000");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_ENTRADA WHERE COD_ENT = " + std::to_string(ent)), 2);
    // LIST promises no order of its own, so the inner query sorts the payables first. The two
    // instalments of 205.00 add up to the note's 410.00.
    EXPECT_EQ(b.Um("SELECT LIST(SEQUENCIA_CTP || ':' || VALOR_CTP || ':' || TIPO_DOC_CTP, ';') FROM"
                   " (SELECT * FROM CONTAS_PAGAR ORDER BY COD_CPT)"),
              "1:205.00:NOTA DE ENTRADA;2:205.00:NOTA DE ENTRADA");
    EXPECT_EQ(b.Um("SELECT TOTAL_ENT || '/' || TOTAL_PRODUTOS || '/' || VL_ICMS FROM ENTRADAS"),
              "410.00/410.00/73.8000");
    // Stock moves by the 36 converted units, not by the 3 on the note.
    EXPECT_EQ(b.Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 9001"), "36");

    // The same note again.
    try {
        // The data and XML are unchanged, so only the earlier import can be the cause of the
        // refusal. The counts below show that the second attempt added neither a header nor
        // payables.
        s.Salva(d, xml, codFor, 1);
        ADD_FAILURE() << "imported twice";
    } catch (const ErroImportacao& e) {
        EXPECT_STREQ(e.what(), kNotaJaImportada);
    }
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 1);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM CONTAS_PAGAR"), 2);
}

TEST_F(Importacao, NotaAlteradaDepoisDeAssinadaERecusada) {
    b.Cadastros();
    std::string xml = backoffice::purchases::testing::NotaFornecedor(2, 2, 777);
    const auto p = xml.find("<vUnTrib>5");
    // Without this stop, a failed search would hand npos to replace, which throws.
    ASSERT_NE(p, std::string::npos);
    // The price changes but the signature's digest still belongs to the old content.
    xml.replace(p, 10, "<vUnTrib>4");
    DadosNotaXml d = Carrega(xml);
    int codFor = 0;
    // The problem list is ignored here, since the refusal is expected from Salva.
    s.Processa(d, codFor);
    try {
        s.Salva(d, xml, codFor, 1);
        ADD_FAILURE() << "a changed note was saved";
    } catch (const ErroImportacao& e) {
        EXPECT_NE(std::string(e.what()).find("Assinatura"), std::string::npos) << e.what();
    }
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 0);
}

TEST_F(Importacao, AcoesCadastramEAssociam) {
    b.Cadastros();
    // With no entry taxation left, matching can still succeed but the save at the end of the test
    // cannot.
    b.Sql("DELETE FROM PRODUTO_TRIBUTACOES_ENT");
    b.Sql("DELETE FROM PRODUTO WHERE COD_PRO = 9002");
    // The registered supplier gets another CNPJ, so the note's issuer is not found and has to be
    // registered.
    b.Sql("UPDATE FORNECEDOR SET CNPJ_FOR = '00.000.000/0001-91' WHERE COD_FOR = 901");
    const std::string xml = backoffice::purchases::testing::NotaFornecedor();
    DadosNotaXml d = Carrega(xml);
    d.linhas[0].ean.clear();  // as a "SEM GTIN" line: never matched by barcode
    // The barcode is now blank on both sides, and the line must still be reported: two blanks are
    // not a match.
    b.Sql("UPDATE PRODUTO SET CODIGO_BARRA_PRO = '' WHERE COD_PRO = 9001");
    int codFor = 0;
    auto p = s.Processa(d, codFor);
    // One problem for the supplier and one for each of the two lines, in that order.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].tabela, "FORNECEDOR");
    EXPECT_EQ(p[0].problema, "NÃO ENCONTRADO");
    EXPECT_EQ(p[1].problema, "NÃO ENCONTRADO COD: 1001");
    EXPECT_EQ(p[2].seq, 2);

    // The supplier comes first because the association and the new product both take its code.
    codFor = s.CadastraFornecedor(d.fornecedor);
    EXPECT_EQ(b.Um("SELECT CNPJ_FOR || '/' || FJ_FOR FROM FORNECEDOR WHERE COD_FOR = " + std::to_string(codFor)),
              "11.222.333/0001-81/J");
    // The issuer's CEP 01001-000, a number in the XML, keeps its leading zero.
    EXPECT_EQ(b.Um("SELECT CEP_FOR FROM FORNECEDOR WHERE COD_FOR = " + std::to_string(codFor)), "01001-000");
    // Ties the supplier's code 1001 to product 9001, with 12 stock units to each unit bought.
    s.Associa(d.linhas[0], codFor, 9001, Currency(12));
    const int novo = s.CadastraProduto(d.linhas[1], codFor);
    EXPECT_EQ(b.Um("SELECT CODIGO_BARRA_PRO || '/' || ISENTO_PIS_COFINS_PRO || '/' || CST_CF_EST FROM PRODUTO"
                   " WHERE COD_PRO = " + std::to_string(novo)),
              "7891000200100/S/000");
    // The unit is stored as a code, so the query follows it back to the description, which is the
    // unit written on the note's line.
    EXPECT_EQ(b.Um("SELECT DESCRICAO FROM UNIDADE_MEDIDA WHERE CODIGO = (SELECT CODIGO_UNIDADE_ENTRADA FROM PRODUTO"
                   " WHERE COD_PRO = " + std::to_string(novo) + ")"),
              "UN");

    // A later note from the same supplier: the association is found through its code.
    DadosNotaXml outra = Carrega(xml);
    // Reading the XML again brought the barcode back. Clearing it leaves the supplier's code as
    // the way to product 9001.
    outra.linhas[0].ean.clear();
    int f2 = 0;
    EXPECT_TRUE(s.Processa(outra, f2).empty());
    EXPECT_EQ(outra.linhas[0].codLocal, 9001);
    EXPECT_EQ(outra.linhas[0].fator, Currency(12));
    EXPECT_EQ(outra.linhas[1].codLocal, novo);

    // Without an entry taxation the save stops and writes nothing.
    try {
        // The note is signed and fully matched, so it gets as far as the taxation lookup, which
        // fails on the first line's product.
        s.Salva(outra, xml, f2, 1);
        ADD_FAILURE();
    } catch (const ErroImportacao& e) {
        EXPECT_EQ(std::string(e.what()), "Erro ao Buscar Tributos Item - 9001");
        EXPECT_TRUE(e.fecha);
    }
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 0);
}

// A supplier under the Simples Nacional: each line's CSOSN needs a new ICMS
// group in the NF-e program's check; the group is registered and the note
// imported with the CSOSN on its lines.
TEST_F(Importacao, SimplesNacionalCadastraOGrupoEImporta) {
    b.Cadastros();
    b.Sql("UPDATE PRODUTO SET ICMS_CF_EST = 91 WHERE COD_PRO = 9002");
    // Without a zero-rate group the first case must report the group as missing instead of reusing
    // one.
    b.Sql("DELETE FROM GRUPO_ICMS WHERE ALIQUOTA_GRP = 0");
    // The check under test belongs to this variant, so a second service is opened on the fixture's
    // database. Trust is set per service and has to be given again.
    ImportacaoService nfe{tdb.Db(), 1, VarianteImportacao::ProgramaNFe};
    nfe.DefineConfianca({platform::cert::testing::TestPki::shared().caCert.string(), {}});
    struct Caso {
        const char* csosn;
        const char* aliquota;
        int numero;
        const char* grupo;  // NOME/ALIQUOTA/TIPO/CST/ICMS_SERVICO/ECF
        const char* linha;  // CST/PERC_ICMS/VALOR_ICMS of the first line
    };
    // Each case has its own note number, so the second is not taken for a repeat of the first. In
    // the 7% case, 25.20 of ICMS corresponds to a base of 360.00.
    const Caso casos[] = {
        {"102", "0", 5001, "ICMS TRIBUTADO 0%/0.00/TRI/040/I/S", "102/0.00/0.0000"},
        {"900", "7", 5002, "ICMS TRIBUTADO 7%/7.00/TRI/040/I/S", "900/7.00/25.2000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.csosn);
        const std::string xml =
            backoffice::purchases::testing::NotaFornecedor(2, 2, c.numero, "5102", c.aliquota, c.csosn);
        DadosNotaXml d = Carrega(xml);
        ASSERT_EQ(d.linhas.size(), 2u);
        EXPECT_EQ(d.linhas[0].cst, c.csosn);
        int codFor = 0;
        CodigosFiscais f;
        // The fiscal codes are looked up from the last line and returned in f, apart from the list
        // of problems.
        auto p = nfe.Processa(d, codFor, &d.linhas.back(), &f);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].tabela + " / " + p[0].problema + " / " + p[0].acao,
                  std::string("ICMS / NÃO ENCONTRADO %: ") + c.aliquota + " / CADASTRAR");
        // Zero stands for no group found; the registration below supplies the code.
        EXPECT_EQ(f.codIcms, 0);

        f.codIcms = nfe.CadastraIcms(d.linhas.back());
        ASSERT_GT(f.codIcms, 0);
        const std::string grp = std::to_string(f.codIcms);
        EXPECT_EQ(b.Um("SELECT NOME_GRP || '/' || ALIQUOTA_GRP || '/' || TRIM(TIPO_GRP) || '/' || CST || '/' || "
                       "ICMS_SERVICO_GRP || '/' || ECF FROM GRUPO_ICMS WHERE COD_GRP = " + grp),
                  c.grupo);

        // The check again finds the group; the note is saved with it.
        CodigosFiscais f2;
        EXPECT_TRUE(nfe.Processa(d, codFor, &d.linhas.back(), &f2).empty());
        EXPECT_EQ(f2.codIcms, f.codIcms);
        // The supplier's outgoing 5102 becomes 1102, the matching code for goods coming in.
        EXPECT_EQ(f2.codCfop, 1102);
        // The codes found from one line are passed for the whole note, which is why both items are
        // expected to carry the new group.
        const int ent = nfe.Salva(d, xml, codFor, 1, &f2);
        const std::string e = std::to_string(ent);
        EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_ENTRADA WHERE COD_GRP = " + grp + " AND COD_ENT = " + e), 2);
        // The item keeps the supplier's CSOSN in its CST column, even though the group was
        // registered with CST 040.
        EXPECT_EQ(b.Um("SELECT CST || '/' || PERC_ICMS || '/' || VALOR_ICMS FROM ITENS_ENTRADA WHERE ORDEM = 1 AND "
                       "COD_ENT = " + e),
                  c.linha);
        EXPECT_EQ(b.Um("SELECT TOTAL_ENT || '/' || TOTAL_PRODUTOS FROM ENTRADAS WHERE COD_ENT = " + e), "410.00/410.00");
    }
    // Both notes remain in the same database, which confirms that the second case added its own
    // entry.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 2);
}

}  // namespace
