/*
 * Holds the shared behaviour of the DAV entry windows and of their consults, while the derived
 * forms supply the documents through virtual methods. In an entry, aberta_ tells whether a
 * document is open: it blocks leaving and the fiscal menu, and it is required for the join panel.
 * Codes go through CampoCodigo objects kept in campos_, which get each key before the window does.
 * A consult builds its search controls in the constructor, and its form then ends with Conclui,
 * which restores the last search kind and sets the controls to match.
 */
#include "pos/forms/dav_janela.h"
#include "pos/forms/dav_campos.h"

#include "pos/checkout/cliente.h"
#include "pos/forms/checkout_forms.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/paf/dav.h"

#include <common/dialog.h>

#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

using namespace dav_campos;

common::DefinicaoCampoCodigo ConsultaDAV(const char* consulta, int tag, std::function<ui::Form*()> cria,
                                         ui::Control* foco) {
    common::DefinicaoCampoCodigo d;
    d.consulta = consulta;
    d.tag = tag;
    d.criaConsulta = std::move(cria);
    d.focoAposConsulta = foco;
    return d;
}

common::BuscaDeCodigo BuscaPeloNome(std::function<std::string(int)> nome) {
    return [nome = std::move(nome)](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        // Codigo gives 0 for empty or non-numeric text, so `nome` is called just with a real code.
        const int cod = dav_campos::Codigo(codigo);
        const std::string n = cod ? util::Trim(nome(cod)) : "";
        if (n.empty()) return std::nullopt;
        return common::CodigoAchado{"", n};  // the code stays as typed
    };
}

void RegrasTipoVendaDAV(ContextoJanelas& dm, common::DefinicaoCampoCodigo& d) {
    // The lambda keeps a reference to dm, which must therefore outlive the field that uses this
    // definition.
    d.busca = [&dm](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        std::optional<std::string> n;
        try {
            n = paf::NomeCadastro(dm, paf::CadastroDAV::TipoVenda, dav_campos::Codigo(codigo));
        } catch (const std::exception&) {
            // After this notice n is still empty, so the look-up ends as not found, just as for an
            // unknown code.
            dav_campos::Aviso("Erro ao Selecionar o(a) tipo_venda");
        }
        if (!n || n->empty()) return std::nullopt;
        return common::CodigoAchado{"", *n};
    };
    d.mensagem = "Tipo de Venda não Cadastrado";
}

void RegrasVendedorDAV(ContextoJanelas& dm, common::DefinicaoCampoCodigo& d) {
    d.busca = [&dm](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        const paf::TVendedorDAV v = paf::LeVendedorDAV(dm.IBDatabaseServer(), dav_campos::Codigo(codigo));
        if (!v.Achou) return std::nullopt;
        // An inactive seller is returned as found, carrying a marker column. Returning nullopt
        // would make it look like an unknown code, and `confere` could not give its own message.
        if (v.Ativo == "N") return common::CodigoAchado{"", "", {{"ATIVO_VEND", "N"}}};  // refused with no name shown
        return common::CodigoAchado{"", v.Nome};
    };
    d.mensagem = "Vendedor não Cadastrado";
    d.mensagemErro = "Erro ao Buscar o Vendedor";
    // Tests that the marker column is present, not its value; the search above adds it for
    // inactive sellers alone. An empty string means accepted.
    d.confere = [](const common::CodigoAchado& a) {
        return std::string(a.linha.count("ATIVO_VEND") ? "Vendedor não Ativo" : "");
    };
}

namespace {
// The entries pass F5 as the closing key; the consults pass 0.
common::DefinicaoCabecalho BarraDAV(ui::Word teclaFecha) {
    common::DefinicaoCabecalho d;
    d.barraPropria = true;
    d.teclaFecha = teclaFecha;
    return d;
}
}  // namespace

// --- entry windows -----------------------------------------------------------

