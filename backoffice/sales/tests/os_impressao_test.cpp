// The service order printouts: the choice by status and mode, the laundry
// receipts against golden text (entry and delivery, the cash line and the
// instalment lines, the name's pitch), the receipt data read from the
// database with its refusals, and the A4 report's bands by status.
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/os_fechamento.h>
#include <backoffice/sales/os_impressao.h>

#include <platform/report/prepared.h>
#include <platform/sys/datetime.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
using platform::sys::Currency;
using venda_teste::BaseVenda;

Currency C(const char* s) { return Currency::FromString(s); }

// Opened as binary so that line ends are compared as they stand in the file. A missing golden file
// gives an empty string, which then shows up as a text mismatch and not as a read error.
std::string Golden(const std::string& nome) {
    std::ifstream f(std::string(MV_FONTES) + "/backoffice/sales/tests/golden/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// All dates are fixed, because the golden texts contain them. The instalments are left empty for
// each test to fill.
v::DadosReciboOS Lavanderia() {
    v::DadosReciboOS d;
    d.razao = "LAVANDERIA BOA LIMPEZA LTDA";
    d.endereco = "RUA DAS FLORES";
    d.numero = "100";
    d.cep = "01001-000";
    d.cidade = "SÃO PAULO";
    d.estado = "SP";
    d.telefone = "(11) 3333-4444";
    d.cod = 7;
    d.dataEntrada = platform::sys::EncodeDate(2026, 3, 1);
    d.dataOrcamento = platform::sys::EncodeDate(2026, 3, 2);
    d.dataFechamento = platform::sys::EncodeDate(2026, 3, 5);
    d.codCli = 12;
    d.nomeCli = "MARIA DA CONCEIÇÃO";
    d.endCli = "RUA B";
    d.numCli = "20";
    d.cepCli = "02002-000";
    d.cidCli = "SÃO PAULO";
    d.estCli = "SP";
    d.telefoneOS = "99999-0000";
    // Each line holds quantity, unit value, total, description and unit. 2 at 12.50 make 25, and
    // with the 35 of the second line the receipt comes to 60; the instalments used below add up to
    // that.
    d.itens = {{C("2"), C("12.5"), C("25"), "CAMISA SOCIAL", "UN"}, {C("1"), C("35"), C("35"), "EDREDOM CASAL", "UN"}};
    return d;
}

TEST(ImpressaoOS, ChoiceByStatusAndMode) {
    using I = v::ImpressaoOS;
    struct Caso {
        const char* status;
        I fora, lavanderia;
    };
    // In laundry mode only a budget and a delivered order have a receipt, and any other status
    // listed here prints nothing. Outside it there is always a report, with the opening one for
    // statuses that have none of their own.
    for (const auto& c : std::vector<Caso>{{"ORÇAMENTO", I::Orcamento, I::EntradaLavanderia},
                                           {"ENTREGUE PRONTO", I::Conserto, I::EntregaLavanderia},
                                           {"PRONTO FINALIZAR", I::Servico, I::Nenhuma},
                                           {"ABERTA", I::Abertura, I::Nenhuma},
                                           {"PRONTO", I::Abertura, I::Nenhuma},
                                           {"CANCELADA", I::Abertura, I::Nenhuma}}) {
        EXPECT_EQ(v::EscolheImpressaoOS(c.status, false), c.fora) << c.status;
        EXPECT_EQ(v::EscolheImpressaoOS(c.status, true), c.lavanderia) << c.status;
    }
    // The limit is checked on both sides: 32 characters still fit at 12, one more switches to 17.
    EXPECT_EQ(v::PitchDoNomeOS(std::string(32, 'A')), 12);
    EXPECT_EQ(v::PitchDoNomeOS(std::string(33, 'A')), 17);
}

TEST(ImpressaoOS, LaundryReceiptsEqualTheirGoldenText) {
    auto d = Lavanderia();
    EXPECT_EQ(v::ReciboEntradaLavanderia(d).Texto(), Golden("os_entrada_lavanderia.txt"));
    // Set only after the entry receipt has been compared. 20 paid and 40 open make up the 60 of
    // the order.
    d.parcelas = {{1, platform::sys::EncodeDate(2026, 3, 5), C("20"), C("20"), true},
                  {2, platform::sys::EncodeDate(2026, 4, 4), C("40"), C("0"), false}};
    EXPECT_EQ(v::ReciboEntregaLavanderia(d).Texto(), Golden("os_entrega_lavanderia.txt"));
    // The bytes: each line after its pitch; the name bold at 12 cpi, 17 cpi from 33 characters.
    const auto bytes = v::EscPReciboOS(v::ReciboEntregaLavanderia(d), v::PitchesReciboOS(d, true));
    // ESC M selects 12 characters per inch; DC2 after it switches condensed print off and SI
    // switches it on, which gives 20.
    const std::string doze = "\x1bM\x12", vinte = "\x1bM\x0f";
    // The literals are split after \x1b because E and F are hexadecimal digits and would be read
    // as part of the escape. The padding centres text in 55 columns: the name has 27 characters,
    // and (55 - 27) / 2 = 14.
    for (const std::string& trecho :
         {doze + std::string(14, ' ') + "\x1b" "ELAVANDERIA BOA LIMPEZA LTDA\x1b" "F\r\n", doze + std::string(18, ' ') + "RUA DAS FLORES,100",
          vinte + std::string(55, '-'), vinte + "  2 CAMISA SOCIAL", doze + "\x1b" "EFormas de pagamento",
          doze + std::string(23, ' ') + "ENTREGUES", vinte + "Pac.: 2"})
        EXPECT_NE(bytes.find(trecho), std::string::npos) << trecho;
    // The stream must begin with the printer reset, so that settings of an earlier job don't carry
    // over.
    EXPECT_EQ(bytes.rfind("\x1b@", 0), 0u);
    // No form feed is sent, so the paper doesn't jump to a new page after the receipt.
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
    auto longo = d;
    longo.razao = std::string(33, 'L');
    // At 33 characters the name goes out after ESC P and SI, condensed from 10 per inch to about
    // 17, and (55 - 33) / 2 gives the 11 blanks.
    EXPECT_NE(v::EscPReciboOS(v::ReciboEntradaLavanderia(longo), v::PitchesReciboOS(longo, false))
                  .find("\x1bP\x0f" + std::string(11, ' ') + "\x1b" "E" + std::string(33, 'L')),
              std::string::npos);
    // Paid in full: the one cash line, then the closing lines.
    d.parcelas = {{1, platform::sys::EncodeDate(2026, 3, 5), C("60"), C("60"), true}};
    const auto m = v::ReciboEntregaLavanderia(d);
    std::vector<std::string> linhas;
    std::stringstream s(m.Texto());
    for (std::string l; std::getline(s, l);) linhas.push_back(l);
    // Asserted because the checks below index up to 32, which needs 33 lines.
    ASSERT_GE(linhas.size(), 33u);
    EXPECT_EQ(linhas[27], "Pagamento a Vista                       60,00");  // L + 6 with L = 22
    EXPECT_EQ(linhas[28], std::string(55, '-'));
    EXPECT_EQ(linhas[32], std::string(55, '-'));
}

class ImpressaoOSBanco : public BaseVenda, public ::testing::Test {
protected:
    // MV_HOME is set for the whole process and must point to a folder with the report templates
    // before anything is printed, so both are prepared here.
    ImpressaoOSBanco() : BaseVenda({"demo/0066_ordem_servico.sql", "demo/0071_ordem_servico_mma.sql"}) {
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        std::filesystem::create_directories(home.Path() + "/Report");
        for (const char* r : {"OS_Fechamento.rpt", "OS_Abertura.rpt"})
            std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/" + r, home.Path() + "/Report/" + r);
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                // Cleared at each report, so textos holds the last one only; without this, a check
                // that a band is absent could fail on text from an earlier print.
                textos.clear();
                for (const auto& pg : p.pages)
                    for (const auto& i : pg.items)
                        for (const auto& l : i.lines) textos += l + "\n";
            });
    }
    ~ImpressaoOSBanco() override {
        // The callback captured this object, so it has to be removed before the fixture is gone.
        backoffice::reports::DefineApresentacao({});
        ::unsetenv("MV_HOME");
    }
    v::ContextoOS Ctx() const { return {1, 1, 1, {false, false, true}}; }
    bool Tem(const std::string& t) const { return textos.find(t) != std::string::npos; }
    // As a member, the folder exists before the constructor's body asks for its path.
    platform::sys::TempFolder home{"mvos"};
    std::string textos;
};

