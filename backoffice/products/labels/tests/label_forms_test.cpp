// The label windows on screen over a database made from db/: the queue with
// its layouts and the label-printer set-up on a recording file port.
#include "backoffice/products/labels/label_forms.h"

#include "../../tests/registros_fixture.h"

#include <platform/sys/ini.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace ui = platform::ui;
namespace lb = backoffice::products::labels;
namespace rp = platform::report;

std::string Le(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The texts of a prepared page, in order.
std::vector<std::string> Textos(const rp::PreparedPage& p) {
    std::vector<std::string> v;
    for (const auto& i : p.items)
        if (i.kind == rp::ObjectKind::Text && !i.lines.empty()) v.push_back(i.lines[0]);
    return v;
}

// Pictures go where MV_UI_PNG_DIR says, else into the test's folder.
std::string Png(const std::string& pasta, const std::string& nome) {
    const char* d = std::getenv("MV_UI_PNG_DIR");
    return (std::filesystem::path(d ? d : pasta) / nome).string();
}

class Etiquetas : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("UPDATE EMPRESA SET NOME_EMP_ETIQUETA = 'LOJA BOA' WHERE COD_EMP = 1");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PROMOCAO_PRO, VALOR_ATACADO, "
            "CODIGO_BARRA_PRO) VALUES (123, 'BLUSA DE MALHA', 'BLUSA', 59.9, 0, 12.5, '7891234567895')");
        form = std::make_unique<lb::TFrmRelEtiqueta>(nullptr, tdb.Db(), 1, "CAIXA1");
        form->Show();
    }
    void TearDown() override {
        form.reset();
        RegistrosTest::TearDown();
    }
    // Queues a line through the inputs, as typed.
    void Enfileira(const std::string& codigo, const std::string& quant) {
        Focus(*form->EdtCodPro);
        form->EdtCodPro->SetText(codigo);
        Focus(*form->EdtQuant);
        form->EdtQuant->SetText(quant);
        form->BtnOKClick();
    }
    std::unique_ptr<lb::TFrmRelEtiqueta> form;
};

TEST_F(Etiquetas, CodesAndBarCodesQueueLinesAndClearingKeepsOtherStations) {
    auto& f = *form;
    EXPECT_FALSE(f.BtnImp->Enabled());
    // Fewer than 8 characters: the product code; 8 or more: the bar code.
    f.RdgImp->SetItemIndex(1);
    Focus(*f.EdtCodPro);
    f.EdtCodPro->SetText("7891234567895");
    EXPECT_TRUE(f.EdtCodProExit());
    EXPECT_EQ(f.EdtCodPro->Text(), "123");
    EXPECT_EQ(f.EdtDescEtiqueta->Text(), "BLUSA");
    f.EdtCodPro->SetText("12A");
    EXPECT_FALSE(f.EdtCodProExit());
    EXPECT_EQ(Messages().Last().text, "Erro ao Buscar o Produto");
    f.EdtCodPro->SetText("999");
    EXPECT_FALSE(f.EdtCodProExit());
    EXPECT_EQ(Messages().Last().text, "Produto não Cadastrado");

    Enfileira("123", "3");
    ASSERT_EQ(f.DBGrid1->RowCount(), 1);
    EXPECT_EQ(f.DBGrid1->CellText(1, 0), "BLUSA");
    EXPECT_EQ(f.DBGrid1->CellText(3, 0), "59,90");
    EXPECT_TRUE(f.BtnImp->Enabled());
    SavePng(f, Png(home.Path(), "TFrmRelEtiqueta.png"));
    EXPECT_EQ(f.EdtQuant->Text(), "1");
    f.EdtCodPro->SetText("123");
    f.EdtQuant->SetText("");
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Digite a Quantidade");

    lb::LabelQueue(tdb.Db(), "CAIXA2").Add(123, 1, "OUTRA");
    Messages().Answer(ui::IDYES);
    f.BtnLimparClick();
    EXPECT_EQ(Um("SELECT LIST(ESTACAO) FROM ETIQUETA"), "CAIXA2");
    ASSERT_EQ(f.DBGrid1->RowCount(), 1);
    Messages().Answer(ui::IDYES);
    f.BtnExcClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Item?");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ETIQUETA"), "0");
    EXPECT_FALSE(f.BtnLimpar->Enabled());

    // The layout and the description source come back at the next opening.
    f.RdgEtq->SetItemIndex(2);
    f.Close();
    lb::TFrmRelEtiqueta g(nullptr, tdb.Db(), 1, "CAIXA1");
    g.Show();
    EXPECT_EQ(g.RdgEtq->ItemIndex(), 2);
    EXPECT_EQ(g.RdgImp->ItemIndex(), 1);
    g.Close();
}

