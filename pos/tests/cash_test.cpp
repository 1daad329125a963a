/*
 * Runs the cash routines (opening, withdrawal, drawer position, reports, closing and Z reduction)
 * against a station database and a printer driver that writes its commands into a list. The
 * fixture puts that driver inside the real printer component and the fiscal facade on top, so a
 * call travels from the routine through the facade to the driver, and the tests compare both the
 * command list and the rows left in the tables. Sales, supplies and withdrawals are inserted by
 * SQL, and the expected totals follow from those few rows. The ticket and cash-count tests need
 * neither database nor printer. The commands are compared as whole ordered lists, so one more, one
 * fewer or a swapped command fails a test.
 */
#include "pos/cash/caixa.h"
#include "station.h"

#include <platform/sys/format.h>
#include <platform/sys/ini.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ecf = devices::ecf;
using testing::Estacao;

// A printer that records every call and answers from fields.
class Gravador : public ecf::TOrviECFClass {
public:
    // The null owner leaves the object's lifetime to the unique_ptr that SetUp moves into the
    // printer component.
    Gravador() : ecf::TOrviECFClass(nullptr) {
        modeloStr_ = "Gravador";
        mfd_ = true;
    }
    // Commands in the order they arrived, as short texts with amounts in "0.00" format and a
    // decimal comma. Tests clear it between phases when earlier commands would get in the way.
    std::vector<std::string> chamadas;
    ecf::TOrviECFEstado estado = ecf::TOrviECFEstado::estLivre;
    // The current document number. AbreCupom alone raises it, so a test's first coupon is 101
    // while withdrawals, supplies and reports still see 100.
    int coo = 100;
    sys::TDateTime movimento = sys::Date();
    // Makes the X reading throw before it is recorded, so a refused reading leaves no trace in the
    // list.
    bool recusaLeituraX = false;

    // Activation is empty here, so no device has to answer at the port given in SetUp.
    void Ativar() override {}
    void Desativar() override {}
    ecf::TOrviECFEstado GetEstado() override { return estado; }
    std::string GetNumCupom() override { return std::to_string(coo); }
    sys::TDateTime GetDataHora() override { return sys::Now(); }
    sys::TDateTime GetDataMovimento() override { return movimento; }
    void LeituraX() override {
        if (recusaLeituraX) throw ecf::EOrviECFErro("Impressora desligada");
        chamadas.push_back("LeituraX");
    }
    void Sangria(double v, const std::string&, const std::string&, const std::string&, int) override {
        chamadas.push_back("Sangria " + sys::FormatFloat("0.00", v));
    }
    void Suprimento(double v, const std::string&, const std::string&, const std::string&, int) override {
        chamadas.push_back("Suprimento " + sys::FormatFloat("0.00", v));
    }
    void ReducaoZ(sys::TDateTime) override { chamadas.push_back("ReducaoZ"); }
    void AbreCupom() override {
        // Raised before the coupon is recorded, so GetNumCupom already gives the new number (100
        // becomes 101) when the caller asks for it after opening.
        ++coo;
        chamadas.push_back("AbreCupom");
    }
    void VendeItem(const std::string& cod, const std::string&, const std::string& aliq, double q, double v,
                   double desc, const std::string&, const std::string&, const std::string& tipo, int) override {
        // Records quantity times price before discount, then the discount's type letter and amount
        // if it is not zero: 1 x 10 with 1.50 of type A gives "10,00 A1,50", and with no discount
        // just "10,00".
        chamadas.push_back("VendeItem " + cod + " " + aliq + " " + sys::FormatFloat("0.00", q * v) +
                           (desc != 0 ? " " + tipo + sys::FormatFloat("0.00", desc) : ""));
    }
    void CancelaItemVendido(int i) override { chamadas.push_back("CancelaItem " + std::to_string(i)); }
    void SubtotalizaCupom(double, const std::string&) override { chamadas.push_back("Subtotaliza"); }
    void EfetuaPagamento(const std::string& ind, double v, const std::string&, bool, int) override {
        chamadas.push_back("Pagamento " + ind + " " + sys::FormatFloat("0.00", v));
    }
    void FechaCupom(const std::string&, int) override { chamadas.push_back("FechaCupom"); }
    void CancelaCupom(int) override { chamadas.push_back("CancelaCupom"); }
    // The text of the last Z reduction in INI form, set by the test that reads it back.
    std::string dadosZ;
    // Left empty so that reading the totals again does not touch rates a test has put in the list
    // by hand.
    void LerTotaisAliquota() override {}
    std::string GetDadosUltimaReducaoZ() override { return dadosZ; }
    double GetVendaBruta() override { return 1234.5; }
    std::string GetNumCOOInicial() override { return "000090"; }
    void CortaPapel(bool) override { chamadas.push_back("CortaPapel"); }
    void ListaRelatorioGerencial(const std::vector<std::string>& l, int, int) override {
        // Keeps the number of report lines and not their text, so wording can change without
        // breaking the closing test, but adding or dropping a line does break it.
        chamadas.push_back("Gerencial " + std::to_string(l.size()));
    }
    void AbreRelatorioGerencial(int i) override { chamadas.push_back("AbreGerencial " + std::to_string(i)); }
    void LinhaRelatorioGerencial(const std::string& l, int) override { chamadas.push_back("Linha " + l); }
    void FechaRelatorio() override { chamadas.push_back("FechaRelatorio"); }
    void LeituraMemoriaFiscal(sys::TDateTime, sys::TDateTime, bool simplificada) override {
        // S marks the simplified reading and C the complete one. This overload takes dates and the
        // next takes reduction numbers, and the texts differ so a test can tell which was reached.
        chamadas.push_back(std::string("LMF datas ") + (simplificada ? "S" : "C"));
    }
    void LeituraMemoriaFiscal(int de, int ate, bool simplificada) override {
        chamadas.push_back("LMF " + std::to_string(de) + "-" + std::to_string(ate) + (simplificada ? " S" : " C"));
    }
    void LeituraMemoriaFiscalSerial(int de, int ate, std::vector<std::string>& linhas, bool) override {
        // Hands back lines instead of writing a file, so the file the mirror test finds was
        // written by the caller.
        linhas = {"MEMORIA FISCAL " + std::to_string(de) + "-" + std::to_string(ate)};
    }
    void EspelhoMFD_DLL(int de, int ate, const std::string& arquivo, const ecf::TOrviECFTipoDocumentoSet&) override {
        // Writes the file itself, unlike the serial reading above, because here the driver is
        // given the path to fill.
        std::ofstream(arquivo) << "MFD " << de << "-" << ate << "\n";
    }
    void ProgramaAliquota(double a, char tipo, const std::string&) override {
        chamadas.push_back("Aliquota " + sys::FormatFloat("0.00", a) + " " + tipo);
    }
    void ProgramaRelatorioGerencial(std::string& d, const std::string& pos) override {
        chamadas.push_back("ProgramaGerencial " + pos + " " + d);
    }
    void LerTotaisRelatoriosGerenciais() override {
        auto r = std::make_unique<ecf::TOrviECFRelatorioGerencial>();
        r->Indice = "01";
        r->Contador = 7;
        // Cleared first, so reading the totals twice still leaves one report, index 01 with
        // counter 7.
        RelatoriosGerenciais().Clear();
        RelatoriosGerenciais().Add(std::move(r));
    }
    void CarregaFormasPagamento() override {
        // The base loader runs first and the cash form is added after it. Index 01 matches the
        // INDICE_FORMA_PAGAMENTO row made in SetUp for form 1, which lets a cash payment appear as
        // "Pagamento 01".
        ecf::TOrviECFClass::CarregaFormasPagamento();
        auto f = std::make_unique<ecf::TOrviECFFormaPagamento>();
        f->Indice = "01";
        f->Descricao = "DINHEIRO";
        FormasPagamento().Add(std::move(f));
    }
};

