// The prints of a back-office sale: the 55- and 80-column receipts against
// their golden pages (styles marked), the reads and their refusals on a
// database made from db/, and the closing's and the sale entry's buttons
// offscreen: the receipt to the printer's file or its preview, the booklet,
// and the order's and A4 templates with the item discounts taken off once.
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/recibo_venda.h>
#include <backoffice/sales/recibo_venda_form.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>

#include <common/matriz.h>
#include <platform/report/prepared.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include "venda_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace fs = std::filesystem;
using platform::sys::Currency;

Currency C(const char* s) { return Currency::FromString(s); }

std::string Arquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

template <class T>
T* Procura(ui::Component& dono, const std::string& nome) {
    for (std::size_t i = 0; i < dono.ComponentCount(); ++i)
        if (dono.Components(i)->Name() == nome) return dynamic_cast<T*>(dono.Components(i));
    return nullptr;
}

std::string Golden(const char* nome) {
    return Arquivo(std::string(MV_FONTES) + "/backoffice/sales/tests/golden/" + nome);
}

v::ReciboVenda Exemplo(const std::string& razao, const std::string& obs) {
    v::ReciboVenda r;
    r.empresa = {razao, "RUA DAS FLORES", "120", "86010-000", "LONDRINA", "PR", "(43) 3321-0000", ""};
    r.cliente = {"MARIA DA SILVA", "AV. BRASIL", "45", "86020-100", "LONDRINA", "PR"};
    r.itens = {{C("2"), C("10"), C("2"), "REFRIGERANTE COLA 2L", "UN"}, {C("1"), C("5.5"), C("0"), "PAO DE FORMA", "PC"}};
    r.codVen = 123;
    r.agora = platform::sys::EncodeDate(2026, 3, 1) + platform::sys::EncodeTime(14, 5, 9, 0);
    r.vendedor = "JOAO";
    r.obs = obs;
    r.desconto = C("1");
    r.troco = C("7.5");
    r.formas = {{1, "DINHEIRO", C("30"), "DN", "S"}, {3, "CARTAO", C("0"), "CA", "N"}};
    return r;
}

TEST(ReciboVenda, TheReceiptsEqualTheirGoldenPages) {
    const std::string nome32 = "SUPERMERCADO BOA COMPRA LTDA  ME";
    const std::string nome33 = "SUPERMERCADO BOA COMPRA LTDA - ME";
    ASSERT_EQ(nome32.size(), 32u);
    ASSERT_EQ(nome33.size(), 33u);
    const std::string obs70 = "ENTREGAR NO PORTAO DOS FUNDOS APOS AS 18 HORAS, FALAR COM O ZELADOR JO";
    ASSERT_EQ(obs70.size(), 70u);
    // 32 characters in bold 12 cpi; no observation on the 55 columns.
    EXPECT_EQ(v::ReciboVenda55(Exemplo(nome32, obs70)).TextoComEstilos(), Golden("recibo_venda_55.txt"));
    // 33 in bold 17 cpi; the observation's 66 + 4 characters.
    EXPECT_EQ(v::ReciboVenda80(Exemplo(nome33, obs70)).TextoComEstilos(), Golden("recibo_venda_80.txt"));
    // The 55-column page ends on its last line (M + 13), the change line printed at 0,00 too.
    auto semTroco = Exemplo(nome32, "");
    semTroco.troco = {};
    const auto t = v::ReciboVenda55(semTroco).Texto();
    EXPECT_NE(t.find("Troco" + std::string(46, ' ') + "0,00\n"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 8), "\n\n\n\n\n\n\n\n");
    // Without an observation the 80 columns go straight to the thanks.
    const auto s = v::ReciboVenda80(semTroco).Texto();
    EXPECT_EQ(s.find("Observacoes"), std::string::npos);
    const auto partes = v::PartesObservacao(std::string(250, 'x'));
    EXPECT_EQ(partes[0].size(), 66u);
    EXPECT_EQ(partes[1].size(), 80u);
    EXPECT_EQ(partes[2].size(), 80u);
    EXPECT_EQ(partes[3].size(), 24u);
}