TFrmEntradaDAV::TFrmEntradaDAV(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf, DefinicaoEntrada def,
                               std::vector<common::ColunaItens> colunas)
    : TFrmMestreDetalhe(owner, dm.IBDatabaseServer(), BarraDAV(ui::VK_F5), {std::move(colunas), {}, {}}), dm_(dm),
      ecf_(ecf), def_(def) {
    SetName(def.nome);
    SetCaption(def.titulo);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(def.largura, def.altura);
    // The form cannot be closed while aberta_ is set, whichever way the close was asked for. The
    // document has to be closed first.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (aberta_) {
            Aviso(def_.aberta);
            pode = false;
        }
    };
    // Enter moves on as Tab in all three entries; on a button it presses it.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && !dynamic_cast<ui::Button*>(ActiveControl())) {
            // Zeroing the character consumes the Enter, so the control does not handle it as well.
            k = 0;
            SelectNext(ActiveControl());
        }
    };
}

void TFrmEntradaDAV::Barra(std::initializer_list<BotaoDaBarra> botoes) {
    auto* barra = Novo<ui::Panel>(this, this, "ToolBar1", 0, 0, def_.largura, 40);
    int x = 6;
    for (const BotaoDaBarra& b : botoes) {
        *b.botao = Botao(barra, b.nome, b.texto, x, 6, 110, b.clique);
        // 110 of button plus a gap of 6: the buttons stand at 6, 122, 238 and so on.
        x += 116;
    }
}

ui::Button* TFrmEntradaDAV::Botao(ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
    auto* b = Novo<ui::Button>(this, pai, nome, x, y, w, 28);
    b->SetCaption(texto);
    return b;
}

ui::Button* TFrmEntradaDAV::Botao(ui::Control* pai, const char* nome, const char* texto, int x, int y, int w,
                                  std::function<void()> clique) {
    auto* b = Botao(pai, nome, texto, x, y, w);
    b->OnClick = [clique](ui::Component&) { clique(); };
    return b;
}

void TFrmEntradaDAV::Campos(ui::Control* pai, std::initializer_list<DefinicaoCampo> campos) {
    for (const DefinicaoCampo& c : campos) {
        // `mascarado` chooses the kind of field and which of the two pointers is filled. The other
        // may be null, so it must not be written.
        if (!c.mascarado) {
            *c.campo = CampoComRotulo<common::TEdit>(pai, c);
            continue;
        }
        *c.mascarado = CampoComRotulo<common::TMaskEdit>(pai, c);
        (*c.mascarado)->SetEditMask(c.mascara);
    }
}

template <class Campo> Campo* TFrmEntradaDAV::CampoComRotulo(ui::Control* pai, const DefinicaoCampo& c) {
    // A caption width set for the window wins. With 0, a field 60 wide gets a caption of 90, and
    // one 200 wide gets 200. Without a caption the field still sits 18 lower, in line with its
    // neighbours.
    if (*c.rotulo) Rotulo(this, pai, c.rotulo, c.x, c.y, def_.larguraRotulo ? def_.larguraRotulo : std::max(c.w, 90));
    auto* e = Novo<Campo>(this, pai, c.nome, c.x, c.y + 18, c.w);
    // A field shown, not typed: Enter passes it by.
    if (c.soLeitura) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    return e;
}

ui::Label* TFrmEntradaDAV::Total(ui::Control* caixa, const char* rotulo, const char* nome, int y, int xRotulo,
                                 int wRotulo, int xValor, int wValor) {
    Rotulo(this, caixa, rotulo, xRotulo, y, wRotulo);
    auto* l = Rotulo(this, caixa, "0,00", xValor, y, wValor);
    l->SetName(nome);
    return l;
}

// Must run before F9 or ESC can reach the window, since both handlers use the panel made here
// without testing for null.
ui::Panel* TFrmEntradaDAV::CriaJuntar(const DefinicaoJuntar& d) {
    juntar_ = Novo<ui::Panel>(this, this, d.painel, d.x, d.y, d.w, 110);
    Rotulo(this, juntar_, d.rotulo, 12, 10, 200);
    editJuntar_ = Novo<common::TEdit>(this, juntar_, d.edit, 12, 32, 200);
    BtnOK = Botao(juntar_, "BtnOK", d.ok, 220, 30, d.larguraOk);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    Rotulo(this, juntar_, "ESC p/Cancelar", 12, 70, 200);
    juntar_->SetVisible(false);
    return juntar_;
}