// Station with one printer and the fiscal facade over it, plus four payment forms: 1 cash, 2 and 3
// change, 4 card. Having two change forms matters to the per-user report, which has to take off
// both.
class Caixa : public Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        auto d = std::make_unique<Gravador>();
        // The raw pointer is kept before the driver is moved away. The printer component owns the
        // driver from then on, so this pointer is good only while the component holds that driver.
        gravador = d.get();
        impressora.SetModelo(ecf::TOrviECFModelo::ecfBematech);
        impressora.UsaDriver(std::move(d));
        impressora.Device().SetPorta(pasta.File("ecf.txt"));
        impressora.Ativar();
        // Model 1 makes the facade talk to the printer. Tests switch it to 99 for a station
        // without one, or to 2 for the different document numbering.
        dm.sessao.ModeloECF = 1;
        // The totals depend on TIPO and not on the description: DN is cash, TR is change and CA is
        // card. Only form 1 gets a printer index, so a coupon paid here should be paid in cash.
        Sql({"INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'TROCO', 'TR')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'TROCO 2', 'TR')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (4, 'CARTAO', 'CA')",
             "INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, '01')"});
    }
    // A sale of the signed-in user today with its payment rows.
    void Venda(int cod, const std::string& total, const std::vector<std::pair<int, std::string>>& pagamentos,
               int cancelada = 0) {
        // The total and the payment values go into the SQL as text and nothing checks that they
        // agree. The caller keeps total = payments less change, as in 90 = 100 cash - 10 change.
        std::vector<std::string> c = {"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_USU, DATA_VEN, DATA_HORA_VEN, "
                                      "TOTAL_VEN, CANCELADA_VEN) VALUES (" + std::to_string(cod) +
                                      ", 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, " + total + ", " +
                                      std::to_string(cancelada) + ")"};
        // Change is stored as a positive amount under a TR form. The reports subtract it because
        // of the form's type, not because of a sign.
        for (auto& [forma, valor] : pagamentos)
            c.push_back("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" +
                        std::to_string(cod) + ", " + std::to_string(forma) + ", " + valor + ")");
        Sql(c);
    }
    // Declared before the facade, which is built over it and over the base class's data module.
    // Members are destroyed in reverse order, so the facade goes before the printer it uses.
    ecf::TOrviECF impressora;
    Gravador* gravador = nullptr;
    TFiscalECF fiscal{dm, impressora};
};

TEST_F(Caixa, AberturaUmaVezPorDiaComXESuprimento) {
    const sys::TDateTime hoje = sys::Date();
    // A negative supply is turned down before the printer is used: the command list checked
    // further down has no trace of this call.
    EXPECT_EQ(AbreCaixa(dm, fiscal, hoje, sys::Now(), Currency(-1)), "Valor do suprimento não pode ser negativo");
    gravador->recusaLeituraX = true;
    EXPECT_NE(AbreCaixa(dm, fiscal, hoje, sys::Now(), Currency(30)), "");
    // A failed X reading must leave no opening row. Otherwise the retry below would be told the
    // register is already open.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ABRE_FECHA_CAIXA"), "0");
    gravador->recusaLeituraX = false;
    EXPECT_EQ(AbreCaixa(dm, fiscal, hoje, sys::Now(), Currency(30)), "");
    EXPECT_TRUE(dm.VerificaCaixaAberto());
    EXPECT_EQ(AbreCaixa(dm, fiscal, hoje, sys::Now(), Currency(30)), "Este Caixa já está Aberto");
    EXPECT_EQ(Um("SELECT COUNT(*) || '/' || MAX(COD_USU) FROM ABRE_FECHA_CAIXA"), "1/1");
    EXPECT_EQ(Um("SELECT VALOR FROM SUPRIMENTOS_ECF"), "30");
    // Four attempts leave one reading and one supply: the negative value and the second opening
    // send nothing, and the refused reading threw before it was recorded.
    EXPECT_EQ(gravador->chamadas, (std::vector<std::string>{"LeituraX", "Suprimento 30,00"}));
    // Zero: the X reading only.
    EXPECT_EQ(AbreCaixa(dm, fiscal, hoje + 1, sys::Now(), Currency()), "");
    // With a zero supply the last command is the reading itself, with no "Suprimento 0,00" after
    // it.
    EXPECT_EQ(gravador->chamadas.back(), "LeituraX");
}