TEST(ReciboVenda, TheTemplateValuesTakeTheDiscountOffOnce) {
    const auto vars = v::VariaveisModeloVenda({}, {}, C("1234.5"), "obs", {C("10"), C("2.5")});
    std::map<std::string, std::string> m(vars.begin(), vars.end());
    EXPECT_EQ(m["total_geral"], "1.234,50");
    EXPECT_EQ(m["desconto"], "-10,00");
    EXPECT_EQ(m["valor_pagar"], "1.224,50");
    EXPECT_EQ(m["troco"], "2,50");
    EXPECT_EQ(m["obs"], "obs");
    EXPECT_EQ(vars.size(), 19u);
}

// ---- on a database ------------------------------------------------------------

class ReciboBase : public venda_teste::BaseVenda {
protected:
    ReciboBase() : BaseVenda({"demo/0068_venda_retaguarda.sql"}) {}
    // A saved sale of customer 1 with 2 × 10,00 less 2,00 and 1 × 5,50.
    int Venda() {
        v::VendaService s(tdb.Db(), 1, 1, 1);
        v::CabecalhoVenda c;
        c.data = platform::sys::EncodeDate(2026, 3, 1);
        c.codCli = 1;
        c.codTpv = 1;
        c.codVend = 1;
        const int cod = s.AbreVenda(c, c.data);
        s.InsereItem(cod, {2701, C("2"), C("10"), C("2"), C("0"), false, 1});
        s.InsereItem(cod, {2704, C("1"), C("5.5"), C("0"), C("0"), false, 1});
        return cod;
    }
};

class ReciboServico : public ReciboBase, public ::testing::Test {};

TEST_F(ReciboServico, TheReadsAndWhatStopsAPrint) {
    v::ReciboVendaService s(tdb.Db(), 1);
    const int cod = Venda();
    EXPECT_FALSE(s.Empresa().razao.empty());
    EXPECT_FALSE(s.Cliente(1).nome.empty());
    const auto itens = s.Itens(cod);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].Total(), C("18"));
    EXPECT_FALSE(itens[0].unidade.empty());
    EXPECT_EQ(v::TotalGeralRecibo(itens), C("23.5"));
    struct Caso {
        std::function<void()> leitura;
        const char* mensagem;
    };
    for (const auto& c : std::vector<Caso>{
             {[&] { v::ReciboVendaService(tdb.Db(), 99).Empresa(); }, "Erro ao buscar dados da empresa"},
             {[&] { s.Cliente(999999); }, "Erro ao buscar dados do cliente"},
             {[&] { s.Itens(cod + 1000); }, "Erro ao buscar itens da venda"}}) {
        try {
            c.leitura();
            ADD_FAILURE() << c.mensagem;
        } catch (const v::ErroReciboVenda& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // A cash sale has no receivables: no booklet.
    platform::db::Transaction tr(tdb.Db());
    tr.StartTransaction();
    platform::db::Query q(tdb.Db(), tr);
    EXPECT_FALSE(s.AbreParcelas(q, cod));
    tr.Commit();
}

// ---- the windows ----------------------------------------------------------------

class ReciboJanela : public venda_teste::JanelaVenda<ReciboBase> {
protected:
    void SetUp() override {
        JanelaVenda::SetUp();
        Ini("N");
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string& t) {
                titulo = t;
                texto.clear();
                for (const auto& pg : p.pages)
                    for (const auto& i : pg.items)
                        for (const auto& l : i.lines) texto += l + "\n";
            });
    }
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        JanelaVenda::TearDown();
    }
    void Ini(const char* tela) {
        platform::sys::TIniFile ini(home.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "NAO_FISCAL_TELA", tela);
        ini.WriteString("ConfiguracaoLocal", "CaminhoImpressora", home.File("lpt1.prn"));
    }
    void Modelos() {
        fs::create_directories(home.File("Report"));
        for (const char* m : {"Pedido.fr3", "vendaA4.fr3"})
            fs::copy_file(std::string(MV_FONTES) + "/Report/" + m, home.File("Report/") + m);
    }
    // The sale entry on a saved sale with two items, 2,00 of item discount.
    std::unique_ptr<v::TFrmVenda> Entrada() {
        auto f = std::make_unique<v::TFrmVenda>(nullptr, tdb.Db(), v::ContextoVenda{1, 1, 1});
        f->SetTag(0);
        f->Show();
        f->EdtCodcli->SetText("1");
        f->EdtCodcliExit();
        f->EdtCodTPV->SetText("1");
        f->EdtCodTPVExit();
        f->EdtCodVend->SetText("1");
        f->EdtCodVendExit();
        EXPECT_TRUE(f->BtnGravarClick());
        for (const auto& [pro, q, val, desc] : std::vector<std::tuple<const char*, int, int, int>>{{"2701", 2, 10, 2},
                                                                                                   {"2704", 1, 5, 0}}) {
            f->EdtCodPro->SetText(pro);
            f->EdtCodProExit();
            f->EdtQuant->SetValue(q);
            f->EdtValorUnit->SetValue(val);
            f->EdtValorUnitExit();
            f->EdtDescVr->SetValue(desc);
            f->EdtDescVrExit();
            f->BtnGrava->Click();
        }
        EXPECT_EQ(f->EdtTotalLiquido->Value(), 23);
        return f;
    }
    std::string titulo, texto;
};