void TFrmEntradaDAV::CriaStatus(int y, const char* texto) {
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1", 0, y, def_.largura, 24);
    StatusBar1->SetSimpleText(texto);
}

void TFrmEntradaDAV::AbreMenuFiscal() {
    if (!aberta_) MostraModal<TFrmMenuFiscal>();
}

void TFrmEntradaDAV::ConsultaProduto(int tag) {
    TFrmConsProd f(this, dm_);
    f.SetTag(tag);
    // Under tag 999 no receiver is set, so a choice in the look-up leaves the product fields as
    // they are.
    if (tag != 999)
        f.AoEscolherCodigo = [this](int c, const std::string& n) {
            EdtCodPro->SetText(std::to_string(c));
            EdtNomePro->SetText(n);
        };
    f.ShowModal();
}

common::CampoCodigo& TFrmEntradaDAV::LigaCodigo(common::TEdit* codigo, common::TEdit* nome,
                                                common::DefinicaoCampoCodigo d) {
    // Both hooks replace whatever the caller put in the definition, so the fields of a window
    // share one way of telling and leaving.
    d.mostra = [](const std::string& m) { Aviso(m); };
    d.semVerificar = [] { return true; };
    // Held by unique_ptr so that the returned reference stays valid when the vector grows with
    // later fields.
    campos_.push_back(std::make_unique<common::CampoCodigo>(*codigo, *nome, std::move(d)));
    return *campos_.back();
}

// The bound fields come first, which is how F2 in one of them opens its own look-up and not
// Consulta. A key that matches nothing is left unchanged.
void TFrmEntradaDAV::TeclaDaJanela(ui::Word& key, ui::ShiftState shift) {
    for (const auto& c : campos_)
        if (c->UsaTecla(key)) return;  // the field's own lookup
    // The conditions are all evaluated here, before an action runs, and the first true one wins.
    // ESC counts just while the join panel is visible; otherwise it is not consumed.
    const std::pair<bool, std::function<void()>> teclas[] = {
        {key == ui::VK_F9, [this] { MostraJuntar(); }},
        {key == ui::VK_F10, [this] { AbreMenuFiscal(); }},
        {key == ui::VK_ESCAPE && juntar_->Visible(),
         [this] {
             juntar_->SetVisible(false);
             EdtCodPro->SetFocus();
         }},
        {key == ui::VK_F2, [this] { Consulta(); }},
        {key == 'P' && shift.Has(ui::ssCtrl), [this] { ConsultaProduto(999); }},  // price look-up only
    };
    for (const auto& [tecla, acao] : teclas)
        if (tecla) {
            // Consumed before the action, which may open a modal window and return much later.
            key = 0;
            acao();
            return;
        }
}

void TFrmEntradaDAV::MostraJuntar() {
    if (!aberta_) {
        Aviso(def_.semCabecalho);
        return;
    }
    editJuntar_->SetText("");
    juntar_->SetVisible(true);
    editJuntar_->SetFocus();
}

void TFrmEntradaDAV::Limpa(std::initializer_list<ui::CustomEdit*> campos) {
    for (ui::CustomEdit* e : campos) e->SetText("");
}

// Takes the save's message, empty on success, and picks the field to focus by comparing its exact
// text with those in `focos`. Changing a message's wording in the save therefore sends the focus
// to `outro` instead.
bool TFrmEntradaDAV::ItemGravado(const std::string& erro,
                                 std::initializer_list<std::pair<const char*, common::TEdit*>> focos,
                                 common::TEdit* outro) {
    if (!erro.empty()) {
        Aviso(erro);
        common::TEdit* foco = outro;
        for (const auto& [mensagem, campo] : focos)
            if (erro == mensagem) foco = campo;
        foco->SetFocus();
        // A failed write goes on to reread the lines, so the grid shows what is stored; the result
        // is still false because `erro` is not empty. Other refusals stop here with the typed
        // values kept for correction.
        if (erro != "Erro ao Gravar o Item") return false;
    }
    return ReleLinhas(erro);
}