TEST_F(Caixa, SangriaAteOTotalEmCaixa) {
    // Drawer position: 100 cash - 10 change + 50 supply = 140.
    Venda(1, "90", {{1, "100"}, {2, "10"}});
    Sql({"INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
         "(1, CURRENT_TIMESTAMP, 1, 1, 50, 1)"});
    const PosicaoDoCaixa p = PosicaoCaixa(dm, sys::Date());
    EXPECT_EQ(p.total, Currency(140));
    const auto troco = std::find_if(p.linhas.begin(), p.linhas.end(), [](auto& l) { return l.DESCRICAO == "TROCO"; });
    ASSERT_NE(troco, p.linhas.end());
    EXPECT_EQ(troco->TIPO, "Saidas");

    EXPECT_EQ(ConfereValorSangria(Currency(), p.total), "Verifique o Valor Digitado");
    // A raw Currency unit is one ten-thousandth, so FromRaw(100) is 0.01. Asking for 140.01 with
    // 140 in the drawer is refused, and the exact 140 is accepted below, which fixes the limit as
    // inclusive.
    EXPECT_EQ(RegistraSangria(dm, fiscal, Currency(140) + Currency::FromRaw(100), ""),
              "Valor em caixa inferior ao digitado!");
    // The refusal comes before the printer is reached, so no withdrawal slip is printed for money
    // that is not there.
    EXPECT_TRUE(gravador->chamadas.empty());
    std::vector<std::string> comprovante;
    EXPECT_EQ(RegistraSangria(dm, fiscal, Currency(140), "", &comprovante), "");
    EXPECT_EQ(gravador->chamadas, (std::vector<std::string>{"Sangria 140,00"}));
    // The row keeps the printer's document number, still 100 because no coupon was opened.
    EXPECT_EQ(Um("SELECT VALOR || '/' || COO FROM SANGRIAS_ECF"), "140.00/100");
    // The stored withdrawal counts at once in the next position: 140 - 140 = 0.
    EXPECT_EQ(PosicaoCaixa(dm, sys::Date()).total, Currency());
    ASSERT_EQ(comprovante.size(), 8u);  // no observation lines
    // Receipt lines are laid out for 40 columns, and the title is centred with the odd space on
    // its right.
    EXPECT_EQ(comprovante[0], "             S A N G R I A              ");
    EXPECT_EQ(comprovante[2], "Valor..: R$ 140,00");
    EXPECT_EQ(comprovante[3], "Usuario: 1 - ADM");
}

// Cash takes the receivables of the day's sales already paid; instalments
// lose those still open; change is an exit and a voucher ("TV") is shown
// but left out of the drawer.
TEST_F(Caixa, PosicaoComRecebiveisTrocoEValeNeutro) {
    Sql({"INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (5, 'VALE', 'TV')",
         "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (6, 'CREDIARIO', 'PR')"});
    // The sale's 147 is 100 cash + 50 instalments + 7 voucher - 10 change. The two receivables
    // that follow split the 50 into 20 already paid and 30 still open.
    Venda(1, "147", {{1, "100"}, {6, "50"}, {5, "7"}, {2, "10"}});
    for (const char* r : {"1, 1, 20, CURRENT_DATE", "2, 1, 30, NULL"})
        Sql({std::string("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, VALOR_CTR, DTPAGTO_CTR, COD_EMP, DATA_CTR, "
                         "COD_VENDA, COD_CLI, VENCTO_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (") +
             r + ", 1, CURRENT_DATE, 1, 1, CURRENT_DATE, 1, 1, 1)"});
    const PosicaoDoCaixa p = PosicaoCaixa(dm, sys::Date());
    std::map<std::string, std::string> linhas;
    // Keyed by description, so the order of the lines is not tested, and two lines with the same
    // description would overwrite each other.
    for (const LinhaCaixa& l : p.linhas) linhas[l.DESCRICAO] = l.TIPO + " " + sys::FormatCurr("0.00", l.VALOR);
    // Cash is 100 + 20 received = 120, and instalments are 50 - 30 open = 20. The supply and
    // withdrawal lines appear even when they are zero.
    EXPECT_EQ(linhas, (std::map<std::string, std::string>{{"DINHEIRO", "Entradas 120,00"},
                                                          {"CREDIARIO", "Entradas 20,00"},
                                                          {"VALE", "Neutro 7,00"},
                                                          {"TROCO", "Saidas 10,00"},
                                                          {"SUPRIMENTOS", "Entradas 0,00"},
                                                          {"SANGRIAS", "Saidas 0,00"}}));
    // The 20 received shows on two lines but enters the drawer once: 120 - 10 change = 110, not
    // 130. The voucher's 7 is left out too.
    EXPECT_EQ(p.total, Currency(110));
}

