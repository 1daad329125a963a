// TFrmConsNotaFiscal offscreen: on a database made from db/ through its own
// controls and keys, and through MVNFe's real start-up on the demo station
// over the invoice form (Tags 0 and 2) and by name (Tag 1, a new invoice form).
#include "nfeprogram/tests/cons_nota_fiscal_fixture.h"
#include <nfeprogram/cons_nota_fiscal_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/entrada_token.h>
#include <common/table_register.h>
#include <db/create_database.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>
#include "programa_nfe_test.h"

namespace {

namespace ui = platform::ui;
namespace pdb = platform::db;
namespace sys = platform::sys;
using namespace nfeprogram;

using nfeprogram::cons_nota_teste::Exec;

constexpr const char* kChave = "35260312345678000190550010000007011000007011";

// Today's invoices of company 1: 701 to the customer, 702 cancelled, 703 from a supplier.
void NotasDeHoje(pdb::Database& d) {
    const std::string hoje = sys::FormatDateTime("yyyy-mm-dd", sys::Date());
    const std::string linhas[] = {
        "701, 1, 0, 701, 2, NULL, 120.00, 'N', '" + std::string(kChave) + "'",
        "702, 1, 3, 702, 2, NULL, 80.00, 'S', NULL",
        "703, 1, 5, 703, NULL, 1, 45.50, 'N', NULL",
    };
    for (const auto& l : linhas)
        Exec(d, "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, COD_CLI, COD_FOR,"
                " VALOR_TOTAL_NF, CANCELADA_NF, CHAVE_ACESSO_NFE, SERIE_NOTA, CODIFICACAO_FISCAL, COD_TPV, COD_TRA,"
                " DATA_EMISSAO_NF, DATA_SAIDA_NF, FRETE_CONTA_NF) VALUES (" + l + ", '1', '55', 1, 1, '" + hoje +
                "', '" + hoje + "', '0')");
    Exec(d, "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, UNIDADE, QUANT, UNIT)"
            " VALUES (701, 1, 1, 2701, 5102, 'UN', 4, 30)");
}

class ConsNotaFiscalForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::db::RunDemoScripts(tdb_.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql",
                                         "demo/0013_fornecedores_clientes.sql", "demo/0020_produtos.sql"});
        NotasDeHoje(tdb_.Db());
        ctx_.codEmp = 1;
        ctx_.pastaIni = pasta_.Path();
        ctx_.localizaNota = [this](int cod) { vistos_.push_back("nota:" + std::to_string(cod)); };
        ctx_.chaveReferencia = [this](const std::string& c) { vistos_.push_back("chave:" + c); };
        ctx_.abreForm = [this](const std::string& classe, int tag) {
            vistos_.push_back("form:" + classe + ":" + std::to_string(tag));
            // The customer consult hands its choice back through the field's receiver.
            const auto* r = common::ReceptoresDe("FrmConsCli").Busca(tag);
            if (r) (*r)(common::Escolha{"2", "ESCOLHIDO", {}});
        };
    }
    std::unique_ptr<TFrmConsNotaFiscal> Abre(int tag) {
        auto f = std::make_unique<TFrmConsNotaFiscal>(nullptr, tdb_.Db(), ctx_);
        f->SetTag(tag);
        f->Show();
        return f;
    }
    void Escolhe(TFrmConsNotaFiscal& f, ModoConsNotaFiscal m) {
        f.ComboCons->SetItemIndex(static_cast<int>(m));
        f.ComboConsChange();
    }
    // The program's message box: its text, answered.
    void EsperaAviso(std::string& texto) {
        OnNextModal([&texto](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            texto = d.Men->Caption();
            d.Sim->Click();
        });
    }
    std::string Png(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }

    db::testing::TempDatabase tdb_;
    sys::TempFolder pasta_{"cons-nf"};
    ContextoConsNotaFiscal ctx_;
    std::vector<std::string> vistos_;
};

