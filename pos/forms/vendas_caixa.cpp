#include "pos/forms/vendas_caixa.h"
#include "pos/forms/consulta_produtos.h"
#include "pos/forms/controles.h"

#include "pos/consultas/consultas_dav.h"

#include "pos/forms/checkout_forms.h"
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/porta.h"
#include "pos/forms/dav_importa_venda.h"
#include "pos/forms/escala.h"
#include "pos/forms/fecha_venda.h"
#include "pos/forms/shells.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

namespace {

template <class T> T* Novo(ui::Component* dono, const char* nome, int x, int y, int w, int h) {
    return common::Cria<T>(dono, dynamic_cast<ui::Control*>(dono), nome, x, y, w, h);
}

ui::Label* Rotulo(ui::Component* dono, const char* nome, const std::string& texto, int x, int y, int w, int h,
                  int tamanho = 10, bool negrito = false) {
    auto* l = Novo<ui::Label>(dono, nome, x, y, w, h);
    l->SetAutoSize(false);
    l->SetCaption(texto);
    ui::Font f;
    f.size = tamanho;
    f.bold = negrito;
    l->SetFont(f);
    return l;
}

std::string Dinheiro(Currency v) { return sys::FormatCurr(",0.00", v); }

void Mostra(const std::string& t) { common::MensagemDialogo(t, "MVPDV - Aviso", "INFO"); }

// Alt+M of the lookup windows: the fiscal menu, unless a document is open.
void MenuFiscalAltM(ui::Word k, ui::ShiftState s) {
    if (k != 'M' || !s.Has(ui::ssAlt)) return;
    const EstadoVenda& v = Venda();
    if (v.CodVenda == 0 && v.CodPreVenda == 0 && v.CodOrcamento == 0 && v.CodOrdemServico == 0)
        AbreShell<TFrmMenuFiscal>();
}

}  // namespace

// ---- supervisor ----

TfrmAuthUser::TfrmAuthUser(ui::Component* owner, TDM& dm, const std::string& titulo) : TForm(owner), dm_(dm) {
    controles::Janela(*this, "frmAuthUser", "Autorização de Usuário Supervisor", 360, 180);
    // The caller's reason heads the dialog.
    LblTitulo = Rotulo(this, "LblTitulo", titulo.empty() ? "Autorização para Cancelamento" : titulo, 16, 8, 328, 22,
                       11, true);
    Rotulo(this, "LblUsuario", "Usuário :", 16, 44, 100, 18);
    EdtUsuario = Novo<common::TEdit>(this, "EdtUsuario", 120, 42, 220, 24);
    EdtUsuario->SetCharCase(ui::CharCase::UpperCase);
    Rotulo(this, "LblSenha", "Senha :", 16, 78, 100, 18);
    EdtSenha = Novo<common::TEdit>(this, "EdtSenha", 120, 76, 220, 24);
    EdtSenha->SetPasswordChar(U'*');
    BtnOk = Novo<ui::Button>(this, "BtnOk", 120, 126, 100, 30);
    BtnOk->SetCaption("Confirmar");
    BtnCancelar = Novo<ui::Button>(this, "BtnCancelar", 240, 126, 100, 30);
    BtnCancelar->SetCaption("&Cancelar");
    BtnOk->OnClick = [this](ui::Component&) { Confirma(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) SetModalResult(ui::mrCancel);
        if (k == ui::VK_RETURN && EdtSenha->Focused()) Confirma();
        else if (k == ui::VK_RETURN && EdtUsuario->Focused()) EdtSenha->SetFocus();
    };
    OnShow = [this](ui::Component&) {
        EdtUsuario->Clear();
        EdtSenha->Clear();
        EdtUsuario->SetFocus();
    };
}

void TfrmAuthUser::Confirma() {
    TAuthUser r;
    switch (ConfereSupervisor(dm_, util::Trim(EdtUsuario->Text()), EdtSenha->Text(), r)) {
    case ResultadoSupervisor::Ok:
        Resultado = r;
        SetModalResult(ui::mrOk);
        return;
    case ResultadoSupervisor::SenhaInvalida:
        common::MensagemDialogo("Senha inválida!", "Erro na Autenticação", "ERRO");
        EdtSenha->SetFocus();
        return;
    case ResultadoSupervisor::SemPermissao:
        common::MensagemDialogo("Usuário sem permissão de supervisor!", "Erro na Autenticação", "ERRO");
        break;
    default: common::MensagemDialogo("Usuário não encontrado!", "Erro na Autenticação", "ERRO"); break;
    }
    EdtUsuario->SetFocus();
}

TAuthUser TfrmAuthUser::Autenticar(TDM& dm, const std::string& titulo) {
    // A supervisor signed in authorises at once.
    if (dm.sessao.CodUsu > 0 && UsuarioSupervisor(dm, dm.sessao.CodUsu))
        return TAuthUser{true, dm.sessao.NomeUsu, dm.sessao.CodUsu};
    TfrmAuthUser f(nullptr, dm, titulo);
    return f.ShowModal() == ui::mrOk ? f.Resultado : TAuthUser{};
}

// ---- IMEI and manual invoice ----

namespace {

// The layout of a one-field dialog: a caption above the edit, OK and Cancelar.
template <class F> void CampoUnico(F& f, const char* nome, const char* titulo, const char* rotulo, const char* edit) {
    f.SetName(nome);
    f.SetCaption(titulo);
    f.SetPosition(ui::Position::ScreenCenter);
    f.SetKeyPreview(true);
    f.SetClientSize(340, 110);
    Rotulo(&f, "Label1", rotulo, 16, 14, 300, 18);
    f.Campo = Novo<common::TEdit>(&f, edit, 16, 36, 308, 24);
    f.BtnOk = Novo<ui::Button>(&f, "BtnOk", 116, 72, 100, 28);
    f.BtnOk->SetCaption("OK");
    f.BtnCancelar = Novo<ui::Button>(&f, "BtnCancelar", 224, 72, 100, 28);
    f.BtnCancelar->SetCaption("Cancelar");
    f.BtnOk->OnClick = [&f](ui::Component&) { f.Confirma(); };
    f.BtnCancelar->OnClick = [&f](ui::Component&) { f.Cancela(); };
    f.OnShow = [&f](ui::Component&) { f.Campo->Clear(); };
    f.OnKeyDown = [&f](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) f.Confirma();
        if (k == ui::VK_ESCAPE) f.Cancela();
    };
}

}  // namespace

TfrmIMEI::TfrmIMEI(ui::Component* owner) : TForm(owner) {
    CampoUnico(*this, "frmIMEI", "Informe o IMEI", "Informe o IMEI :", "edtImei");
    edtImei = Campo;
}

