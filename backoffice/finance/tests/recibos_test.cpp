// The receipt screen's 40-column receipt and the statements: the templates of
// Report/ filled as the screen fills them, read back as text and compared
// with golden files (MV_UPDATE_GOLDEN=1 rewrites them); the matrix statement;
// the open instalments of RELPENDENTE on a real database; and the matrix
// printouts sent to a port (a file and a pseudo-terminal).
#include <backoffice/finance/extratos.h>
#include <common/matrix_printer.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/template.h>
#include <platform/report/textoutput.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
namespace rp = platform::report;
using platform::sys::Currency;

// Takes the amount with a decimal comma and no thousands separator, as in "1046,25".
Currency C(const char* t) { return Currency::FromString(t); }

// Binary mode keeps carriage returns and form feeds as they are, which the byte comparisons of the
// printer test rely on. A file that can't be opened yields an empty string rather than an error.
std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The ASSERT leaves only this helper, so the calling test goes on after a missing golden file.
void ConfereGolden(const std::string& texto, const char* nome) {
    const std::string arquivo = std::string(MV_RECEBER_GOLDEN) + "/" + nome;
    // Only the presence of the variable counts, so even MV_UPDATE_GOLDEN=0 rewrites the file. The
    // temporary stream is closed at the end of the statement, so the comparison below reads the
    // complete new text.
    if (std::getenv("MV_UPDATE_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << texto;
    ASSERT_TRUE(std::filesystem::exists(arquivo)) << arquivo;
    EXPECT_EQ(texto, Le(arquivo)) << nome;
}

// The program folder with the project's templates in its Report folder.
class Extratos : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The templates are copied so that a test can delete them to provoke the missing-file
        // errors without touching the project's own. GoogleTest builds a new fixture for each
        // test, so a deletion doesn't reach the next one.
        std::filesystem::create_directories(home.File("Report"));
        for (const char* m : {"ReciboConvenio_40.fr3", "Extrato_Cliente.fr3", "Extrato_Contas_Receber.fr3",
                              "recibo_contas.fr3", "recibo_contas_mod2.fr3"})
            std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/" + m, home.File("Report/") + m);
    }
    // The folder goes away with the fixture, so the variable must not keep pointing at it for
    // later tests in the same process.
    void TearDown() override { ::unsetenv("MV_HOME"); }

    // The open list as the receipt screen fills it.
    void Extrato(pdb::MemDataSet& m) {
        m.AddFieldDef("COD_CTR", pdb::DataType::Integer);
        m.AddFieldDef("PARC", pdb::DataType::String, 5);
        m.AddFieldDef("DATA_CTR", pdb::DataType::Date);
        m.AddFieldDef("VENCTO_CTR", pdb::DataType::Date);
        m.AddFieldDef("DIAS", pdb::DataType::Integer);
        m.AddFieldDef("DIAS_ATRASO", pdb::DataType::Integer);
        m.AddFieldDef("VALOR", pdb::DataType::Currency);
        m.AddFieldDef("ACRESCIMO", pdb::DataType::Currency);
        m.AddFieldDef("TOTAL", pdb::DataType::Currency);
        m.CreateDataSet();
        // emissao and vencto are day offsets from hoje: -45 gives a due date of 16/01/2026. dias
        // is the same distance with the sign turned, positive when overdue.
        struct L { int cod; const char* parc; int emissao, vencto, dias; const char *valor, *juros, *total; };
        // The overdue totals add up to 103,75 + 101,25 = 205,00 and the one still to fall due is
        // 90,00; the page statement test passes these two sums, so change them together.
        for (const L& l : {L{42, "00001", -75, -45, 45, "100", "3,75", "103,75"},
                           L{43, "00002", -75, -15, 15, "100", "1,25", "101,25"},
                           L{44, "00003", -75, 15, -15, "90", "0", "90"}}) {  // not due: -15 days late
            m.Append();
            m.FieldByName("COD_CTR").SetAsInteger(l.cod);
            m.FieldByName("PARC").SetAsString(l.parc);
            m.FieldByName("DATA_CTR").SetAsDateTime(platform::sys::IncDay(hoje, l.emissao));
            m.FieldByName("VENCTO_CTR").SetAsDateTime(platform::sys::IncDay(hoje, l.vencto));
            m.FieldByName("DIAS").SetAsInteger(l.dias);
            m.FieldByName("DIAS_ATRASO").SetAsInteger(-l.vencto);
            m.FieldByName("VALOR").SetAsCurrency(C(l.valor));
            m.FieldByName("ACRESCIMO").SetAsCurrency(C(l.juros));
            m.FieldByName("TOTAL").SetAsCurrency(C(l.total));
            m.Post();
        }
    }
    // The page statement's rows are 5 mm high: one text line each.
    std::string Texto(rp::Report& r, int colunas, double linha = 25.4 / 6) {
        // The default line height, 25.4 / 6 = 4.23 mm, is six lines to the inch.
        rp::TextOutputOptions o;
        o.columns = colunas;
        o.lineHeight = linha;
        // The clock is fixed at noon of hoje (half a day is 0.5), so nothing that depends on the
        // current time can make the golden texts differ from run to run.
        return rp::renderText(r, o, {.now = hoje + 0.5});
    }

    platform::sys::TempFolder home{"mvext"};
    double hoje = platform::sys::EncodeDate(2026, 3, 2);
    f::ClienteExtrato cliente =
        f::TextosClienteExtrato(53, "MARIA DAS GRAÇAS OLIVEIRA", "RUA DAS FLORES", "120", "80010-000", "CURITIBA", "PR");
};

