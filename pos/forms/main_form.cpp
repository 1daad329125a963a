/*
 * Builds the main window with its buttons, pop-up menus and status bar, and decides which
 * functions the station offers. The constructor only wires things up; FormShow then reads the
 * register's data, adapts the menu to the printer and compares clocks. If all goes well it starts
 * a one-shot timer, and EntradaDoCaixa opens the selling screen from the running message loop.
 * Most menu actions pass through a rights check and then open a modal window. Several screens are
 * reached through callbacks that do nothing when they are not set.
 */
#include "pos/forms/main_form.h"
#include "pos/forms/controles.h"

#include "pos/cash/caixa.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/caixa_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/configurador.h"
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/os_ordem_servico.h"
#include "pos/forms/porta.h"
#include "pos/forms/pre_venda.h"
#include "pos/forms/ecf_programacao.h"
#include "pos/forms/escala.h"
#include "pos/forms/modulos.h"
#include "pos/forms/tef_adm.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include <common/dialog.h>
#include <common/frigobar_form.h>

#include <platform/sys/datetime.h>

#include <cmath>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;

namespace {

// The new row belongs to its parent item. Without an action no handler is attached, as for the
// rows that only hold a submenu or the one that gets its own handler later.
ui::MenuItem* Item(ui::MenuItem& pai, const char* nome, const char* caption, std::function<void()> acao = {}) {
    auto* m = new ui::MenuItem(pai);
    m->SetName(nome);
    m->SetCaption(caption);
    if (acao) m->OnClick = [acao](ui::Component&) { acao(); };
    return m;
}

}  // namespace

ui::SpeedButton* TFrmPadraoPafECf::Botao(const char* nome, const char* caption, int x) {
    auto* b = new ui::SpeedButton(this);
    b->SetName(nome);
    b->SetParent(this);
    b->SetCaption(caption);
    // All buttons share one row and size; callers space them 140 apart for a width of 130, so the
    // last, at 860, ends at 990 of 1024.
    b->SetBounds(x, 120, 130, 90);
    return b;
}