void TfrmIMEI::Confirma() {
    const std::string t = util::Trim(edtImei->Text());
    if (t.empty()) return;
    IMEI = t;
    SetModalResult(ui::mrOk);
}

TfrmNotaFiscalComcomitante::TfrmNotaFiscalComcomitante(ui::Component* owner) : TForm(owner) {
    CampoUnico(*this, "frmNotaFiscalComcomitante", "Notas Fiscal Manual", "Informe o Número da Nota :", "edtNumNota");
    edtNumNota = Campo;
    common::SoDigitos(*edtNumNota);
}

void TfrmNotaFiscalComcomitante::Confirma() {
    const std::string t = util::Trim(edtNumNota->Text());
    if (t.empty()) return;
    // Only digits can be typed; a number too long for the field counts as none.
    NumeroNF = sys::StrToIntDef(t, 0);
    SetModalResult(ui::mrOk);
}

void TfrmNotaFiscalComcomitante::Cancela() {
    NumeroNF = 0;
    SetModalResult(ui::mrCancel);
}

// ---- quantity and price ----

TfrmQuantidadePreco::TfrmQuantidadePreco(ui::Component* owner, TVendasCaixa::TipoPQ tipo, Currency quantidade,
                                         Currency valor)
    : TForm(owner), Quantidade(quantidade), Valor(valor) {
    controles::Janela(*this, "frmQuantidadePreco", "Informar Valores", 300, 120);
    Rotulo(this, "LblQuantidade", "Quantidade", 16, 14, 100, 18);
    EdtQuantidade = Novo<common::TEdit>(this, "EdtQuantidade", 130, 12, 150, 24);
    EdtQuantidade->SetText(sys::FormatCurr(",0.000", quantidade));
    Rotulo(this, "LblValor", "Valor", 16, 52, 100, 18);
    EdtValor = Novo<common::TEdit>(this, "EdtValor", 130, 50, 150, 24);
    EdtValor->SetText(Dinheiro(valor));
    EdtQuantidade->SetEnabled(tipo != TVendasCaixa::TipoPQ::tP);
    EdtValor->SetEnabled(tipo != TVendasCaixa::TipoPQ::tQ);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) SetModalResult(ui::mrCancel);
        if (k == ui::VK_RETURN) Confirma();
    };
}

void TfrmQuantidadePreco::Confirma() {
    Currency q, v;
    if (Currency::TryFromString(util::StringReplace(EdtQuantidade->Text(), ".", "", util::rfReplaceAll), q)) Quantidade = q;
    if (Currency::TryFromString(util::StringReplace(EdtValor->Text(), ".", "", util::rfReplaceAll), v)) Valor = v;
    SetModalResult(ui::mrOk);
}

// ---- not registered ----

TFrmProdutoNaoCadastrado::TFrmProdutoNaoCadastrado(ui::Component* owner, const std::string& codigo)
    : TForm(owner) {
    controles::Janela(*this, "FrmProdutoNaoCadastrado", "Produto não Cadastrado", 420, 130);
    Panel1 = Novo<ui::Panel>(this, "Panel1", 0, 0, 420, 80);
    LblAviso = Rotulo(Panel1, "LblAviso", "PRODUTO NÃO CADASTRADO", 4, 20, 412, 40, 18, true);
    LblAviso->SetFont({"Tahoma", 18, true, false, false, ui::clRed});
    LblAviso->SetAlignment(ui::Alignment::Center);
    LblCodigo = Rotulo(this, "LblCodigo", "Código: " + codigo, 10, 84, 400, 22, 11, true);
    LblCodigo->SetAlignment(ui::Alignment::Center);
    Pisca = new ui::Timer(this);
    Pisca->SetInterval(550);
    Pisca->OnTimer = [this](ui::Component&) {
        LblAviso->SetCaption(LblAviso->Caption().empty() ? "PRODUTO NÃO CADASTRADO" : "");
    };
    Rotulo(this, "StatusBar", "ESC p/Sair         [ALT+M] Menu Fiscal", 10, 108, 400, 18, 8);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE || k == ui::VK_RETURN) Close();
        else MenuFiscalAltM(k, s);
    };
}

// ---- scale ----

TfrmBalanca::TfrmBalanca(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("frmBalanca");
    SetCaption("Balança");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(420, 184);
    Kilos = Rotulo(this, "Kilos", "LENDO PESO...", 10, 20, 400, 50, 24, true);
    Kilos->SetAlignment(ui::Alignment::Center);
    Stat = Rotulo(this, "Stat", "tecle esc para sair", 10, 90, 400, 20);
    Stat->SetAlignment(ui::Alignment::Center);
    Rotulo(this, "LblMenuFiscal", "( ALT + M ) Menu Fiscal", 10, 120, 400, 20)->SetAlignment(ui::Alignment::Center);
    // The other way to a weight: typed with F6 before the code (a supervisor releases it).
    Rotulo(this, "LblPesoDigitado", "Para digitar o peso: F6 antes do código", 10, 150, 400, 20)
        ->SetAlignment(ui::Alignment::Center);
    Ler = new ui::Timer(this);
    Ler->SetInterval(200);
    Ler->SetEnabled(false);
    Fecha = new ui::Timer(this);
    Fecha->SetInterval(1000);
    Fecha->SetEnabled(false);
    auto mostra = [this] {
        Kilos->SetCaption(leitura_.Kilos);
        Stat->SetCaption(leitura_.Stat);
        Fecha->SetEnabled(leitura_.FechaAtivo);
    };
    OnShow = [this, mostra](ui::Component&) {
        const bool ok = leitura_.Inicia(dm_.sessao.IndiceBalanca, dm_.sessao.BaudBalanca, dm_.sessao.PortaBalanca);
        Ler->SetEnabled(ok);
        mostra();
    };
    Ler->OnTimer = [this, mostra](ui::Component&) {
        Ler->SetEnabled(false);
        if (leitura_.Ler()) Ler->SetEnabled(true);
        mostra();
    };
    Fecha->OnTimer = [this, mostra](ui::Component&) {
        if (leitura_.TickFecha()) Close();
        else mostra();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) {
            leitura_.Esc();
            Close();
        } else {
            MenuFiscalAltM(k, s);
        }
    };
}

// ---- quick-key group ----