TEST_F(Etiquetas, SixStripLabelsMakeTwoPagesAndTheSheetPairsLabels) {
    auto& f = *form;
    Sql("UPDATE OR INSERT INTO PARAMETROS (COD_EMP, MODELO_ETIQUETA_MATRICIAL) VALUES (1, 1) MATCHING (COD_EMP)");
    Enfileira("123", "6");
    std::vector<rp::PreparedReport> saidas;
    f.Saida = [&](const rp::PreparedReport& p, bool) { saidas.push_back(p); };
    f.RdgEtq->SetItemIndex(1);
    Messages().Answer(ui::IDYES);
    f.BtnImpClick();
    ASSERT_EQ(saidas.size(), 1u);
    ASSERT_EQ(saidas[0].pages.size(), 2u);
    const auto primeira = Textos(saidas[0].pages[0]), segunda = Textos(saidas[0].pages[1]);
    EXPECT_EQ(std::count(primeira.begin(), primeira.end(), "LOJA BOA"), 5);
    EXPECT_EQ(std::count(segunda.begin(), segunda.end(), "LOJA BOA"), 1);
    // Column 1 of the second page.
    for (const auto& i : saidas[0].pages[1].items) EXPECT_LT(i.x, 25.4 / 20 * 24);

    // The sheet: three labels in two rows, the right label of the last row empty.
    Sql("UPDATE ETIQUETA SET QUANT_ETQ = 3");
    f.BuscaETQ();
    f.RdgEtq->SetItemIndex(2);
    Messages().Answer(ui::IDYES);
    f.BtnImpClick();
    ASSERT_EQ(saidas.size(), 2u);
    ASSERT_EQ(saidas[1].pages.size(), 1u);
    int barras = 0;
    for (const auto& i : saidas[1].pages[0].items) barras += i.kind == rp::ObjectKind::Barcode;
    EXPECT_EQ(barras, 3);

    // The 107 x 37 matrix label goes to the station's printer path.
    platform::sys::TIniFile(home.File("dovuzazodav.ini"))
        .WriteString("ConfiguracaoLocal", "CaminhoImpressora", home.File("matricial.prn"));
    f.RdgEtq->SetItemIndex(0);
    Messages().Answer(ui::IDYES);
    f.BtnImpClick();
    const std::string m = Le(home.File("matricial.prn"));
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.substr(0, 2), "\x1b@");
    EXPECT_EQ(m.back(), '\f');
}

TEST_F(Etiquetas, ClothingLabelsGoThroughTheSetUpWindow) {
    auto& f = *form;
    Enfileira("123", "5");
    f.RdgEtq->SetItemIndex(3);
    const std::string porta = home.File("etq.prn");
    OnNextModal([&](ui::Form& j) {
        auto& c = dynamic_cast<lb::TfrmConfigETQ&>(j);
        EXPECT_EQ(c.TipoEtiqueta, 3);
        EXPECT_EQ(c.Registros.size(), 5u);
        EXPECT_EQ(c.cbModelo->Text(), "etqPpla");
        EXPECT_TRUE(c.Logo->Visible());
        // The logo edit's browse button: the chosen picture is shown, and
        // "Apagar Imagen" takes it away again.
        const std::string logo = home.File("logo.bmp");
        {
            // 1 x 1, 24 bits, one white pixel
            const unsigned char bmp[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                                           0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0,
                                           0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
            std::ofstream(logo, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
        }
        OnNextFileDialog(logo);
        c.BtnLogoClick();
        EXPECT_EQ(c.Logo->Text(), logo);
        EXPECT_FALSE(c.Image1->Empty());
        c.Button1Click();
        EXPECT_TRUE(c.Image1->Empty());
        EXPECT_EQ(c.Logo->Text(), "");
        SavePng(c, Png(home.Path(), "TfrmConfigETQ.png"));
        c.Etiquetas.Esperar = {};
        // A port that cannot be opened: the message, the print button off.
        c.cbPorta->SetText(home.File("falta/etq.prn"));
        c.Button2Click();
        EXPECT_EQ(Messages().Last().text.rfind("Erro ao imprimir teste!\r", 0), 0u);
        EXPECT_EQ(c.Imp->Caption(), "Erro...");
        EXPECT_FALSE(c.Imp->Enabled());
        c.cbPorta->SetText(porta);
        c.Button2Click();
        EXPECT_EQ(c.Imp->Caption(), "Imprimir Etiq.");
        EXPECT_TRUE(c.Imp->Enabled());
        c.ImpClick();
        c.Close();
    });
    Messages().Answer(ui::IDYES);
    f.BtnImpClick();
    // The test label and three rows of the five labels.
    const std::string enviado = Le(porta);
    std::stringstream linhas(enviado);
    int impressas = 0;
    for (std::string l; std::getline(linhas, l, '\r');) impressas += l == "E";
    EXPECT_EQ(impressas, 4);
    EXPECT_NE(enviado.find("000000000123"), std::string::npos);
}

// F2 and F3 on the product code go to the product windows the program installs.
TEST_F(Etiquetas, F2AndF3OnTheCodeOpenTheInstalledProductWindows) {
    int cadastros = 0;
    lb::DefineJanelasProdutoEtiqueta({[] { return 123; }, [&] { ++cadastros; }});
    auto& f = *form;
    f.RdgImp->SetItemIndex(1);
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F2);
    EXPECT_EQ(f.EdtCodPro->Text(), "123");
    EXPECT_EQ(f.EdtDescEtiqueta->Text(), "BLUSA");
    EXPECT_EQ(f.ActiveControl(), f.EdtQuant);
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F3);
    EXPECT_EQ(cadastros, 1);
    lb::DefineJanelasProdutoEtiqueta({});
}

}  // namespace
