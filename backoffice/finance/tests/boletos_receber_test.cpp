// A boleto generated from an instalment, printed to PDF through the boleto
// printer with a Bradesco issuer: zbarimg reads the title's 44-digit bar code.
#include <backoffice/finance/boletos_receber.h>
#include <backoffice/finance/receber.h>

#include <boleto/print/boletofcfr.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;

// Collects what the command writes to stdout; stderr and the exit status are not returned. A pipe
// that cannot be opened also yields an empty string, so callers read "" as no answer.
std::string Shell(const std::string& command) {
    std::array<char, 4096> buf{};
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // fgets stops at each newline or when the buffer is full, so a line longer than the buffer is
    // appended in pieces and nothing is cut.
    if (!pipe) return out;
    while (std::fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    return out;
}

TEST(BoletosReceber, ThePrintedBoletoCarriesTheTitlesBarCode) {
    // "command -v" prints the tool's path, or nothing when it is absent, so an empty answer means
    // there is no way to read the bar code back.
    if (Shell("command -v zbarimg 2>/dev/null").empty() || Shell("command -v pdftoppm 2>/dev/null").empty())
        GTEST_SKIP() << "zbarimg or pdftoppm is not installed";
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    db::testing::TempDatabase tdb;
    db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql", "demo/0053_contas_receber.sql"});
    {
        pdb::Query q(tdb.Db());
        // The counter NOSSO_NUMERO starts at 41 for issuer 1, so the title generated below must
        // carry 42.
        for (const char* sql : {"INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, NOSSO_NUMERO, TIPO_REMESSA, DIAS_PROTESTO, "
                                "ESPECIE_DOC, ACEITE, CARTEIRA, MULTA_ATRASO, VALOR_DIA_ATRASO) VALUES (1, 1, 237, 41, 1, 5, "
                                "'DM', 'N', '09', 2, 0.35)",
                                "UPDATE PARAMETROS SET COD_CEDENTE = '1'"}) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        // The rows are committed here because the steps below open transactions of their own.
        tdb.Db().DefaultTransaction().Commit();
    }
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    std::vector<f::LinhaRecebimento> linhas;
    {
        pdb::Transaction tr(tdb.Db());
        pdb::MemDataSet lista;
        f::FiltroAReceber filtro;
        filtro.codCli = 53;
        filtro.dataJuros = platform::sys::Date();
        rec.BuscaAReceber(tr, lista, filtro);
        // LinhaDe reads the record the list stands on, so one instalment of customer 53 goes into
        // the selection.
        linhas.push_back(f::Recebimento::LinhaDe(lista));
        tr.Commit();
    }
    ASSERT_TRUE(rec.GeraBoletos(linhas).ok);

    boleto::TOrviBoleto b;
    b.Banco().SetTipoCobranca(boleto::cobBradesco);
    auto& c = b.Cedente();
    c.Nome = "MERCADO DEMONSTRACAO LTDA";
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("98765");
    c.ContaDigito = "4";
    c.CodigoCedente = "4567";
    pdb::Transaction tr(tdb.Db());
    pdb::Query q(tdb.Db(), tr);
    rec.BuscaBoletos(q, 53, 1);
    // The issuer is checked before the titles are filled: row 0 must carry issuer 1, and an empty
    // string from PreencheTitulos means no error.
    ASSERT_EQ(f::CedenteDosBoletos(q, {0}), 1);
    ASSERT_EQ(f::PreencheTitulos(q, {0}, b), "");
    q.Close();
    tr.Commit();
    ASSERT_EQ(b.ListadeBoletos().Count(), 1u);
    // 41 + 1 = 42, padded with zeros to 11 digits.
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00000000042");  // the issuer's counter, in the bank's width

    platform::sys::TempFolder pasta{"mvbol"};
    boleto::TOrviBoletoFCFR fc;
    fc.SetOrviBoleto(&b);
    fc.FastReportFile = std::string(MV_FONTES) + "/boleto/print/tests/data/boleto_teste.rpt";
    fc.SetDirLogo(pasta.Path());
    fc.SetNomeArquivo(pasta.Path() + "boletos");
    const std::string pdf = fc.GerarPDF();
    const std::string barras = b.Banco().MontarCodigoBarras(b.ListadeBoletos()[0]);
    ASSERT_EQ(barras.size(), 44u);
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly p1.png,
    // the name zbarimg is given.
    Shell("pdftoppm -r 300 -gray -png -f 1 -l 1 -singlefile '" + pdf + "' '" + pasta.Path() + "p1'");
    // zbarimg prints the symbology before the digits, here interleaved 2 of 5, and ends with a
    // newline; both belong to the expected text.
    EXPECT_EQ(Shell("zbarimg --quiet '" + pasta.Path() + "p1.png' 2>/dev/null"), "I2/5:" + barras + "\n");
    common::DefineVerificaAcesso({});
}

TEST(BoletosReceber, TwoIssuersInOneSelectionPrintNothing) {
    pdb::MemDataSet q;
    q.AddFieldDef("COD_CEDENTE", pdb::DataType::Integer);
    q.CreateDataSet();
    for (int c : {1, 2}) {
        q.Append();
        q.FieldByName("COD_CEDENTE").SetAsInteger(c);
        q.Post();
    }
    boleto::TOrviBoleto b;
    // Rows 0 and 1 carry issuers 1 and 2. The refusal must come before any title is added, so the
    // list stays empty.
    EXPECT_EQ(f::PreencheTitulos(q, {0, 1}, b), f::kCedentesDiferentes);
    EXPECT_EQ(b.ListadeBoletos().Count(), 0u);
}

}  // namespace