TfrmGrupoTeclas::TfrmGrupoTeclas(ui::Component* owner, TDM& dm, char tecla, bool semQuantidade)
    : TForm(owner), Grupo(dm, tecla, semQuantidade) {
    controles::Janela(*this, "frmGrupoTeclas", "Grupo", 420, 330);
    for (int i = 0; i < 10; ++i) {
        std::string nome = "C";
        nome += std::to_string(i);
        Slots[i] = Rotulo(this, nome.c_str(), "", 16, 10 + i * 28, 390, 24, 11);
    }
    lblStatus = Rotulo(this, "lblStatus", "", 16, 296, 390, 24, 10, true);
    OnShow = [this](ui::Component&) {
        Grupo.MostraBotoes();
        Mostra();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) { Tecla(k); };
}

void TfrmGrupoTeclas::Tecla(ui::Word& k) {
    {
        char c = 0;
        if (k >= '0' && k <= '9') c = static_cast<char>(k);
        else if (k >= 'A' && k <= 'Z') c = static_cast<char>(k);
        else if (k == ui::VK_ESCAPE) c = 27;
        else if (k == ui::VK_RETURN) c = '\r';
        else if (k == ui::VK_BACK) c = '\b';
        else if (k == 0xBC) c = ',';
        if (!c) return;
        k = 0;
        const auto r = Grupo.Tecla_(c);
        Mostra();
        if (r == TGrupoTeclas::Resultado::OK) SetModalResult(ui::mrOk);
        if (r == TGrupoTeclas::Resultado::Cancel) SetModalResult(ui::mrCancel);
    }
}

void TfrmGrupoTeclas::Mostra() {
    SetCaption(Grupo.Caption);
    lblStatus->SetCaption(Grupo.Status);
    for (int i = 0; i < 10; ++i) {
        const auto& s = Grupo.Slots[i];
        Slots[i]->SetVisible(s.visivel);
        const std::string qtd = Grupo.SlotEmEdicao == i ? Grupo.QuantidadeDigitada + "_" : sys::FormatFloat(",0.000", s.quantidade);
        Slots[i]->SetCaption(std::to_string(i) + " - [" + (s.marcado ? "X" : " ") + "] " + s.descricao + "   " + qtd);
    }
}

// ---- item cancellation ----

TFrmCancelaItem::TFrmCancelaItem(ui::Component* owner, TVendasCaixa& venda) : TForm(owner), venda_(venda) {
    controles::Janela(*this, "FrmCancelaItem", "Cancelamento de Item", 300, 100);
    Rotulo(this, "LblItem", "Item >>>", 16, 20, 90, 24, 12, true);
    EdtItem = Novo<common::TEdit>(this, "EdtItem", 110, 18, 80, 28);
    EdtItem->SetMaxLength(3);
    Rotulo(this, "LblStatus", "ESC p/Sair", 16, 70, 200, 20);
    EdtItem->OnKeyPress = [](ui::Component&, char32_t& c) {
        if (!(c >= U'0' && c <= U'9') && c != U'\b' && c != U'\r') c = 0;
    };
    OnShow = [this](ui::Component&) {
        EdtItem->Clear();
        EdtItem->SetFocus();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        if (k != ui::VK_RETURN) return;
        k = 0;
        Confirma();
    };
}

void TFrmCancelaItem::Confirma() {
    // No supervisor to ask refuses the cancellation.
    auto sup = Supervisor ? Supervisor : std::function<TAuthUser()>([] { return TAuthUser{}; });
    if (venda_.CancelaItem(EdtItem->Text(), sup)) Close();
    else EdtItem->SetFocus();
}

// ---- product lookup ----