bool TFrmEntradaDAV::ReleLinhas(const std::string& erro) {
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

bool TFrmEntradaDAV::ConfereCliente(const RegraCliente& regra, int clientePadrao, int atrasoMaximo) {
    // The situation and release windows take the focus from the code: that exit is not checked again.
    if (conferindoCliente_) return true;
    conferindoCliente_ = true;
    // The destructor lowers the flag on each way out, exceptions included. Left raised, it would
    // make later checks pass without reading the customer.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{conferindoCliente_};
    const int cod = dav_campos::Codigo(EdtCodcli);
    std::vector<std::string> erros;
    try {
        // Thrown to reach the handler below, which replaces the text with its own message;
        // "código" is not shown.
        if (cod == 0 && regra.zeroEhErro) throw std::runtime_error("código");
        const paf::TClienteDAV c = paf::LeClienteDAV(dm_.IBDatabaseServer(), cod);
        if (!c.Achou) erros.push_back("Cliente não Cadastrado");
        if (c.Achou && c.Ativo == "N") erros.push_back("Cliente Desativado!");
        if (c.Achou && c.Bloqueado == "S" && (erros.empty() || regra.todosOsAvisos))
            erros.push_back("Cliente Bloqueado");
        // The pre-sale shows the name found while it tells what refuses it.
        if (c.Achou && (erros.empty() || regra.todosOsAvisos)) EdtNomecli->SetText(c.Nome);
    } catch (const std::exception&) {
        erros = {"Erro ao Buscar o Cliente"};
    }
    // The notices come before the name is cleared, so a name set above stays visible while they
    // are read.
    if (!erros.empty()) {
        for (const std::string& e : erros) Aviso(e);
        EdtNomecli->SetText("");
        EdtCodcli->SetFocus();
        return false;
    }
    // The default customer skips both the situation window and the delay limit.
    if (cod != clientePadrao) {
        fechamento::TFrmSitCli sit(this, dm_, cod);
        sit.SetTag(regra.tagSituacao);
        sit.ShowModal();
        // A maximum of 0 or less turns the limit off. The comparison is strict: with 30, a delay
        // of 30 days passes and 31 asks for a release.
        if (atrasoMaximo > 0 && atrasoMaximo < sit.DiasAtraso) {
            Aviso("O Cliente ultrapassou o atrazo máximo");
            std::string usuario, senha;
            if (!fechamento::TFrmSenhaLiberaVenda::Pede(this, checkout::TLiberacao::Venda, "", usuario, senha) ||
                !checkout::TDadosCliente(dm_).Libera(checkout::TLiberacao::Venda, usuario, senha)) {
                // Giving up the password window and a refused release both end here. The
                // customer's name stays on the form, unlike after the refusals above.
                EdtCodcli->SetFocus();
                return false;
            }
        }
    }
    return true;
}

// --- consults ----------------------------------------------------------------

TFrmConsDAV::TFrmConsDAV(ui::Component* owner, ContextoJanelas& dm, const char* nome, const char* titulo, int altura,
                         std::initializer_list<const char*> tipos, std::vector<common::ColunaItens> colunas)
    : TFrmMestreDetalhe(owner, dm.IBDatabaseServer(), BarraDAV(0), {std::move(colunas), {}, {}}), dm_(dm),
      ini_(sys::FindFileNoCase(dm.Pasta, "dovuzazodav.ini")) {
    SetName(nome);
    SetCaption(titulo);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(760, altura);
    Rotulo(this, this, "Consultar por", 12, 8, 120);
    ComboCons = Novo<common::TComboBox>(this, this, "ComboCons", 12, 28, 200);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : tipos) ComboCons->Items().Add(t);
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    GB2 = Novo<ui::GroupBox>(this, this, "GB2", 224, 4, 330, 60);
    EdtCons = Novo<common::TEdit>(this, GB2, "EdtCons", 10, 24, 150);
    SoDigitos(EdtCons);
    // Placed over EdtCons, as the two share one spot in the group; MudaTipoConsulta shows one and
    // hides the other.
    EdtDataIni = Novo<ui::DateTimePicker>(this, GB2, "EdtDataIni", 10, 24, 130);
    LblA = Rotulo(this, GB2, "A", 148, 28, 14);
    EdtDataFin = Novo<ui::DateTimePicker>(this, GB2, "EdtDataFin", 168, 24, 130);
    BtnOk = Botao("BtnOk", "&OK", 566, 24, 90, [this] { BtnOkClick(); });
}