TFrmPadraoPafECf::TFrmPadraoPafECf(ui::Component* owner) : TForm(owner) {
    controles::Janela(*this, "FrmPadraoPafECf", kTituloPrograma, 1024, 700);
    // The start-up goes on: dates are still read, only shown shorter.
    if (!Is4DigitYear(sys::DefaultFormatSettings()))
        common::MensagemDialogo("Acerte o formato do ano para 4 Dígitos", "MVPDV - Aviso", "INFO");
    SetColor(ui::RGB(236, 242, 238));
    sLabelFX1 = new ui::Label(this);
    sLabelFX1->SetParent(this);
    ui::Font grande;
    grande.size = 22;
    grande.bold = true;
    grande.color = ui::RGB(30, 90, 50);
    sLabelFX1->SetFont(grande);
    sLabelFX1->SetCaption(std::string("MVNFCe ") + kVersaoArquivo);
    sLabelFX1->SetBounds(30, 20, 600, 40);
    sLabelFX2 = new ui::Label(this);
    sLabelFX2->SetParent(this);
    sLabelFX2->SetCaption("Empresa ");
    sLabelFX2->SetBounds(30, 70, 70, 20);
    Label1 = new ui::Label(this);
    Label1->SetParent(this);
    Label1->SetBounds(100, 70, 700, 20);

    L000 = Botao("L000", "Leituras ECF", 20);
    M000 = Botao("M000", "Movimentos", 160);
    C000 = Botao("C000", "Consultas", 300);
    F000 = Botao("F000", "Menu Fiscal", 440);
    Image6 = Botao("Image6", "Processos", 580);
    Image7 = Botao("Image7", "Opções", 720);
    Image8 = Botao("Image8", "Sair", 860);
    Image8->SetHint("Sair do Sistema");

    // Every row that opens a function asks its code at the door first.
    namespace d = direito;
    auto porta = [this](const char* codigo, std::function<void()> acao) {
        // Returns a wrapper and checks nothing yet: dm_ and the right are looked up at each click,
        // so a change of user or context counts without rebuilding the menu. The action does not
        // run when EntraNoForm returns false.
        return [this, codigo, acao] {
            if (EntraNoForm(dm_, codigo)) acao();
        };
    };
    PopLeiturasECF = new ui::PopupMenu(this);
    auto& l = PopLeiturasECF->Items();
    L001 = Item(l, "L001", "&Abertura do Caixa", porta(d::kAberturaCaixa, [this] {
        if (AbreAberturaCaixa) AbreAberturaCaixa();
    }));
    L002 = Item(l, "L002", "&Leitura X", porta(d::kLeituraX, [this] {
        // The order matters: no printer means no question, a No means no reading, and the result
        // is shown only when the printer call returned 0.
        if (ecf_ && common::MensagemDialogo("Confirma a Leitura X", "Leitura X", "PERGUNTA") && ecf_->LeituraXECF() == 0)
            MostraLeitura(*ecf_, rel_, "Leitura X", false);
    }));
    Item(l, "L003", "Leitura &MF por Redução", porta(d::kLMFReducao, MostraModal<TFrmLMFRed>));
    Item(l, "L004", "leitura M&F por Período", porta(d::kLMFPeriodo, MostraModal<TFrmLMFData>));
    L005 = Item(l, "L005", "Sangria/Suprimento de Valores");
    // Makes one action per tag so both rows share the same window: 0 for the withdrawal, 1 for the
    // supply of cash. The tag is set before ShowModal so that the window has it when it opens.
    auto valores = [this](int tag) {
        return [this, tag] {
            if (!dm_ || !ecf_ || !rel_) return;
            TFrmEntradaValores f(nullptr, *dm_, *ecf_, *rel_);
            f.SetTag(tag);
            f.ShowModal();
        };
    };
    L013 = Item(*L005, "L013", "&Sangria", porta(d::kSangria, valores(0)));
    L014 = Item(*L005, "L014", "Su&primento", porta(d::kSuprimento, valores(1)));
    Item(l, "L006", "&Cancelamento do Último Cupom Fiscal", porta(d::kCancelaCupom, [this] {
        if (!dm_ || !ecf_) return;
        TFrmCancelaCupomFiscal f(nullptr, *dm_, *ecf_);
        f.ShowModal();
    }));
    L007 = Item(l, "L007", "&Fechamento do Caixa (Redução Z)", porta(d::kReducaoZ, [this] {
        const std::string d = ecf_ ? ecf_->DataMovimentoECF() : "";
        // Without a printer the date stays empty and ends in the same message as the two date
        // texts treated as no movement. Only another date leads to the closing window.
        if (d.empty() || d == "000000" || d == "010100") common::MensagemDialogo("ECF sem movimento", "", "INFO");
        else if (dm_) {
            TFrmFechamento fe(nullptr, *dm_, *ecf_);
            // Handed over before ShowModal, because the window is destroyed as soon as this action
            // ends.
            fe.Relatorios = rel_;
            fe.ShowModal();
        }
    }));
    RelatrioporUsurio1 = Item(l, "RelatrioporUsurio1", "&Relatório por Usuário", porta(d::kRelUsuario, [this] {
        if (!dm_ || !rel_) return;
        TfrmRelUsuario r(nullptr, *dm_, *rel_);
        r.ShowModal();
    }));
    AdministraoTEF1 = Item(l, "AdministraoTEF1", "A&dminstração TEF", porta(d::kAdmTEF, [this] {
        if (!dm_ || !rel_) return;
        TAdministracaoTEF adm(*dm_, *rel_);
        adm.Executa();
    }));
    Item(l, "L009", "Horário de Verão", porta(d::kHorarioVerao, [this] {
        if (!ecf_) return;
        TFrmHorarioVerao f(nullptr, *ecf_);
        f.ShowModal();
    }));
    Item(l, "L011", "Programar Alícota", porta(d::kAliquota, [this] {
        if (!ecf_) return;
        TFrmAliquota f(nullptr, *ecf_);
        f.ShowModal();
    }));
    Item(l, "ProgramarRelatriogerencial1", "Programar Relatório gerencial", porta(d::kRelGerencial, [this] {
        if (!ecf_) return;
        TFrmProgramaRelGerencial f(nullptr, *ecf_);
        f.ShowModal();
    }));

    popMovimentos = new ui::PopupMenu(this);
    auto& m = popMovimentos->Items();
    // Has no porta around it because AbreVendasECF asks for the right itself; wrapping it would
    // ask twice.
    M001 = Item(m, "M001", "&Vendas ECF", [this] { AbreVendasECF(); });
    A1 = Item(m, "A1", "Atendimento Mesas", porta(d::kMesas, [this] {
        if (AbreMesas) AbreMesas();
    }));
    SelfService1 = Item(m, "SelfService1", "Self Service", porta(d::kSelfService, [this] {
        if (AbreSelfService) AbreSelfService();
    }));
    M002 = Item(m, "M002", "&Vendas PED ");
    Item(*M002, "M003", "&Lançamento", porta(d::kPEDLancamento, MostraModal<gerenciador::TFrmVendasPED>));
    Item(*M002, "M004", "&Cancelamento", porta(d::kPEDCancelamento, MostraModal<gerenciador::TFrmConsVendasPED>));
    G1 = Item(m, "G1", "Gerenciamento de NFCe", porta(d::kGerenciadorNFCe, [] {
        // Filling the screen.
        TfrmGerenciador g;
        g.SetWindowState(ui::WindowState::Maximized);
        g.ShowModal();
    }));
    M006 = Item(m, "M006", "&Pré-Venda", porta(d::kPreVenda, [this] {
        if (!dm_) return;
        // Only the context is required here. ecf_ may be null and is passed on as it is, so the
        // pre-sale can be opened on a station without a printer.
        TFrmPreVenda f(nullptr, *dm_, ecf_);
        f.ShowModal();
    }));
    M007 = Item(m, "M007", "Consulta de Pré-Venda", porta(d::kConsPreVenda, [this] {
        if (!dm_) return;
        TFrmConsPreVenda f(nullptr, *dm_, ecf_);
        f.ShowModal();
    }));
    M009 = Item(m, "M009", "DAV Ordem de &Serviço", porta(d::kOrdemServico, [this] {
        if (!dm_) return;
        TFrmDAVOrdemServico f(nullptr, *dm_, ecf_);
        f.ShowModal();
    }));
    M010 = Item(m, "M010", "Consulta de Ordem de Serviço", porta(d::kConsOrdemServico, [this] {
        if (!dm_) return;
        TFrmConsOrdemServico f(nullptr, *dm_);
        f.ShowModal();
    }));
    M012 = Item(m, "M012", "DAV &Orçamento", porta(d::kOrcamento, [this] {
        if (!dm_) return;
        TFrmDavOrcamento f(nullptr, *dm_, ecf_);
        f.ShowModal();
    }));
    M013 = Item(m, "M013", "Consulta de Orçamento", porta(d::kConsOrcamento, [this] {
        if (!dm_) return;
        TFrmConsOrcamento f(nullptr, *dm_, ecf_);
        f.ShowModal();
    }));

    PopConsultas = new ui::PopupMenu(this);
    C001 = Item(PopConsultas->Items(), "C001", "&Resumo de Vendas", porta(d::kResumoVendas, [this] {
        if (!dm_ || !rel_) return;
        TFrmConsVendasCaixa r(nullptr, *dm_, *rel_);
        r.ShowModal();
    }));
    C1 = Item(PopConsultas->Items(), "C1", "&Consulta de Vendas", porta(d::kConsVendas, [this] {
        gerenciador::TFrmConsVendas f;
        // The hook refers to the local f, which is valid because the hook belongs to f and f lives
        // until ShowModal returns. Without a context the hook stays empty.
        if (dm_) f.ConsultaCliente = [this, &f] {
            fechamento::TFrmConsCli c(&f, *dm_, 11);
            c.ShowModal();
        };
        f.ShowModal();
    }));

    PopProcessos = new ui::PopupMenu(this);
    AtualizaEstoque2 = Item(PopProcessos->Items(), "AtualizaEstoque2", "&Atualiza Estoque", [] {
        common::MensagemDialogo("Confirma a Atualização do Estoque?", "Atenção", "PERGUNTA");
    });
    PRO2 = Item(PopProcessos->Items(), "PRO2", "Reabastecimento do Frigobar", porta(d::kFrigobar, [this] {
        if (!dm_) return;
        // The form frees itself on closing.
        auto* f = new common::TfrmReabastecimento(nullptr, dm_->IBDatabaseServer(), dm_->sessao.CodEmp);
        f->ShowModal();
    }));

    PopOpcoes = new ui::PopupMenu(this);
    SelCli = Item(PopOpcoes->Items(), "SelCli", "Seleciona Cliente Inicio da venda");
    SelCli->OnClick = [this](ui::Component&) {
        // The station's setting is the state: a checkable menu row has its mark
        // turned by the menu itself before this runs.
        const bool marcado = dm_ ? !dm_->config.SelecionaCliente : !SelCli->Checked();
        SelCli->SetChecked(marcado);
        if (!dm_) return;
        dm_->config.SelecionaCliente = marcado;
        // Saved at once, so the choice survives a restart; the line before makes it count in the
        // running session.
        sys::TIniFile(sys::FindFileNoCase(dm_->Pasta, "PafEcf.ini")).WriteString("VENDAS", "SELCLI", marcado ? "S" : "N");
    };
    C2 = Item(PopOpcoes->Items(), "C2", "Configurar Certificado",
              porta(d::kCertificado, MostraModal<gerenciador::Tfconfiguracertificado>));
    // The station configurator (its administrator password guards it); its
    // settings take effect at the next start.
    CFG1 = Item(PopOpcoes->Items(), "CFG1", "Configurador da Estação", porta(d::kConfigurador, [] {
        TfrmPrincipal f;
        // The reminder appears only when the configurator was closed with OK.
        if (f.ShowModal() == ui::mrOk)
            common::MensagemDialogo("Reinicie o programa para usar a nova configuração.", "MVPDV - Aviso", "INFO");
    }));

    auto abre = [](ui::SpeedButton* b, ui::PopupMenu* p, std::function<void()> antes = {}) {
        b->OnClick = [b, p, antes](ui::Component&) {
            // The preparation has to run before the menu opens, so that captions and visible rows
            // fit the current session. It is optional.
            if (antes) antes();
            p->Popup(b->Left(), b->Top() + b->Height());
        };
    };
    abre(L000, PopLeiturasECF);
    abre(M000, popMovimentos, [this] {
        // The type is read at each opening. A value other than these three leaves the caption as
        // it was.
        const std::string t = dm_ ? dm_->sessao.REST_TIPO : "";
        if (t == "MESA") A1->SetCaption("Atendimento Mesas");
        else if (t == "COMANDA") A1->SetCaption("Atendimento Comandas");
        else if (t == "HOTEL") A1->SetCaption("Atendimento Quartos");
    });
    abre(C000, PopConsultas);
    abre(Image6, PopProcessos, [this] { PRO2->SetVisible(dm_ && dm_->sessao.REST_TIPO == "HOTEL"); });
    abre(Image7, PopOpcoes);
    F000->OnClick = [](ui::Component&) { MostraModal<TFrmMenuFiscal>(); };
    Image8->OnClick = [this](ui::Component&) { Close(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState s) {
        // Ctrl+F reaches the TEF administration even when its item is hidden.
        if (key == 'F' && s.Has(ui::ssCtrl)) {
            key = 0;
            // Goes through the row's own action, so the right is still asked even though the row
            // may be hidden.
            AdministraoTEF1->Click();
        }
    };

    auto imagem = [this](const char* nome, const char* dica) {
        auto* i = new ui::Image(this);
        i->SetName(nome);
        i->SetParent(this);
        // Both connection pictures are placed on the same spot; MostraConec and MostraDesco keep
        // exactly one of them visible, starting with the connected one.
        i->SetBounds(960, 20, 40, 40);
        i->SetHint(dica);
        i->SetShowHint(true);
        return i;
    };
    Conec = imagem("Conec", "Acesso ao servidor");
    Desco = imagem("Desco", "Sem acesso ao servidor");
    Desco->SetVisible(false);

    SB = new ui::StatusBar(this);
    SB->SetParent(this);
    // Panels count from 0: FormShow fills 1 with the user, 3 with the company and 4 with the date,
    // while 0 and 2 are fixed labels. Adding a panel in between would shift those numbers.
    SB->AddPanel(60, "Usuário");
    SB->AddPanel(220);
    SB->AddPanel(60, "Empresa");
    SB->AddPanel(420);
    SB->AddPanel(120);
    tmEntrada = new ui::Timer(this);
    tmEntrada->SetInterval(1);
    // Stays off until FormShow has finished its checks; otherwise the selling screen could open
    // before they are done.
    tmEntrada->SetEnabled(false);
    tmEntrada->OnTimer = [this](ui::Component&) { EntradaDoCaixa(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, true);
}

bool TFrmPadraoPafECf::Is4DigitYear(const sys::FormatSettings& fs) {
    // The format is lowered first, so "DD/MM/YYYY" passes as "dd/mm/yyyy" does, while "dd/mm/yy"
    // fails.
    return util::LowerCase(fs.ShortDateFormat).find("yyyy") != std::string::npos;
}

void TFrmPadraoPafECf::MostraConec() {
    Conec->SetVisible(true);
    Desco->SetVisible(false);
}

void TFrmPadraoPafECf::MostraDesco() {
    Conec->SetVisible(false);
    Desco->SetVisible(true);
}

void TFrmPadraoPafECf::Mensagem(int codigo) {
    if (codigo == kMensagemComServidor) MostraConec();
    else if (codigo == kMensagemSemServidor) MostraDesco();
}

// Needs dm_, which FormShow has tested. Apart from the tables and self-service rows it only hides
// things, so a second run never brings back a row hidden by the first.
void TFrmPadraoPafECf::ConfiguraMenu() {
    Sessao& s = dm_->sessao;
    // 1 stands for an active printer and 99 for none; other code compares against 99, so the two
    // values must be kept. A printer object that is not active counts as none.
    s.ModeloECF = ecf_ && ecf_->ECF().Ativo() ? 1 : 99;
    if (s.ModeloECF == 99) {
        // Without an active printer the readings and consultations buttons go, along with the rows
        // for selling through it; the PED sales remain. With one it is the reverse: the PED sales
        // are hidden.
        for (ui::Control* c : {static_cast<ui::Control*>(L000), static_cast<ui::Control*>(C000)}) c->SetVisible(false);
        M001->SetVisible(false);
        A1->SetVisible(false);
        SelfService1->SetVisible(false);
    } else {
        M002->SetVisible(false);
        // The tables with the bar profile, or where the station asks for them
        // (PafEcf.ini [VENDAS] ATENDIMENTO_MESAS "S", a setting of ours).
        const bool bar = ecf_ && ecf_->ECF().AAC() && ecf_->ECF().AAC()->IdentPAF().Paf.BarSimilarECFComum;
        A1->SetVisible(bar || sys::TIniFile(sys::FindFileNoCase(dm_->Pasta, "PafEcf.ini"))
                                      .ReadString("VENDAS", "ATENDIMENTO_MESAS", "N") == "S");
        // Self-service follows the tables, whether they came from the bar profile or from the
        // station's setting.
        SelfService1->SetVisible(A1->Visible());
    }
}

// Hides every way of selling from the menu, including the PED sales that ConfiguraMenu leaves
// visible without a printer. The consultations button is not touched here.
void TFrmPadraoPafECf::BloqueiaUsoECF() {
    L000->SetVisible(false);
    M001->SetVisible(false);
    A1->SetVisible(false);
    SelfService1->SetVisible(false);
    M002->SetVisible(false);
}

// Returns true only once the register is found open. Closing the opening screen without opening
// the register leads back to the question, and the user leaves the loop by answering No.
bool TFrmPadraoPafECf::AbrirCaixaSeFechado() {
    for (;;) {
        if (dm_->VerificaCaixaAberto()) return true;
        if (!common::MensagemDialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", "MVPDV Informação", "PERGUNTA"))
            return false;
        // Refused, the question is not asked again.
        if (!EntraNoForm(dm_, direito::kAberturaCaixa)) return false;
        if (AbreAberturaCaixa) AbreAberturaCaixa();
        // With no opening screen set the register could not change, and the loop would repeat its
        // question without end.
        if (!AbreAberturaCaixa) return false;
    }
}

// The right comes first, so a user without it sees neither the printer's check nor the register's
// question. The Z test comes after the opening, and a pending Z reading stops the sale with a
// message.
void TFrmPadraoPafECf::AbreVendasECF() {
    if (!EntraNoForm(dm_, direito::kVendas)) return;
    if (ecf_) ecf_->VerificaEcfBloqueada(dm_->config.Treinamento);
    if (!AbrirCaixaSeFechado()) return;
    if (ecf_ && ecf_->EstadoECF() == devices::ecf::TOrviECFEstado::estRequerZ) {
        common::MensagemDialogo("ECF Requer leitura Z. Fechamento do caixa pendente", "MVPDV Informação", "INFO");
        return;
    }
    if (AbreVendas) AbreVendas();
}

void TFrmPadraoPafECf::FormShow() {
    if (!dm_) return;
    Sessao& s = dm_->sessao;
    try {
        // An unknown register or a failed look-up is only reported; the window still goes on to
        // set up its menu.
        if (!dm_->BuscaDadosECF()) common::MensagemDialogo("Caixa não Cadastrado", "MVPDV - Aviso", "ERRO");
    } catch (const std::exception&) {
        common::MensagemDialogo("Erro ao Buscar o Caixa", "MVPDV - Aviso", "ERRO");
    }
    ConfiguraMenu();
    Label1->SetCaption(s.RazaoEmp);
    SelCli->SetChecked(dm_->config.SelecionaCliente);
    SB->SetPanelText(1, s.NomeUsu);
    SB->SetPanelText(3, s.RazaoEmp);
    SB->SetPanelText(4, sys::DateToStr(sys::Date()));
    // Runs after ConfiguraMenu on purpose, because that may have shown rows which must be hidden
    // here.
    if (!ecf_ || !ecf_->ECF().Ativo() || s.SemECF) BloqueiaUsoECF();
    if (s.ModeloECF < 99 && ecf_) {
        const sys::TDateTime relogio = ecf_->DataHoraECF(), agora = sys::Now();
        // The whole part of a date-time is the day, so floor compares days only. 45000.99 and
        // 45001.01 are under half an hour apart but count as different days, and that case is
        // reported as a date error rather than a time error.
        const bool outroDia = std::floor(relogio) != std::floor(agora);
        if (outroDia || !RelogioECFAceito(relogio, agora)) {
            common::MensagemDialogo(outroDia ? "Data da ECF diferente da Data do Micro" : "Hora do ECF diferente da do Micro",
                                    "MVPDV - Aviso", "ERRO");
            ui::Application::Terminate();
            Close();
            // Leaves before the timer is enabled, so no selling screen opens while the program is
            // ending.
            return;
        }
        // A failed check takes the printer out of use for the session: it is deactivated first, so
        // that ConfiguraMenu then sees it as inactive, and the sales rows are hidden last.
        if (!ecf_->VerificaGTECF(0) && !s.SemECF) {
            ecf_->ECF().Desativar();
            s.SemECF = true;
            ConfiguraMenu();
            BloqueiaUsoECF();
        }
        // The check is called even when the previous one failed, but its result then changes
        // nothing because SemECF is already set. Here the printer is not deactivated.
        if (!ecf_->VerificaGTECF2(0) && !s.SemECF) {
            s.SemECF = true;
            BloqueiaUsoECF();
        }
    }
    dm_->BuscaIndiceBalanca();
    // Only the row disappears; the object must stay, because Ctrl+F clicks it.
    if (!s.TefCaixa) AdministraoTEF1->SetVisible(false);
    // A station marked as working without the printer stops here: the timer stays off, so no
    // selling screen opens by itself.
    if (s.SemECF) {
        M002->SetVisible(false);
        return;
    }
    // Once the program's loop runs: the sale screen may end the program, which
    // must then find the loop to end.
    tmEntrada->SetEnabled(true);
}

void TFrmPadraoPafECf::EntradaDoCaixa() {
    // Turned off first, because the dialogs below run their own message loop and a timer of one
    // millisecond would start this again on top of them.
    tmEntrada->SetEnabled(false);
    if (!dm_) return;
    // The screen this station opens by itself asks its right before the register's question.
    const bool mesas = ecf_ && ecf_->ECF().AAC() && ecf_->ECF().AAC()->IdentPAF().Paf.BarSimilarECFComum &&
                       !(TemArquivoVenda && TemArquivoVenda());
    if (!EntraNoForm(dm_, mesas ? direito::kMesas : direito::kVendas)) return;
    if (ecf_) ecf_->VerificaEcfBloqueada(dm_->config.Treinamento);
    // Follows the same order as AbreVendasECF, with the right, the blocked-printer check, the
    // register and the pending Z reading; a change in one usually belongs in the other.
    if (!AbrirCaixaSeFechado()) return;
    if (ecf_ && ecf_->EstadoECF() == devices::ecf::TOrviECFEstado::estRequerZ) {
        common::MensagemDialogo("ECF Requer leitura Z. Fechamento do caixa pendente", "MVPDV Informação", "INFO");
        return;
    }
    // A working station goes straight to selling (the tables of a bar profile are a stand-in).
    if (mesas) A1->Click();
    else if (AbreVendas) AbreVendas();
}

}  // namespace pos