TEST_F(ConsNotaFiscalForm, SearchesTotalsShowsItemsAndHandsOverByTag) {
    auto f = Abre(0);
    EXPECT_EQ(f->Caption(), "Consulta de Nota Fiscal");
    EXPECT_EQ(f->ComboCons->Text(), "CÓDIGO");  // no saved kind: the first
    EXPECT_EQ(f->GB3->Caption(), "Código");
    EXPECT_FALSE(f->GB2->Enabled());
    EXPECT_TRUE(f->EdtNum->Focused());
    EXPECT_FALSE(f->DBGridItens->Visible());
    EXPECT_EQ(f->EdtTotal->Text(), "");

    // An empty code box: its message and the focus back.
    std::string aviso;
    EsperaAviso(aviso);
    f->BtnOk->Click();
    EXPECT_EQ(aviso, "Digite o código da nota fiscal");

    Escolhe(*f, ModoConsNotaFiscal::DataEmissao);
    EXPECT_TRUE(f->GB2->Enabled());
    EXPECT_FALSE(f->GB3->Enabled());
    f->BtnOk->Click();
    ASSERT_EQ(f->DBGrid1->RowCount(), 3);
    EXPECT_EQ(f->EdtTotal->Text(), "165,50");  // 702 is cancelled
    std::vector<std::string> titulos;
    for (int c = 0; c < f->DBGrid1->ColCount(); ++c) titulos.push_back(f->DBGrid1->ColumnTitle(c));
    EXPECT_EQ(titulos, (std::vector<std::string>{"COD", "IMP", "TIPO NOTA", "EMISSÃO", "SAÍDA", "NUM.", "VALOR",
                                                 "CLIENTE", "FORNECEDOR", "CFOP", "CFOP", "TRANSPORTADORA"}));
    EXPECT_EQ(f->DBGrid1->CellText(0, 1), "702");
    EXPECT_EQ(f->DBGrid1->CellText(2, 1), "DEVOLUÇÃO");
    EXPECT_EQ(f->DBGrid1->RowColor(1), std::optional<ui::TColor>(ui::clRed));
    EXPECT_EQ(f->DBGrid1->RowColor(0), std::nullopt);
    EXPECT_EQ(f->DBGrid1->CellText(8, 2), "CEREALISTA SÃO JORGE LTDA");
    EXPECT_EQ(f->LblCancelada->Caption(), "Nota Fiscal Cancelada");
    SavePng(*f, Png("nfeprogram_cons_nota_fiscal.png"));

    // The cancelled one is not handed over.
    f->DBGrid1->SelectRow(1);
    EsperaAviso(aviso);
    f->BtnLocalizar->Click();
    EXPECT_EQ(aviso, "Nota Fiscal Cancelada, não pode ser alterada.");
    EXPECT_TRUE(vistos_.empty());
    EXPECT_TRUE(f->Showing());

    // Items over the list; Esc hides them, a second Esc closes the form.
    f->DBGrid1->SelectRow(0);
    f->BtnItens->Click();
    EXPECT_TRUE(f->DBGridItens->Visible());
    ASSERT_EQ(f->DBGridItens->RowCount(), 1);
    EXPECT_EQ(f->DBGridItens->CellText(2, 0), "ARROZ BRANCO TIPO 1 5KG");
    EXPECT_EQ(f->DBGridItens->CellText(4, 0), "30,00");
    Focus(*f->DBGridItens);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f->DBGridItens->Visible());
    EXPECT_TRUE(f->Showing());

    // "CANCELADA": the period's cancelled ones only, total 0,00.
    Escolhe(*f, ModoConsNotaFiscal::Cancelada);
    EXPECT_EQ(f->GB3->Caption(), "CFOP");
    f->BtnOk->Click();
    ASSERT_EQ(f->DBGrid1->RowCount(), 1);
    EXPECT_EQ(f->EdtTotal->Text(), "0,00");

    // Tag 0: the chosen invoice's code to the invoice form; the form closes.
    Escolhe(*f, ModoConsNotaFiscal::Numero);
    EXPECT_EQ(f->GB3->Caption(), "Número da Nota Fiscal");
    Focus(*f->EdtNum);
    Type("7a03");  // digits only
    EXPECT_EQ(f->EdtNum->Text(), "703");
    f->BtnOk->Click();
    ASSERT_EQ(f->DBGrid1->RowCount(), 1);
    f->DBGrid1->OnDblClick(*f->DBGrid1);
    EXPECT_EQ(vistos_, std::vector<std::string>{"nota:703"});
    EXPECT_FALSE(f->Showing());
    // The kind chosen at closing is the one selected next time.
    EXPECT_EQ(sys::TIniFile(pasta_.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", "FrmConsNotaFiscal.ComboCons"),
              "3");
    f.reset();

    vistos_.clear();
    f = Abre(2);
    EXPECT_EQ(f->ComboCons->Text(), "NUMERO DA NF");
    Escolhe(*f, ModoConsNotaFiscal::Cliente);
    EXPECT_EQ(f->GB3->Caption(), "Cliente");
    EXPECT_TRUE(f->EdtCodCli->Visible());
    EXPECT_FALSE(f->EdtNum->Visible());
    EXPECT_EQ(f->EdtCodCli->Hint(), "Pressione F2 para Consultar Cliente");
    // An unknown customer: the message and the focus back.
    Focus(*f->EdtCodCli);
    Type("99");
    EsperaAviso(aviso);
    Focus(*f->BtnOk);
    EXPECT_EQ(aviso, "Cliente não Cadastrado");
    EXPECT_TRUE(f->EdtCodCli->Focused());
    EXPECT_EQ(f->EdtNomeCli->Text(), "");
    // The button (as F2): the customer consult with Tag 19 fills code and name.
    f->EdtCodCli->SetText("");
    f->BtnConsCli->Click();
    EXPECT_EQ(vistos_, std::vector<std::string>{"form:TFrmConsCli:19"});
    EXPECT_EQ(f->EdtCodCli->Text(), "2");
    EXPECT_EQ(f->EdtNomeCli->Text(), "ESCOLHIDO");
    f->BtnOk->Click();
    ASSERT_EQ(f->DBGrid1->RowCount(), 2);
    f->DBGrid1->SelectRow(0);
    f->BtnLocalizar->Click();
    EXPECT_EQ(vistos_.back(), std::string("chave:") + kChave);
    EXPECT_FALSE(f->Showing());
    f.reset();

    // Esc without the items closes the form.
    f = Abre(1);
    Focus(*f->ComboCons);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f->Showing());
}