ui::Button* TFrmConsDAV::Botao(const char* nome, const char* texto, int x, int y, int w, std::function<void()> clique) {
    auto* b = Novo<ui::Button>(this, this, nome, x, y, w, 30);
    b->SetCaption(texto);
    b->OnClick = [clique](ui::Component&) { clique(); };
    return b;
}

// Belongs at the end of the derived constructor: it uses the form's name and calls
// ComboConsChange, which is pure virtual here and needs the derived class and its controls in
// place.
void TFrmConsDAV::Conclui() {
    EscFechaF10MenuFiscal(*this);
    // Enter moves on as Tab; on a button it presses it.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && !dynamic_cast<ui::Button*>(ActiveControl())) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    // The form's name is part of the key, so each consult keeps its own search kind within the one
    // shared section.
    const std::string chave = Name() + ".ComboCons";
    OnClose = [this, chave](ui::Component&, ui::CloseAction&) {
        sys::TIniFile(ini_).WriteString("PosicaoCombobox", chave, std::to_string(ComboCons->ItemIndex()));
    };
    Criado();
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    // A missing or non-numeric entry gives 0, and a number outside 0 to 2 is also brought back to
    // 0, so the combo starts on one of the three search kinds.
    int indice = sys::StrToIntDef(sys::TIniFile(ini_).ReadString("PosicaoCombobox", chave), 0);
    if (indice < 0 || indice > 2) indice = 0;
    ComboCons->SetItemIndex(indice);
    // Called directly so that the visible controls agree with the restored kind from the start.
    ComboConsChange();
}

void TFrmConsDAV::MudaTipoConsulta(const char* legendaCodigo) {
    EdtCons->SetText("");
    const int i = ComboCons->ItemIndex();
    GB2->SetEnabled(i != 2);
    GB2->SetCaption(i == 0 ? legendaCodigo : i == 1 ? "Data" : "");
    EdtCons->SetVisible(i != 1);
    EdtDataIni->SetVisible(i == 1);
    EdtDataFin->SetVisible(i == 1);
    LblA->SetVisible(i == 1);
    // Focus comes after the visibility changes, because a hidden control cannot take it. Kind 2
    // has no key to type, so the focus is not moved.
    if (i == 0) EdtCons->SetFocus();
    else if (i == 1) EdtDataIni->SetFocus();
}

// True with seq 0 means the search is not by number, so the caller must still look at the search
// kind.
bool TFrmConsDAV::Sequencia(std::int64_t& seq) {
    seq = 0;
    if (ComboCons->ItemIndex() != 0) return true;
    const std::string t = util::Trim(EdtCons->Text());
    // Pasted text passes the digit filter: anything but a number is no number.
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) {
        EdtCons->SetFocus();
        return false;
    }
    // The limit of 18 digits above keeps this within 64 bits, whose largest value has 19.
    seq = std::stoll(t);
    return true;
}

// The rows go in first and are coloured afterwards: entry r of `linhas` is grid row r + 1.
// `vermelhas` may be shorter than `linhas` or empty; rows beyond its end get no colour.
void TFrmConsDAV::Mostra(const std::vector<std::vector<std::string>>& linhas, const std::vector<bool>& vermelhas) {
    MostraLinhas(linhas);
    for (std::size_t r = 0; r < linhas.size(); ++r)
        GradeLinhas->SetRowColor(static_cast<int>(r) + 1, r < vermelhas.size() && vermelhas[r]
                                                               ? std::optional<ui::TColor>(ui::clRed)
                                                               : std::nullopt);
    GradeLinhas->SetFocus();
}

}  // namespace pos
