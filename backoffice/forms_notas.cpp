// The invoice forms in the menu's form registry, with what they need of the
// program: the company, the NF-e of a note through the data module's fiscal
// components (the contingency justification asked in a small box) and the
// forms opened by class.
#include "backoffice/dm.h"
#include "backoffice/forms_notas.h"
#include "backoffice/menu_registry.h"
#include "backoffice/nfe_setup.h"

#include <backoffice/purchases/nota_forms.h>
#include <backoffice/purchases/nota_nfe.h>
#include <backoffice/purchases/outros_forms.h>
#include <backoffice/purchases/reg_saidas_form.h>
#include <backoffice/purchases/livro_form.h>
#include <backoffice/purchases/mapa_form.h>
#include <backoffice/purchases/rel_outros.h>
#include <common/register_forms.h>
#include <common/send_email_form.h>

#include <common/interposer.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>

#include <type_traits>

namespace backoffice {

namespace {

namespace ui = platform::ui;
namespace bp = purchases;

// "Modo de Contingência": the justification typed, "" when cancelled.
std::string PedeJustificativa() {
    common::TForm f(nullptr);
    f.SetCaption("Modo de Contingência");
    f.SetClientSize(420, 110);
    auto* l = new ui::Label(&f);
    l->SetParent(&f);
    l->SetCaption("Justificativa de entrada em modo de Contingência :");
    l->SetBounds(8, 8, 400, 16);
    auto* e = new common::TEdit(&f);
    e->SetParent(&f);
    e->SetBounds(8, 28, 404, 22);
    auto* ok = new ui::Button(&f);
    ok->SetParent(&f);
    ok->SetCaption("OK");
    ok->SetModalResult(ui::mrOk);
    ok->SetBounds(248, 70, 80, 26);
    auto* cancela = new ui::Button(&f);
    cancela->SetParent(&f);
    cancela->SetCaption("Cancel");
    cancela->SetModalResult(ui::mrCancel);
    cancela->SetBounds(332, 70, 80, 26);
    return f.ShowModal() == ui::mrOk ? e->Text() : std::string();
}

void Emite(int codNf) {
    bp::AmbienteNFe amb;
    amb.mensagem = [](const std::string& m) { ui::ShowMessage(m); };
    amb.justificativa = PedeJustificativa;
    // The status handler marks this note as the component reports its phases.
    DM()->sessao.CodNFeEnvio = codNf;
    try {
        bp::EmiteNFe(*DM(), *DMFiscal(), codNf, amb);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

bp::ContextoNota Contexto() {
    bp::ContextoNota ctx;
    ctx.codEmp = DM()->sessao.CodEmp;
    ctx.caixa = DM()->sessao.CodCaixa;
    ctx.abreForm = [](const std::string& classe, int tag) {
        AberturaForm a;
        a.classe = classe;
        a.modo = Modo::Modal;
        a.tag = tag;
        AbreForm(a);
    };
    ctx.tipoEmp = DM()->sessao.TipoEmp;
    ctx.emiteNFe = Emite;
    ctx.imprimeMatricial = [](int codNf) {
        try {
            bp::ImprimeNotaMatricial(DM()->IBDatabase(), codNf,
                                     TDM::LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL"));
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    };
    ctx.pastasNFe = [] {
        auto& c = DMFiscal()->OrviNFe1.Configuracoes();
        return bp::PastasNota{c.Arquivos().PathNFe, c.Arquivos().PathSalvar(), DMFiscal()->OrviDanfe.PathPDF()};
    };
    ctx.enviaEmail = [](const bp::EmailNota& e) {
        DMFiscal()->OrviNFe1.NotasFiscais.Clear();
        DMFiscal()->OrviNFe1.NotasFiscais.LoadFromFile(e.xml);
        common::TFrmSendEmail f(nullptr, DM()->IBDatabase(), DM()->sessao.CodUsu);
        f.EdtPara->SetText(e.para);
        f.LbAnexos->Items().Add(e.xml);
        f.LbAnexos->Items().Add(e.pdf);
        f.CodNFeAtual = e.codNf;
        f.MarcaEnviado = [](int cod) { DMFiscal()->AtualizaStatusNfe(cod, "STATUS_EMAIL", "NULL"); };
        f.ShowModal();
    };
    ctx.mostraRegistro = [](int codigo, bool entradas) {
        if (entradas) {
            bp::TFrmRegEntradas f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
            f.Mostra(bp::LivroEntradasService(DM()->IBDatabase()).Le(codigo));
            f.ShowModal();
            return;
        }
        if (auto r = bp::LeRegistroSaidas(DM()->IBDatabase(), codigo)) {
            bp::TFrmRegSaidas f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
            f.Mostra(*r);
            f.ShowModal();
        }
    };
    ctx.dadosNota = [](const bp::DadosMovimento& d) {
        bp::TFrmDadosNotaFiscal f(nullptr, DM()->IBDatabase(), Contexto(), d);
        f.SetTag(static_cast<int>(d.origem));
        f.ShowModal();
    };
    return ctx;
}

template <class Form>
void RegistraOutros(const char* classe, const char* consulta) {
    RegistraForm(classe, [] { return new Form(nullptr, DM()->IBDatabase(), Contexto()); });
    RegistraForm(consulta, [] {
        using Consulta = std::conditional_t<std::is_same_v<Form, bp::TFrmOutrasEntradas>, bp::TFrmConsOutrasEntradas,
                                            bp::TFrmConsOutrasSaidas>;
        return new Consulta(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp, [](const bp::LinhaConsultaOutro& l) {
            auto* f = new Form(nullptr, DM()->IBDatabase(), Contexto());
            f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
            f->Show();
            f->Mostra(l);
        });
    });
}

}  // namespace

bool AbreNotaDaVenda(int codVen) {
    if (!common::Acesso(bp::kAcessoNota, "I")) {
        common::MostraSemPermissao();
        return false;
    }
    bp::VendaParaNota venda;
    try {
        venda = bp::MovimentoDaVenda(DM()->IBDatabase(), DM()->sessao.CodEmp, codVen);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return false;
    }
    venda.dados.tipoEmp = DM()->sessao.TipoEmp;
    venda.dados.caixa = DM()->sessao.CodCaixa;
    bp::TFrmDadosNotaFiscal f(nullptr, DM()->IBDatabase(), Contexto(), venda.dados);
    f.SetTag(static_cast<int>(bp::OrigemNota::Venda));
    f.ShowModal();
    return f.Gerada().codNf > 0;
}

void RegistraFormsNotas() {
    RegistraForm("TFrmNotaFiscal", [] { return new bp::TFrmNotaFiscal(nullptr, DM()->IBDatabase(), Contexto()); });
    RegistraForm("TFrmConsNotaFiscal", [] {
        return new bp::TFrmConsNotaFiscal(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp, [](int codNf) {
            auto* f = new bp::TFrmNotaFiscal(nullptr, DM()->IBDatabase(), Contexto());
            f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
            f->Mostra(codNf);
            f->Show();
        });
    });
    RegistraForm("TFrmRegSaidas",
                 [] { return new bp::TFrmRegSaidas(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmMapaResumo",
                 [] { return new bp::TFrmMapaResumo(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmRelOutrasEntradas", [] {
        return new bp::TFrmRelOutrasEntradas(nullptr, DM()->IBDatabase(), {DM()->IBTransaction(), DM()->sessao.RazaoEmp},
                                             DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelOutrasSaidas", [] {
        return new bp::TFrmRelOutrasSaidas(nullptr, DM()->IBDatabase(), {DM()->IBTransaction(), DM()->sessao.RazaoEmp},
                                           DM()->sessao.CodEmp);
    });
    RegistraOutros<bp::TFrmOutrasEntradas>("TFrmOutrasEntradas", "TFrmConsOutrasEntradas");
    RegistraOutros<bp::TFrmOutrasSaidas>("TFrmOutrasSaidas", "TFrmConsOutrasSaidas");
}

}  // namespace backoffice
