// The Sintegra form as the back office's menu opens it on the demo station:
// its defaults, the checks before the file dialog, a run on the worker list
// with its own connection, an error shown by the window, and the validator
// started without a shell.
#include "../../tests/form_station.h"
#include "sintegra_arquivo.h"

#include <backoffice/fiscal/sintegra_form.h>
#include <backoffice/main_form.h>

#include <common/register_forms.h>
#include <common/thread_list.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <sys/stat.h>

namespace backoffice {
namespace {

namespace ui = platform::ui;
namespace ps = platform::sys;
using fiscal::testes::Le;

class SintegraForm : public testing::FormStation {
protected:
    void SetUp() override {
        FormStation::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
        DefineAoAbrirForm([this](ui::Form& f, const AberturaForm&) {
            if (auto* s = dynamic_cast<fiscal::TFrmSintegra*>(&f)) form_ = s;
        });
        menu_ = std::make_unique<TFrmMenu>();
        SetFrmMenu(menu_.get());
        menu_->Item("P003")->Click();
        ProcessEvents();
        ASSERT_NE(form_, nullptr);
    }
    void TearDown() override {
        WaitUntil([] { return common::ListaThreads().Count() == 0; }, 20000);
        if (form_) form_->Close();
        ProcessEvents();
        DefineAoAbrirForm({});
        SetFrmMenu(nullptr);
        menu_.reset();
        common::DefineVerificaAcesso({});
        FormStation::TearDown();
    }
    void Nenhum() {
        for (auto* c : {form_->Check50, form_->Check54, form_->Check60M, form_->Check60A, form_->Check60D,
                        form_->Check60I, form_->Check60R, form_->Check70, form_->Check74, form_->Check75,
                        form_->Check61, form_->Check61R})
            c->SetChecked(false);
    }
    // OK with the file dialog answering `arquivo`; waits for the run.
    void Gera(const std::string& arquivo) {
        OnNextFileDialog(arquivo);
        form_->BtnOK2->Click();
        EXPECT_TRUE(WaitUntil([this] { return !form_->Gerando(); }, 20000));
        ProcessEvents();
    }
    std::unique_ptr<TFrmMenu> menu_;
    fiscal::TFrmSintegra* form_ = nullptr;
};

TEST_F(SintegraForm, OpensFromTheMenuWithItsDefaults) {
    EXPECT_TRUE(form_->Showing());
    EXPECT_EQ(form_->Caption(), "Gera Arquivo Sintegra");
    EXPECT_EQ(form_->Edtdataini->Date(), ps::Date());
    EXPECT_EQ(form_->Edtdatafin->Date(), ps::Date());
    EXPECT_EQ(form_->ComboNatureza->Text(), "[3] Totalidade das operações do informantes");
    EXPECT_EQ(form_->ComboFinalidade->Text(), "[1] Normal");
    EXPECT_TRUE(form_->chkcanc->Checked());
    EXPECT_EQ(form_->chkcanc->Caption(), "Incluir Cancelados        ");
    EXPECT_EQ(form_->Check60M->Caption(), "Registro 60M      [Mestre - ECF]");
    EXPECT_EQ(form_->BtnOK2->Caption(), "&OK");
    EXPECT_EQ(form_->Button1->Caption(), "Validador Sintegra");
    // The same button of the ribbon opens another one.
    fiscal::TFrmSintegra* primeiro = form_;
    menu_->Botao("AdvGlowButton10")->Click();
    ProcessEvents();
    EXPECT_NE(form_, primeiro);
    form_->Close();
    ProcessEvents();
    form_ = primeiro;
}

TEST_F(SintegraForm, ChecksBeforeTheFileDialog) {
    const std::string arquivo = data_.Path() + "sintegra_check.txt";
    form_->Edtdataini->SetDate(ps::EncodeDate(2024, 2, 10));
    form_->Edtdatafin->SetDate(ps::EncodeDate(2024, 2, 1));
    form_->BtnOK2->Click();
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    // No inventory on the last day: the run stops before any file.
    form_->Edtdataini->SetDate(ps::EncodeDate(2024, 2, 1));
    form_->Edtdatafin->SetDate(ps::EncodeDate(2024, 2, 29));
    form_->BtnOK2->Click();
    ASSERT_EQ(Messages().Shown().size(), 2u);
    EXPECT_EQ(Messages().Last().text, "Não existe Inventário Gerando no dia 29/02/2024");
    // Cancel in the file dialog writes nothing.
    form_->Check74->SetChecked(false);
    OnNextFileDialog(std::nullopt);
    form_->BtnOK2->Click();
    ProcessEvents();
    EXPECT_FALSE(form_->Gerando());
    EXPECT_TRUE(form_->BtnOK2->Enabled());
    EXPECT_EQ(Messages().Shown().size(), 2u);
    EXPECT_FALSE(ps::FileExists(arquivo));
}

TEST_F(SintegraForm, TheRunWorksOnItsOwnConnectionAndItsOutcomeReachesTheWindow) {
    Nenhum();
    form_->Edtdataini->SetDate(ps::EncodeDate(2024, 2, 1));
    form_->Edtdatafin->SetDate(ps::EncodeDate(2024, 2, 29));
    // Work pending on the program's connection stays pending: the run does not touch it.
    auto& t = dm_->IBTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    const std::string arquivo = data_.Path() + "sintegra.txt";
    // During the run OK is disabled, a second press starts nothing and the window stays open.
    OnNextFileDialog(arquivo);
    form_->BtnOK2->Click();
    EXPECT_TRUE(form_->Gerando());
    EXPECT_FALSE(form_->BtnOK2->Enabled());
    form_->BtnOK2Click();
    form_->Close();
    EXPECT_TRUE(form_->Showing());
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Aguarde o fim da geração do arquivo Sintegra.");
    EXPECT_TRUE(WaitUntil([this] { return !form_->Gerando(); }, 20000));
    ProcessEvents();
    EXPECT_TRUE(t.InTransaction());
    t.Commit();
    ASSERT_FALSE(Messages().Shown().empty());
    EXPECT_EQ(Messages().Last().text, "Arquivo Criado com Êxito");
    EXPECT_TRUE(form_->BtnOK2->Enabled());
    const std::string texto = Le(arquivo);
    ASSERT_EQ(texto.size(), 3u * 126 + 2 * 2);
    EXPECT_EQ(texto.substr(2 * 128, 2), "90");
    EXPECT_EQ(texto.substr(2 * 128 + 30, 10), "9900000003");

    // A failed run shows its error and leaves no file.
    Sql("UPDATE EMPRESA SET CNPJ_EMP = '123456789012345678' WHERE COD_EMP = 1");
    const std::string outro = data_.Path() + "sintegra_erro.txt";
    Gera(outro);
    EXPECT_EQ(Messages().Last().text.rfind("Registro 10: o campo CNPJ", 0), 0u) << Messages().Last().text;
    EXPECT_FALSE(ps::FileExists(outro));
    EXPECT_FALSE(ps::FileExists(outro + ".tmp"));
    EXPECT_TRUE(form_->BtnOK2->Enabled());
}

TEST_F(SintegraForm, TheValidatorStartsWithoutAShellOnceConfirmed) {
    // A folder whose name a shell would split into two commands: the program
    // runs only when the path is taken whole.
    const std::string pasta = data_.Path() + "v; x/";
    ps::ForceDirectories(pasta);
    const std::string programa = pasta + "validador.sh";
    const std::string marca = data_.Path() + "validador_rodou";
    std::ofstream(programa) << "#!/bin/sh\ntouch '" << marca << "'\n";
    ::chmod(programa.c_str(), 0755);
    Sql("UPDATE EMPRESA SET CAMINHO_VALIDADOR_SINTEGRA = '" + programa + "' WHERE COD_EMP = 1");
    form_->FormShow();
    EXPECT_EQ(form_->CaminhoValidador, programa);
    Messages().Answer(ui::IDNO);
    form_->Button1->Click();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ps::FileExists(marca));
    Messages().Answer(ui::IDYES);
    form_->Button1->Click();
    EXPECT_TRUE(WaitUntil([&] { return ps::FileExists(marca); }, 5000));
    EXPECT_EQ(Messages().Shown().size(), 2u);
    // A path that names nothing is reported.
    Sql("UPDATE EMPRESA SET CAMINHO_VALIDADOR_SINTEGRA = '" + data_.Path() + "nada.exe' WHERE COD_EMP = 1");
    form_->FormShow();
    Messages().Answer(ui::IDYES);
    form_->Button1->Click();
    EXPECT_EQ(Messages().Last().text, "Validador do Sintegra não encontrado: " + data_.Path() + "nada.exe");
}

// As the NF-e program has it: no "Incluir Cancelados" and the run in the window thread.
TEST_F(SintegraForm, TheNFeProgramsFormRunsInTheWindowThread) {
    fiscal::TFrmSintegra f(nullptr, dm_->IBDatabase(), 1, data_.Path() + "nfe/", true);
    f.Show();
    ProcessEvents();
    EXPECT_FALSE(f.chkcanc->Visible());
    for (auto* c : {f.Check50, f.Check54, f.Check60M, f.Check60A, f.Check60D, f.Check60I, f.Check60R, f.Check70,
                    f.Check74, f.Check75, f.Check61, f.Check61R})
        c->SetChecked(false);
    OnNextFileDialog(std::nullopt);
    f.BtnOK2->Click();
    EXPECT_TRUE(Messages().Shown().empty());
    OnNextFileDialog(data_.Path() + "nfe/sintegra.txt");
    f.BtnOK2->Click();  // no waiting: the file is there when OK returns
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Arquivo Criado com Êxito");
    EXPECT_EQ(Le(data_.Path() + "nfe/sintegra.txt").size(), 3u * 126 + 4);
    EXPECT_EQ(common::ListaThreads().Count(), 0);
    f.Close();
}

}  // namespace
}  // namespace backoffice