TEST_F(Caixa, RelatorioPorUsuarioSomaTodasAsFormasDeTroco) {
    // Change is split over forms 2 and 3 on purpose: 100 - 6 - 4 = 90. Taking off just one of them
    // would give 94 or 96.
    Venda(1, "90", {{1, "100"}, {2, "6"}, {3, "4"}});
    Venda(2, "20", {{4, "20"}});
    Venda(3, "70", {{1, "70"}}, 1);  // cancelled: not counted
    // The second withdrawal, of 5, belongs to user 2 and must not reduce user 1's figures.
    Sql({"INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
         "(1, CURRENT_TIMESTAMP, 1, 1, 50, 1)",
         "INSERT INTO SANGRIAS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
         "(1, CURRENT_TIMESTAMP, 1, 1, 20, 1)",
         "INSERT INTO SANGRIAS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
         "(2, CURRENT_TIMESTAMP, 1, 1, 5, 2)"});
    const sys::TDateTime hoje = sys::Date();
    // The end of the period is the last second of the day, because sales and cash movements carry
    // a time. Ending at plain `hoje` would mean midnight and lose the day's movements.
    const RelatorioPorUsuario r = RelatorioUsuario(dm, 1, "1 - ADM", hoje, hoje + sys::EncodeTime(23, 59, 59));
    EXPECT_EQ(r.dinheiro, Currency(90));
    // 90 net cash + 50 supply - 20 withdrawal = 120. The card's 20 is a sale but is not money in
    // the drawer, so it counts in the 110 of sales and not here.
    EXPECT_EQ(r.totalEmCaixa, Currency(120));
    auto tem = [&](const std::string& l) { return std::find(r.linhas.begin(), r.linhas.end(), l) != r.linhas.end(); };
    EXPECT_TRUE(tem("DINHEIRO            (+): R$ 90,00"));
    EXPECT_TRUE(tem("CARTAO              (+): R$ 20,00"));
    EXPECT_TRUE(tem("Suprimentos         (+): R$ 50,00"));
    EXPECT_TRUE(tem("Sangrias            (-): R$ 20,00"));
    EXPECT_TRUE(tem("Total em Caixa:          R$ 120,00"));
    EXPECT_TRUE(tem("Total das Vendas:        R$ 110,00"));
    // Tested by position, so any line added or removed above this heading moves it and fails here.
    EXPECT_EQ(r.linhas[8], "-----------------VENDAS-----------------");
}

TEST_F(Caixa, ResumoDeVendasTiraOTrocoENaoSomaSuprimentos) {
    const sys::TDateTime hoje = sys::Date(), fim = hoje + sys::EncodeTime(23, 59, 59);
    // With no sales in the period the summary is zero and not an error.
    EXPECT_EQ(ResumoVendas(dm, hoje, fim, false).total, Currency());
    Venda(1, "90", {{1, "100"}, {2, "10"}});
    Venda(2, "20", {{4, "20"}});
    Sql({"INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
         "(1, CURRENT_TIMESTAMP, 1, 1, 50, 1)"});
    const ResumoDeVendas r = ResumoVendas(dm, hoje, fim, false);
    // 100 - 10 change + 20 card = 110. Unlike the drawer position, the card counts here.
    EXPECT_EQ(r.total, Currency(110));
    const ResumoDeVendas s = ResumoVendas(dm, hoje, fim, true);
    // Asking for supplies and withdrawals adds lines to the report but leaves the total at 110.
    // The 50 is shown and not summed.
    EXPECT_EQ(s.total, Currency(110));
    ASSERT_EQ(s.linhas.size(), 5u);  // three forms, the supplies, the withdrawals (empty)
    auto tem = [&](const std::string& l) { return std::find(s.impresso.begin(), s.impresso.end(), l) != s.impresso.end(); };
    EXPECT_TRUE(tem("TROCO               (-): R$ 10,00"));
    EXPECT_TRUE(tem("SUPRIMENTO          (+): R$ 50,00"));
    EXPECT_TRUE(tem("SANGRIA             (-): R$ 0,00"));
    EXPECT_TRUE(tem("Total das Vendas:        R$ 110,00"));
    // The closing note is padded to the 40 columns of the slip.
    EXPECT_EQ(s.impresso.back(), "* Total não soma suprimento/sangria     ");
}

TEST(Fichas, SeparadasPorUnidadeOuJuntas) {
    const std::vector<ItemFicha> um = {{"CAFE", Currency(1)}};
    // One unit leaves nothing to split, so the question is not asked, and answering yes would
    // still give a single ticket.
    EXPECT_FALSE(PerguntaFichasSeparadas(um));
    EXPECT_EQ(FichasDaVenda(um, true).size(), 1u);
    const std::vector<ItemFicha> tres = {{"PASTEL", Currency(3)}};
    ASSERT_TRUE(PerguntaFichasSeparadas(tres));
    const auto separadas = FichasDaVenda(tres, true);
    ASSERT_EQ(separadas.size(), 3u);
    // Separate tickets are numbered on through the sale: three units of one product give tickets
    // 1, 2 and 3 with quantity 1 each. Together they become one ticket of quantity 3.
    EXPECT_EQ(separadas[2][0].ITEM, 3);
    EXPECT_EQ(separadas[2][0].QUANT, Currency(1));
    const auto juntas = FichasDaVenda(tres, false);
    ASSERT_EQ(juntas.size(), 1u);
    EXPECT_EQ(juntas[0][0].QUANT, Currency(3));
    // A filled-in taxpayer number gives V. With a number of zeros the two codes decide: equal (1,
    // 1) gives N, different (5, 1) gives C.
    EXPECT_EQ(ConsumidorIdentificado("123.456.789-09", 5, 1), "V");
    EXPECT_EQ(ConsumidorIdentificado("000.000.000-00", 1, 1), "N");
    EXPECT_EQ(ConsumidorIdentificado("000.000.000-00", 5, 1), "C");
}

