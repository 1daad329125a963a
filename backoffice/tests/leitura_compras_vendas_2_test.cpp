// The service-order window read again against its keys: the first number
// asked, the deletion with the right password, the edit refused after the
// delivery, the list's pop-up by status.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/sales/os_mma_form.h>
#include <platform/ui/extctrls.h>
#include <platform/util/password.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;

class LeituraComprasVendas2 : public EstacaoTeclas {
protected:
    static constexpr const char* J = "Ordem de Serviço";
    static std::string Ordens() { return Um("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1"); }
    // The company left with no order, so "Nova ordem de serviço" asks for the first number.
    static void SemOrdens() {
        Sql("DELETE FROM MMA_ORDEM_ITENS WHERE COD_OS IN (SELECT COD FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1)");
        Sql("DELETE FROM MMA_ORDEM_HISTORICO WHERE COD_OS IN (SELECT COD FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1)");
        Sql("DELETE FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1");
    }
    // An input box answered with `texto` and OK.
    void Responde(const std::string& texto) {
        OnNextModal([texto](Form& m) {
            dynamic_cast<ui::CustomEdit&>(Controle(m, "Edit")).SetText(texto);
            m.SetModalResult(ui::mrOk);
        });
    }
    Passo Nova() {
        return [this](Form&) {
            if (Ordens() == "0") OnNextModal([](Form& m) { m.SetModalResult(ui::mrOk); });
            Clica("BtnNovo");
        };
    }
    Passo Salva(std::string status) {
        return Depois(Depois(Nova(), Digita({{"EdtAbCodCli", "1"}, {"EdtAbCodVend", "1"}}, [](Form&) { Clica("BtnAbConfirmar"); })),
                      [status](Form& f) {
                          EscolheItem(f, "CbStatus", status, true);
                          Clica("BtnSalvar");
                      });
    }
    static std::string Status(Form& f) {
        return Um("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + Texto(f, "EdtCodigo"));
    }
    // The list searched for the current order alone, so a click on the grid meets its row.
    static void SoEla(Form& f) {
        const std::string cod = Texto(f, "EdtCodigo");
        Clica("Consulta");
        Focus(Controle(f, "EdtBusca"));
        ui::automation::SendKeys("{Ctrl+A}" + cod + "{Enter}");
    }
};

TEST_F(LeituraComprasVendas2, OrdemDeServico) {
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = '" + platform::util::HashPassword("LIBERA") + "'");
    std::string antes;
    RodaTabela(
        {
            // The first number: not a whole number refused, nothing opened.
            {J, "", "", Efeito::Mensagem, "Valor informado é inválido", {}, 0,
             [this](Form&) {
                 SemOrdens();
                 Responde("abc");
             },
             [](Form& f) -> std::string {
                 if (ControleDe(f, "PnlAbertura")->Visible()) return "the opening panel shown";
                 return Ordens() == "0" ? "" : "an order opened";
             },
             "BtnNovo"},
            // 100 answered: the order opened is number 100.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(
                 [this](Form&) {
                     SemOrdens();
                     Responde("100");
                     Clica("BtnNovo");
                 },
                 Digita({{"EdtAbCodCli", "1"}, {"EdtAbCodVend", "1"}}, [](Form&) { Clica("BtnAbConfirmar"); })),
             [](Form& f) -> std::string { return Texto(f, "EdtCodigo") == "100" ? "" : "number " + Texto(f, "EdtCodigo"); }},
            // "Excluir ordem de serviço" with the right password: deleted, said so.
            {J, "", "", Efeito::Mensagem, "Ordem de serviço excluída com sucesso!", {}, 0,
             Depois(Salva("ABERTA"),
                    [this, &antes](Form& f) {
                        antes = Texto(f, "EdtCodigo");
                        OnNextModal([](Form& m) {
                            Focus(*ControleDe(m, "EdtSenha"));
                            ui::automation::SendKeys("LIBERA{Enter}");
                        });
                    }),
             [&antes](Form&) -> std::string {
                 return Um("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD = " + antes) == "0" ? "" : "the order kept";
             },
             "BtnExcluir"},
            // An order delivered with payment is not edited; one cancelled or exported is.
            {J, "", "", Efeito::Mensagem, "OS não pode ser editada gerou contas a receber!", {}, 0,
             Depois(Salva("PRONTO"),
                    [](Form& f) {
                        Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'ENTREGUE PRONTO' WHERE COD = " + Texto(f, "EdtCodigo"));
                        SoEla(f);
                    }),
             [](Form& f) -> std::string { return ControleDe(f, "BtnSalvar")->Visible() ? "in edit" : ""; }, "BtnEditar"},
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ABERTA"),
                    [](Form& f) {
                        Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'EXPORTADO' WHERE COD = " + Texto(f, "EdtCodigo"));
                        SoEla(f);
                    }),
             [](Form& f) -> std::string { return ControleDe(f, "BtnSalvar")->Visible() ? "" : "not in edit"; }, "BtnEditar"},
            // The pop-up on an order "PRONTO": "Cancelar OS", "Eventos de orçamento" and "Retorno desta OS" disabled.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("PRONTO"), [](Form& f) { SoEla(f); }),
             [](Form& f) -> std::string {
                 auto& os = dynamic_cast<sales::TFrmMMA_OS&>(f);
                 os.PopupOS->OnPopup(*os.PopupOS);
                 for (auto* m : {os.MnCancelar, os.MnEventos, os.MnRetorno})
                     if (m->Enabled()) return m->Caption() + " enabled";
                 return Status(f) == "PRONTO" ? "" : "status " + Status(f);
             }},
            // "Eventos de orçamento" / "Autorizada" on a budget: "AUTORIZADO" with the name.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ORÇAMENTO"),
                    [this](Form& f) {
                        SoEla(f);
                        Responde("Joana");
                    }),
             [](Form& f) -> std::string {
                 if (Status(f) != "AUTORIZADO") return "status " + Status(f);
                 const auto n = Um("SELECT COUNT(*) FROM MMA_ORDEM_HISTORICO WHERE COD_OS = " + Texto(f, "EdtCodigo") +
                                   " AND DESCRICAO = 'Autorizado por: Joana'");
                 return n == "1" ? "" : "history lines " + n;
             },
             "dir DBGridOS ; Eventos de orçamento ; Autorizada"},
        },
        DoBotao("AdvGlowButton4"));
}