TFrmConsProd::TFrmConsProd(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmConsProd");
    SetCaption(dm.TabelaPrecoPrazo == 1 ? "Tabela de Produtos [Tabela 02 - Preço A Prazo]"
                                        : "Tabela de Produtos [Tabela 01 - Preço Normal - A Vista]");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(760, 460);
    RDG = Novo<ui::RadioGroup>(this, "RDG", 8, 4, 330, 46);
    for (const char* k : {"Código", "Nome", "Referência"}) RDG->Items().Add(k);
    RDG->SetColumns(3);
    RDG->SetItemIndex(1);
    EdtConsulta = Novo<common::TEdit>(this, "EdtConsulta", 350, 18, 400, 26);
    EdtConsulta->SetCharCase(ui::CharCase::UpperCase);
    Grade = Novo<ui::StringGrid>(this, "Grade", 8, 56, 744, 370);
    const char* cab[] = {"Código de Barras", "Nome", "Referência", "Estoque", "Unidade", "Preço A Vista",
                         "Preço A Prazo", "CST", "IPPT", "IAT", "Localização"};
    const int larg[] = {120, 260, 80, 70, 50, 80, 80, 40, 40, 30, 90};
    Grade->SetColCount(11);
    Grade->SetRowCount(1);
    for (int i = 0; i < 11; ++i) {
        Grade->SetCells(i, 0, cab[i]);
        Grade->SetColWidths(i, larg[i]);
    }
    // Only the price of the current table is shown.
    Grade->SetColWidths(dm.TabelaPrecoPrazo == 1 ? 5 : 6, 0);
    Rotulo(this, "StatusBar", "[F3] Nova Consulta       [ESC]  Sair              [ALT + M] Menu Fiscal       [F2] Consulta código de barras",
           8, 432, 744, 20, 8);
    try {
        const std::string mostra = util::Trim(
            dm_.RetornaStringTabela("MOSTRAR_ESTOQUE_VENDA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp));
        if (mostra.empty() || mostra == "N") Grade->SetColWidths(3, 0);
        somenteComEstoque_ = util::Trim(dm_.RetornaStringTabela("MOSTRAR_SOMENTE_PROD_COM_EST", "PARAMETROS",
                                                                "COD_EMP", dm_.sessao.CodEmp)) == "S";
    } catch (const std::exception&) {
        Mostra("Erro ao Verificar se mostra estoque");
    }
    OnShow = [this](ui::Component&) { EdtConsulta->SetFocus(); };
    Grade->OnDblClick = [this](ui::Component&) { Escolhe(false); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        else if (k == ui::VK_RETURN && EdtConsulta->Focused()) Pesquisa();
        else if (k == ui::VK_RETURN && Grade->Focused()) Escolhe(true);
        else if (k == ui::VK_F3) EdtConsulta->SetFocus();
        else if (Grade->Focused() && std::isalpha(static_cast<unsigned char>(k)) && k < 128) {
            // A letter moves to the first product whose name starts with it.
            const char letra = static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
            for (std::size_t i = 0; i < linhas_.size(); ++i)
                if (!linhas_[i].nome.empty() && std::toupper(static_cast<unsigned char>(linhas_[i].nome[0])) == letra) {
                    Grade->SetRow(static_cast<int>(i) + 1);
                    break;
                }
        } else if (k == ui::VK_F2) {
            TFrmConsProdCodBarra c(this, dm_);
            c.ShowModal();
            EdtConsulta->SetFocus();
        }
    };
}

void TFrmConsProd::Pesquisa() {
    const std::string texto = util::Trim(EdtConsulta->Text());
    int codigo = 0;
    if (RDG->ItemIndex() == 0) {
        if (texto.empty() || !sys::TryStrToInt(texto, codigo)) {
            Mostra("Digite o código do produto");
            return;
        }
    }
    linhas_.clear();
    const std::vector<TProdutoConsultado> achados = ConsultaProdutos(dm_.IBDatabaseServer(), dm_.sessao.CodEmp,
                                                                     RDG->ItemIndex(), codigo, texto, somenteComEstoque_);
    Grade->SetRowCount(static_cast<int>(achados.size()) + 1);
    int r = 1;
    for (const TProdutoConsultado& p : achados) {
        linhas_.push_back({p.CodPro, p.Nome, util::Trim(p.CodigoBarra), p.Estoque});
        const std::string celulas[] = {p.CodigoBarra, p.Nome, p.Referencia, sys::FormatCurr(",0.000", p.Estoque),
                                       p.Unidade, Dinheiro(p.Valor), Dinheiro(p.PrecoPrazo), p.Cst, p.TipoProducao,
                                       p.Iat, p.Localizacao};
        for (int c = 0; c < 11; ++c) Grade->SetCells(c, r, celulas[c]);
        ++r;
    }
    if (linhas_.empty()) {
        EdtConsulta->SetFocus();
        EdtConsulta->SelectAll();
    } else {
        Grade->SetRow(1);
        Grade->SetFocus();
    }
}

void TFrmConsProd::Escolhe(bool verificaEstoque) {
    const int r = Grade->Row() - 1;
    if (r < 0 || r >= static_cast<int>(linhas_.size())) return;
    const Linha& l = linhas_[static_cast<std::size_t>(r)];
    if (verificaEstoque && (Tag() == 0 || Tag() == 1)) {
        const std::string negativo = dm_.RetornaStringTabela("SAIDAS_ESTOQUE_NEGATIVO", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp);
        if (util::Trim(negativo) != "S" && l.estoque <= Currency()) {
            Mostra("Produto sem Estoque");
            return;
        }
    }
    if (Tag() == 0) {
        if (l.barra.empty()) {
            Mostra("Produto sem Código de Barras");
            return;
        }
        Close();
        if (AoEscolherVenda) AoEscolherVenda(l.barra);
        return;
    }
    if (Tag() >= 1 && Tag() <= 5) {
        if (AoEscolherCodigo) AoEscolherCodigo(l.codigo, l.nome);
        Close();
    }
    // Any other Tag: a price look-up, nothing is chosen.
}

TFrmConsProdCodBarra::TFrmConsProdCodBarra(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    controles::Janela(*this, "FrmConsProdCodBarra", "Consulta por Código de Barras", 460, 190);
    Rotulo(this, "LblCodBarra", "Código de Barras", 10, 8, 200, 18);
    EdtCodBarra = Novo<common::TEdit>(this, "EdtCodBarra", 10, 28, 300, 28);
    EdtNome = Rotulo(this, "EdtNome", "", 10, 66, 440, 26, 12, true);
    EdtValor = Rotulo(this, "EdtValor", "", 10, 100, 220, 30, 16, true);
    LUnid = Rotulo(this, "LUnid", "", 240, 106, 100, 22);
    LabelPromocao = Rotulo(this, "LabelPromocao", "", 340, 106, 110, 22, 10, true);
    Rotulo(this, "StatusBar", "[ESC] para sair   [ALT+M] Menu Fiscal", 10, 166, 440, 18, 8);
    OnShow = [this](ui::Component&) {
        Limpa();
        EdtCodBarra->Clear();
        try {
            tamanhoBalanca_ = sys::StrToIntDef(util::Trim(dm_.RetornaStringTabela(
                                                   "TAMANHO_CODIGO_BALANCA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp)),
                                               0);
        } catch (const std::exception&) {
            Mostra("Erro ao buscar o tamanho do código da balança");
        }
        EdtCodBarra->SetFocus();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) Close();
        else if (k == ui::VK_RETURN) Consulta();
        else MenuFiscalAltM(k, s);
    };
}

void TFrmConsProdCodBarra::Limpa() {
    for (ui::Label* l : {EdtNome, EdtValor, LUnid, LabelPromocao}) l->SetCaption("");
}

void TFrmConsProdCodBarra::Consulta() {
    std::string texto = EdtCodBarra->Text();
    if (util::Trim(texto).empty()) return;
    if (dm_.config.ColocaZeros && dm_.config.NumZeros > 0)
        texto = util::PadLeft(texto, static_cast<std::size_t>(dm_.config.NumZeros), '0');
    std::string codigo = util::Trim(texto);
    // A scale label: the product code sits after the first digit.
    if (texto.size() == 13 && texto[0] == '2' && tamanhoBalanca_ > 0)
        codigo = std::to_string(sys::StrToIntDef(texto.substr(1, static_cast<std::size_t>(tamanhoBalanca_)), 0));
    try {
        const TPrecoProduto p = PrecoPorCodigoBarra(dm_.IBDatabaseServer(), codigo);
        if (!p.Achou) {
            Limpa();
            Mostra("Produto não Cadastrado");
        } else {
            LUnid->SetCaption(p.Unidade);
            EdtValor->SetCaption("R$ " + Dinheiro(p.Preco));
            LabelPromocao->SetCaption(p.Promocao ? "Promoção" : "");
            EdtNome->SetCaption(p.Nome);
        }
    } catch (const std::exception&) {
        Mostra("Erro ao buscar o produto");
    }
    EdtCodBarra->SetFocus();
    EdtCodBarra->SelectAll();
}

TFrmTotalProdutos::TFrmTotalProdutos(ui::Component* owner) : TForm(owner) {
    controles::Janela(*this, "FrmTotalProdutos", "Total dos Produtos", 360, 140);
    Rotulo(this, "LblPromocao", "Produtos em Promoção", 10, 10, 200, 20);
    EdtPromocao = Rotulo(this, "EdtPromocao", "", 210, 8, 140, 24, 12, true);
    EdtPromocao->SetAlignment(ui::Alignment::RightJustify);
    Rotulo(this, "LblForaPromocao", "Produtos fora Promoção", 10, 48, 200, 20);
    EdtForaPromocao = Rotulo(this, "EdtForaPromocao", "", 210, 46, 140, 24, 12, true);
    EdtForaPromocao->SetAlignment(ui::Alignment::RightJustify);
    Rotulo(this, "StatusBar", "[ESC] para sair   [ALT+M] Menu Fiscal", 10, 116, 340, 18, 8);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) Close();
        else MenuFiscalAltM(k, s);
    };
}

void TFrmTotalProdutos::Preenche(Currency promocao, Currency foraPromocao) {
    EdtPromocao->SetCaption(sys::FormatCurr(",#0.00", promocao));
    EdtForaPromocao->SetCaption(sys::FormatCurr(",#0.00", foraPromocao));
}

// ---- the sale screen ----

TFrmVendasCaixa::TFrmVendasCaixa(ui::Component* owner, TDM& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal)
    : TForm(owner), Venda_(dm, ecf, fiscal), Documentos(Venda_, dm), dm_(dm), ecf_(ecf) {
    SetName("FrmVendasCaixa");
    SetCaption("Vendas MV Nao Fiscal");
    SetKeyPreview(true);
    SetClientSize(1024, 768);
    SetColor(0x6B3A1E);
    Titulo = Rotulo(this, "Titulo", "", 10, 6, 1004, 28, 14, true);
    Titulo->SetFont({"Tahoma", 14, true, false, false, ui::clWhite});
    PanelNomeProduto = Novo<ui::Panel>(this, "PanelNomeProduto", 10, 40, 1004, 60);
    PanelNomeProduto->SetFont({"Tahoma", 26, true, false, false, ui::clNavy});
    MemoItens = Novo<ui::Memo>(this, "MemoItens", 10, 110, 520, 560);
    MemoItens->SetReadOnly(true);
    MemoItens->SetFont({"Courier New", 9});
    MemoItens->SetWordWrap(false);
    memoMudancas_ = MemoItens->Changes();
    auto campo = [this](const char* nomeRotulo, const char* texto, const char* nome, int y, ui::Label*& rot) {
        rot = Rotulo(this, nomeRotulo, texto, 550, y, 460, 20, 11, true);
        rot->SetFont({"Tahoma", 11, true, false, false, ui::clWhite});
        auto* e = Novo<common::TEdit>(this, nome, 550, y + 22, 460, 40);
        e->SetFont({"Tahoma", 20, true});
        e->SetAlignment(ui::Alignment::RightJustify);
        return e;
    };
    ui::Label* lblCodigo = nullptr;
    EdtCodBarra = campo("LblCodBarra", "Código do Produto", "EdtCodBarra", 110, lblCodigo);
    EdtCodBarra->SetAlignment(ui::Alignment::LeftJustify);
    EdtQuant = campo("LblQuant", "Quantidade", "EdtQuant", 180, LblQuant);
    EdtValorUnitario = campo("LblUnitario", "Valor Unitário", "EdtValorUnitario", 250, LblUnitario);
    EdtDescontoItem = campo("LblDesconto", "Desconto do Item", "EdtDescontoItem", 320, LblDesconto);
    EdtTotalItem = campo("LblTotalItem", "Total do Item", "EdtTotalItem", 390, LblTotalItem);
    EdtTotalVenda = campo("LblTotalVenda", "Total da Venda", "EdtTotalVenda", 470, LblTotalVenda);
    EdtTotalVenda->SetFont({"Tahoma", 28, true, false, false, ui::clNavy});
    for (auto* e : {EdtQuant, EdtValorUnitario, EdtDescontoItem, EdtTotalItem, EdtTotalVenda}) e->SetReadOnly(true);
    auto info = [this](const char* nome, int x, int y, int w) {
        auto* l = Rotulo(this, nome, "", x, y, w, 22, 11, true);
        l->SetFont({"Tahoma", 11, true, false, false, ui::clWhite});
        return l;
    };
    Info1 = info("Info1", 550, 560, 220);
    Caixa = info("Caixa", 790, 560, 220);
    info2 = info("info2", 550, 586, 460);
    info3 = info("info3", 550, 612, 460);
    Atendido = info("Atendido", 550, 638, 460);
    lblNFCe = info("lblNFCe", 10, 680, 120);
    relogio = info("relogio", 790, 680, 224);
    MenGerente = info("MenGerente", 140, 680, 640);
    Rotulo(this, "LblTeclas",
           "F1 Sair  F2 Consulta  F3 Venda Rápida  F5 Fechar  F6 Quantidade/Peso  F7 Desc.%  F8 Desc.$  F9 Cancela Item  "
           "F10 Cancela Venda",
           10, 730, 1004, 22, 10, true)
        ->SetFont({"Tahoma", 10, true, false, false, ui::clYellow});
    LblEtiqueta = Rotulo(this, "LblEtiqueta", "", 10, 752, 1004, 16, 8);
    LblEtiqueta->SetFont({"Tahoma", 8, false, false, false, ui::clWhite});
    opValeok = info("opValeok", 550, 664, 220);
    opValeok->SetCaption("IMEI: ligado");
    opValeno = info("opValeno", 550, 664, 220);
    opValeno->SetCaption("IMEI: desligado");
    opValeok->SetVisible(false);
    // Two lines: the caption and the fee.
    lblTaxaEntrega = info("lblTaxaEntrega", 790, 612, 220);
    lblTaxaEntrega->SetBounds(790, 612, 220, 44);
    lblTaxaEntrega->SetVisible(false);
    StringGrid = Novo<ui::StringGrid>(this, "StringGrid", 300, 250, 424, 100);
    StringGrid->SetColCount(1);
    StringGrid->SetFixedRows(0);
    StringGrid->SetColWidths(0, 420);
    StringGrid->SetVisible(false);
    StringGrid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) { StringGridKeyDown(k); };
    PanelAuxVenda = Novo<ui::Panel>(this, "PanelAuxVenda", 300, 360, 424, 80);
    LabelAuxVenda = Rotulo(PanelAuxVenda, "LabelAuxVenda", "", 10, 6, 400, 20, 11, true);
    EdtAuxVenda = Novo<common::TEdit>(PanelAuxVenda, "EdtAuxVenda", 10, 32, 400, 32);
    EdtAuxVenda->SetCharCase(ui::CharCase::UpperCase);
    PanelAuxVenda->SetVisible(false);
    EdtAuxVenda->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            PanelAuxVenda->SetVisible(false);
            EdtCodBarra->SetFocus();
        } else if (k == ui::VK_RETURN) {
            k = 0;
            if (CarregaDAV) CarregaDAV(EdtAuxVenda->Tag(), util::Trim(EdtAuxVenda->Text()));
            Atualiza();
        }
    };
    imgF3 = Novo<ui::Button>(this, "imgF3", 10, 700, 120, 26);
    // F3 is the quick sale; this button opens the DAV menu, so it names no key.
    imgF3->SetCaption("DAV");
    imgF3->OnClick = [this](ui::Component&) { MenuDAV(); };
    // The manager's message scrolls, and the next one comes every minute.
    RecadoGerente = new ui::Timer(this);
    RecadoGerente->SetInterval(300);
    RecadoGerente->SetEnabled(false);
    RecadoGerente->OnTimer = [this](ui::Component&) {
        Venda_.RolaRecado();
        MenGerente->SetCaption(Venda().RecadoAtual);
    };
    TROCA_MEN = new ui::Timer(this);
    TROCA_MEN->SetInterval(60000);
    TROCA_MEN->SetEnabled(false);
    TROCA_MEN->OnTimer = [this](ui::Component&) {
        RecadoGerente->SetEnabled(false);
        Venda_.TrocaRecado();
        MenGerente->SetCaption(Venda().RecadoAtual);
        RecadoGerente->SetEnabled(true);
    };
    tmrelogio = new ui::Timer(this);
    tmrelogio->SetInterval(10000);
    tmrelogio->OnTimer = [this](ui::Component&) {
        relogio->SetCaption(sys::FormatDateTime("dd/mm/yy", sys::Now()) + "       " + sys::FormatDateTime("hh:nn", sys::Now()));
    };

    TVendasCaixa& v = Venda_;
    Aviso = Mostra;
    v.Mensagem = [this](const std::string& t) { Aviso(t); };
    Documentos.Liga();
    CarregaDAV = [this](int tag, const std::string& texto) {
        if (Documentos.EdtAuxVendaEnter(tag, texto)) {
            PanelAuxVenda->SetVisible(false);
            if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        } else if (EdtAuxVenda->CanFocus()) {
            EdtAuxVenda->SelectAll();
            EdtAuxVenda->SetFocus();
        }
    };
    v.ProdutoNaoCadastrado = [this](const std::string& codigo) {
        TFrmProdutoNaoCadastrado f(this, codigo);
        f.ShowModal();
    };
    v.QuantidadePreco = [this](TVendasCaixa::TipoPQ t, Currency& q, Currency& valor) {
        TfrmQuantidadePreco f(this, t, q, valor);
        if (f.ShowModal() != ui::mrOk) return false;
        q = f.Quantidade;
        valor = f.Valor;
        return true;
    };
    v.Balanca = [this] {
        TfrmBalanca b(this, dm_);
        b.ShowModal();
        return LeituraBalanca{b.Quant(), b.ErroBalanca()};
    };
    v.LiberaVenda = [this](int tag) {
        // The release window's captions by its Tag: the sale, a discount, a typed weight.
        const char* titulo = tag == 3 ? "Liberar Peso Balança" : tag == 1 ? "Liberar Desconto" : "Liberar Venda";
        return TfrmAuthUser::Autenticar(dm_, titulo).AUTORIZADO;
    };
    ImprimeFicha = [this](int codVen) {
        if (Relatorios) Relatorios->ImprimeFicha(codVen, 1);
    };
    v.ImprimirSemConsumo = [this](int conta) {
        if (Relatorios) Relatorios->ImprimirSemConsumo(conta);
    };
    v.InformaIMEI = [this](std::string& imei) {
        TfrmIMEI f(this);
        if (f.ShowModal() != ui::mrOk) return false;
        imei = f.IMEI;
        return true;
    };
    // The consumer of the coupon (Ctrl+C, or the next sale's opening after it).
    v.DadosClienteECF = [this] {
        fechamento::TFrmDadosClienteECF d(this, dm_, Venda_.Fiscal());
        d.ShowModal();
    };
    v.AbrirCaixaSeFechado = [this] {
        if (dm_.VerificaCaixaAberto()) return true;
        Aviso("Caixa fechado! Abra o caixa pelo menu Leituras.");
        return false;
    };

    OnShow = [this](ui::Component&) {
        // The screen a taskbar leaves, so the key bar at the bottom stays in sight.
        int esquerda = 0, topo = 0;
        ScaleForm(*this, true, FatoresDaAreaUtil(&esquerda, &topo));
        SetBounds(esquerda, topo, Width(), Height());
        Venda_.Tag = Tag();
        Venda_.Inicia();
        lblNFCe->SetCaption(dm_.config.VendaEspelho ? "Espelho" : "NFC-e");
        LblEtiqueta->SetCaption(venda::FormatoEtiquetaBalanca(Venda_.iTamCodBalanca, Venda_.iTipoBalanca));
        EdtCodBarra->SetHint(LblEtiqueta->Caption());
        SetCaption(dm_.config.VendaEspelho ? "Vendas MV Nao Fiscal" : "Vendas MV NFC-e");
        Caixa->SetCaption("Caixa : " + sys::FormatFloat("000", dm_.sessao.CodCaixa));
        MenGerente->SetCaption(Venda().RecadoAtual);
        RecadoGerente->SetEnabled(!Venda().RecadoAtual.empty());
        TROCA_MEN->SetEnabled(!Venda_.Mensagens.empty());
        tmrelogio->OnTimer(*tmrelogio);
        Atualiza();
        EdtCodBarra->SetFocus();
        if (Venda_.FecharTela) Close();
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        pode = Venda().SemVendaEmAndamento;
        if (!pode) Aviso("Venda Aberta");
    };
    OnClose = [](ui::Component&, ui::CloseAction&) { Venda().TelaVendasAberta = false; };
    EdtCodBarra->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) { EdtCodBarraKeyDown(k, s); };
    EdtCodBarra->OnKeyPress = [](ui::Component&, char32_t& c) {
        if (c == U'F' || c == U'f') c = 0;
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) { FormKeyDown(k, s); };
    auto valor = [](const std::string& t, Currency& r) {
        return Currency::TryFromString(util::StringReplace(util::Trim(t), ".", "", util::rfReplaceAll), r);
    };
    EdtQuant->OnKeyDown = [this, valor](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_RETURN) return;
        k = 0;
        Currency q;
        if (!valor(EdtQuant->Text(), q) || q <= Currency()) {
            Aviso("Digite a Quantidade");
        } else if (Venda_.cQuantMaxima > Currency() && q > Venda_.cQuantMaxima) {
            Aviso("A Quant.digitada ultrapassou a quantidade máxima");
        } else {
            Venda_.EdtQuant = q;
            EdtQuant->SetReadOnly(true);
            EdtCodBarra->SetFocus();
        }
    };
    EdtDescontoItem->OnKeyDown = [this, valor](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_RETURN) return;
        k = 0;
        Currency d;
        if (!valor(EdtDescontoItem->Text(), d)) d = Currency();
        if (d < Currency()) {
            Aviso("Desconto não pode ser negativo");
            EdtDescontoItem->SetText("0");
            return;
        }
        Venda_.EdtDescontoItem = d;
        EdtDescontoItem->SetReadOnly(true);
        EdtCodBarra->SetFocus();
    };
}