TEST_F(Extratos, CustomerTextsOfTheStatements) {
    EXPECT_EQ(cliente.cliente, "53 - MARIA DAS GRAÇAS OLIVEIRA");
    EXPECT_EQ(cliente.endereco, "RUA DAS FLORES, 120");  // the 40-column statement: no postal code
    EXPECT_EQ(cliente.enderecoCep, "RUA DAS FLORES, 120 CEP: 80010-000");
    EXPECT_EQ(cliente.municipio, "CURITIBA - PR");
}

TEST_F(Extratos, FortyColumnReceiptWithAndWithoutTheOpenInstalments) {
    pdb::MemDataSet recibo;
    recibo.AddFieldDef("QTD_PARC", pdb::DataType::String, 12);
    recibo.AddFieldDef("VENCTO_CTR", pdb::DataType::Date);
    recibo.AddFieldDef("VLRPAGO_CTR", pdb::DataType::Currency);
    recibo.CreateDataSet();
    // The two payments add up to 103,75 + 1046,25 = 1150,00, the total given below as the
    // ready-made text "1.150,00".
    for (auto [p, v, d] : {std::tuple{"1/3", "103,75", -45}, std::tuple{"2/3", "1046,25", -15}}) {
        recibo.Append();
        recibo.FieldByName("QTD_PARC").SetAsString(p);
        recibo.FieldByName("VLRPAGO_CTR").SetAsCurrency(C(v));
        recibo.FieldByName("VENCTO_CTR").SetAsDateTime(platform::sys::IncDay(hoje, d));
        recibo.Post();
    }
    pdb::MemDataSet pendentes;
    pendentes.AddFieldDef("QTD_PARC", pdb::DataType::String, 12);
    pendentes.AddFieldDef("VENCTO_CTR", pdb::DataType::Date);
    pendentes.AddFieldDef("VALOR_CTR", pdb::DataType::Currency);
    pendentes.AddFieldDef("VALOR_PENDENTE", pdb::DataType::Currency);
    pendentes.CreateDataSet();
    pendentes.Append();
    pendentes.FieldByName("QTD_PARC").SetAsString("3/3");
    pendentes.FieldByName("VENCTO_CTR").SetAsDateTime(platform::sys::IncDay(hoje, 15));
    pendentes.FieldByName("VALOR_CTR").SetAsCurrency(C("100"));
    pendentes.FieldByName("VALOR_PENDENTE").SetAsCurrency(C("90"));  // 10,00 returned
    pendentes.Post();

    // The last member points to the open instalments; null leaves their section out of the
    // receipt. It is a plain pointer, so the data set has to outlive its use.
    f::DadosRecibo40 d{"MERCADO DEMONSTRAÇÃO LTDA", "02/03/2026", "MARIA DAS GRAÇAS OLIVEIRA - PR", "123.456.789-09",
                       "1.150,00", nullptr};
    auto sem = f::MontaRecibo40(d, recibo);
    const std::string semPendentes = Texto(sem, 40);
    EXPECT_EQ(semPendentes.find("Parcelas Pendentes"), std::string::npos) << semPendentes;
    d.pendentes = &pendentes;
    // recibo has already been walked by the first rendering, so the second receipt can't count on
    // a cursor that still stands on the first row.
    auto com = f::MontaRecibo40(d, recibo);
    const std::string texto = Texto(com, 40);
    EXPECT_NE(texto.find("Total Pendente:"), std::string::npos) << texto;
    ConfereGolden(texto, "recibo_40.txt");

    // Done last, because both receipts above need the template.
    std::filesystem::remove(home.File("Report/ReciboConvenio_40.fr3"));
    try {
        f::MontaRecibo40(d, recibo);
        ADD_FAILURE() << "a missing template prints nothing";
    } catch (const std::exception& e) {
        // This message carries the folder as well as the file name, while the two statements name
        // the file alone.
        EXPECT_EQ(std::string(e.what()), "Arquivo " + home.File("Report/") + "ReciboConvenio_40.fr3 não encontrado!");
    }
}

