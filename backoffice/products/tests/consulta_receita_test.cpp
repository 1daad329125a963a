// The company-data window offscreen: with no provider (the program's
// setting) every query ends in "Erro na Consulta..."; with the company
// component pointed at a loopback service the answer fills the window's
// fields and closes it with OK; refusals keep it open; a captcha that cannot
// be loaded keeps what was typed and writes nothing outside its own folder;
// a window closed while its query runs is not touched by the task.
#include <backoffice/products/consulta_receita_form.h>

#include <common/thread_list.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "receita_stub.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace ui = platform::ui;
namespace p = backoffice::products;
using backoffice::testing::ServicoReceita;
using backoffice::testing::UsaServico;

class ConsultaReceita : public ui::testing::UiTest {
protected:
    void TearDown() override {
        // No task of a test may outlive it.
        EXPECT_TRUE(WaitUntil([] { return common::ListaThreads().Count() == 0; }, 10000));
        ProcessEvents();
        UiTest::TearDown();
    }
    static bool Espera(p::TfmConsultaReceita& f, const std::string& status) {
        return WaitUntil([&] { return f.lblStatus->Caption() == status; }, 10000);
    }
    // Shown, with its first captcha load (the timer's) done.
    static void Mostra(p::TfmConsultaReceita& f) {
        f.Show();
        Fire(*f.Timer1);
        ASSERT_TRUE(Espera(f, "Captcha Pronto..."));
    }
};

TEST_F(ConsultaReceita, WithoutAProviderEveryQueryEndsInErroNaConsulta) {
    p::TfmConsultaReceita f;
    f.TipoConsulta = p::TTipoConsultaReceita::consCNPJ;
    f.CPFCNPJ = "";
    f.Show();
    EXPECT_EQ(f.Caption(), "Consultar Receita");
    EXPECT_EQ(f.EditCNPJ->Text(), "  .   .   /    -  ");
    EXPECT_EQ(f.ConsultaCNPJ->Provedor, fiscal::lookups::cwsNenhum);
    EXPECT_EQ(f.ConsultaCNPJ->ProxyPort, "8080");
    Fire(*f.Timer1);
    EXPECT_TRUE(Espera(f, "Captcha Pronto..."));
    EXPECT_FALSE(f.Timer1->Enabled());
    f.ButBuscarClick();
    EXPECT_TRUE(Espera(f, "É necessário Digitar o Captcha!"));
    f.EditCaptcha->SetText("ABCD");
    f.ButBuscarClick();
    EXPECT_TRUE(Espera(f, "Erro na Consulta..."));
    EXPECT_NE(f.ModalResult(), ui::mrOk);
    // A valid document: no provider, no data.
    p::TfmConsultaReceita c(nullptr);
    c.CPFCNPJ = "11.222.333/0001-81";
    Mostra(c);
    EXPECT_EQ(c.EditCNPJ->EditText(), "11.222.333/0001-81");
    c.EditCaptcha->SetText("x");
    c.ButBuscarClick();
    EXPECT_TRUE(Espera(c, "Erro na Consulta..."));
    EXPECT_TRUE(c.Razao.empty());
    EXPECT_NE(c.ModalResult(), ui::mrOk);
    // The person mode loads its captcha and only says it is querying.
    p::TfmConsultaReceita pf;
    pf.TipoConsulta = p::TTipoConsultaReceita::consCPF;
    pf.CPFCNPJ = "111.444.777-35";
    Mostra(pf);
    EXPECT_EQ(pf.EditCNPJ->EditText(), "111.444.777-35");
    pf.EditCaptcha->SetText("ABCD");
    pf.ButBuscarClick();
    EXPECT_TRUE(Espera(pf, "Consultando..."));
    EXPECT_NE(pf.ModalResult(), ui::mrOk);
}

TEST_F(ConsultaReceita, TheProvidersAnswerFillsTheFieldsAndClosesWithOk) {
    auto servico = ServicoReceita();
    p::TfmConsultaReceita f;
    UsaServico(f, servico);
    f.CPFCNPJ = "11.222.333/0001-81";
    Mostra(f);
    f.ButBuscarClick();
    ASSERT_TRUE(Espera(f, "É necessário Digitar o Captcha!"));
    EXPECT_TRUE(servico.Requests().empty());
    f.EditCaptcha->SetText("ab12");
    f.ButBuscarClick();
    ASSERT_TRUE(WaitUntil([&] { return f.ModalResult() == ui::mrOk; }, 10000));
    ASSERT_EQ(servico.Requests().size(), 1u);
    EXPECT_EQ(servico.Requests()[0].path, "/brasilapi/api/cnpj/v1/11222333000181");
    EXPECT_EQ(f.lblStatus->Caption(), "Consultando...");
    const std::vector<std::pair<const std::string*, std::string>> campos = {
        {&f.Tipo, "MATRIZ"},      {&f.Razao, "ATACADO CENTRAL LTDA"}, {&f.Fantasia, "ATACADAO"},
        {&f.Endereco, "PRACA DA SE"}, {&f.Numero, "10"},             {&f.Complemento, "LOJA 2"},
        {&f.Bairro, "SE"},        {&f.Cidade, "SAO PAULO"},           {&f.UF, "SP"},
        {&f.CEP, "01001000"},     {&f.Situacao, "ATIVA"}};
    for (const auto& [campo, valor] : campos) EXPECT_EQ(*campo, valor);
    EXPECT_DOUBLE_EQ(f.Abertura, platform::sys::EncodeDate(2001, 2, 3));
}