void TFrmVendasCaixa::Atualiza() {
    const TVendasCaixa& v = Venda_;
    Titulo->SetCaption(v.Titulo);
    PanelNomeProduto->SetCaption(v.PanelNomeProduto);
    // An item adds its lines at the end: only those go in, the receipt's
    // earlier lines stay laid out (a whole reload per item grew with the sale).
    // The memo's change count tells that nothing else wrote it since, without
    // reading the whole text back per item.
    const std::vector<std::string>& linhas = v.MemoItens;
    const bool acrescenta = MemoItens->Changes() == memoMudancas_ &&
                            linhas.size() >= memoMostrado_.size() &&
                            std::equal(memoMostrado_.begin(), memoMostrado_.end(), linhas.begin());
    const std::size_t desde = acrescenta ? memoMostrado_.size() : 0;
    std::string memo;
    for (std::size_t i = desde; i < linhas.size(); ++i) memo += linhas[i] + "\n";
    if (!acrescenta) {
        MemoItens->SetText(memo);
        memoMostrado_.clear();
    } else {
        MemoItens->AppendText(memo);
    }
    memoMostrado_.insert(memoMostrado_.end(), linhas.begin() + static_cast<std::ptrdiff_t>(desde), linhas.end());
    memoMudancas_ = MemoItens->Changes();
    EdtQuant->SetText(sys::FormatCurr(v.CasasDecimais == 2 ? ",0.00" : ",0.000", v.EdtQuant));
    EdtValorUnitario->SetText(v.EdtValorUnitario == Currency() ? "" : Dinheiro(v.EdtValorUnitario));
    EdtTotalItem->SetText(v.EdtTotalItem == Currency() ? "" : Dinheiro(v.EdtTotalItem));
    EdtDescontoItem->SetText(v.EdtDescontoItem == Currency() ? "" : Dinheiro(v.EdtDescontoItem));
    EdtTotalVenda->SetText(Dinheiro(v.EdtTotalVenda));
    EdtCodBarra->SetText(v.EdtCodBarra);
    EdtCodBarra->SetEnabled(v.EdtCodBarraHabilitado);
    Info1->SetCaption(v.Info1);
    info2->SetCaption(v.info2);
    info3->SetCaption(v.info3);
    Atendido->SetCaption(util::StringReplace(v.Atendido, "\r", " ", util::rfReplaceAll));
    opValeok->SetVisible(v.ProdutoComIMei());
    opValeno->SetVisible(!v.ProdutoComIMei());
    lblTaxaEntrega->SetCaption(v.lblTaxaEntrega);
    lblTaxaEntrega->SetVisible(!v.lblTaxaEntrega.empty());
}

