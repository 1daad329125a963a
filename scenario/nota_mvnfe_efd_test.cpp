// An invoice saved by the NF-e program (its invoice form's service) on the demo station, with
// IPI, an item's own discount, quantities and prices of three decimals, three ICMS rates, a
// base reduction and freight; then the back office's EFD ICMS/IPI, EFD Contribuições and
// Sintegra of the month. Each file declares it as its NF-e does: C170 VL_ITEM the goods (not
// the program's item total of goods + IPI) adding up to VL_MERC, C190 per combination from its
// items (goods - discount + freight share + IPI) adding up to VL_DOC, C100's ICMS the sum of
// the C190s', VL_RED_BC the amount left out of the base, the exits book and Sintegra's 50 the
// same lines; the published checkers take the files. Two programs' code: it lives here.
#include <backoffice/fiscal/efd_contrib.h>
#include <backoffice/fiscal/efd_fiscal.h>
#include <backoffice/fiscal/sintegra.h>
#include <backoffice/fiscal/tests/checador_sped.h>
#include <common/register_forms.h>
#include <db/demo_station.h>
#include <fiscal/sped/tests/testutil.h>
#include <nfeprogram/nota_fiscal.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace pdb = platform::db;
using platform::sys::Currency;

Currency C(const char* s) { return Currency::FromString(s); }

using fiscal::sped::testutil::Campos;

// The registers `regs` of the document whose C100 carries `numero` (NUM_DOC, nine digits).
std::vector<std::vector<std::string>> DoDocumento(const std::string& arquivo, const std::string& numero,
                                                  const std::string& reg, std::vector<std::string>& c100) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(arquivo, std::ios::binary);
    bool dentro = false;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        const auto f = Campos(l);
        if (f.empty()) continue;
        if (f[0] == "C100") {
            dentro = f.size() > 7 && f[1] == "1" && f[7] == numero;
            if (dentro) c100 = f;
        } else if (dentro && f[0] == reg) {
            out.push_back(f);
        } else if (f[0] != "C101" && f[0] != "C110" && f[0] != "C170" && f[0] != "C190" && f[0] != "C195") {
            dentro = false;
        }
    }
    return out;
}

nfeprogram::ItemNotaFiscal Item(int cod, const char* q, const char* u, const char* aliq, const char* red,
                                const char* cst, const char* ipi, const char* desconto, const char* cstIpi = "50") {
    nfeprogram::ItemNotaFiscal i;
    i.codPro = cod;
    i.quant = C(q);
    i.unit = C(u);
    i.aliqIcms = C(aliq);
    i.reducao = C(red);
    i.aliqIpi = C(ipi);
    i.cfop = "5102";
    i.codGrp = 1;
    i.cst = cst;
    i.cstIpi = cstIpi;
    i.cstPis = i.cstCofins = "01";  // the products' own, as the form brings them
    i.aliqPis = C("1.65");
    i.aliqCofins = C("7.60");
    i.unidade = "UN";
    i.desconto = C(desconto);
    nfeprogram::RecalculaLinha(i, i.desconto > Currency() ? nfeprogram::ModoLinha::Valor : nfeprogram::ModoLinha::Quantidade);
    return i;
}