TEST(Conferencia, MoedaDeTipoDMultiplicaAsOutrasDividem) {
    // Amounts are brought to the local currency by the type letter: 100 / 1 + 10 x 5 + 0 x 5 =
    // 150. Under type M a rate of 4 turns 100 into 25.
    const std::vector<EntradaConferencia> e = {{"REAL", 'M', Currency(100), Currency(1)},
                                               {"DOLAR", 'D', Currency(10), Currency(5)},
                                               {"VAZIO", 'D', Currency(), Currency(5)}};
    EXPECT_EQ(SomaConferencia(e), Currency(150));
    EXPECT_EQ(SomaConferencia({{"PESO", 'M', Currency(100), Currency(4)}}), Currency(25));
}

TEST_F(Caixa, FechamentoNoDiaConvertePreVendasAteOntemAntesDoZ) {
    // Two openings, today's and one left from yesterday, are both without a closing date, and the
    // closing has to finish both. The product reaches rate T01 through its group 5 in INDICE_ECF.
    // Pre-sale 1 is from yesterday with one good item (2 x 5) and one cancelled (1 x 3), and
    // pre-sale 2 is from today and has to stay open.
    Sql({"INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, COD_USU, DATA_ABRE) VALUES (1, 1, 1, 1, CURRENT_DATE)",
         "INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, COD_USU, DATA_ABRE) VALUES (2, 1, 1, 1, CURRENT_DATE - 1)",
         "INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, ICMS_CF_EST) VALUES (10, 'ARROZ', '789', 5)",
         "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF) VALUES (1, 1, 5, 'T01')",
         "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE, COD_CLI, COD_VEND, COD_TPV) VALUES "
         "(1, CURRENT_DATE - 1, 1, 0, 4, 6, 2)",
         "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
         "(1, 1, 10, 2, 5, 0, 0)",
         "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
         "(1, 2, 10, 1, 3, 0, 1)",
         "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (2, CURRENT_DATE, 1, 0)",
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS, DATA_ABERTURA, HORA_ABERTURA) VALUES "
         "(1, 7, 1, 0, CURRENT_DATE, '12:00:00')",
         // Another company's open table is not in this printer's report.
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS, DATA_ABERTURA, HORA_ABERTURA) VALUES "
         "(2, 8, 2, 0, CURRENT_DATE, '12:00:00')"});
    // The sale row of the converted pre-sale, through the fiscal procedures' hooks.
    std::vector<std::string> venda;
    // The returned 77 stands for the new sale's code. The later hooks must receive it back, which
    // the "item 77" and "total 77" texts show.
    fiscal.VendaPreVenda.AbreVenda = [&](int coo, int, int cli, int vend, int tpv) {
        venda.push_back("abre " + std::to_string(coo) + " " + std::to_string(cli) + " " + std::to_string(vend) + " " +
                        std::to_string(tpv));
        return 77;
    };
    fiscal.VendaPreVenda.RegistraItem = [&](int cod, int pro, int ordem, int vend, int canc, Currency q, Currency v,
                                            Currency) {
        venda.push_back("item " + std::to_string(cod) + " " + std::to_string(pro) + " " + std::to_string(ordem) + " " +
                        std::to_string(vend) + " " + std::to_string(canc) + " " + q.ToString() + "x" + v.ToString());
        return true;
    };
    fiscal.VendaPreVenda.AtualizaTotal = [&](int cod, const std::string&, const std::string&, Currency t) {
        venda.push_back("total " + std::to_string(cod) + " " + t.ToString());
    };
    std::vector<std::string> status;
    // The callback must be set before the closing starts, since the messages come during the call.
    fiscal.StatusFechamento = [&](const std::string& s) { status.push_back(s); };
    EXPECT_EQ(FechaCaixa(dm, fiscal, sys::Date(), sys::Now()), "");
    // Each step tells the closing form's status line, around the Z.
    EXPECT_EQ(status, (std::vector<std::string>{"Cancelando Pré Vendas...", "Rel Mesas Abertas...",
                                                "Cancelando Pré Vendas...", "Rel Mesas Abertas..."}));
    // The cancelled item is sold first and then cancelled as item 2, so the coupon shows it while
    // the payment stays at 10,00. Conversion and open-tables report come before ReducaoZ, and
    // although both steps are announced twice, nothing is sent after the Z.
    EXPECT_EQ(gravador->chamadas,
              (std::vector<std::string>{"AbreCupom", "VendeItem 0000000000789 T01 10,00", "VendeItem 0000000000789 T01 3,00",
                                        "CancelaItem 2", "Subtotaliza", "Pagamento 01 10,00", "FechaCupom",
                                        "CancelaCupom", "FechaRelatorio", "AbreGerencial 0", "Gerencial 3",
                                        "ReducaoZ"}));
    // The sale rows mirror the coupon: number 101, customer 4, seller 6, type 2. The cancelled
    // item is stored with flag 1, and the total of 10 leaves out its 3.
    EXPECT_EQ(venda, (std::vector<std::string>{"abre 101 4 6 2", "item 77 10 1 6 0 2x5", "item 77 10 2 6 1 1x3",
                                               "total 77 10"}));
    // Yesterday's pre-sale ends in status 2, and today's keeps 0.
    EXPECT_EQ(Um("SELECT LIST(STATUS_PRE) FROM (SELECT STATUS_PRE FROM PRE_VENDA ORDER BY COD_PRE)"), "2,0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ABRE_FECHA_CAIXA WHERE DATA_FECHA IS NULL"), "0");
}