void TFrmVendasCaixa::MostraAuxVenda(const std::string& rotulo, int tag) {
    LabelAuxVenda->SetCaption(rotulo);
    EdtAuxVenda->SetTag(tag);
    EdtAuxVenda->Clear();
    PanelAuxVenda->SetVisible(true);
    EdtAuxVenda->SetFocus();
}

void TFrmVendasCaixa::MenuDAV() {
    if (!Venda_.SemDocumento()) return;
    StringGrid->SetRowCount(3);
    StringGrid->SetCells(0, 0, "PRE VENDA  [Ctrl + P]");
    StringGrid->SetCells(0, 1, "ORÇAMENTO  [Ctrl + O] ");
    StringGrid->SetCells(0, 2, "IMPRIMIR DAV  [Ctrl + D]");
    StringGrid->SetRow(0);
    StringGrid->SetVisible(true);
    StringGrid->SetFocus();
}

void TFrmVendasCaixa::StringGridKeyDown(ui::Word& k) {
    if (k == ui::VK_ESCAPE) {
        k = 0;
        StringGrid->SetVisible(false);
        EdtCodBarra->SetFocus();
        return;
    }
    if (k != ui::VK_RETURN) return;
    k = 0;
    const int linha = std::max(0, StringGrid->Row());
    StringGrid->SetVisible(false);
    if (linha == 2) {
        if (EntraNoForm(dm_, direito::kConsOrcamento)) {
            TFrmConsOrcamento c(this, dm_, &ecf_);
            c.ShowModal();
        }
        EdtCodBarra->SetFocus();
        return;
    }
    MostraAuxVenda(linha == 0 ? "Senha Pré Venda" : "Número do Orçamento", linha);
}