// ---- through the program's start-up

// A shown invoice form other than `menos`.
TFrmNotaFiscal* OutraNota(TFrmNotaFiscal* menos) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = dynamic_cast<TFrmNotaFiscal*>(ui::ControlOf(w)); n && n != menos && n->Showing()) return n;
    return nullptr;
}

class ConsNotaFiscalPrograma : public nfeprogram::testing::ProgramaNFeTest {
protected:
    // In the consult: the invoice by its code, then "Localizar".
    static void LocalizaPorCodigo(ui::Form& m, int tag, const char* codigo) {
        auto& c = dynamic_cast<TFrmConsNotaFiscal&>(m);
        EXPECT_EQ(c.Tag(), tag);
        c.ComboCons->SetItemIndex(0);
        c.ComboConsChange();
        c.EdtNum->SetText(codigo);
        c.BtnOk->Click();
        ASSERT_EQ(c.DBGrid1->RowCount(), 1);
        c.BtnLocalizar->Click();
    }
};

TEST_F(ConsNotaFiscalPrograma, OverTheInvoiceFormAndByNameFromTheProgramsRegistry) {
    const std::string token = common::CriaTokenEntrada(home_.Path(), "ADM");
    bool visto = false;
    OnNextModal([&](ui::Form& f) {
        auto& nota = dynamic_cast<TFrmNotaFiscal&>(f);
        NotasDeHoje(DM()->IBDatabase());
        // Tag 2: the key into the references box.
        OnNextModal([&](ui::Form& m) { LocalizaPorCodigo(m, 2, "701"); });
        AbreConsNotaFiscalSobre(nota, 2);
        EXPECT_EQ(nota.edtRefChave->Text(), kChave);
        // Tag 0: the invoice loaded into this form.
        OnNextModal([&](ui::Form& m) { LocalizaPorCodigo(m, 0, "703"); });
        AbreConsNotaFiscalSobre(nota, 0);
        EXPECT_EQ(nota.Tag(), 1);
        EXPECT_EQ(nota.EdtCod->Text(), "703");
        EXPECT_EQ(nota.ComboCliFor->ItemIndex(), 1);  // the supplier as recipient
        EXPECT_EQ(nota.EdtCliFor->Text(), "1");
        // Tag 1 (the hidden menu's C228), by name: a new invoice form with the invoice.
        ui::Form* c = CriaFormNFe("TFrmConsNotaFiscal", "Consulta de Nota Fiscal", 1);
        ASSERT_NE(dynamic_cast<TFrmConsNotaFiscal*>(c), nullptr);
        c->Show();
        auto& cons = static_cast<TFrmConsNotaFiscal&>(*c);
        cons.ComboCons->SetItemIndex(0);
        cons.ComboConsChange();
        cons.EdtNum->SetText("701");
        cons.BtnOk->Click();
        cons.BtnLocalizar->Click();
        auto* nova = OutraNota(&nota);
        ASSERT_NE(nova, nullptr);
        EXPECT_NE(nova, &nota);
        EXPECT_TRUE(nova->Showing());
        EXPECT_EQ(nova->Tag(), 1);
        EXPECT_EQ(nova->EdtCod->Text(), "701");
        EXPECT_EQ(nova->EdtNomeCliFor->Text(), "RESTAURANTE BOM SABOR LTDA");
        nova->Close();
        visto = true;
        f.Close();
    });
    EXPECT_EQ(Roda({"ADM", token, "1"}), 0);
    EXPECT_TRUE(visto);
}

}  // namespace