TEST_F(ImpressaoOSBanco, TheReportShowsTheBandsOfTheStatus) {
    v::OrdemServicoService s(tdb.Db(), Ctx());
    const int os = s.Abre({1, "CONSUMIDOR FINAL", {}}, {1, "CAIXA", {}});
    s.AdicionaItem(os, {2705, "MAO DE OBRA REVISAO", "UN", C("1"), C("300"), C("0"), true});
    s.MudaStatus(os, "ORÇAMENTO", "");
    v::ImprimeRelatorioOS(tdb.Db(), 1, os, v::ImpressaoOS::Orcamento);
    EXPECT_TRUE(Tem("ITENS DO ORÇAMENTO")) << textos;
    EXPECT_TRUE(Tem("MAO DE OBRA REVISAO"));
    // No closing has been recorded yet, so the budget has no instalments to show.
    EXPECT_FALSE(Tem("PARCELAMENTO"));
    // The closing accepts a ready order, so the status must change before the delivery below.
    s.MudaStatus(os, "PRONTO", "");
    v::FechamentoOSService(tdb.Db(), Ctx()).Fecha(os, {C("300"), C("100"), 2, 30});
    // No kind of printout is passed here: the closing left the order as "ENTREGUE PRONTO", which
    // outside laundry mode leads to the repair report.
    v::ImprimeEntregaOS(nullptr, tdb.Db(), Ctx(), os);
    EXPECT_TRUE(Tem("ITENS DO CONSERTO")) << textos;
    EXPECT_TRUE(Tem("PARCELAMENTO"));
    EXPECT_TRUE(Tem("Garantia de 90 dias para o serviço realizado."));
    EXPECT_TRUE(Tem("PAGO"));
    // The opening report is asked for by name and prints its contract and entry terms although the
    // order is already delivered.
    v::ImprimeRelatorioOS(tdb.Db(), 1, os, v::ImpressaoOS::Abertura);
    EXPECT_TRUE(Tem("Contrato de Serviço")) << textos;
    EXPECT_TRUE(Tem("O aparelho não retirado em 90 dias será considerado abandonado."));
    // A laundry receipt of the order read back; an order of no customer is refused.
    const auto d = v::LeDadosReciboOS(tdb.Db(), 1, os, true);
    // The down payment counts as an instalment, so 100 down and two of 100 give three.
    EXPECT_EQ(d.parcelas.size(), 3u);
    EXPECT_EQ(d.itens.at(0).valorTotal, C("300"));
    // An order may be opened without a customer; it is the reading of the receipt data that
    // refuses it.
    const int sem = s.Abre({}, {1, "CAIXA", {}});
    try {
        v::LeDadosReciboOS(tdb.Db(), 1, sem, false);
        ADD_FAILURE();
    } catch (const v::ErroOS& e) {
        EXPECT_STREQ(e.what(), "Erro ao buscar dados do cliente");
    }
}

}  // namespace
