// The service-order window read again against its keys: the first number
// asked, the deletion with the right password, the edit refused after the
// delivery, the list's pop-up by status.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/sales/os_mma_form.h>
#include <platform/ui/extctrls.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/util/password.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;

// The table rows are built from steps (Passo) that take the open form. A row gives the window, a
// control and keys, the expected effect, an answer, a preparation, a check and what to click last.
// The check returns an empty text when all is well, otherwise the words to report.
class LeituraComprasVendas2 : public EstacaoTeclas {
protected:
    static constexpr const char* J = "Ordem de Serviço";
    // Um gives the value as text, so counts are compared with "0" or "1" throughout and not with
    // numbers.
    static std::string Ordens() { return Um("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1"); }
    // The company left with no order, so "Nova ordem de serviço" asks for the first number.
    static void SemOrdens() {
        // Items and history go before the orders, because both subselects find their rows through
        // MMA_ORDEM_SERVICO. With the orders deleted first they would match nothing and leave the
        // children behind.
        Sql("DELETE FROM MMA_ORDEM_ITENS WHERE COD_OS IN (SELECT COD FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1)");
        Sql("DELETE FROM MMA_ORDEM_HISTORICO WHERE COD_OS IN (SELECT COD FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1)");
        Sql("DELETE FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1");
    }
    // An input box answered with `texto` and OK.
    void Responde(const std::string& texto) {
        // `texto` is captured by value: the handler runs when the box opens, after Responde has
        // returned. The reference cast throws if the control found is not an edit, so a wrong
        // dialog does not pass silently.
        OnNextModal([texto](Form& m) {
            dynamic_cast<ui::CustomEdit&>(Controle(m, "Edit")).SetText(texto);
            m.SetModalResult(ui::mrOk);
        });
    }
    // The first number is asked only while the company has no order, so the modal handler is
    // registered only then. Registered regardless, it would stay waiting and could take a later
    // modal meant for another handler. Here the number proposed by the box is accepted as it
    // stands.
    Passo Nova() {
        return [this](Form&) {
            if (Ordens() == "0") OnNextModal([](Form& m) { m.SetModalResult(ui::mrOk); });
            Clica("BtnNovo");
        };
    }
    // Opens an order for customer 1 and seller 1, then picks the status and saves. Depois runs its
    // first step before its second, so the nested calls read from the inside out: new, opening
    // fields, confirm, status, save.
    Passo Salva(std::string status) {
        return Depois(Depois(Nova(), Digita({{"EdtAbCodCli", "1"}, {"EdtAbCodVend", "1"}}, [](Form&) { Clica("BtnAbConfirmar"); })),
                      [status](Form& f) {
                          EscolheItem(f, "CbStatus", status, true);
                          Clica("BtnSalvar");
                      });
    }
    // Reads the stored status and not the one on screen; the form supplies only the order number,
    // so EdtCodigo must hold a saved order.
    static std::string Status(Form& f) {
        return Um("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + Texto(f, "EdtCodigo"));
    }
    // The list searched for the current order alone, so a click on the grid meets its row.
    static void SoEla(Form& f) {
        // The number is read before the page changes to the list, while the order is still the one
        // in the form.
        const std::string cod = Texto(f, "EdtCodigo");
        Clica("Consulta");
        Focus(Controle(f, "EdtBusca"));
        // Ctrl+A makes the number replace any text left in the search box, and Enter runs the
        // search. The search also reads the order again, which matters to the rows that change its
        // status by SQL.
        ui::automation::SendKeys("{Ctrl+A}" + cod + "{Enter}");
    }
};

TEST_F(LeituraComprasVendas2, OrdemDeServico) {
    // The parameter holds a hash, so the test stores the hash of LIBERA and later types the plain
    // word. There is no WHERE: the password is set on every row of PARAMETROS.
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = '" + platform::util::HashPassword("LIBERA") + "'");
    // Filled by the preparation of the deletion row and read by its check, so it is declared
    // outside the table and captured by reference.
    std::string antes;
    RodaTabela(
        {
            // The first number: not a whole number refused, nothing opened.
            {J, "", "", Efeito::Mensagem, "Valor informado é inválido", {}, 0,
             [this](Form&) {
                 // Without this the number would not be asked at all, since other orders of
                 // company 1 would already give the next one.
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
                     // The answer is registered between emptying the orders and the click: the
                     // click opens the input box and does not return until it is answered.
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
                        // Kept now because the check runs after the deletion, when the form can no
                        // longer be relied on to show this number.
                        antes = Texto(f, "EdtCodigo");
                        // Registered last in the preparation, so the modal it meets is the
                        // password window opened by the row's click on BtnExcluir.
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
                        // The status is written straight to the table, which gives a delivered
                        // order without going through payment. SoEla then searches for it, so the
                        // edit is tried on the new status and not on the "PRONTO" that was saved.
                        Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'ENTREGUE PRONTO' WHERE COD = " + Texto(f, "EdtCodigo"));
                        SoEla(f);
                    }),
             [](Form& f) -> std::string { return ControleDe(f, "BtnSalvar")->Visible() ? "in edit" : ""; }, "BtnEditar"},
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ABERTA"),
                    [](Form& f) {
                        // The counterpart of the row above: the same path with another status,
                        // which shows that the refusal depends on the status and not on the order
                        // having been changed outside the form.
                        Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'EXPORTADO' WHERE COD = " + Texto(f, "EdtCodigo"));
                        SoEla(f);
                    }),
             [](Form& f) -> std::string { return ControleDe(f, "BtnSalvar")->Visible() ? "" : "not in edit"; }, "BtnEditar"},
            // The pop-up on an order "PRONTO": "Cancelar OS", "Eventos de orçamento" and "Retorno desta OS" disabled.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("PRONTO"), [](Form& f) { SoEla(f); }),
             [](Form& f) -> std::string {
                 auto& os = dynamic_cast<sales::TFrmMMA_OS&>(f);
                 // The menu's own handler is called with the menu as sender, so the items get
                 // their enabled state for the selected order without the pop-up being shown.
                 os.PopupOS->OnPopup(*os.PopupOS);
                 for (auto* m : {os.MnCancelar, os.MnEventos, os.MnRetorno})
                     if (m->Enabled()) return m->Caption() + " enabled";
                 // Checked last to make sure the items were judged on an order that really is
                 // "PRONTO"; with another status their state would prove nothing.
                 return Status(f) == "PRONTO" ? "" : "status " + Status(f);
             }},
            // "Eventos de orçamento" / "Autorizada" on a budget: "AUTORIZADO" with the name.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ORÇAMENTO"),
                    [this](Form& f) {
                        // The list is narrowed to this order first, so the right click on the grid
                        // reaches it. The name is queued after that, ready for the input box that
                        // "Autorizada" opens.
                        SoEla(f);
                        Responde("Joana");
                    }),
             [](Form& f) -> std::string {
                 // Both effects are needed: the new status on the order and exactly one history
                 // line carrying the typed name. Two lines would mean the event was recorded
                 // twice.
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
    // Puts the session flag back when the test's scope ends, also when it is left early. `b`
    // refers to the live flag and `v` is a copy of its value, taken here before the flag is set to
    // true below; declared after that assignment, it would restore true.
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
                        // Kept outside the form because the delivery leads back to the list page,
                        // and the check still has to find this order.
                        cod = std::stoi(Texto(f, "EdtCodigo"));
                        Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'NÃO AUT.' WHERE COD = " + std::to_string(cod));
                        SoEla(f);
                        // SoEla ends on the list page, so the window goes back to the maintenance
                        // page before its closing page, where the delivery button is, can be
                        // opened.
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
                 // An empty text is how a date that was never filled in arrives here, so this
                 // fails if the delivery changed the status without dating it.
                 if (Um("SELECT DATA_FECHAMENTO FROM MMA_ORDEM_SERVICO WHERE COD = " + c).empty()) return "no delivery date";
                 // The pointer form of the cast gives null for another kind of control, and the
                 // row then reports a failure in words where a reference cast would throw.
                 auto* pg = dynamic_cast<ui::PageControl*>(ControleDe(f, "PgPrincipal"));
                 return pg && pg->ActivePage()->Caption() == "Consulta" ? "" : "not back on Consulta";
             },
             "BtnEntregarSemCons"},
        },
        DoBotao("AdvGlowButton4"));
}