TEST_F(Caixa, FechamentoParaQuandoORegistroFalha) {
    // The constraint accepts the open row but rejects writing a closing date, which makes the
    // update fail on demand.
    Sql({"ALTER TABLE ABRE_FECHA_CAIXA ADD CONSTRAINT CK_TESTE CHECK (DATA_FECHA IS NULL)",
         "INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, DATA_ABRE) VALUES (1, 1, 1, CURRENT_DATE)"});
    EXPECT_EQ(FechaCaixa(dm, fiscal, sys::Date(), sys::Now()), "Erro ao gravar o Fechamento do Caixa");
    // The closing is written before any printer command. A Z reduction cannot be taken back, so a
    // database failure has to stop the routine first.
    EXPECT_TRUE(gravador->chamadas.empty());
}

TEST_F(Caixa, FachadaPulaSemImpressoraEAnotaOsDocumentos) {
    // The discount is signed: -1.50 (raw -15000) goes to the printer as a surcharge, type A with a
    // positive 1,50. Short codes are filled with zeros to 13 digits.
    EXPECT_EQ(fiscal.VendeItemECF("1", "A", "T01", "UN", Currency(1), Currency(10), -Currency::FromRaw(15000)), 0);
    EXPECT_EQ(fiscal.VendeItemECF("2", "B", "T01", "UN", Currency(1), Currency(10), Currency()), 0);
    // A packaging's 14-digit barcode is padded to nothing and not cut.
    EXPECT_EQ(fiscal.VendeItemECF("17894900011514", "C", "T01", "UN", Currency(1), Currency(10), Currency()), 0);
    EXPECT_EQ(gravador->chamadas, (std::vector<std::string>{"VendeItem 0000000000001 T01 10,00 A1,50",
                                                           "VendeItem 0000000000002 T01 10,00",
                                                           "VendeItem 17894900011514 T01 10,00"}));
    EXPECT_EQ(fiscal.SangriaECF(Currency(5)), 0);
    dm.sessao.ModeloECF = 2;  // the model whose COO runs one ahead
    EXPECT_EQ(fiscal.SuprimentoECF(Currency(5)), 0);
    // Both movements are noted as CN. The printer says 100 both times; model 1 stores it as it is
    // and model 2 stores one less, 99.
    EXPECT_EQ(Um("SELECT LIST(COO || DESCRICAO) FROM (SELECT COO, DESCRICAO FROM OUTROS_DOCUMENTOS_ECF ORDER BY CODIGO)"),
              "100CN,99CN");

    // Model 99 means no fiscal printer. Commands then report success with 0 so that the sale goes
    // on, while queries answer false or empty text.
    dm.sessao.ModeloECF = 99;
    gravador->chamadas.clear();
    EXPECT_EQ(fiscal.LeituraXECF(), 0);
    EXPECT_EQ(fiscal.ReducaoZECF(), 0);
    fiscal.AbreGavetaECF();
    EXPECT_FALSE(fiscal.VerificaGTECF(1));
    EXPECT_EQ(fiscal.DataHoraImpressoraECF(), "");
    EXPECT_EQ(fiscal.GrandeTotalECF(), "");
    // The sale's discount becomes the subtotal's, with no printer command.
    EXPECT_EQ(fiscal.TotalizaCupomECF(Currency::FromRaw(25000)), 0);
    // The sign turns over: a discount of 2.50 passed as positive is kept as -2.50 for the
    // subtotal.
    EXPECT_EQ(fiscal.DescontoSubtotal, -Currency::FromRaw(25000));
    EXPECT_TRUE(gravador->chamadas.empty());
}

TEST_F(Caixa, EventosDaImpressoraAnotamECortam) {
    Sql({"UPDATE CAIXA SET CORTA_PAPEL = 'S' WHERE COD_CAI = 1"});
    // Connects the printer's events to the facade. The recording of documents and the paper cuts
    // checked below depend on it, as does CORTA_PAPEL = 'S' on this register.
    fiscal.LigaEventos();
    std::vector<std::string> status;
    fiscal.StatusFechamento = [&](const std::string& s) { status.push_back(s); };
    auto cortes = [&] { return std::count(gravador->chamadas.begin(), gravador->chamadas.end(), "CortaPapel"); };
    // A management report and its closing: recorded once, cut once.
    EXPECT_EQ(fiscal.AbreRelatorioGerencialECF("1"), 0);
    EXPECT_EQ(fiscal.LinhaRelatorioGerencialECF("linha"), 0);
    EXPECT_EQ(fiscal.FechaRelatorioGerencialECF(), 0);
    EXPECT_EQ(cortes(), 1);
    EXPECT_EQ(Um("SELECT LIST(DESCRICAO) FROM (SELECT DESCRICAO FROM OUTROS_DOCUMENTOS_ECF ORDER BY CODIGO)"), "RG");
    // A closing without an open report still cuts, as before; an X reading does not.
    EXPECT_EQ(fiscal.FechaRelatorioGerencialECF(), 0);
    EXPECT_EQ(fiscal.LeituraXECF(), 0);
    // One cut from the first closing and one from the second. The X reading adds none.
    EXPECT_EQ(cortes(), 2);
    // The Z: the closing form's status and the totals file before it.
    EXPECT_EQ(fiscal.ReducaoZECF(), 0);
    // Totals are saved before the Z is issued.
    EXPECT_EQ(status, (std::vector<std::string>{"Gravando totalizadores...", "Emitindo Resdução Z..."}));
    EXPECT_TRUE(sys::FileExists(pasta.File("paf/TOTS.INI")));
    // Low paper: told, unless the card-payment client holds the keyboard.
    avisos.clear();
    dm.TecladoBloqueado = true;
    // The event is fired by hand, since the recording driver has no paper sensor.
    impressora.ECF().OnMsgPoucoPapel();
    EXPECT_TRUE(avisos.empty());
    dm.TecladoBloqueado = false;
    impressora.ECF().OnMsgPoucoPapel();
    EXPECT_EQ(avisos, (std::vector<std::string>{"Detectado pouco papel!"}));
    fiscal.ECFDepoisCancelaNaoFiscal();
    // Only the opened report and this cancellation left rows. The extra closing, the X and the Z
    // added none.
    EXPECT_EQ(Um("SELECT LIST(DESCRICAO) FROM (SELECT DESCRICAO FROM OUTROS_DOCUMENTOS_ECF ORDER BY CODIGO)"), "RG,NC");
}