TEST(NotaDoProgramaNFeNosArquivos, IpiDescontoDoItemTresDecimaisEReducao) {
    platform::sys::TempFolder home{"nota-mvnfe-efd"}, dados{"nota-mvnfe-efd-dados"};
    const db::DemoStation st = db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    pdb::ConnectionSettings cs;
    cs.database = st.database;
    pdb::Database base(cs);
    base.Open();
    const auto exec = [&](const std::string& sql) {
        pdb::Transaction t(base);
        pdb::TransactionScope s(t);
        pdb::Query q(base, t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    };
    // Set-up writes (named in the README): the services are under test, not the windows that set these.
    // The books kept (the demo leaves "Gerar Sintegra" off), the CFOP of invoices.
    exec("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S' WHERE COD_EMP = 1");
    exec("UPDATE CFOP SET REGISTRADO_ECF = 'N' WHERE COD_CFO = 5102");
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });

    // Goods 15,25 (1,235 x 12,345) less 1,11 with IPI 5 % at 18 %; 19,44 (2,5 x 7,777) at 12 %;
    // 33,30 (0,333 x 99,999) reduced by 33,33 % at 7 % with IPI 15 %; freight 3,33 shared
    // 0,75 / 0,95 / 1,63 by the goods.
    nfeprogram::NotaFiscalDigitada n;
    auto& c = n.cabecalho;
    c.tipo = nfeprogram::kTipoVendas;
    c.codCliFor = 2;
    c.contribuinte = true;
    c.codTpv = 1;
    c.codTra = 1;
    c.modelo = "55";
    c.serie = "1";
    c.emissao = c.saida = platform::sys::Date();
    c.hora = "  :  ";
    c.frete = C("3.33");
    n.itens = {Item(2701, "1.235", "12.345", "18", "0", "000", "5", "1.11"),
               Item(2702, "2.5", "7.777", "12", "0", "000", "0", "0"),
               Item(2701, "0.333", "99.999", "7", "33.33", "020", "15", "0")};
    nfeprogram::NotaFiscalService svc(base, 1);
    const auto g = svc.Grava(n);
    // A second note: 3 x 10,00 at 18 % with IPI 10 % typed on an item whose CST IPI is 53 (not
    // taxed): no IPI in the note, its book or the files.
    c.codNf = c.numero = 0;  // a new note
    c.frete = Currency();
    n.itens = {Item(2702, "3", "10", "18", "0", "000", "10", "0", "53")};
    const auto semIpi = svc.Grava(n);
    common::DefineVerificaAcesso({});
    const pdb::Binds nf{{"N", g.codNf}};
    ASSERT_EQ(pdb::QueryValue(base, "SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = :N", nf)->AsCurrency(),
              C("75.97"));
    char numero[16], numeroSemIpi[16];
    std::snprintf(numero, sizeof numero, "%09d", g.numero);
    std::snprintf(numeroSemIpi, sizeof numeroSemIpi, "%09d", semIpi.numero);
    const pdb::Binds nf2{{"N", semIpi.codNf}};
    EXPECT_EQ(pdb::QueryValue(base, "SELECT VALOR_IPI_NF FROM NOTA_FISCAL WHERE COD_NF = :N", nf2)->AsCurrency(), Currency());
    EXPECT_EQ(pdb::QueryValue(base, "SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = :N", nf2)->AsCurrency(), C("30"));
    EXPECT_EQ(pdb::QueryValue(base, "SELECT R.VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS R WHERE R.CODIGO_SAIDA = :N", nf2)
                  ->AsCurrency(),
              C("30"))
        << "the book of the note without IPI";

    // The exits book: the note's total in lines by CFOP and rate, each its items' operation.
    const int reg = static_cast<int>(pdb::QueryInt(base, "SELECT CODIGO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N", nf));
    const std::map<std::string, const char*> linhas{{"18", "15.65"}, {"12", "20.39"}, {"7", "39.93"}};
    for (const auto& [aliq, total] : linhas)
        EXPECT_EQ(pdb::QueryValue(base,
                                  "SELECT VALOR_TOTAL FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :R AND ALIQUOTA = " +
                                      aliq,
                                  {{"R", reg}})
                      ->AsCurrency(),
                  C(total))
            << "the book's line at " << aliq << " %";

    const auto ini = platform::sys::StartOfTheMonth(platform::sys::Date());
    const auto fim = platform::sys::Date();
    const std::string pasta = home.Path() + "arquivos/";
    fs::create_directories(pasta);
    {
        backoffice::fiscal::TdmEFDFiscal efd;
        backoffice::fiscal::ProgressoSped p;
        std::string log;
        p.linha = [&](const std::string& t, int) { log += t + "\n"; };
        try {
            ASSERT_TRUE(efd.GeraSped(base, 1, ini, fim, p, pasta)) << log;
        } catch (const backoffice::fiscal::EEFDFiscalDados& e) {
            std::string faltas;
            for (const auto& l : e.Linhas()) faltas += "\n" + l;
            FAIL() << e.what() << faltas;
        }
        std::string arquivo;
        for (const auto& e : fs::directory_iterator(pasta + "SPED_Fiscal")) arquivo = e.path().string();
        std::vector<std::string> c100;
        const auto c190 = DoDocumento(arquivo, numero, "C190", c100);
        ASSERT_GE(c100.size(), 25u) << "the note's C100 in " << arquivo;
        EXPECT_EQ(c100[11], "75,97") << "VL_DOC";
        EXPECT_EQ(c100[15], "67,99") << "VL_MERC";
        // CST, CFOP, rate: VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC, VL_IPI.
        const std::map<std::string, std::vector<std::string>> esperado{
            {"000|5102|18,00", {"15,65", "16,00", "2,88", "0,00", "0,76"}},
            {"000|5102|12,00", {"20,39", "20,39", "2,45", "0,00", "0,00"}},
            {"020|5102|7,00", {"39,93", "23,29", "1,63", "11,64", "5,00"}}};
        ASSERT_EQ(c190.size(), esperado.size());
        Currency icms;
        for (const auto& f : c190) {
            const auto e = esperado.find(f[1] + "|" + f[2] + "|" + f[3]);
            ASSERT_NE(e, esperado.end()) << f[1] << " " << f[2] << " " << f[3];
            EXPECT_EQ((std::vector<std::string>{f[4], f[5], f[6], f[9], f[10]}), e->second) << e->first;
            std::string v = f[6];
            v[v.find(',')] = '.';
            icms += C(v.c_str());
        }
        EXPECT_EQ(c100[21], "6,96") << "C100 VL_ICMS, the sum of its C190";
        EXPECT_EQ(icms, C("6.96"));
        // The note without IPI: VL_DOC, VL_MERC and VL_IPI; its C190 VL_OPR, base, ICMS, VL_RED_BC, VL_IPI.
        std::vector<std::string> c100b;
        const auto c190b = DoDocumento(arquivo, numeroSemIpi, "C190", c100b);
        ASSERT_GE(c100b.size(), 25u) << "the second note's C100 in " << arquivo;
        EXPECT_EQ((std::vector<std::string>{c100b[11], c100b[15], c100b[24]}),
                  (std::vector<std::string>{"30,00", "30,00", "0,00"}));
        ASSERT_EQ(c190b.size(), 1u);
        EXPECT_EQ((std::vector<std::string>{c190b[0][4], c190b[0][5], c190b[0][6], c190b[0][9], c190b[0][10]}),
                  (std::vector<std::string>{"30,00", "30,00", "5,40", "0,00", "0,00"}));
        const auto [rc, saida] = backoffice::fiscal::testing::ConfereSped(arquivo, "--icms");
        if (rc != -2) {
            EXPECT_EQ(rc, 0) << saida;
        }
    }
    {
        backoffice::fiscal::TDMefd contrib(false);
        backoffice::fiscal::EfdContribPedido p;
        p.dataIni = ini;
        p.dataFim = fim;
        p.codEmp = 1;
        p.codUsu = 1;
        p.pasta = pasta + "SPEDPisCofins/";
        p.arquivo = backoffice::fiscal::ArquivoEfdContrib(ini);
        const std::string arquivo = contrib.Gera(base, p).arquivo;
        std::vector<std::string> c100;
        const auto c170 = DoDocumento(arquivo, numero, "C170", c100);
        ASSERT_GE(c100.size(), 20u) << "the note's C100 in " << arquivo;
        EXPECT_EQ(c100[15], "67,99") << "VL_MERC";
        // VL_ITEM, VL_DESC, VL_BC_IPI, VL_IPI of each item.
        const std::vector<std::vector<std::string>> esperado{{"15,25", "1,11", "15,25", "0,76"},
                                                             {"19,44", "0,00", "", ""},
                                                             {"33,30", "0,00", "33,30", "5,00"}};
        ASSERT_EQ(c170.size(), esperado.size());
        for (std::size_t k = 0; k < c170.size(); ++k) {
            EXPECT_EQ(c170[k][6], esperado[k][0]) << "C170 " << k + 1 << " VL_ITEM";
            EXPECT_EQ(c170[k][7], esperado[k][1]) << "C170 " << k + 1 << " VL_DESC";
            if (!esperado[k][2].empty()) {
                EXPECT_EQ(c170[k][21], esperado[k][2]) << "C170 " << k + 1 << " VL_BC_IPI";
                EXPECT_EQ(c170[k][23], esperado[k][3]) << "C170 " << k + 1 << " VL_IPI";
            }
        }
        // The item without IPI: its CST IPI, and neither base, rate nor value.
        std::vector<std::string> c100b;
        const auto c170b = DoDocumento(arquivo, numeroSemIpi, "C170", c100b);
        ASSERT_EQ(c170b.size(), 1u);
        EXPECT_EQ(c170b[0][6], "30,00") << "VL_ITEM";
        EXPECT_EQ(c170b[0][19], "53") << "CST_IPI";
        for (int k : {21, 22, 23})
            EXPECT_TRUE(c170b[0][k].empty() || c170b[0][k] == "0,00") << "field " << k + 1 << ": " << c170b[0][k];
        const auto [rc, saida] = backoffice::fiscal::testing::ConfereSped(arquivo, "--contribuicoes");
        if (rc != -2) {
            EXPECT_EQ(rc, 0) << saida;
        }
    }
    // Sintegra's records 50 of the note: the book's lines.
    backoffice::fiscal::OpcoesSintegra o;
    o.inicio = ini;
    o.fim = fim;
    o.codEmp = 1;
    o.r60M = o.r60A = o.r60D = o.r60I = o.r60R = o.r61 = o.r61R = o.r70 = o.r74 = o.r75 = false;
    const std::string sintegra = pasta + "sintegra.txt";
    backoffice::fiscal::GeraArquivoSintegra(cs, o, sintegra, {});
    std::ifstream in(sintegra, std::ios::binary);
    std::map<std::string, std::string> r50;  // rate (4 digits) -> accounting value (13 digits)
    for (std::string l; std::getline(in, l);)
        if (l.rfind("50", 0) == 0 && l.size() >= 126 && l.substr(45, 6) == std::string(numero).substr(3) && l[55] == 'P')
            r50[l.substr(121, 4)] = l.substr(56, 13);
    EXPECT_EQ(r50, (std::map<std::string, std::string>{
                       {"1800", "0000000001565"}, {"1200", "0000000002039"}, {"0700", "0000000003993"}}));
    // The note without IPI: its record 50 and its 54's IPI.
    std::ifstream in2(sintegra, std::ios::binary);
    std::string r50b, ipi54b;
    for (std::string l; std::getline(in2, l);) {
        if (l.rfind("50", 0) == 0 && l.size() >= 126 && l.substr(45, 6) == std::string(numeroSemIpi).substr(3) &&
            l[55] == 'P')
            r50b = l.substr(56, 13);
        if (l.rfind("54", 0) == 0 && l.size() >= 126 && l.substr(21, 6) == std::string(numeroSemIpi).substr(3))
            ipi54b = l.substr(110, 12);
    }
    EXPECT_EQ(r50b, "0000000003000");
    EXPECT_EQ(ipi54b, "000000000000");
    const char* data = std::getenv("MV_SHARED_DATA");
    const std::string checker = data ? std::string(data) + "/../tools/check_sintegra.py" : std::string();
    if (!checker.empty() && fs::exists(checker)) {
        EXPECT_EQ(std::system(("python3 '" + checker + "' '" + sintegra + "' >/dev/null 2>&1").c_str()), 0)
            << "check_sintegra.py refused " << sintegra;
    }
}

}  // namespace