TEST_F(ReciboJanela, TheClosingPrintsTheReceiptsAndTheBooklet) {
    Modelos();
    auto f = Entrada();
    f->edtobs->SetText("PORTAO DOS FUNDOS");
    bool visto = false;
    OnNextModal([&](ui::Form& m) {
        auto& c = static_cast<v::TFrmFechaVenda&>(m);
        visto = true;
        EXPECT_EQ(c.SpeedButton1->Caption(), "Imprimir Carnê");
        EXPECT_EQ(c.Button1->Caption(), "Imprimir Matricial");
        EXPECT_EQ(c.Button2->Caption(), "Imprimir Laser");
        // Cash only, 25,00 for 23,00: the receipt asked for after the recording, straight to the printer.
        c.DefineValor(0, C("25"));
        Messages().Answer(ui::IDOK);
        Messages().Answer(ui::IDYES);
        c.BtnOkClick();
        const auto& vistas = Messages().Shown();
        ASSERT_GE(vistas.size(), 2u);
        EXPECT_EQ(vistas[vistas.size() - 2].text, "Venda atualizada com sucesso.");
        EXPECT_EQ(vistas.back().text, "Deseja imprimir comprovante não fiscal?");
        EXPECT_EQ(vistas.back().title, "Fechando Venda");
        const std::string bytes = Arquivo(home.File("lpt1.prn"));
        EXPECT_NE(bytes.find("Total Geral do Cupom" + std::string(30, ' ') + "23,00\r\n"), std::string::npos);
        EXPECT_NE(bytes.find("DINHEIRO" + std::string(42, ' ') + "25,00\r\n"), std::string::npos);
        EXPECT_NE(bytes.find("Troco" + std::string(46, ' ') + "2,00\r\n"), std::string::npos);
        EXPECT_EQ(bytes.find('\f'), std::string::npos);  // continuous: the page ends on its last line
        // "Imprimir Matricial" with NAO_FISCAL_TELA "S": the preview, the observation on it.
        Ini("S");
        std::string previa;
        OnNextModal([&](ui::Form& p) {
            previa = Procura<ui::Memo>(p, "MemoPrevia")->Lines().Text();
            p.Close();
        });
        c.Button1->Click();
        EXPECT_NE(previa.find("Observacoes :\n             PORTAO DOS FUNDOS\n"), std::string::npos);
        EXPECT_NE(previa.find("***  SEM VALOR FISCAL  ***"), std::string::npos);
        // The A4 receipt: the sale discount and the change, the payment list.
        c.Button2->Click();
        EXPECT_EQ(titulo, "vendaA4.fr3");
        EXPECT_NE(texto.find("DINHEIRO"), std::string::npos);
        EXPECT_NE(texto.find("23,00"), std::string::npos);
        EXPECT_EQ(texto.find("Parcelas"), std::string::npos) << texto;  // a cash sale: no instalments
        // A cash-only sale has no booklet.
        c.SpeedButton1->Click();
        EXPECT_EQ(Messages().Last().text, "Venda ainda não gerou parcelas!");
        // Without the right nothing prints.
        negado = "M002/C";
        c.SpeedButton1->Click();
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        negado.clear();
        m.Close();
    });
    f->BtnFinalizaClick();
    EXPECT_TRUE(visto);
}