TEST_F(Caixa, ArquivosDoDiaNaPastaDoPaf) {
    EXPECT_EQ(fiscal.AberturaDoDiaECF(Currency()), 0);
    sys::TIniFile mapa(pasta.File("paf/MAPARESUMO.INI"));
    // Opening the day saves the printer's current number, 100, as the day's first one. The Z
    // further down reads it back.
    EXPECT_EQ(mapa.ReadString("MAPARESUMO", "COOINICIAL"), "100");

    auto a = std::make_unique<ecf::TOrviECFAliquota>();
    a->Aliquota = 18;
    a->Total = 10.5;
    // The list is loaded before the rate is added to it, so the added rate is what the totals file
    // shows.
    gravador->CarregaAliquotas();
    gravador->Aliquotas().Add(std::move(a));
    fiscal.GravaTotalizadoresIni();
    sys::TIniFile tots(pasta.File("paf/TOTS.INI"));
    // The key ends in the type letter and the rate with two decimals and no comma: 18 becomes
    // T1800. Values are written with a decimal comma.
    EXPECT_EQ(tots.ReadString("Aliquotas", "00T1800"), "10,5");
    EXPECT_EQ(tots.ReadString("Totalizadores", "VendaBruta"), "1234,5");
    EXPECT_EQ(tots.ReadString("Totalizadores", "COOInicial"), "000090");

    // After the Z the day's first COO comes from the same file.
    gravador->dadosZ = "[ECF]\nNumCRO=1\nNumCRZ=3\nNumCOO=120\nDataMovimento=19/12/2026\n[Totalizadores]\nGrandeTotal=10\n";
    fiscal.GravaReducaoZAutomatica();
    // 100 comes from the opening's file and 120 from NumCOO in the Z data, which has no first
    // number of its own.
    EXPECT_EQ(Um("SELECT COO_INICIAL || '/' || COO_FINAL FROM MAPA_RESUMO"), "100/120");
}

TEST_F(Caixa, DesbloqueioSoNaImpressoraVirtualEmTreinamento) {
    // A fiscal printer of a maker is never unblocked, training or not.
    gravador->estado = ecf::TOrviECFEstado::estBloqueada;
    fiscal.VerificaEcfBloqueada(false);
    fiscal.VerificaEcfBloqueada(true);
    // Neither call may create the virtual printer's file while another model is in use.
    EXPECT_FALSE(sys::FileExists(pasta.File("OrviECF001.ini")));
    gravador->estado = ecf::TOrviECFEstado::estRequerZ;
    fiscal.VerificaEcfBloqueada(false);
    // A printer that is waiting for its Z gets one. The two blocked calls before it sent no
    // command at all.
    EXPECT_EQ(gravador->chamadas, (std::vector<std::string>{"ReducaoZ"}));
}

TEST_F(Caixa, ReducaoZGravaMapaResumoEItensPorTotalizador) {
    // Three groups cover the three ways to a value: a taxed rate found by its key 01T1800, tax
    // substitution (FF) and non-taxed (NN), whose total is missing from the data below.
    Sql({"INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'G1', 'I', 18)",
         "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (2, 'G2', 'I', 0)",
         "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'G3', 'I', 0)",
         "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03) VALUES (1, 1, 1, '18T', '01T1800')",
         "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03) VALUES (1, 1, 2, 'FF', 'F1')",
         "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03) VALUES (1, 1, 3, 'NN', 'N1')",
         "INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, DATA_ABRE) VALUES (1, 1, 1, CURRENT_DATE)",
         "INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, DATA_ABRE) VALUES (2, 1, 1, CURRENT_DATE)"});
    ecf::TOrviECFAliquotas aliquotas;
    auto a = std::make_unique<ecf::TOrviECFAliquota>();
    a->Aliquota = 18;
    a->SetTipo('T');
    aliquotas.Add(std::move(a));
    // The printer's Z data; the totals file of the day keeps its own "00T1800" key.
    const sys::TMemIniFile ini({"[ECF]", "COOINICIAL_MAPA=101", "DataMovimento=18/12/2026",
                                "DataHoraEmissao=19/12/2026 08:10:00", "NumCRO=2", "NumCRZ=15", "NumCOO=140",
                                "[Totalizadores]", "VendaBruta=1500,50", "GrandeTotal=98765,43",
                                "TotalDescontos=3,5", "[OutrasICMS]", "TotalSubstituicaoTributaria=200",
                                "[Aliquotas]", "01T1800=1000,25", "00T1800=9"});
    GravaReducaoZ(dm, aliquotas, ini);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MAPA_RESUMO"), "1");
    // The map's date is the movement's, 18/12, although the Z was issued on 19/12. The starting
    // grand total is 0.00, there being no earlier map row.
    EXPECT_EQ(Um("SELECT CHECKOUT || '/' || COO_INICIAL || '/' || COO_FINAL || '/' || GT_INICIAL || '/' || GT_FINAL "
                 "|| '/' || CONT_REDUCAO || '/' || CONT_CANCEL || '/' || CONTADOR_REINICIO_OPERACAO || '/' || "
                 "VENDA_BRUTA || '/' || DATA FROM MAPA_RESUMO"),
              "1/101/140/0.00/98765.43/15/0/2/1500.50/2026-12-18");
    // The group takes 1000.25 from its own key 01T1800 and ignores the 9 under 00T1800. FF gets
    // the substitution total of 200, and the missing NN total is stored as zero, not skipped.
    EXPECT_EQ(Um("SELECT LIST(INDICE_R03 || '=' || VALOR, ' ') FROM (SELECT INDICE_R03, VALOR FROM ITENS_MAPA_RESUMO "
                 "ORDER BY COD_GRP)"),
              "01T1800=1000.25 F1=200.00 N1=0.00");
    // Openings are closed with the issue date, 19/12, and both open rows are closed by the one
    // reduction.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ABRE_FECHA_CAIXA WHERE DATA_FECHA = '2026-12-19'"), "2");
    EXPECT_EQ(Um("SELECT MAX(STATUS_EXPORTA) FROM ITENS_MAPA_RESUMO"), "0");
}