TEST_F(Extratos, StatementsInFortyColumnsAndOnAPage) {
    pdb::MemDataSet extrato;
    Extrato(extrato);
    auto quarenta = f::MontaExtrato40(cliente, extrato);
    const std::string t40 = Texto(quarenta, 40);
    EXPECT_EQ(t40.find("CEP"), std::string::npos) << t40;
    ConfereGolden(t40, "extrato_40.txt");

    auto pagina = f::MontaExtratoPagina("MERCADO DEMONSTRAÇÃO LTDA", cliente, C("205"), C("90"), extrato);
    // The amounts are turned into text with two decimals when the report is built, before any
    // rendering.
    EXPECT_EQ(pagina.variable("VLR_VENCIDO").rawText(), "205,00");
    EXPECT_EQ(pagina.variable("VLR_VENCER").rawText(), "90,00");
    const std::string tp = Texto(pagina, 100, 5);
    EXPECT_NE(tp.find("RUA DAS FLORES, 120 CEP: 80010-000"), std::string::npos) << tp;
    ConfereGolden(tp, "extrato_pagina.txt");

    for (const char* m : {"Extrato_Cliente.fr3", "Extrato_Contas_Receber.fr3"})
        std::filesystem::remove(home.File("Report/") + m);
    // Nothing is rendered here: the exception has to come from the building call itself. The
    // conditional picks one of the two calls per round, and the empty braces stand for zero
    // amounts.
    for (bool q : {true, false})
        try {
            q ? f::MontaExtrato40(cliente, extrato) : f::MontaExtratoPagina("", cliente, {}, {}, extrato);
            ADD_FAILURE();
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), q ? "Arquivo Extrato_Cliente.fr3 não encontrado!"
                                               : "Arquivo Extrato_Contas_Receber.fr3 não encontrado!");
        }
}