// On a station whose orders move stock (OS_SEM_ESTOQUE=N) the "Fechamento"
// page of an order "NÃO AUT." delivers it unrepaired.
TEST_F(LeituraComprasVendas2, EntregaSemConserto) {
    struct Volta {
        bool& b;
        bool v;
        ~Volta() { b = v; }
    } volta{Dm().sessao.OsBaixaEstoque, Dm().sessao.OsBaixaEstoque};
    Dm().sessao.OsBaixaEstoque = true;
    int cod = 0;
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ABERTA"),
                    [&cod](Form& f) {
                        cod = std::stoi(Texto(f, "EdtCodigo"));
                        Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'NÃO AUT.' WHERE COD = " + std::to_string(cod));
                        SoEla(f);
                        Clica("Manutenção");
                        Clica("Fechamento");
                    }),
             [&cod](Form& f) -> std::string {
                 const auto c = std::to_string(cod);
                 const auto st = Um("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + c);
                 if (st != "ENTREGUE SEM CONS.") return "status " + st;
                 if (Um("SELECT COUNT(*) FROM MMA_ORDEM_HISTORICO WHERE COD_OS = " + c +
                        " AND DESCRICAO = 'ENTREGUE SEM CONSERTO'") != "1")
                     return "no history line";
                 if (Um("SELECT DATA_FECHAMENTO FROM MMA_ORDEM_SERVICO WHERE COD = " + c).empty()) return "no delivery date";
                 auto* pg = dynamic_cast<ui::PageControl*>(ControleDe(f, "PgPrincipal"));
                 return pg && pg->ActivePage()->Caption() == "Consulta" ? "" : "not back on Consulta";
             },
             "BtnEntregarSemCons"},
        },
        DoBotao("AdvGlowButton4"));
}

}  // namespace
}  // namespace backoffice::testing