void TFrmVendasCaixa::EdtCodBarraKeyDown(ui::Word& k, ui::ShiftState) {
    TVendasCaixa& v = Venda_;
    if (k == ui::VK_RETURN) {
        k = 0;
        v.EntraCodigo(EdtCodBarra->Text());
        Atualiza();
        EdtCodBarra->SetFocus();
        return;
    }
    if (k == ui::VK_F2) {
        k = 0;
        if (!v.bConsultarProduto) return;
        TFrmConsProd c(this, dm_);
        c.SetTag(0);
        c.AoEscolherVenda = [this, &v](const std::string& barra) {
            v.EntraCodigo(EdtCodBarra->Text() + barra);
            Atualiza();
        };
        c.ShowModal();
        return;
    }
    if (k >= 'A' && k <= 'Z') {
        if (dm_.VerificaTecla(static_cast<char32_t>(k))) {
            TfrmGrupoTeclas g(this, dm_, static_cast<char>(k), dm_.config.TeclasSemQuantidade);
            if (g.ShowModal() == ui::mrOk) {
                v.InsereItensGrupo(g.Grupo.Produtos);
                Atualiza();
            }
        }
        // The key is consumed; the character itself is still typed.
    }
}

void TFrmVendasCaixa::FormKeyDown(ui::Word& k, ui::ShiftState s) {
    TVendasCaixa& v = Venda_;
    EstadoVenda& e = Venda();
    const bool semDocumento = e.CodPreVenda == 0 && e.CodOrcamento == 0 && e.CodOrdemServico == 0 && e.CodVenda == 0;
    if (s.Has(ui::ssCtrl) && k == 'G') {
        ecf_.AbreGavetaECF();
        k = 0;
    }
    const bool ctrl = s.Has(ui::ssCtrl), alt = s.Has(ui::ssAlt);
    if (ctrl && k == 'C') {
        k = 0;
        if (e.CodVenda > 0) {
            if (v.DadosClienteECF) v.DadosClienteECF();
            v.info2 = "Cliente : " + e.DadosConsumidor.Nome;
            Atualiza();
        } else {
            v.InfoCliente = true;
        }
    }
    if (ctrl && k == 'M') {
        k = 0;
        v.SetProdutoComIMei(!v.ProdutoComIMei());
        Atualiza();
    }
    if (ctrl && (k == 'P' || k == 'O' || k == 'D')) {
        const ui::Word tecla = k;
        k = 0;
        if (!semDocumento) Aviso("Venda Aberta!");
        else if (tecla == 'P') MostraAuxVenda("Senha Pré Venda", 0);
        else if (tecla == 'O') MostraAuxVenda("Número do Orçamento", 1);
        else if (EntraNoForm(dm_, direito::kConsOrcamento)) {
            TFrmConsOrcamento c(this, dm_, &ecf_);
            c.ShowModal();
            if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        }
    }
    if (ctrl && k == 'I') {
        k = 0;
        if (!util::Trim(dm_.config.PastaArqVendas).empty()) {
            if (semDocumento) {
                if (!EntraNoForm(dm_, direito::kImportaVenda)) return;
                TfrmImportaVenda f(this, dm_);
                f.ShowModal();
            }
            else Aviso("Venda Aberta");
        }
    }
    if (ctrl && k == 'R') {
        k = 0;
        if (auto recusa = v.VerificaReimpressaoFicha()) {
            Aviso(*recusa);
        } else if (EntraNoForm(dm_, direito::kReimprimeFicha)) {
            gerenciador::TfrmConsVendaFicha r(this);
            r.ImprimeFicha = [this](int codVen, int) { ImprimeFicha(codVen); };
            r.ShowModal();
        }
    }
    if (ctrl && k == 'F') {
        k = 0;
        if (e.CodVenda > 0 && e.TotalVenda != Currency() && EntraNoForm(dm_, direito::kFechaVenda)) {
            PanelNomeProduto->SetCaption("FECHA VENDA");
            if (AbreFechamento) AbreFechamento();
            else fechamento::AbreFechaVenda(this, dm_, ecf_, v.Fiscal(), v, true, Tag());
            Atualiza();
        }
    }
    if (ctrl && k == 'N') {
        k = 0;
        if (!v.Fiscal().paf.EmitePED) {
            TfrmNotaFiscalComcomitante n(this);
            n.ShowModal();
            e.NumeroNF = n.NumeroNF;
            // The invoice opens the sale; an open sale keeps its row.
            if (e.NumeroNF > 0 && e.CodVenda == 0) v.AbreVenda();
            Atualiza();
        }
    }
    if (alt && k == 'H') {
        k = 0;
        if (!EntraNoForm(dm_, direito::kConsCheque)) return;
        fechamento::TFrmConsCheque f(this, dm_, v);
        f.ShowModal();
        Atualiza();
    }
    if (alt && k == 'V') {
        k = 0;
        if (e.CodVenda == 0 && e.TotalVenda == Currency()) {
            consultas::TfrmSelVend sel(this, dm_.IBDatabaseServer(), [&v] {
                if (v.SemDocumento()) AbreShell<TFrmMenuFiscal>();
            });
            sel.cod_vendi = e.VendedorAtual;
            sel.ShowModal();
            try {
                v.TrocaVendedor(sel.Vendedor());
            } catch (const std::exception& erro) {
                Aviso(erro.what());
            }
            Atualiza();
        } else {
            Aviso("Venda aberta");
        }
    }
    if (alt && k == 'M') {
        k = 0;
        if (semDocumento) AbreShell<TFrmMenuFiscal>();
    }
    if (alt && (k == 'P' || k == 'N')) {
        v.IniciaPrograma(k == 'P' ? "MVBalcao.exe" : "MVNFe.exe");
        k = 0;
    }
    switch (k) {
    case ui::VK_F1:
        if (e.CodVenda < 1) {
            SetTag(4);
            Close();
        } else {
            Aviso("Venda aberta");
        }
        break;
    case ui::VK_F3:
    case ui::VK_F5:
        if (e.CodVenda > 0 && e.TotalVenda != Currency() && EntraNoForm(dm_, direito::kFechaVenda)) {
            PanelNomeProduto->SetCaption("FECHA VENDA");
            if (AbreFechamento) AbreFechamento();
            else fechamento::AbreFechaVenda(this, dm_, ecf_, v.Fiscal(), v, k == ui::VK_F3, Tag());
            Atualiza();
        }
        break;
    case ui::VK_F11: {
        fechamento::TFrmDadosCliente d(this, dm_);
        d.Dados.Tag = 0;
        d.SemParcelas();
        d.Mostra();
        d.ShowModal();
        Atualiza();
        if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        break;
    }
    case ui::VK_F12: {
        fechamento::TFrmFormasPagamento f(this, dm_);
        f.ShowModal();
        Atualiza();
        if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        break;
    }
    case ui::VK_F6:
        EdtQuant->SetReadOnly(false);
        EdtQuant->SetFocus();
        break;
    case ui::VK_F7:
    case ui::VK_F8:
        if (e.PermiteDescontoItem) {
            v.sTipoDesc = k == ui::VK_F7 ? "%" : "$";
            EdtDescontoItem->SetReadOnly(false);
            EdtDescontoItem->SetFocus();
        }
        break;
    case ui::VK_F9:
        if (auto recusa = v.VerificaCancelaItem()) {
            Aviso(*recusa);
        } else if (EntraNoForm(dm_, direito::kCancelaItem)) {
            Atualiza();
            TFrmCancelaItem c(this, v);
            c.Supervisor = [this] {
                return TfrmAuthUser::Autenticar(dm_, "Autenticação de supervisor - Cancelar Item");
            };
            c.ShowModal();
            Atualiza();
        }
        break;
    case ui::VK_F10:
        if (e.CodVenda >= 1 && common::MensagemDialogo("Confirma cancelamento da venda?", "Cancelar", "PERGUNTA")) {
            PanelNomeProduto->SetCaption("CANCELANDO VENDA");
            v.CancelaTudo(true, TfrmAuthUser::Autenticar(dm_, "Autenticação de Supervisor - Cancelar Venda"));
            Atualiza();
        }
        break;
    default: return;
    }
    k = 0;
    // The quantity and discount edits: Enter ends the entry and goes back to the code.
    (void)s;
}

}  // namespace pos