// The page receipts shipped in Report/ take the screen's variables.
TEST_F(Extratos, PageReceiptTemplatesTakeTheScreensVariables) {
    const double d = hoje;
    const std::vector<f::ParcelaRecebida> r = {{42, 1, d, C("200"), Currency(), C("150")},
                                               {43, 1, d, C("100"), Currency(), C("100")}};
    // The same received instalments are used in both rounds, once with one code chosen and once
    // with both.
    for (std::vector<int> codigos : {std::vector<int>{42}, std::vector<int>{42, 43}}) {
        const auto recibo = f::MontaReciboPagina(r, codigos, 0);
        // The result can be empty and is dereferenced below, hence the ASSERT.
        ASSERT_TRUE(recibo);
        auto t = rp::loadTemplate(recibo->modelo);
        t.setVariable("data_extenso", "segunda-feira, 2 de março de 2026");
        t.setVariable("valor", recibo->valor);
        t.setVariable("valor_extenso", recibo->valorExtenso);
        t.setVariable("numero", recibo->numero);
        t.setVariable("recebido", "MARIA DAS GRAÇAS OLIVEIRA - PR");
        t.setVariable("empresa", "MERCADO DEMONSTRAÇÃO LTDA");
        t.setVariable("local", "CURITIBA - PR");
        const std::string texto = Texto(t, 80);
        // The expected texts are built from the returned number and amount, so this checks that
        // the template prints what it was given, not how those values were worked out.
        EXPECT_NE(texto.find("Nº " + recibo->numero), std::string::npos) << texto;
        EXPECT_NE(texto.find("R$ " + recibo->valor), std::string::npos) << texto;
    }
}

TEST_F(Extratos, MatrixStatementMatchesItsGoldenText) {
    f::ExtratoMatriz e;
    e.data = hoje;
    e.codCli = 53;
    e.cliente = "MARIA DAS GRAÇAS OLIVEIRA - PR";
    e.linhasFinal = 2;
    // The last amount of each row is worked out by hand: 1250 - 50 + 45 = 1245, and 100 + 3,75 =
    // 103,75. The row due in 15 days has 0 days here, unlike the -15 of the open list above.
    e.linhas = {{42, 1, platform::sys::IncDay(hoje, -45), 45, C("100"), Currency(), C("3,75"), C("103,75")},
                {43, 2, platform::sys::IncDay(hoje, -150), 150, C("1250"), C("50"), C("45"), C("1245")},
                {44, 1, platform::sys::IncDay(hoje, 15), 0, C("90"), Currency(), Currency(), C("90")}};
    const auto m = f::MontaExtratoMatriz(e);
    EXPECT_EQ(m.Cpi(), 17);
    ConfereGolden(m.Texto(), "extrato_matriz.txt");
}

// RELPENDENTE: the open instalments of every company, "n/total" for a sale's.
TEST(ParcelasPendentes, OpenInstalmentsOfEveryCompanyWithTheirShareOfTheSale) {
    db::testing::TempDatabase tdb;
    db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql", "demo/0053_contas_receber.sql"});
    pdb::Query q(tdb.Db());
    // Instalments 1 and 2 become a sale of two, instalment 3 gets 10,00 returned, and instalment 1
    // is paid and so drops out of the open ones.
    for (const char* sql : {"UPDATE CONTAS_RECEBER SET COD_VENDA = 1 WHERE COD_CLI = 53 AND PARCELA_CTR IN (1, 2)",
                            "UPDATE CONTAS_RECEBER SET DEVOLUCAO_CTR = 10 WHERE COD_CLI = 53 AND PARCELA_CTR = 3",
                            "UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 "
                            "WHERE COD_CLI = 53 AND PARCELA_CTR = 1"}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // The query under test runs in a transaction of its own, which sees these updates only once
    // they are committed.
    tdb.Db().DefaultTransaction().Commit();
    pdb::Transaction tr(tdb.Db());
    pdb::Query p(tdb.Db(), tr);
    f::BuscaParcelasPendentes(p, 53);
    std::vector<std::pair<std::string, std::string>> visto;
    for (; !p.Eof(); p.Next())
        visto.emplace_back(p.FieldByName("QTD_PARC").AsString(),
                           p.FieldByName("VALOR_PENDENTE").AsCurrency().ToString());
    // The total in "2/2" still counts the paid instalment 1. The third belongs to no sale, so its
    // number stands alone, and 100 - 10 returned leaves 90.
    EXPECT_EQ(visto, (std::vector<std::pair<std::string, std::string>>{{"2/2", "100"}, {"3", "90"}}));
    // The loop above left p at its end, so the function must go back to the first row by itself to
    // return both.
    const auto linhas = f::ParcelasPendentesDe(p);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].devolucao, C("10"));
}