// "Configurar Postos de Combustíveis": pumps numbered per company, one nozzle
// number per tank.
TEST_F(LeituraComprasVendas2, ConfiguradorPostos) {
    const char* P = "Configurador Postos";
    // With no pump MAX is null and COALESCE makes it 0, so the text can always go through
    // std::stoi below.
    const auto maior = [] { return Um("SELECT COALESCE(MAX(COD_BOMBA), 0) FROM POSTO_BOMBAS WHERE COD_EMP = 1"); };
    // Leaves the new pump filled in but not saved; the row itself clicks the save button, so the
    // check sees the effect of that click alone.
    const auto bomba = [](Form& f) {
        Clica("Bombas");
        Clica("BtnNovoBomba");
        Focus(Controle(f, "EdtSerie"));
        ui::automation::SendKeys("SERIE-1");
    };
    const auto bico = [](Form& f) {
        Clica("Bicos");
        Clica("BtnNovoBico");
        Focus(Controle(f, "EdtCodBico"));
        ui::automation::SendKeys("7");
        Focus(Controle(f, "EdtTanqueBico"));
        ui::automation::SendKeys("1");
    };
    // Counts the pair of nozzle 7 and tank 1, the same values that `bico` types, so 1 means stored
    // once and 2 would mean that the duplicate got in.
    const auto bicos = [] { return Um("SELECT COUNT(*) FROM POSTO_BICOS WHERE COD_EMP = 1 AND CODIGO_BICO = 7 AND COD_TAQ = 1"); };
    std::string antes;
    RodaTabela(
        {
            // The first pump of the company is 1, the next the highest plus 1.
            {P, "", "", Efeito::Confere, "", {}, 0, Depois([](Form&) { Sql("DELETE FROM POSTO_BOMBAS WHERE COD_EMP = 1"); }, bomba),
             [&](Form&) -> std::string { return maior() == "1" ? "" : "first pump " + maior(); }, "BtnSalvarBomba"},
            {P, "", "", Efeito::Confere, "", {}, 0, Depois([&](Form&) { antes = maior(); }, bomba),
             [&](Form&) -> std::string {
                 // `antes` is read before the new pump is started. If the row above left pump 1,
                 // antes is "1" and the highest must now be "2".
                 return maior() == std::to_string(std::stoi(antes) + 1) ? "" : "pumps " + antes + " -> " + maior();
             },
             "BtnSalvarBomba"},
            // Nozzle 7 of tank 1 saved; the same pair again refused, left in editing.
            {P, "", "", Efeito::Confere, "", {}, 0, Depois([](Form&) { Sql("DELETE FROM POSTO_BICOS WHERE COD_EMP = 1"); }, bico),
             [&](Form&) -> std::string { return bicos() == "1" ? "" : bicos() + " nozzles"; }, "BtnSalvarBico"},
            {P, "", "", Efeito::Confere, "", {}, 0, bico,
             [&](Form& f) -> std::string {
                 // This row does not empty POSTO_BICOS: it needs the nozzle saved by the row
                 // before, so the two must stay in this order. A message of some kind is required,
                 // whatever its text.
                 if (Messages().Shown().empty()) return "no message";
                 if (bicos() != "1") return bicos() + " nozzles";
                 // The save button still enabled shows that the refused nozzle is open for
                 // correction and was not dropped.
                 return Controle(f, "BtnSalvarBico").Enabled() ? "" : "no longer editing";
             },
             "BtnSalvarBico"},
        },
        DoMenu("C2"));
}