TEST_F(Caixa, LeiturasEspelhosEProgramacaoPelaFachada) {
    std::vector<std::string> assinados;
    impressora.OnPAFCalcEAD = [&](const std::string& a) { assinados.push_back(a); };
    const sys::TDateTime hoje = sys::Date();
    // The facade asks for "complete" and the driver for "simplified", so the flag is inverted on
    // the way: true arrives as C and false as S.
    EXPECT_EQ(fiscal.LeituraMemoriaFiscalDataECF(true, hoje - 30, hoje), 0);
    EXPECT_EQ(fiscal.LeituraMemoriaFiscalReducaoECF(3, 9, false), 0);
    EXPECT_EQ(gravador->chamadas, (std::vector<std::string>{"LMF datas C", "LMF 3-9 S"}));

    // Mirrors go to the PAF folder, signed once by the component, and their name is shown.
    EXPECT_EQ(fiscal.EspelhoMemoriaFiscalReducaoECF(1, 4, true), 0);
    EXPECT_EQ(fiscal.EspelhoMFDCOOECF(10, 12), 0);
    const std::string lmfc = fiscal.PastaPAF() + "EspelhoLMFC.txt", mfd = fiscal.PastaPAF() + "EspelhoMFD_COO.txt";
    EXPECT_EQ(assinados, (std::vector<std::string>{lmfc, mfd}));
    EXPECT_EQ(avisos, (std::vector<std::string>{"Arquivo gravado em : \r" + lmfc, "Arquivo gravado em : \r" + mfd}));
    std::string linha;
    std::getline(std::ifstream(lmfc), linha);
    // Searched for and not compared whole, unlike the MFD line below, because this file is written
    // from the returned lines and the first one may hold more than them.
    EXPECT_NE(linha.find("MEMORIA FISCAL 1-4"), std::string::npos) << linha;
    std::getline(std::ifstream(mfd), linha);
    EXPECT_EQ(linha, "MFD 10-12");

    // A rate only once confirmed; ISS as "S".
    gravador->chamadas.clear();
    std::vector<std::string> perguntas;
    bool sim = false;
    // The answer is read from `sim` at the time of the question, so one handler serves the refusal
    // and the acceptance.
    dm.Pergunta = [&](const std::string& t, const std::string& titulo) {
        perguntas.push_back(t + "|" + titulo);
        return sim;
    };
    // A refusal also returns 0, so the result does not say whether the rate was programmed. The
    // command list below, with the 5% alone, does.
    EXPECT_EQ(fiscal.ProgramaAliquotaECF(false, Currency(18)), 0);
    sim = true;
    EXPECT_EQ(fiscal.ProgramaAliquotaECF(true, Currency::FromString("5")), 0);
    EXPECT_EQ(perguntas.front(), "Confirma a programação da alíquota |Programação de Alíquota");
    EXPECT_EQ(fiscal.ProgramaRelatorioGerencialECF("02", "MESA"), 0);
    EXPECT_EQ(avisos.back(), "Relatório Gerencial programado");
    EXPECT_EQ(gravador->chamadas, (std::vector<std::string>{"Aliquota 5,00 S", "ProgramaGerencial 02 MESA"}));
    // The counter comes from the report totals that the driver fills on request.
    EXPECT_EQ(fiscal.ContadorRelatorioGerencialECF(), "7");
    EXPECT_EQ(TFiscalECF::RetiraPontoVirgula("1.234,56"), "123456");

    // The item hook runs with the model, even after a refused item.
    std::vector<int> pos;
    fiscal.PosComandoECF = [&](int m) { pos.push_back(m); };
    fiscal.VendeItemECF("1", "A", "T01", "UN", Currency(1), Currency(10), Currency());
    // The hook gets the printer's model, 1 since SetUp, and runs once for the item.
    EXPECT_EQ(pos, std::vector<int>{1});

    // No printer: readings and mirrors skip.
    dm.sessao.ModeloECF = 99;
    gravador->chamadas.clear();
    // Counted and not cleared, so a mirror that wrongly announced a saved file would show as one
    // message more.
    const auto antes = avisos.size();
    EXPECT_EQ(fiscal.LeituraMemoriaFiscalDataECF(false, hoje, hoje), 0);
    EXPECT_EQ(fiscal.EspelhoMFDDataECF(hoje, hoje), 0);
    EXPECT_TRUE(gravador->chamadas.empty());
    EXPECT_EQ(avisos.size(), antes);
}

}  // namespace
}  // namespace pos