// The printer's port: a file receives the page's ESC/P bytes, without the
// form feed on continuous paper; the station's settings say where to.
TEST(SaidaMatricial, PageBytesGoToThePortAndTheSettingsChooseTheOutput) {
    platform::sys::TempFolder home("mvport");
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    EXPECT_TRUE(common::LeSaidaMatricial().visualizar) << "no setting: the preview";
    EXPECT_EQ(common::LeSaidaMatricial().porta, "");
    platform::sys::TIniFile ini(home.File("dovuzazodav.ini"));
    ini.WriteString("ConfiguracaoLocal", "visualizarrelatorios", "0");
    ini.WriteString("ConfiguracaoLocal", "CaminhoImpressora", home.File("lpt1.prn"));
    // The settings are read afresh at each call, and the ini object is still alive here, so its
    // writes must already be in the file.
    const auto s = common::LeSaidaMatricial();
    EXPECT_FALSE(s.visualizar);
    EXPECT_EQ(s.porta, home.File("lpt1.prn"));

    common::TMatriz m(55, 17);
    m.Imp(1, 1, "RECIBO");
    m.ImpF(2, 3, "Ação");
    common::TMatrixPrinter::Imprime(m, s.porta, false);
    EXPECT_EQ(Le(s.porta), m.EscP());
    // ESC @ resets the printer, ESC P selects 10 characters per inch and 0x0F condenses them to
    // about 17. Column 3 becomes two leading spaces, ESC E and ESC F switch bold on and off, and
    // the accents are dropped. The literal is split after \x1b because E, A and F are hex digits
    // and would be read as part of the escape.
    EXPECT_EQ(Le(s.porta), std::string("\x1b@\x1bP\x0fRECIBO\r\n  \x1b" "EAcao\x1b" "F\r\n\f"));
    common::TMatrixPrinter::Imprime(m, s.porta, true);
    // This also shows that the file is replaced, not appended to: the form feed of the first
    // printing would otherwise still be there.
    EXPECT_EQ(Le(s.porta).find('\f'), std::string::npos);
    // A serial printer's port: a pseudo-terminal in raw mode gets the same bytes.
    {
        // O_NOCTTY keeps the terminal from becoming the controlling one of the test process. The
        // other side can be opened only after grantpt and unlockpt.
        const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(mestre, 0);
        ASSERT_EQ(::grantpt(mestre), 0);
        ASSERT_EQ(::unlockpt(mestre), 0);
        const std::string escravo = ::ptsname(mestre);
        // Held open until the end, so the raw mode set here is still in force when the printer
        // opens the port, and the master side can be read after the printer has closed it.
        const int fd = ::open(escravo.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // Without raw mode the terminal's output processing could turn each \n into \r\n and the
        // bytes would no longer match.
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        // The whole page is written before anything is read, so it has to fit in the terminal's
        // buffer; this one is 26 bytes.
        common::TMatrixPrinter::Imprime(m, escravo, false);
        std::string lido;
        char buf[256];
        // A read may return only part of the page, so the pieces are gathered up to the expected
        // length. After two seconds without data the loop gives up, and the comparison below fails
        // instead of the test hanging.
        while (lido.size() < m.EscP().size()) {
            pollfd p{mestre, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n <= 0) break;
            lido.append(buf, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(lido, m.EscP());
        ::close(fd);
        ::close(mestre);
    }
    // An empty port and a path in a folder that doesn't exist must both raise an error, so that a
    // page which went nowhere isn't taken as printed.
    EXPECT_THROW(common::TMatrixPrinter::Imprime(m, "", true), std::exception);
    EXPECT_THROW(common::TMatrixPrinter::Imprime(m, home.File("nao/existe.prn"), true), std::exception);
    ::unsetenv("MV_HOME");
}

}  // namespace