// "Grupos de Teclas": a product "&Gravar"ed into a slot, the slot refused a
// second time, "&Excluir" of the product, the group's deletion taking its products.
TEST_F(LeituraComprasVendas2, GruposDeTeclas) {
    const char* G = "Cadastro de Grupo de Teclas";
    const auto grupo = [](Form&) {
        // Brings group W to a known state, existing and with no products, whatever an earlier row
        // left. UPDATE OR INSERT also recreates it if it was deleted.
        Sql("DELETE FROM GRUPO_TECLAS_DETALHES WHERE TECLA = 'W'");
        Sql("UPDATE OR INSERT INTO GRUPO_TECLAS (TECLA, DESCRICAO) VALUES ('W', 'BEBIDAS') MATCHING (TECLA)");
    };
    // The steps run from left to right: group W is reset, F7 is pressed, W is chosen in the lookup
    // by "Código", then F2 and F8 go to the form. The reset comes first so that the lookup finds
    // W.
    const auto alterando = Depois(grupo, Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("W", "Código"), Teclas("{F2}{F8}"))));
    const auto produtos = [] { return Um("SELECT COUNT(*) FROM GRUPO_TECLAS_DETALHES WHERE TECLA = 'W'"); };
    // Puts product 2704 into slot 3 through the form. It serves as the starting point both for the
    // refused second use of the slot and for the deletion of the product.
    const auto umProduto = Depois(alterando, Digita({{"edtNum", "3"}, {"edtCodPro", "2704"}}, [](Form&) { Clica("btnGravarTecla"); }));
    RodaTabela(
        {
            // "&Gravar": the slot stored, the inputs cleared.
            {G, "edtCodPro", "2704{Tab}{Alt+G}", Efeito::Confere, "", {}, 0, Depois(alterando, Digita({{"edtNum", "3"}})),
             [&](Form& f) -> std::string {
                 // Asks for the product in slot 3 and not for a count, so a row stored under
                 // another slot or with another product fails too.
                 if (Um("SELECT COD_PRO FROM GRUPO_TECLAS_DETALHES WHERE TECLA = 'W' AND NUMERO = 3") != "2704")
                     return "slot 3 not stored";
                 // The three inputs must be empty, the product name included, which the test never
                 // typed itself.
                 if (!Texto(f, "edtNum").empty() || !Texto(f, "edtCodPro").empty() || !Texto(f, "edtproduto").empty())
                     return "inputs not cleared";
                 return "";
             }},
            // The same slot again.
            {G, "edtCodPro", "2705{Tab}{Alt+G}", Efeito::Mensagem, "Erro ao Gravar Tecla", {}, 0,
             Depois(umProduto, Digita({{"edtNum", "3"}})),
             [&](Form&) -> std::string { return produtos() == "1" ? "" : produtos() + " products"; }},
            // The product's "&Excluir", with no question.
            {G, "", "", Efeito::Confere, "", {}, 0, umProduto,
             [&](Form&) -> std::string { return produtos() == "0" ? "" : produtos() + " products kept"; }, "btnExcluirTecla"},
            // F9 Excluir takes the group's products with it.
            {G, "", "{F9}", Efeito::Confere, "", {}, 0,
             Depois(Depois(grupo, [](Form&) { Sql("INSERT INTO GRUPO_TECLAS_DETALHES (TECLA, NUMERO, COD_PRO) VALUES ('W', 1, 2704)"); }),
                    Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("W", "Código"), Teclas("{F2}")))),
             [&](Form&) -> std::string {
                 // The two tables are checked apart: the group alone could vanish and leave its
                 // product, inserted by SQL in the preparation, behind under the letter W.
                 if (Um("SELECT COUNT(*) FROM GRUPO_TECLAS WHERE TECLA = 'W'") != "0") return "the group kept";
                 return produtos() == "0" ? "" : produtos() + " products kept";
             }},
        },
        DoMenu("C1031"));
}

// "Consultar Receita" for a person (the customer register's F2 in a CPF): the
// person's mask, its captcha loaded, "Consultar" only says it is consulting.
TEST_F(LeituraComprasVendas2, ConsultaReceitaPessoa) {
    const char* R = "Consultar Receita";
    // Read afresh from the form at each call, since the caption changes while the window works; a
    // text kept from earlier could never meet the waits below.
    const auto status = [](Form& f) { return dynamic_cast<ui::Label&>(Controle(f, "lblStatus")).Caption(); };
    const auto pronto = [status](Form& f) {
        // The captcha arrives some time after the window opens, so the step polls the label for up
        // to 10000 ms. A timeout is recorded as a failure with the last status seen, and the step
        // then goes on.
        if (!WaitUntil([&] { return status(f) == "Captcha Pronto..."; }, 10000)) ADD_FAILURE() << "status " << status(f);
    };
    // The window is reached through the customer register. The person type is chosen before the
    // number is typed, so that the field takes it as a CPF; the eleven digits 52998224725 must
    // then appear in the query window as 529.982.247-25.
    const auto janela = DeOutra(DoMenu("C009"), [](Form& f) {
        EscolheItem(f, "ComboFJ", "FÍSICA", true);
        Focus(Controle(f, "EdtCNPJ"));
        ui::automation::SendKeys("52998224725{F2}");
    });
    RodaTabela(
        {
            {R, "", "", Efeito::Valor, "529.982.247-25", "EditCNPJ", 0, pronto},
            {R, "EditCaptcha", "AB12", Efeito::Confere, "", {}, 0, pronto,
             [status](Form& f) -> std::string {
                 // The result of the wait is not used, because the status is tested again below.
                 // Processing the pending events in between gives a late change a chance to show,
                 // so the text has to be there and stay there.
                 WaitUntil([&] { return status(f) == "Consultando..."; }, 5000);
                 ProcessEvents();
                 if (status(f) != "Consultando...") return "status " + status(f);
                 // The window must still be open and must not hold mrOk, which would mean that it
                 // had been accepted as if the query had produced a result.
                 return f.Showing() && f.ModalResult() != ui::mrOk ? "" : "the window closed";
             },
             "Consultar"},
        },
        janela);
}

