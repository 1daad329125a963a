/*
 * Runs the life of a code field: the constructor hooks the code edit's events, leaving the edit
 * leads to Verifica, and F2 or the button leads to AbreConsulta. Both end in Achou for a code that
 * names something, while Verifica turns to NaoAchou and Recusa for one that does not. The look-up
 * itself is a function handed in by the form, and BuscaNaTabela builds the usual one. Two pieces
 * of state are shared by the fields of the program: the list of live fields and the flag raised
 * during a refusal. Both are plain variables without locking, so the fields belong to the window
 * thread.
 */
#include <common/campo_codigo.h>

#include <common/table_register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/database.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

namespace common {

namespace ui = platform::ui;
namespace db = platform::db;
using platform::util::Trim;

namespace {
// True while a field shows its refusal and takes the focus back: the field
// the focus leaves then is not checked, or two refused fields side by side
// would hand the focus to and fro without end.
bool recusando = false;
}  // namespace

BuscaDeCodigo BuscaNaTabela(db::Database& banco, std::string tabela, std::string colunaCodigo, std::string colunaNome,
                            std::vector<std::pair<std::string, db::Value>> filtros, bool codigoTexto) {
    db::CheckIdentifier(tabela);
    db::CheckIdentifier(colunaCodigo);
    db::CheckIdentifier(colunaNome);
    std::string sql = "SELECT " + colunaCodigo + ", " + colunaNome + " FROM " + tabela + " WHERE " + colunaCodigo +
                      " = :CODIGO";
    // Filter values travel as numbered parameters, and the same index names them again when the
    // binds are built. Filters on A and B add " AND A = :F0 AND B = :F1".
    for (std::size_t i = 0; i < filtros.size(); ++i) {
        db::CheckIdentifier(filtros[i].first);
        sql += " AND " + filtros[i].first + " = :F" + std::to_string(i);
    }
    // The database is captured by reference and must outlive the returned function; the other
    // values are copied into it.
    return [&banco, sql, filtros, codigoTexto](const std::string& codigo) -> std::optional<CodigoAchado> {
        db::Binds binds;
        int n = 0;
        // A numeric code is bound as an integer, so a typed "007" finds 7, and an integer column
        // then hands back "7" for the field to show. Text that is no integer returns without a
        // query.
        if (codigoTexto) binds.emplace_back("CODIGO", codigo);
        else if (platform::sys::TryStrToInt(codigo, n)) binds.emplace_back("CODIGO", n);
        else return std::nullopt;
        for (std::size_t i = 0; i < filtros.size(); ++i) binds.emplace_back("F" + std::to_string(i), filtros[i].second);
        auto row = db::QueryRow(banco, sql, binds);
        if (!row) return std::nullopt;
        return CodigoAchado{row->At(0).AsString(), row->At(1).AsString()};
    };
}

BuscaDeCodigo MantendoCodigo(BuscaDeCodigo busca) {
    return [busca = std::move(busca)](const std::string& codigo) {
        auto a = busca(codigo);
        // Achou writes the code edit only when the found code is not empty, so emptying it here is
        // what keeps the typed text.
        if (a) a->codigo.clear();
        return a;
    };
}

namespace {
// The live code fields, for the forms that preview keys (window thread only).
std::vector<CampoCodigo*>& Vivos() {
    // The constructor enters each field and the destructor erases it, so no pointer here outlives
    // its field.
    static std::vector<CampoCodigo*> v;
    return v;
}
}  // namespace

CampoCodigo::~CampoCodigo() { std::erase(Vivos(), this); }

bool CampoCodigo::FocadoUsaTecla(ui::Word key, const ui::Control& janela) {
    // Fields are matched by top-level window. Without a widget for `janela` this is null and no
    // field matches.
    const QWidget* w = janela.Widget() ? janela.Widget()->window() : nullptr;
    for (const CampoCodigo* c : Vivos())
        if (c->codigo_.Widget() && c->codigo_.Widget()->window() == w && c->UsaTecla(key)) return true;
    return false;
}

CampoCodigo::CampoCodigo(ui::CustomEdit& codigo, ui::Edit& nome, DefinicaoCampoCodigo def, ui::Control* botao)
    : CampoCodigo(nullptr, codigo, &nome, std::move(def), botao) {}

// The hidden name edit lets Achou, NaoAchou and Nome work the same way with or without a visible
// name.
CampoCodigo::CampoCodigo(ui::CustomEdit& codigo, DefinicaoCampoCodigo def, ui::Control* botao)
    : CampoCodigo(std::make_unique<ui::Edit>(nullptr), codigo, nullptr, std::move(def), botao) {}

// The member nomeProprio_ is declared before nome_ and so is initialised first, which the
// reference to *nomeProprio_ needs. A caller passes either `nome` or `nomeProprio`.
CampoCodigo::CampoCodigo(std::unique_ptr<ui::Edit> nomeProprio, ui::CustomEdit& codigo, ui::Edit* nome,
                         DefinicaoCampoCodigo def, ui::Control* botao)
    : nomeProprio_(std::move(nomeProprio)),
      codigo_(codigo),
      nome_(nome ? *nome : *nomeProprio_),
      botao_(botao),
      def_(std::move(def)) {
    Vivos().push_back(this);
    nome_.SetReadOnly(true);
    // `this` is captured bare, so the test of the weak pointer must stay first in the condition of
    // each handler: evaluation stops there once the field is gone.
    codigo_.OnKeyPress = [this, vivo = std::weak_ptr<bool>(vivo_)](ui::Component&, char32_t& k) {
        if (!vivo.expired() && def_.soDigitos && !((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
    codigo_.OnEnter = [this, vivo = std::weak_ptr<bool>(vivo_)](ui::Component&) {
        if (!vivo.expired()) codigo_.SelectAll();
    };
    codigo_.OnKeyDown = [this, vivo = std::weak_ptr<bool>(vivo_)](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (vivo.expired() || somenteLeitura_) return;
        // The key is zeroed before the call because a modal lookup returns only when it closes,
        // and the key must count as used by then.
        if (k == ui::VK_F2 && TemConsulta()) {
            k = 0;
            AbreConsulta();
        } else if (k == ui::VK_F3 && def_.abreCadastro) {
            k = 0;
            def_.abreCadastro();
        }
    };
    codigo_.OnExit = [this, vivo = std::weak_ptr<bool>(vivo_)](ui::Component&) {
        if (vivo.expired() || recusando || somenteLeitura_ || (def_.semVerificar && def_.semVerificar())) return;
        // The code stays the form's focus when another window took it (a
        // modal form, the menu, a message, the form closing): only a move to
        // another control of the form leaves the field.
        if (SaidaParaOutraJanela(codigo_)) return;
        // The form shut the field (Cancelar, Sair, a saved header): the user did not move on from it.
        if (!codigo_.Widget()->isEnabled() || !codigo_.Widget()->isVisible()) return;
        // An empty code already refused is not refused again on every move.
        if (vazioRecusado_ && Texto().empty()) return;
        Verifica();
    };
    if (botao_) botao_->OnClick = [this, vivo = std::weak_ptr<bool>(vivo_)](ui::Component&) {
        if (!vivo.expired()) AbreConsulta();
    };
}

bool SaidaParaOutraJanela(const platform::ui::Control& campo) {
    const QWidget* janela = campo.Widget() ? campo.Widget()->window() : nullptr;
    // A missing or hidden window counts as closing. Otherwise the answer is true only if the field
    // still has the focus while a different window is active; with no active window it is false.
    if (!janela || janela->isHidden() || !janela->isVisible()) return true;  // closing
    return campo.Focused() && QApplication::activeWindow() && QApplication::activeWindow() != janela;
}

std::string CampoCodigo::Texto() const { return Trim(codigo_.Text()); }

int CampoCodigo::Inteiro() const { return platform::sys::StrToIntDef(Texto(), 0); }

std::string CampoCodigo::Nome() const { return nome_.Text(); }

void CampoCodigo::Achou(const CodigoAchado& a) {
    if (!a.codigo.empty()) codigo_.SetText(a.codigo);
    nome_.SetText(a.nome);
    // Runs last, so the form's handler finds the code and name already in the edits.
    if (def_.aoAchar) def_.aoAchar(a);
}

// Verifica calls this for an empty code too, even an accepted one, so aoLimpar must cope with both
// cases.
void CampoCodigo::NaoAchou() {
    nome_.SetText("");
    if (def_.limpaCodigo) codigo_.SetText("");
    if (def_.aoLimpar) def_.aoLimpar();
}

// The result is false on all paths, so that Verifica can end with `return Recusa(...)`.
bool CampoCodigo::Recusa(const std::string& mensagem) {
    // The earlier value is put back rather than plain false, so a refusal nested in another does
    // not lift the outer guard. The destructor restores it even when a callback throws.
    const bool antes = recusando;
    recusando = true;
    struct Volta {
        bool& b;
        bool v;
        ~Volta() { b = v; }
    } volta{recusando, antes};
    if (!mensagem.empty()) {
        if (def_.mostra) def_.mostra(mensagem);
        else ui::ShowMessage(mensagem);
    }
    // This must happen while the flag is still up: moving the focus fires the exit handler of the
    // field being left. A `volta` from the form is used even when voltaFoco is false.
    if (def_.volta) def_.volta(codigo_);
    else if (def_.voltaFoco && codigo_.CanFocus()) codigo_.SetFocus();
    return false;
}

bool CampoCodigo::Verifica() {
    const std::string t = Texto();
    // Only the empty refusal below sets this again. A later exit with the field still empty then
    // passes in silence, until another check or Define clears it.
    vazioRecusado_ = false;
    if (t.empty()) {
        NaoAchou();
        // Obrigatorio(true) wins over vazioSemMensagem.
        if (!obrigatorio_ && def_.vazioSemMensagem) return true;
        vazioRecusado_ = true;
        if (def_.vazioSoVolta) return Recusa("");
        return Recusa(def_.mensagemVazio.empty() ? def_.mensagem : def_.mensagemVazio);
    }
    if (def_.recusa) {
        if (auto m = def_.recusa(t)) return Recusa(*m);
    }
    if (!def_.busca) return true;  // nothing to look it up in
    std::optional<CodigoAchado> a;
    bool falhou = false;
    try {
        a = def_.busca(t);
    } catch (const std::exception&) {
        // A code the column cannot hold names nothing, as a database refusal does.
        falhou = true;
    }
    if (a) {
        Achou(*a);
        // A code refused here keeps its name on screen, and aoAchar has already run; a code not
        // found loses its name.
        if (def_.confere) {
            const std::string recusa = def_.confere(*a);
            if (!recusa.empty()) return Recusa(recusa);
        }
        return true;
    }
    NaoAchou();
    return Recusa(falhou && !def_.mensagemErro.empty() ? def_.mensagemErro : def_.mensagem);
}

bool CampoCodigo::AbreConsulta() {
    if (!TemConsulta() || somenteLeitura_) return false;
    std::unique_ptr<ui::Form> c;
    // When both are given, criaConsulta wins over abreConsulta. A null form means that nothing was
    // opened.
    if (def_.criaConsulta) {
        c.reset(def_.criaConsulta());
        if (!c) return false;
    }
    bool escolheu = false;
    {
        // The receiver lives only in this block, so the choice must arrive before ShowModal or
        // abreConsulta returns. It is gone before the form is freed and before Verifica runs.
        ReceptorTemporario r(def_.consulta, def_.tag, [this, &escolheu](const Escolha& e) {
            // A choice looked up again is found by that look-up alone: the form hears of
            // it once, after the look-up has read what its handler relies on.
            if (def_.verificaAposConsulta) {
                codigo_.SetText(e.codigo);
                nome_.SetText(e.nome);
            } else {
                Achou(CodigoAchado{e.codigo, e.nome, e.linha});
            }
            escolheu = true;
        });
        if (c) {
            c->SetTag(def_.tag);
            c->ShowModal();
        } else {
            def_.abreConsulta();
        }
    }
    if (!escolheu) return false;
    // A row did come back, so the result is true even if the look-up refuses it. The later steps
    // are skipped, or focoAposConsulta would take the focus away from the refused code.
    if (def_.verificaAposConsulta && !Verifica()) return true;
    if (def_.aposConsulta) def_.aposConsulta();
    if (def_.focoAposConsulta && def_.focoAposConsulta->CanFocus()) def_.focoAposConsulta->SetFocus();
    return true;
}

// Keep these conditions in step with OnKeyDown: TeclasDosCamposPrimeiro withholds from the form a
// key claimed here, so one claimed but not handled would be lost.
bool CampoCodigo::UsaTecla(ui::Word key) const {
    if (somenteLeitura_ || !codigo_.Focused()) return false;
    return (key == ui::VK_F2 && TemConsulta()) || (key == ui::VK_F3 && def_.abreCadastro);
}

void CampoCodigo::Define(const std::string& codigo, const std::string& nome) {
    vazioRecusado_ = false;
    codigo_.SetText(codigo);
    nome_.SetText(nome);
}

// The stored code is shown as given even when the look-up fails or throws. Neither aoAchar nor
// aoLimpar runs.
void CampoCodigo::Mostra(const std::string& codigo) {
    const std::string t = Trim(codigo);
    std::optional<CodigoAchado> a;
    if (!t.empty() && def_.busca) {
        try {
            a = def_.busca(t);
        } catch (const std::exception&) {
            a.reset();
        }
    }
    Define(codigo, a ? a->nome : std::string());
}

void CampoCodigo::Limpa() { Define("", ""); }

void CampoCodigo::SomenteLeitura(bool on) {
    // This flag also stops the check on leaving, F2, F3 and AbreConsulta; a direct call to
    // Verifica still runs.
    somenteLeitura_ = on;
    codigo_.SetReadOnly(on);
    if (botao_) botao_->SetEnabled(!on);
}

}  // namespace common