TEST_F(ConsultaReceita, RefusalsKeepTheWindowOpenAndUnfilled) {
    auto servico = ServicoReceita();
    struct Caso {
        const char* documento;
        std::size_t pedidos;  // requests the service has seen after it
    };
    // An invalid CNPJ is refused before anything is sent; an unknown one by the service.
    for (const Caso& c : {Caso{"11.222.333/0001-80", 0}, Caso{"  .   .   /    -  ", 0}, Caso{"04.252.011/0001-10", 1}}) {
        SCOPED_TRACE(c.documento);
        p::TfmConsultaReceita f;
        UsaServico(f, servico);
        f.CPFCNPJ = c.documento;
        Mostra(f);
        f.EditCaptcha->SetText("ab12");
        f.ButBuscarClick();
        EXPECT_TRUE(Espera(f, "Erro na Consulta..."));
        EXPECT_EQ(servico.Requests().size(), c.pedidos);
        EXPECT_NE(f.ModalResult(), ui::mrOk);
        EXPECT_TRUE(f.Razao.empty() && f.Endereco.empty() && f.CEP.empty());
        EXPECT_TRUE(f.Showing());
    }
}

TEST_F(ConsultaReceita, ACaptchaNotLoadedKeepsTheTypedTextAndWritesOnlyInItsOwnFolder) {
    auto servico = ServicoReceita();
    // Another user's file planted where a shared temporary name would go.
    platform::sys::TempFolder tmp("mvtmp");
    platform::sys::TempFolder alheia("mvalheia");
    const std::string vitima = alheia.File("dados.txt");
    std::ofstream(vitima) << "intacto";
    std::filesystem::create_symlink(vitima, tmp.File("mv_captcha.png"));
    const char* antes = std::getenv("TMPDIR");
    const std::string tmpdirAntes = antes ? antes : "";
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    {
        p::TfmConsultaReceita f;
        UsaServico(f, servico);  // a web-service provider serves no captcha
        f.CPFCNPJ = "11.222.333/0001-81";
        Mostra(f);
        f.EditCaptcha->SetText("ab12");
        f.LabAtualizarCaptcha->Click();
        EXPECT_EQ(f.lblStatus->Caption(), "Carregando Captcha...");
        EXPECT_TRUE(Espera(f, "Captcha Pronto..."));
        EXPECT_EQ(f.EditCaptcha->Text(), "ab12");
        EXPECT_TRUE(f.Image1->Empty());
        EXPECT_TRUE(WaitUntil([] { return common::ListaThreads().Count() == 0; }, 10000));
    }
    if (antes) ::setenv("TMPDIR", tmpdirAntes.c_str(), 1);
    else ::unsetenv("TMPDIR");
    std::ifstream in(vitima);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "intacto");
    // The window's own folder went with it: only the planted link is left.
    std::vector<std::string> restos;
    for (const auto& e : std::filesystem::directory_iterator(tmp.Path())) restos.push_back(e.path().filename().string());
    EXPECT_EQ(restos, std::vector<std::string>{"mv_captcha.png"});
}

TEST_F(ConsultaReceita, AWindowClosedWhileItsQueryRunsIsLeftAlone) {
    auto servico = ServicoReceita(std::chrono::milliseconds(300));
    auto* f = new p::TfmConsultaReceita;
    UsaServico(*f, servico);
    f->CPFCNPJ = "11.222.333/0001-81";
    Mostra(*f);
    f->EditCaptcha->SetText("ab12");
    f->ButBuscarClick();
    delete f;
    // The task ends with the answer and hands it to no window.
    EXPECT_TRUE(WaitUntil([] { return common::ListaThreads().Count() == 0; }, 10000));
    ProcessEvents();
    EXPECT_EQ(servico.Requests().size(), 1u);
}

}  // namespace