// The sale closing's "Gerar NF" before and after the payment, and the
// 80-column receipt ("Imprimir Matricial") on the preview or straight to the port.
TEST_F(LeituraComprasVendas2, FechamentoDaVenda) {
    const std::string ini = Home() + "dovuzazodav.ini";
    const std::string porta = Home() + "matricial.prn";
    // Every row starts from a sale carried up to its closing window, still unpaid; rows that need
    // the payment add `pago`.
    const auto fechamento = DeOutra(DoMenu("M002"), VendaAteOFechamento());
    const auto pago = [this](Form&) {
        // Both answers are queued before the click that raises the questions, in the order in
        // which they are asked: OK to the first, No to the second. Swapped, the payment would get
        // the wrong reply to each.
        Messages().Answer(ui::IDOK);
        Messages().Answer(ui::IDNO);
        Clica("BtnOk");
    };
    // Makes a step that writes the print setting and the printer path to the station's ini: "S"
    // leads to the preview, "N" straight to the port, which here is an ordinary file. The paths
    // are captured by value because the step runs after `tela` has returned.
    const auto tela = [ini, porta](const char* v) {
        return [ini, porta, v](Form&) {
            platform::sys::TIniFile i(ini);
            i.WriteString("ConfiguracaoLocal", "NAO_FISCAL_TELA", v);
            i.WriteString("ConfiguracaoLocal", "CaminhoImpressora", porta);
            // An output file from an earlier run is removed, so the text found later can only come
            // from this print.
            std::remove(porta.c_str());
        };
    };
    RodaTabela(
        {
            {"Fechamento da Venda", "", "", Efeito::Confere, "", {}, 0, {},
             [](Form& f) -> std::string { return Controle(f, "BtnGeraNF").Enabled() ? "Gerar NF enabled before the payment" : ""; }},
            {"Fechamento da Venda", "", "", Efeito::Confere, "", {}, 0, pago,
             [](Form& f) -> std::string { return Controle(f, "BtnGeraNF").Enabled() ? "" : "Gerar NF disabled after the payment"; }},
            {"Fechamento da Venda", "", "", Efeito::Abre, "^Comprovante de Venda", {}, 0, Depois(pago, tela("S")), {},
             "Imprimir Matricial"},
            {"Fechamento da Venda", "", "", Efeito::Confere, "", {}, 0, Depois(pago, tela("N")),
             [porta](Form&) -> std::string {
                 // Read in binary so that printer control bytes come through unchanged. If the
                 // file was not written the text is empty, and the first phrase is reported as
                 // missing.
                 std::ifstream in(porta, std::ios::binary);
                 const std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                 // The thank-you line is compared only up to "prefer", in plain letters, so the
                 // check does not depend on how the port encodes accents.
                 for (const char* linha : {"Obrigado pela prefer", "VOLTE SEMPRE", "***  SEM VALOR FISCAL  ***"})
                     if (t.find(linha) == std::string::npos) return std::string("the port has no \"") + linha + "\"";
                 return "";
             },
             "Imprimir Matricial"},
        },
        fechamento);
    // Emptied at the end because the last row left "N" in the ini, which would send later receipts
    // to the port as well.
    platform::sys::TIniFile(ini).WriteString("ConfiguracaoLocal", "NAO_FISCAL_TELA", "");
}

// "Finalizar " again with "Gerar Sintegra" on: "Refazer o Registro Fiscal?";
// No shows the record kept (Tag 1), Yes makes it again.
TEST_F(LeituraComprasVendas2, RefazerRegistroFiscal) {
    // Paired with GeraSintegra(false) at the end of the test; the fiscal record and its question
    // are tested only with the setting on.
    GeraSintegra(true);
    // Brings a new invoice to the point of being finalised: model 01 replaces the proposed one,
    // the header is typed, Tab leaves its last field, F6 leads to the items, and one item is
    // stored.
    const auto nota = Depois(
        [](Form& f) {
            Focus(*ControleDe(f, "EdtModelo"));
            ui::automation::SendKeys("{Ctrl+A}01");
        },
        Digita({{"EdtCliFor", "2"}, {"EdtCodTPV", "1"}, {"cod_tra", "1"}},
               Depois(Tecla(ui::VK_TAB),
                      Depois(Tecla(ui::VK_F6), Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "2"}, {"EdtCFOP", "5102"}},
                                                      [](Form&) { Clica("BtnGrava"); })))));
    // Goes from the number on screen to the invoice's internal code. MAX takes the newest when
    // several invoices carry the same number, so the record belongs to the one just made.
    const auto codigo = [](Form& f) {
        return Um("SELECT CODIGO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = (SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE NUMERO_NOTA_NF = " +
                  Texto(f, "EdtNumero") + ")");
    };
    // Counts where `codigo` reads the key; the two together tell a record made again from a second
    // one added next to the first.
    const auto registros = [](Form& f) {
        return Um("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = (SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE NUMERO_NOTA_NF = " +
                  Texto(f, "EdtNumero") + ")");
    };
    std::string antes;
    int tag = -1;
    // The note finalised once (its record shown and closed, no print), then "Finalizar " again
    // answering `refazer` to the question and no to the print.
    const auto deNovo = [&, nota](int refazer) {
        // The first finalisation takes place wholly inside the preparation, and the second is the
        // row's own click on BtnFinalizar. What is queued after the first click is therefore meant
        // for the second.
        return Depois(nota, [&, refazer](Form& f) {
            OnNextModal([](Form& m) { m.SetModalResult(ui::mrCancel); });
            Messages().Answer(ui::IDNO);
            Clica("BtnFinalizar");
            // Read between the two finalisations: this is the key that must survive a No and be
            // replaced after a Yes.
            antes = codigo(f);
            // -1 stands for no window shown and -2 for a window with another caption, so a failure
            // message tells these cases from a wrong Tag.
            tag = -1;
            OnNextModal([&tag](Form& m) {
                tag = m.Caption() == "Registro de Saídas" ? m.Tag() : -2;
                m.SetModalResult(ui::mrCancel);
            });
            // The reply to "Refazer o Registro Fiscal?" comes first and the No to printing second,
            // matching the order of the questions.
            Messages().Answer(refazer);
            Messages().Answer(ui::IDNO);
        });
    };
    const auto perguntou = [this] {
        // The whole list is searched and not just the last message, because the print question
        // comes after this one.
        for (const auto& m : Messages().Shown())
            if (m.text == "Refazer o Registro Fiscal?") return true;
        return false;
    };
    RodaTabela(
        {
            {"Emissão de Nota Fiscal", "", "", Efeito::Confere, "", {}, 0, deNovo(ui::IDNO),
             [&](Form& f) -> std::string {
                 if (!perguntou()) return "no \"Refazer o Registro Fiscal?\"";
                 // An empty `antes` is a failure of its own: with no record after the first
                 // finalisation, two empty keys would compare as equal and seem to show a kept
                 // record.
                 if (antes.empty() || codigo(f) != antes) return "the record " + antes + " became " + codigo(f);
                 return tag == 1 ? "" : "the record not shown with Tag 1 (" + std::to_string(tag) + ")";
             },
             "BtnFinalizar"},
            {"Emissão de Nota Fiscal", "", "", Efeito::Confere, "", {}, 0, deNovo(ui::IDYES),
             [&](Form& f) -> std::string {
                 if (!perguntou()) return "no \"Refazer o Registro Fiscal?\"";
                 // After a Yes there must be exactly one record and it must have a new key. Two
                 // would mean that the old one stayed beside it.
                 if (registros(f) != "1") return registros(f) + " records";
                 return codigo(f) != antes ? "" : "the record " + antes + " kept";
             },
             "BtnFinalizar"},
        },
        DoMenu("M019"));
    GeraSintegra(false);
}

