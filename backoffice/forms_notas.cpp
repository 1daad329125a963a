// The invoice forms in the menu's form registry, with what they need of the
// program: the company, the NF-e of a note through the data module's fiscal
// components (the contingency justification asked in a small box) and the
// forms opened by class.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/base/ini.h"
#include "backoffice/forms_notas.h"
#include "backoffice/forms_relatorios.h"
#include "backoffice/menu_registry.h"
#include "backoffice/base/nfe_setup.h"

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

void Emite(const ContextoForms& cx, int codNf) {
    bp::AmbienteNFe amb;
    amb.mensagem = [](const std::string& m) { ui::ShowMessage(m); };
    amb.justificativa = PedeJustificativa;
    // The status handler marks this note as the component reports its phases.
    cx.sessao()->CodNFeEnvio = codNf;
    try {
        bp::EmiteNFe(*cx.moduloNFe(), *cx.fiscal(), codNf, amb);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

bp::ContextoNota Contexto(const ContextoForms& cx) {
    bp::ContextoNota ctx;
    ctx.codEmp = cx.CodEmp();
    ctx.caixa = cx.CodCaixa();
    ctx.abreForm = AbreModal;
    ctx.tipoEmp = cx.TipoEmp();
    ctx.emiteNFe = [cx](int codNf) { Emite(cx, codNf); };
    ctx.imprimeMatricial = [cx](int codNf) {
        try {
            bp::ImprimeNotaMatricial(cx.Db(), codNf,
                                     LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL"));
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    };
    ctx.pastasNFe = [cx] {
        auto& c = cx.fiscal()->OrviNFe1.Configuracoes();
        return bp::PastasNota{c.Arquivos().PathNFe, c.Arquivos().PathSalvar(), cx.fiscal()->OrviDanfe.PathPDF()};
    };
    ctx.enviaEmail = [cx](const bp::EmailNota& e) {
        cx.fiscal()->OrviNFe1.NotasFiscais.Clear();
        cx.fiscal()->OrviNFe1.NotasFiscais.LoadFromFile(e.xml);
        common::TFrmSendEmail f(nullptr, cx.Db(), cx.CodUsu());
        f.EdtPara->SetText(e.para);
        f.LbAnexos->Items().Add(e.xml);
        f.LbAnexos->Items().Add(e.pdf);
        f.CodNFeAtual = e.codNf;
        f.MarcaEnviado = [cx](int cod) { cx.fiscal()->AtualizaStatusNfe(cod, "STATUS_EMAIL", "NULL"); };
        f.ShowModal();
    };
    ctx.mostraRegistro = [cx](int codigo, bool entradas) {
        if (entradas) {
            bp::TFrmRegEntradas f(nullptr, cx.Db(), cx.CodEmp());
            f.Mostra(bp::LivroEntradasService(cx.Db()).Le(codigo));
            f.ShowModal();
            return;
        }
        if (auto r = bp::LeRegistroSaidas(cx.Db(), codigo)) {
            bp::TFrmRegSaidas f(nullptr, cx.Db(), cx.CodEmp());
            f.Mostra(*r);
            f.ShowModal();
        }
    };
    ctx.dadosNota = [cx](const bp::DadosMovimento& d) {
        bp::TFrmDadosNotaFiscal f(nullptr, cx.Db(), Contexto(cx), d);
        f.SetTag(static_cast<int>(d.origem));
        f.ShowModal();
        return f.Gerada().codNf > 0;
    };
    return ctx;
}

template <class Form>
void RegistraOutros(const ContextoForms& cx, const char* classe, const char* consulta) {
    RegistraForm(classe, [cx] { return new Form(nullptr, cx.Db(), Contexto(cx)); });
    RegistraForm(consulta, [cx] {
        using Consulta = std::conditional_t<std::is_same_v<Form, bp::TFrmOutrasEntradas>, bp::TFrmConsOutrasEntradas,
                                            bp::TFrmConsOutrasSaidas>;
        auto* c = new Consulta(
            nullptr, cx.Db(), cx.CodEmp(),
            [cx](const bp::LinhaConsultaOutro& l) {
                auto* f = new Form(nullptr, cx.Db(), Contexto(cx));
                f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
                f->Show();
                f->Mostra(l);
            },
            cx.CodUsu());
        c->AbreForm = AbreModal;
        return c;
    });
}

}  // namespace

bool AbreNotaDaVenda(const ContextoForms& cx, int codVen) {
    if (!common::Acesso(bp::kAcessoNota, "I")) {
        common::MostraSemPermissao();
        return false;
    }
    bp::VendaParaNota venda;
    try {
        venda = bp::MovimentoDaVenda(cx.Db(), cx.CodEmp(), codVen);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return false;
    }
    venda.dados.tipoEmp = cx.TipoEmp();
    venda.dados.caixa = cx.CodCaixa();
    bp::TFrmDadosNotaFiscal f(nullptr, cx.Db(), Contexto(cx), venda.dados);
    f.SetTag(static_cast<int>(bp::OrigemNota::Venda));
    f.ShowModal();
    return f.Gerada().codNf > 0;
}

void RegistraFormsNotas(const ContextoForms& cx) {
    RegistraForm("TFrmNotaFiscal", [cx] { return new bp::TFrmNotaFiscal(nullptr, cx.Db(), Contexto(cx)); });
    RegistraForm("TFrmConsNotaFiscal", [cx] {
        return new bp::TFrmConsNotaFiscal(nullptr, cx.Db(), cx.CodEmp(), [cx](int codNf) {
            auto* f = new bp::TFrmNotaFiscal(nullptr, cx.Db(), Contexto(cx));
            f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
            f->Mostra(codNf);
            f->Show();
        });
    });
    RegistraForm("TFrmRegSaidas", [cx] {
        auto* f = new bp::TFrmRegSaidas(nullptr, cx.Db(), cx.CodEmp());
        f->AbreForm = AbreModal;
        return f;
    });
    RegistraForm("TFrmMapaResumo", [cx] {
        auto* f = new bp::TFrmMapaResumo(nullptr, cx.Db(), cx.CodEmp());
        f->AbreForm = AbreModal;
        return f;
    });
    RegistraForm("TFrmRelOutrasEntradas", [cx] {
        auto* f = new bp::TFrmRelOutrasEntradas(nullptr, cx.Db(), Relatorio(cx), cx.CodEmp());
        f->AbreForm = AbreModal;
        return f;
    });
    RegistraForm("TFrmRelOutrasSaidas", [cx] {
        auto* f = new bp::TFrmRelOutrasSaidas(nullptr, cx.Db(), Relatorio(cx), cx.CodEmp());
        f->AbreForm = AbreModal;
        return f;
    });
    RegistraOutros<bp::TFrmOutrasEntradas>(cx, "TFrmOutrasEntradas", "TFrmConsOutrasEntradas");
    RegistraOutros<bp::TFrmOutrasSaidas>(cx, "TFrmOutrasSaidas", "TFrmConsOutrasSaidas");
}

}  // namespace backoffice
