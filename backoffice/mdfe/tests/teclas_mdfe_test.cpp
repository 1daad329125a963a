// The keys of the MDF-e manifest form, pressed on the running back office:
// the form opened by its ribbon button.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/mdfe/frm_mdfe.h>
#include <platform/ui/testing/mouse.h>

#include <memory>
#include <string>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;

class TeclasMdfe : public EstacaoTeclas {
protected:
    // A road manifest typed and saved as a user does: one unloading town, one NF-e, one vehicle, one driver.
    static void Digitado(ui::Form& j) {
        auto& f = dynamic_cast<backoffice::mdfe::TfrmMDFe&>(j);
        f.btnIncluir->Click();
        f.cbUfFim->SetItemIndex(16);  // PR
        f.edDescargaCMun->SetText("4106902");
        f.edDescargaXMun->SetText("CURITIBA");
        f.edChave->SetText("35240511222333000181550010000010011123456787");
        f.edPlaca->SetText("abc-1d23");
        f.edTara->SetText("8000");
        f.edCapKg->SetText("20000");
        f.cbVeicUf->SetItemIndex(25);  // SP
        f.cbVeicTipo->SetItemIndex(1);
        f.cbVeicCar->SetItemIndex(2);
        f.edCondCpf->SetText("123.456.789-09");
        f.edCondNome->SetText("JOAO DA SILVA");
        f.edQuant->SetText("350,00");
        f.edValor->SetText("1.235,30");
        f.bgravar->Click();
        ProcessEvents();
    }
};

TEST_F(TeclasMdfe, ManifestForm) {
    const char* J = "Manifesto de Transporte";
    RodaTabela(
        {
            // Esc closes (pending edits are discarded), also while a row is being entered.
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, [](ui::Form& f) { Controle(f, "btnIncluir").Click(); }},
            // The captions' "F2", "F3" and "Del" are text only: the keys change nothing.
            {J, "Grade", "{F2}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "btnIncluir").Enabled() ? "" : "F2 started a row"; }},
            {J, "Grade", "{F3}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "bgravar").Enabled() ? "F3 started an edit" : ""; }},
        },
        DoBotao("btnMDFe"));
}

// The ends of the list's buttons on a manifest typed and saved. The demo
// station holds neither the company's certificate nor the MDF-e schema
// package (not shipped): "Validar/Enviar" stops before sending, said, the row
// unsent; "Imprimir" on a manifest without protocol says so.
TEST_F(TeclasMdfe, ValidateSendAndPrint) {
    const char* J = "Manifesto de Transporte";
    auto clica = [](const char* b) {
        return [b](ui::Form& j) { ui::testing::MouseClick(Controle(j, b), ui::MouseButton::Left); };
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, Digitado,
             [this](ui::Form& j) -> std::string {
                 bool disse = false;
                 for (const auto& m : Messages().Shown())
                     disse = disse || m.text.rfind("Erro ao assinar: Certificado digital não informado", 0) == 0;
                 if (!disse) return "not said why it stopped";
                 const std::string cod = std::to_string(dynamic_cast<backoffice::mdfe::TfrmMDFe&>(j).CodigoAtual());
                 return Um("SELECT RET_STATUS || '|' || COALESCE(RET_CHAVE, '') FROM MDFE_NEW WHERE CODIGO = " + cod) == "0|"
                            ? "" : "the row is not left unsent";
             },
             clica("bt_nfe_validar")},
            {J, "", "", Efeito::Mensagem, "MDFe Sem protocolo", {}, 0, Digitado, {}, clica("btnImprimir")},
        },
        DoBotao("btnMDFe"));
}

}  // namespace
}  // namespace backoffice::testing