// The invoice's billing ("Fatura"): "&Excluir" one instalment and "&Excluir Tudo"
// after their questions, "&Alterar" with "&OK" and "&Cancelar".
TEST_F(LeituraComprasVendas2, FaturaDaNota) {
    // Ends with the instalments generated: header, one item, the "Fatura" page, BtnGerar. Each row
    // that uses it gets an invoice of its own, so deletions in one row do not affect the next.
    const auto gerado = Depois(
        [](Form& f) {
            Focus(*ControleDe(f, "EdtModelo"));
            ui::automation::SendKeys("{Ctrl+A}01");
        },
        Digita({{"EdtCliFor", "2"}, {"EdtCodTPV", "2"}, {"cod_tra", "1"}},
               Depois(Tecla(ui::VK_TAB), Depois(Tecla(ui::VK_F6), Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "2"}, {"EdtCFOP", "5102"}},
                                                                         [](Form&) {
                                                                             Clica("BtnGrava");
                                                                             Clica("Fatura");
                                                                             Clica("BtnGerar");
                                                                         })))));
    // The newest internal code for the number on screen; both counts below hang on it, as the
    // instalments are linked by this code and not by the printed number.
    const auto cod = [](Form& f) {
        return Um("SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE NUMERO_NOTA_NF = " + Texto(f, "EdtNumero"));
    };
    const auto parcelas = [cod](Form& f) { return Um("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + cod(f)); };
    // Receivables are found through their document text, "NF " followed by the internal code: for
    // code 12 that is 'NF 12'.
    const auto contas = [cod](Form& f) {
        return Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF " + cod(f) + "'");
    };
    std::string antes;
    // Run after `gerado`, so it holds the count just before the question is answered. The number
    // of instalments depends on the sale type, so the checks compare with it and fix no number.
    const auto conta = [&antes, parcelas](Form& f) { antes = parcelas(f); };
    const char* N = "Emissão de Nota Fiscal";
    RodaTabela(
        {
            {N, "", "", Efeito::Mensagem, "Confirma a Exclusão da Parcela?", {}, ui::IDYES, Depois(gerado, conta),
             [&](Form& f) -> std::string {
                 // Without an instalment there is nothing to delete, and the comparison below
                 // would expect -1. With 3 before, it expects "2" afterwards.
                 if (antes == "0") return "no instalments generated";
                 return parcelas(f) == std::to_string(std::stoi(antes) - 1) ? "" : "instalments " + antes + " -> " + parcelas(f);
             },
             "BtnExcluirParcela"},
            {N, "", "", Efeito::Mensagem, "Confirma a Exclusão da Parcela?", {}, ui::IDNO, Depois(gerado, conta),
             [&](Form& f) -> std::string { return parcelas(f) == antes ? "" : "deleted on No"; }, "BtnExcluirParcela"},
            {N, "", "", Efeito::Mensagem, "Confirma a Exclusão das Parcelas?", {}, ui::IDYES, gerado,
             [&](Form& f) -> std::string {
                 // The receivables must go together with the instalments; left alone they would
                 // still claim payment for a bill that no longer exists.
                 if (parcelas(f) != "0") return parcelas(f) + " instalments left";
                 return contas(f) == "0" ? "" : contas(f) + " receivables left";
             },
             "BtnExcluirTudo"},
            // "&Alterar": the due date focused; "&OK" stores the new value in the duplicate and its receivable.
            {N, "", "", Efeito::Foco, "EdtVenc", {}, 0, gerado, {}, "BtnAlterarParcela"},
            {N, "", "", Efeito::Confere, "", {}, 0,
             Depois(gerado,
                    [](Form& f) {
                        // The preparation stops with 7,77 typed in the open panel, and the row's
                        // click on "&OK" does the storing.
                        Clica("BtnAlterarParcela");
                        Focus(Controle(f, "EdtValorParcela"));
                        ui::automation::SendKeys("{Ctrl+A}7,77");
                    }),
             [&](Form& f) -> std::string {
                 // The value is typed with a comma and compared in SQL with a point. Exactly one
                 // match in each table shows that the receivable followed the instalment and that
                 // the others kept their values.
                 const auto v = Um("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE VALOR = 7.77 AND COD_NF = " + cod(f));
                 const auto r = Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE VALOR_CTR = 7.77 AND NUMDOCUMENTO_CTR = 'NF " + cod(f) + "'");
                 if (v != "1" || r != "1") return "duplicates " + v + ", receivables " + r + " of 7,77";
                 return ControleDe(f, "PanelParcela")->Visible() ? "the panel still shown" : "";
             },
             "BtnOkParcela"},
            {N, "", "", Efeito::Confere, "", {}, 0, Depois(gerado, [](Form&) { Clica("BtnAlterarParcela"); }),
             [](Form& f) -> std::string { return ControleDe(f, "PanelParcela")->Visible() ? "the panel still shown" : ""; },
             "BtnCancelarParcela"},
        },
        DoMenu("M019"));
}

// The customer price table: an unknown product, a product added twice (its
// price changed, one row), the bar-code search, "Adicionar" with nothing,
// "Excluir Produto" after its question, "Trocar Cliente".
TEST_F(LeituraComprasVendas2, TabelaDePrecos) {
    // The price table opens only after a customer is chosen, so the step searches the lookup by
    // "CÓDIGO" for customer 2. The queries below use the same customer.
    const auto tabela = DeOutra(DoMenu("C1024"), [](Form& f) {
        EscolheItem(f, "ComboCons", "CÓDIGO");
        // Digita only builds a step; the trailing (f) runs it at once, since this code is already
        // inside one.
        Digita({{"EdtCons", "2"}})(f);
        Clica("OK");
        Clica("Localizar");
    });
    const auto linhas = [] { return Um("SELECT COUNT(*) FROM CLIENTE_PRECO WHERE COD_CLIENTE = 2 AND COD_PRODUTO = 2704"); };
    const auto preco = [] { return Um("SELECT VALOR_VENDA FROM CLIENTE_PRECO WHERE COD_CLIENTE = 2 AND COD_PRODUTO = 2704"); };
    // Types product 2704 with the given price and presses Enter, which adds the row; the
    // preparation of the twice-added row uses it for the first price.
    const auto com = [](const char* valor) { return Digita({{"EdtProduto", "2704"}, {"EdtValorCliente", valor}}, Tecla(ui::VK_RETURN)); };
    // Read once, before the table is built, because the row needs the code as part of its keys.
    // TRIM keeps padding blanks from being typed along with it.
    const auto barra = Um("SELECT TRIM(CODIGO_BARRA_PRO) FROM PRODUTO WHERE COD_PRO = 2704");
    std::string total;
    const char* T = "Cadastro Tabela de Preço";
    // The rows build on each other: the deletion row adds no product itself and works on the 2704
    // entry that the twice-added row left for customer 2.
    RodaTabela(
        {
            {T, "EdtProduto", "999999{Tab}", Efeito::Mensagem, "Produto não localizado"},
            // Added twice: one row, the second price.
            {T, "EdtValorCliente", "{Enter}", Efeito::Confere, "", {}, 0,
             Depois(com("1,23"), Digita({{"EdtProduto", "2704"}, {"EdtValorCliente", "2,34"}})),
             [&](Form&) -> std::string {
                 // The preparation stores 1,23 and the row's Enter sends 2,34 for the same
                 // product. One row at the second price means updated; two would mean inserted
                 // again.
                 if (linhas() != "1") return linhas() + " rows";
                 // Both separators are accepted, so the check does not depend on how Um writes a
                 // decimal value.
                 return preco() == "2.34" || preco() == "2,34" ? "" : "price " + preco();
             }},
            // "Adicionar" with no product: nothing written, nothing said.
            {T, "", "", Efeito::Confere, "", {}, 0, [&](Form&) { total = Um("SELECT COUNT(*) FROM CLIENTE_PRECO"); },
             [&](Form&) -> std::string { return Um("SELECT COUNT(*) FROM CLIENTE_PRECO") == total ? "" : "a row added"; },
             "BtnAdicionar"},
            // By bar code: the product's name and normal price.
            {T, "EdtProduto", barra + "{Tab}", Efeito::Confere, "", {}, 0,
             [](Form& f) { EscolheItem(f, "ComboLocalizar", "CODIGO DE BARRAS", true); },
             [](Form& f) -> std::string {
                 // The expected name comes from the table, so the check holds whatever product
                 // 2704 is called in the station's data.
                 const auto nome = Um("SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = 2704");
                 return Texto(f, "EdtDescricao") == nome ? "" : "name \"" + Texto(f, "EdtDescricao") + "\"";
             }},
            // "Excluir Produto": the question names the product; yes deletes it.
            {T, "", "", Efeito::Mensagem,
             "Confirma a Exclusão do produto: \r" + Um("SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = 2704"),
             {}, ui::IDYES, {}, [&](Form&) -> std::string { return linhas() == "0" ? "" : "the row kept"; }, "BtnExcluir"},
            // "Trocar Cliente": the customer lookup opened.
            {T, "", "", Efeito::Abre, "FrmConsCli$", {}, 0, {}, {}, "BtnTrocarCliente"},
        },
        tabela);
}

// The purchase's "Finalizar" with "Gerar Sintegra" on: the entries book's
// record shown (Tag 1), then the payables proposed from the entry; again:
// "Refazer o Registro de Entrada?", No keeps the record.
TEST_F(LeituraComprasVendas2, FinalizarCompraComLivro) {
    GeraSintegra(true);
    // Raised before each use, so the purchases get 4321, 4322 and so on. It is captured by
    // reference to keep counting between rows, and must outlive the table.
    int numero = 4320;
    // A purchase of its own invoice number each time (a number already entered is asked about).
    const auto compra = [&numero](Form& f) {
        // The step is built and run on the spot, because the invoice number has to be taken at the
        // moment of typing; built once outside, all purchases would share one number.
        Digita({{"EdtCodTipo", "1"}, {"EdtModelo", "55"}, {"EdtCodFor", "1"}, {"EdtNumNF", std::to_string(++numero)}, {"EdtSerie", "1"},
                                {"EdtTotalNF", "100"}},
                               Depois(Tecla(ui::VK_F6),
                                      Digita({{"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}, {"EdtCodGRP", "1"}, {"EdtCST", "000"},
                                              {"EdtUnidade", "1"}, {"EdtQuantidade", "10"}, {"EdtValorUnidade", "10"}},
                                             [](Form&) {
                                                 Clica("BtnGrava");
                                                 Clica("BtnItens");
                                             })))(f);
    };
    // What the two windows showed, one after the other: caption and Tag of the book's record, then
    // the caption of the payables. A Tag of -1 means that the record never appeared.
    struct {
        std::string livro, pagar;
        int tag = -1;
    } visto;
    const auto registro = [](Form& f) {
        return Um("SELECT CODIGO FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_ENTRADA = " + Texto(f, "EdtCodigo"));
    };
    std::string antes;
    const auto olha = [this, &visto](Form&) {
        // Cleared on each use, so a row cannot pass on what the row before it saw.
        visto = {};
        // The second handler is registered from inside the first, before that window is closed:
        // the payables window opens once the record is gone, and so each handler meets its own
        // window.
        OnNextModal([this, &visto](Form& m) {
            visto.livro = m.Caption();
            visto.tag = m.Tag();
            OnNextModal([&visto](Form& p) {
                visto.pagar = p.Caption();
                p.SetModalResult(ui::mrCancel);
            });
            m.SetModalResult(ui::mrCancel);
        });
    };
    const char* E = "Entradas";
    RodaTabela(
        {
            {E, "", "", Efeito::Confere, "", {}, 0, Depois(compra, olha),
             [&](Form& f) -> std::string {
                 // Both caption and Tag are needed, as another window could carry the same Tag.
                 // The message quotes what was seen.
                 if (visto.livro != "Registro de Entradas" || visto.tag != 1)
                     return "\"" + visto.livro + "\" shown with Tag " + std::to_string(visto.tag);
                 if (registro(f).empty()) return "no record";
                 // rfind with position 0 tests for a beginning: the caption may go on after
                 // "Lançamento Contas a Pagar" and still match.
                 return visto.pagar.rfind("Lançamento Contas a Pagar", 0) == 0 ? "" : "then \"" + visto.pagar + "\"";
             },
             "BtnFinalizar"},
            {E, "", "", Efeito::Confere, "", {}, 0,
             Depois(compra,
                    [&](Form& f) {
                        // The first finalisation happens here, with both of its windows cancelled.
                        // Its handlers must be used up before `olha` registers those for the
                        // second one, which the row's click starts.
                        OnNextModal([this](Form& m) {
                            OnNextModal([](Form& p) { p.SetModalResult(ui::mrCancel); });
                            m.SetModalResult(ui::mrCancel);
                        });
                        Clica("BtnFinalizar");
                        // The key has to be read after the first finalisation and before the
                        // second; comparing it later shows whether No kept the record.
                        antes = registro(f);
                        Messages().Answer(ui::IDNO);
                        olha(f);
                    }),
             [&](Form& f) -> std::string {
                 bool perguntou = false;
                 // Set once the question is found and kept over the messages after it, because it
                 // need not be the last one shown.
                 for (const auto& m : Messages().Shown()) perguntou = perguntou || m.text == "Refazer o Registro de Entrada?";
                 if (!perguntou) return "no \"Refazer o Registro de Entrada?\"";
                 if (registro(f) != antes) return "the record " + antes + " became " + registro(f);
                 return visto.livro == "Registro de Entradas" && visto.tag == 1 ? "" : "the record not shown";
             },
             "BtnFinalizar"},
        },
        DoMenu("M001"));
    GeraSintegra(false);
}

// The purchase's items: "&Grava" without product or value, digits only in
// the CFOP, the item list's status bar, "&Exclui" and "&Novo", "&Recalcular Custo".
TEST_F(LeituraComprasVendas2, ItensDaCompra) {
    // A range apart from the 4320 of the other purchase test, so the two do not meet on an invoice
    // number already entered. It is raised before use, so the first is 5321.
    int numero = 5320;
    // Stops at the item fields after F6 with nothing typed, the state needed by the rows on
    // missing product and missing value.
    const auto cabecalho = [&numero](Form& f) {
        Digita({{"EdtCodTipo", "1"}, {"EdtCodFor", "1"}, {"EdtNumNF", std::to_string(++numero)}, {"EdtTotalNF", "100"}},
               Tecla(ui::VK_F6))(f);
    };
    // One complete item, stored, with the item list then opened. The rows on the list, on deletion
    // and on a new item start from here.
    const auto item = Depois(cabecalho, Digita({{"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}, {"EdtCodGRP", "1"}, {"EdtCST", "000"},
                                                {"EdtUnidade", "1"}, {"EdtQuantidade", "10"}, {"EdtValorUnidade", "10"}},
                                               [](Form&) {
                                                   Clica("BtnGrava");
                                                   Clica("BtnItens");
                                               }));
    const auto itens = [](Form& f) { return Um("SELECT COUNT(*) FROM ITENS_ENTRADA WHERE COD_ENT = " + Texto(f, "EdtCodigo")); };
    const char* E = "Entradas";
    // The rows go from an empty item to a stored one. "1a1b02" must leave 1102, since letters are
    // dropped while typing, and the recalculation is answered No, so that row covers only the
    // question.
    RodaTabela(
        {
            {E, "", "", Efeito::Mensagem, "Digite o código do produto", {}, 0, cabecalho, {}, "BtnGrava"},
            {E, "", "", Efeito::Mensagem, "Digite o valor do Item", {}, 0,
             Depois(cabecalho, Digita({{"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}, {"EdtCodGRP", "1"}})),
             [](Form&) -> std::string { return ui::testing::NomeDoFoco() == "EdtValorUnidade" ? "" : "the focus on " + ui::testing::NomeDoFoco(); }, "BtnGrava"},
            {E, "EdtCFOP", "1a1b02", Efeito::Valor, "1102", "EdtCFOP", 0, Depois(cabecalho, Digita({{"EdtCodPro", "2704"}}))},
            {E, "", "", Efeito::Confere, "", {}, 0, item,
             [](Form& f) -> std::string {
                 // SimpleText is the single text of a status bar without panels, so this reads the
                 // whole hint and compares it exactly.
                 const auto t = dynamic_cast<ui::StatusBar&>(Controle(f, "SB")).SimpleText();
                 return t == "Pressione F3 para Calcular Preço de venda" ? "" : "the status bar says \"" + t + "\"";
             }},
            {E, "", "", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDYES, item,
             [&](Form& f) -> std::string { return itens(f) == "0" ? "" : itens(f) + " items kept"; }, "BtnExclui"},
            {E, "", "", Efeito::Foco, "EdtCodPro", {}, 0, item,
             [](Form& f) -> std::string { return ControleDe(f, "PanelItens")->Visible() ? "" : "no item panel"; }, "BtnNovoItem"},
            {E, "", "", Efeito::Mensagem, "Confirma o Recalculo do Custo?", {}, ui::IDNO, item, {}, "BtnRecalcular"},
        },
        DoMenu("M001"));
}

// The invoice's items: "&Itens" then "&Exclui" and "&Novo", digits only in the
// CST, the ST box unticked empties the MVA.
TEST_F(LeituraComprasVendas2, ItensDaNota) {
    // Model 01 goes in first, replacing what the field proposes; the header follows, and Tab
    // leaves its last field before F6 leads to the items.
    const auto cabecalho = Depois(
        [](Form& f) {
            Focus(*ControleDe(f, "EdtModelo"));
            ui::automation::SendKeys("{Ctrl+A}01");
        },
        Digita({{"EdtCliFor", "2"}, {"EdtCodTPV", "1"}, {"cod_tra", "1"}}, Depois(Tecla(ui::VK_TAB), Tecla(ui::VK_F6))));
    // Ends on the item list with one stored item, so "&Exclui" has a row to delete and "&Novo" has
    // filled fields to clear.
    const auto item = Depois(cabecalho, Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "2"}, {"EdtCFOP", "5102"}}, [](Form&) {
                                 Clica("BtnGrava");
                                 Clica("BtnItens");
                             }));
    // Counts the items of the newest invoice with the number on screen, so older invoices with
    // that number do not add to it.
    const auto itens = [](Form& f) {
        return Um("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = (SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE NUMERO_NOTA_NF = " +
                  Texto(f, "EdtNumero") + ")");
    };
    const char* N = "Emissão de Nota Fiscal";
    RodaTabela(
        {
            {N, "", "", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDYES, item,
             [&](Form& f) -> std::string { return itens(f) == "0" ? "" : itens(f) + " items kept"; }, "BtnExclui"},
            {N, "", "", Efeito::Confere, "", {}, 0, item,
             [](Form& f) -> std::string {
                 // After "&Novo" the form must be ready for a fresh entry: saving allowed,
                 // deletion not, as no stored item is selected any more.
                 if (!Controle(f, "BtnGrava").Enabled() || Controle(f, "BtnExclui").Enabled()) return "the item buttons as before";
                 return Texto(f, "EdtCodPro").empty() ? "" : "the product not cleared";
             },
             "BtnNovoItem"},
            {N, "EdtCST", "{Ctrl+A}0a6x0", Efeito::Valor, "060", "EdtCST", 0, Depois(cabecalho, Digita({{"EdtCodPro", "2704"}}))},
            {N, "", "", Efeito::Confere, "", {}, 0,
             Depois(Depois(cabecalho, Digita({{"EdtCodPro", "2704"}})),
                    [](Form& f) {
                        // Ticks the box, which makes the MVA field usable, and types 40. The row's
                        // own click on CheckST then unticks it, so the check needs a value that
                        // really was there to be emptied.
                        Clica("CheckST");
                        Focus(Controle(f, "EdtVrAgregado"));
                        ui::automation::SendKeys("40");
                    }),
             [](Form& f) -> std::string {
                 if (Controle(f, "EdtVrAgregado").Enabled()) return "the MVA still enabled";
                 const auto v = Texto(f, "EdtVrAgregado");
                 // An emptied field may show nothing, "0" or "0,00"; anything else, such as the 40
                 // typed before, counts as kept.
                 return v.empty() || v == "0" || v == "0,00" ? "" : "the MVA keeps " + v;
             },
             "CheckST"},
        },
        DoMenu("M019"));
}

// The three period reports of the sales: the start date focused, "&Visualizar"
// previews the report by its title, option 2 refuses an end before the start,
// "&Sair" closes.
TEST_F(LeituraComprasVendas2, RelatoriosDoPeriodo) {
    ComRelatorios();
    const auto hoje = platform::sys::DateToStr(platform::sys::Date());
    // The rows type no dates, so the titles are expected to carry today for both start and end.
    // The text is built once, ahead of the loop, and shared by the three reports.
    const auto periodo = ": " + hoje + " a " + hoje;
    struct Caso {
        const char* menu;
        const char* janela;
        std::string titulo;
    };
    // The three windows behave alike, so one table runs for each. Only the menu code, the window
    // caption and the report title differ, and the title is the one that carries the period.
    for (const Caso& c : {Caso{"R122", "Relatório de Vendas/Lucro", "Relatório de Vendas/Lucro no Período" + periodo},
                          Caso{"R138", "Resumo das Vendas", "Relatório de Vendas no período" + periodo},
                          Caso{"R139", "Resumo das Vendas por Seção", "Relatório do Resumo das Vendas por Seção no Período" + periodo}}) {
        // Adds the menu code to any failure in this pass; without it the same row would fail in
        // the same words for all three reports.
        SCOPED_TRACE(c.menu);
        RodaTabela(
            {
                {c.janela, "", "", Efeito::Foco, "EdtDataIni"},
                {c.janela, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", c.titulo), "BtnVis"},
                {c.janela, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnSair"},
            },
            DoMenu(c.menu));
    }
    RodaTabela({{"Relatório de Vendas/Lucro", "", "", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
                 [](Form& f) {
                     // The index counts from 0, so 1 is the second option, the one that compares
                     // the two dates.
                     dynamic_cast<ui::RadioGroup&>(Controle(f, "RDG")).SetItemIndex(1);
                     // The end becomes yesterday while the start stays at today, the smallest step
                     // that puts the two in the wrong order.
                     dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::Date() - 1);
                 },
                 [](Form&) -> std::string {
                     // The refusal must also bring the focus back to the start date, so the user
                     // can correct the period at once.
                     return ui::testing::NomeDoFoco() == "EdtDataIni" ? "" : "the focus on " + ui::testing::NomeDoFoco();
                 },
                 "BtnVis"},
                {"Relatório de Vendas/Lucro", "", "", Efeito::Confere, "", {}, 0,
                 [](Form& f) { dynamic_cast<ui::RadioGroup&>(Controle(f, "RDG")).SetItemIndex(1); },
                 RelatorioCom("", "Relatório de Receita/Despesa no Período" + periodo), "BtnVis"}},
               DoMenu("R122"));
}

// The importer shell: "Importação Direta" of a file that does not exist opens
// nothing and keeps the shell; the portal window without a browser on the
// station offers no query.
TEST_F(LeituraComprasVendas2, ImportadorXML) {
    // The shell is reached from the purchases window, with F7 pressed before the import button is
    // used.
    const auto shell = DeOutra(DoMenu("M001"), [](Form&) {
        PressKey(ui::VK_F7);
        Clica("BtnImportarXML");
    });
    const char* S = "Importador XML Varnesk System";
    RodaTabela({{S, "", "", Efeito::Confere, "", {}, 0,
                 [](Form& f) {
                     Clica("BtnDireta");
                     // The pointer cast lets the step go on when the field is missing; the check
                     // below then reports "no file field", which says more than a failed cast.
                     auto* e = dynamic_cast<ui::CustomEdit*>(ControleDe(f, "EdtArquivo"));
                     if (e) e->SetText(Home() + "nao-existe.xml");
                 },
                 [](Form& f) -> std::string {
                     // The field is looked up again after the import: it shows that the direct
                     // import page was really open, so the shell staying open is not just the
                     // result of nothing having happened.
                     if (!ControleDe(f, "EdtArquivo")) return "no file field";
                     return f.Showing() ? "" : "the shell closed";
                 },
                 "BtnImportarArquivo"}},
               shell);
    // Builds on `shell`: purchases, importer, then the download page, where a key is typed before
    // the portal window is asked for.
    const auto portal = DeOutra(shell, [](Form& f) {
        Clica("BtnDownload");
        Focus(*ControleDe(f, "EdtChave"));
        ui::automation::SendKeys("{Ctrl+A}12345");
        Clica("BtnImportarChave");
    });
    RodaTabela({{"Importa XML", "", "", Efeito::Confere, "", {}, 0, {},
                 [](Form& f) -> std::string {
                     // Both query buttons are tested and the first one found enabled is named in
                     // the failure, so the message tells which of them ignored the missing
                     // browser.
                     for (const char* b : {"BtnBuscarXML", "BtnPegarHTML"})
                         if (Controle(f, b).Enabled()) return std::string(b) + " enabled without a browser";
                     return "";
                 }}},
               portal);
}

}  // namespace
}  // namespace backoffice::testing
