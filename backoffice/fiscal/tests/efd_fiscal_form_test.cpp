// "Sped Fiscal" from the ribbon of the back office started as the program
// starts it on the demo station: the start-up's data module runs the month,
// the button stays disabled while the run and its closing box are up.
#include "backoffice/tests/dia_loja.h"

#include <backoffice/fiscal/efd_fiscal_form.h>
#include <backoffice/main_form.h>
#include <common/dialog.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using namespace backoffice::testing;
namespace bf = backoffice::fiscal;

TEST_F(DiaDaLoja, OSpedFiscalPeloBotaoDaFaixa) {
    ASSERT_NO_FATAL_FAILURE(Entra());
    ASSERT_NE(objetos_->dmEFDFiscal, nullptr);
    EXPECT_EQ(bf::TdmEFDFiscal::Instancia(), objetos_->dmEFDFiscal.get());
    std::vector<platform::ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](platform::ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });
    backoffice::TFrmMenu menu;
    backoffice::SetFrmMenu(&menu);
    ASSERT_NE(menu.Botao("BotaoSped"), nullptr);
    menu.Botao("BotaoSped")->Click();
    ProcessEvents();
    ASSERT_FALSE(abertos.empty());
    auto* f = dynamic_cast<bf::TfrmSpedFiscal*>(abertos.back());
    ASSERT_NE(f, nullptr) << "step: the ribbon opens the form";
    EXPECT_EQ(f->Caption(), "Sped Fiscal");
    ASSERT_EQ(f->ListaErro->Items().Count(), 1);
    EXPECT_EQ(f->ListaErro->Items()[0], "Aguardando Geração");
    EXPECT_FALSE(f->chkZerados->Visible());
    f->chkInventario->SetChecked(true);
    EXPECT_TRUE(f->chkZerados->Visible());
    f->chkInventario->SetChecked(false);

    // The demo's last closed month (a month not closed yet gives no file fit to send).
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(platform::sys::Date(), a, m, d);
    const auto ini = platform::sys::IncMonth(platform::sys::EncodeDate(a, m, 1), -1);
    const auto fim = platform::sys::IncMonth(ini, 1) - 1;
    f->Data_INI->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", ini));
    f->Data_Fim->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", fim));
    std::string caixa;
    bool habilitado = true;
    int linhas = 0;
    OnNextModal([&](platform::ui::Form& m) {
        auto& box = dynamic_cast<common::TfrmDialog&>(m);
        caixa = box.Men->Caption();
        habilitado = f->SpeedButton1->Enabled();
        linhas = f->ListaErro->Items().Count();
        f->SpeedButton1Click();  // a second run while one is up: nothing
        EXPECT_EQ(f->ListaErro->Items().Count(), linhas);
        box.Sim->Click();
    });
    f->SpeedButton1->Click();
    ProcessEvents();
    EXPECT_FALSE(habilitado) << "step: Gerar disabled during the run";
    EXPECT_TRUE(f->SpeedButton1->Enabled());
    const auto& itens = f->ListaErro->Items().Items();
    std::string lista;
    for (const auto& l : itens) lista += l + "\n";
    const std::string nome = "1SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", ini) + ".txt";
    EXPECT_EQ(caixa, "Arquivo gerado em : \n" + platform::sys::ProgramFolder() + "SPED_Fiscal/" + nome) << lista;
    ASSERT_FALSE(itens.empty());
    EXPECT_EQ(itens.back(), "Sped gerado com sucesso!") << lista;
    EXPECT_TRUE(platform::sys::FileExists(platform::sys::ProgramFolder() + "SPED_Fiscal/" + nome));

    // A writer check (a first date that is not the month's first day) ends the run
    // "com erros"; the next run of the same form, without one, ends well again.
    // With "Gerar Inventário" ticked the inventory is made first and block H reports it.
    struct Caso {
        platform::sys::TDateTime inicio;
        bool inventario;
        const char* fim;
    };
    for (const Caso& c : {Caso{ini + 1, false, "Sped Gerado com erros!"}, Caso{ini, true, "Sped gerado com sucesso!"}}) {
        SCOPED_TRACE(c.fim);
        f->Data_INI->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", c.inicio));
        f->chkInventario->SetChecked(c.inventario);
        f->data_ini_inv->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", fim));
        f->data_fim_inv->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", fim));
        OnNextModal([](platform::ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).Sim->Click(); });
        f->SpeedButton1->Click();
        ProcessEvents();
        const auto& l = f->ListaErro->Items().Items();
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), c.fim);
        ASSERT_EQ(f->Icones().size(), l.size());
        EXPECT_EQ(f->Icones().back(), c.inventario ? bf::kIconeSucesso : bf::kIconeErro);
        const bool concluido = std::find(l.begin(), l.end(), "Inventário Concluido!") != l.end();
        EXPECT_EQ(concluido, c.inventario);
    }
    EXPECT_GT(objetos_->dmEFDFiscal->CodInventario, 0);
    // A period ending after today: its file is not fit to send, and the box says so plainly.
    {
        const auto amanha = platform::sys::Date() + 1;
        int aa = 0, mm = 0, dd = 0;
        platform::sys::DecodeDate(amanha, aa, mm, dd);
        const auto iniAberto = platform::sys::EncodeDate(aa, mm, 1);
        f->Data_INI->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", iniAberto));
        f->Data_Fim->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::IncMonth(iniAberto, 1) - 1));
        f->chkInventario->SetChecked(false);
        std::string aviso;
        OnNextModal([&](platform::ui::Form& m) {
            auto& box = dynamic_cast<common::TfrmDialog&>(m);
            aviso = box.Men->Caption();
            box.Sim->Click();
        });
        f->SpeedButton1->Click();
        ProcessEvents();
        const auto& l = f->ListaErro->Items().Items();
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l.back(), "Sped Gerado com erros!");
        EXPECT_NE(l[l.size() - 2].find("o arquivo não serve para envio"), std::string::npos) << l[l.size() - 2];
        EXPECT_EQ(aviso.rfind("Arquivo gerado com erros, NÃO serve para envio", 0), 0u) << aviso;
    }
    std::ifstream in(platform::sys::ProgramFolder() + "SPED_Fiscal/" + nome);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(texto.find("|H001|0|"), std::string::npos);
    EXPECT_NE(texto.find("|H005|" + platform::sys::FormatDateTime("ddmmyyyy", fim) + "|"), std::string::npos);
    // Esc closes the window, as Sair closes Sintegra's.
    bool livre = false;
    f->OnDestroy = [&livre](platform::ui::Component&) { livre = true; };
    Focus(*f->ListaErro);
    PressKey(platform::ui::VK_ESCAPE);
    ProcessEvents();
    EXPECT_TRUE(livre) << "Esc closes the Sped Fiscal window";
    if (!livre) {
        f->Close();
        ProcessEvents();
    }
    backoffice::SetFrmMenu(nullptr);
    backoffice::DefineAoAbrirForm({});
}

}  // namespace