TEST_F(ReciboJanela, TheOrderTakesTheItemDiscountsOffOnce) {
    auto f = Entrada();
    // Without its template: the message and nothing else.
    f->btnPedido->Click();
    EXPECT_EQ(Messages().Last().text, "Arquivo Pedido.fr3 não encontrado!");
    EXPECT_TRUE(titulo.empty());
    Modelos();
    f->btnPedido->Click();
    EXPECT_EQ(titulo, "Pedido.fr3");
    // A logo file that is not there: the order prints without it.
    Sql("UPDATE PARAMETROS SET CAMINHO_LOGOMARCA_DANFE = '/nao/existe/logo.bmp' WHERE COD_EMP = 1");
    titulo.clear();
    f->btnPedido->Click();
    EXPECT_EQ(titulo, "Pedido.fr3") << Messages().Last().text;
    // 18,00 + 5,00 net of the 2,00: the total, no further discount, the same to pay.
    EXPECT_NE(texto.find("Total Geral\n23,00\n(-) Desconto\n-0,00\nVALOR A PAGAR R$\n23,00\n"), std::string::npos)
        << texto;
}

}  // namespace

namespace {

// A sale with receivables: the booklet's blocks, "PAGO" on the paid one only.
TEST_F(ReciboJanela, TheBookletListsTheReceivablesOfTheSale) {
    Modelos();
    auto f = Entrada();
    const std::string cod = f->EdtCod->Text();
    std::string laser;
    // Written once the closing is shown (its showing balances the sale's receivables against its list).
    OnNextModal([&](ui::Form& m) {
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "PARCELA_CTR, COD_VENDA, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, CODIGO_CLASSIFICACAO) VALUES (8001, 1, 1, "
            "'2026-03-01', 1, '2026-03-01', 10, 1, " + cod + ", '2026-03-01', 10, 1, 1)");
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "PARCELA_CTR, COD_VENDA, VLRPAGO_CTR, COD_COB, CODIGO_CLASSIFICACAO) VALUES (8002, 1, 1, '2026-03-01', 1, "
            "'2026-03-31', 13, 2, " + cod + ", 0, 1, 1)");
        static_cast<v::TFrmFechaVenda&>(m).Button2->Click();
        laser = texto;
        static_cast<v::TFrmFechaVenda&>(m).SpeedButton1->Click();
        m.Close();
    });
    f->BtnFinalizaClick();
    // The A4 receipt lists the instalments with their due dates, as the booklet does.
    EXPECT_NE(laser.find("Parcelas\n"), std::string::npos) << laser;
    EXPECT_NE(laser.find("2\n31/03/2026\n13,00\n"), std::string::npos) << laser;
    EXPECT_NE(laser.find("1\n01/03/2026\n10,00\nPAGO\n"), std::string::npos) << laser;
    EXPECT_EQ(titulo, "PARCELAMENTO");
    EXPECT_NE(texto.find("Parc. 1\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Data Venc. 31/03/2026\n"), std::string::npos);
    EXPECT_NE(texto.find("Valor Parc. 13,00\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Cód. Venda : " + cod + "\n"), std::string::npos);
    std::size_t pagos = 0;
    for (std::size_t p = texto.find("PAGO\n"); p != std::string::npos; p = texto.find("PAGO\n", p + 1)) ++pagos;
    EXPECT_EQ(pagos, 1u);
}

}  // namespace
