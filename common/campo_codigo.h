#pragma once
// The code field of a form: a code with its name beside it. Leaving the code
// looks it up: the name appears, or the form's own message shows, the name
// is cleared and the focus goes back to the code. F2 (or the button beside
// it) opens the lookup, whose chosen row comes back through the receiver
// registered under the lookup's name and Tag; F3 opens the register.
// Forms bind one CampoCodigo per pair and write none of this again.
#include <common/interposer.h>
#include <common/table_register.h>

#include <platform/db/value.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::db { class Database; }

namespace common {

// What a code names: the code as stored (a typed CNPJ may give a supplier's
// code), the name shown and, for the form's own use, the row read.
struct CodigoAchado {
    std::string codigo;
    std::string nome;
    Valores linha = {};
};

// Looks a typed (trimmed, never empty) code up; nullopt when it names nothing.
// A service's lookup goes here, so the form holds no SQL.
using BuscaDeCodigo = std::function<std::optional<CodigoAchado>(const std::string& codigo)>;

// The usual look-up: `colunaNome` of the row of `tabela` whose `colunaCodigo`
// is the code, with fixed conditions (column = value). A code that is not a
// whole number names nothing unless `codigoTexto`. Names are checked
// identifiers; values are parameters.
BuscaDeCodigo BuscaNaTabela(platform::db::Database& db, std::string tabela, std::string colunaCodigo,
                            std::string colunaNome,
                            std::vector<std::pair<std::string, platform::db::Value>> filtros = {},
                            bool codigoTexto = false);
// `busca` leaving the typed code as it is ("007" stays "007"): only the name
// is shown, as the forms that looked the name up by the typed text did.
BuscaDeCodigo MantendoCodigo(BuscaDeCodigo busca);

struct DefinicaoCampoCodigo {
    BuscaDeCodigo busca;   // none: leaving looks nothing up
    std::string mensagem;  // "Fornecedor não Cadastrado"
    // The lookup: the receiver name it hands back through ("FrmConsFor"),
    // its Tag, and the form F2 or the button opens (shown modally).
    std::string consulta = {};
    int tag = 0;
    std::function<platform::ui::Form*()> criaConsulta = {};
    std::function<void()> abreCadastro = {};  // F3; none: F3 is left to the form
    bool soDigitos = true;                    // only digits, Backspace and Enter are typed
    bool vazioSemMensagem = true;             // an empty code clears the name and asks nothing
    bool limpaCodigo = false;                 // a code not found is cleared as well
    bool voltaFoco = true;                    // a code not found takes the focus back
    // True while no look-up should run (the form is closing, its toolbar has
    // the focus, a lookup button was pressed).
    std::function<bool()> semVerificar = {};
    platform::ui::Control* focoAposConsulta = nullptr;  // where the focus goes after a choice
    std::function<void(const CodigoAchado&)> aoAchar = {};  // a code found or chosen
    std::function<void()> aoLimpar = {};                    // the name cleared
    // The lookup opened the program's way (by class, modally) when there is
    // no criaConsulta; the receiver is registered as for criaConsulta.
    std::function<void()> abreConsulta = {};
    std::string mensagemVazio = {};  // an empty code refused: this, else `mensagem`
    bool vazioSoVolta = false;       // an empty code refused without a message: the focus goes back
    std::string mensagemErro = {};   // a look-up the database refused: this, else `mensagem`
    // A code found that the form still refuses (a product not active, a CFOP
    // of the other side): the message, shown with the focus back; empty
    // accepts. Runs after the name is shown and aoAchar.
    std::function<std::string(const CodigoAchado&)> confere = {};
    bool verificaAposConsulta = false;        // a chosen row is looked up as on leaving, for its full data
    std::function<void()> aposConsulta = {};  // after a row came back (and its look-up), before focoAposConsulta
    // How the focus goes back to the code: a form whose checks must not run
    // on the field the focus left for passes its own.
    std::function<void(platform::ui::Control&)> volta = {};
    // A rule the typed code must keep before it is looked up ("CFOP nao é
    // Válido para Entradas"): its message shows, the focus goes back and the
    // name is left as it was.
    std::function<std::optional<std::string>(const std::string& codigo)> recusa = {};
    // How the form shows the field's messages (the program's own dialog);
    // none: ShowMessage. A look-up that shows its own refusals leaves
    // `mensagem` empty: the field then shows nothing and only takes the focus back.
    std::function<void(const std::string&)> mostra = {};
};

// A field's exit that is no move to another control of its form: another
// window took the focus (a modal lookup, the menu, a message) while the field
// keeps the form's, or the form is closing. Its checks then wait.
bool SaidaParaOutraJanela(const platform::ui::Control& campo);

class CampoCodigo {
public:
    // The code may be a masked edit (a cost-centre account).
    CampoCodigo(platform::ui::CustomEdit& codigo, platform::ui::Edit& nome, DefinicaoCampoCodigo def,
                platform::ui::Control* botao = nullptr);
    // A code with no name shown beside it: the name found is kept for Nome().
    CampoCodigo(platform::ui::CustomEdit& codigo, DefinicaoCampoCodigo def, platform::ui::Control* botao = nullptr);
    ~CampoCodigo();
    CampoCodigo(const CampoCodigo&) = delete;
    CampoCodigo& operator=(const CampoCodigo&) = delete;

    // The look-up now; false (message shown, focus back) when not found. An
    // empty code is true unless the field is required.
    bool Verifica();
    // The lookup form; true when a row came back.
    bool AbreConsulta();
    // F2 (with a lookup) or F3 (with a register) while the code has the focus
    // and is editable: a form that previews keys leaves these to the field.
    bool UsaTecla(platform::ui::Word key) const;
    // Whether the code field that has the focus in `janela`, if any, takes the
    // key: the register base asks before its own F2 (Consultar). A field
    // focused in another open window is not this window's.
    static bool FocadoUsaTecla(platform::ui::Word key, const platform::ui::Control& janela);
    void Define(const std::string& codigo, const std::string& nome);
    // A stored code with the name it names ("" when none), asking nothing:
    // a saved record shown again.
    void Mostra(const std::string& codigo);
    void Limpa();
    void SomenteLeitura(bool on);
    bool EhSomenteLeitura() const { return somenteLeitura_; }
    // Required: an empty code shows the message like a code not found.
    void Obrigatorio(bool on) { obrigatorio_ = on; }

    std::string Texto() const;  // the code, trimmed
    int Inteiro() const;        // the code as a whole number, 0 when empty or not one
    std::string Nome() const;
    platform::ui::CustomEdit& Codigo() { return codigo_; }
    platform::ui::Edit& NomeEdit() { return nome_; }
    DefinicaoCampoCodigo& Definicao() { return def_; }

private:
    CampoCodigo(std::unique_ptr<platform::ui::Edit> nomeProprio, platform::ui::CustomEdit& codigo,
                platform::ui::Edit* nome, DefinicaoCampoCodigo def, platform::ui::Control* botao);
    void Achou(const CodigoAchado& a);
    void NaoAchou();
    bool Recusa(const std::string& mensagem);
    bool TemConsulta() const { return def_.criaConsulta || def_.abreConsulta; }

    std::unique_ptr<platform::ui::Edit> nomeProprio_;  // the unshown name of a code without one
    platform::ui::CustomEdit& codigo_;
    platform::ui::Edit& nome_;
    platform::ui::Control* botao_;  // a Button or a SpeedButton
    DefinicaoCampoCodigo def_;
    bool somenteLeitura_ = false;
    bool obrigatorio_ = false;
    bool vazioRecusado_ = false;  // the code was left empty and refused for it
    // The edit's handlers outlive the field when the form frees its fields
    // before its controls: they check this first.
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

// The controls of a code field that a form lays out in code: its box (none
// when it sits in another control), the code, the lookup button and the
// name, with the field bound over them.
struct ControlesCodigo {
    platform::ui::GroupBox* grupo = nullptr;
    TAlignedit* cod = nullptr;
    TEdit* nome = nullptr;
    platform::ui::Button* btn = nullptr;
    std::unique_ptr<CampoCodigo> campo;
    // Binds (again) the code, name and button to `def`.
    CampoCodigo& Liga(DefinicaoCampoCodigo def) {
        campo = std::make_unique<CampoCodigo>(*cod, *nome, std::move(def), btn);
        return *campo;
    }
};

// A code field whose lookup (`classe` under `tag`, handing back through
// `consulta`) and register (none when empty) the program opens by class.
inline void PorClasse(DefinicaoCampoCodigo& d, std::function<void(const std::string&, int)> abre, const char* consulta,
                      const char* classe, int tag, const char* cadastro) {
    d.consulta = consulta;
    d.tag = tag;
    d.abreConsulta = [abre, classe, tag] {
        if (abre) abre(classe, tag);
    };
    if (*cadastro)
        d.abreCadastro = [abre, cadastro] {
            if (abre) abre(cadastro, 0);
        };
}
inline DefinicaoCampoCodigo CampoPorClasse(std::function<void(const std::string&, int)> abre, const char* consulta,
                                           const char* classe, int tag, const char* cadastro) {
    DefinicaoCampoCodigo d;
    PorClasse(d, std::move(abre), consulta, classe, tag, cadastro);
    return d;
}

// The form's own keys (its key preview: the toolbar's F2, ...) go to these
// fields first: F2 and F3 in a code field are its lookup and its register.
inline void TeclasDosCamposPrimeiro(platform::ui::Form& f, std::vector<CampoCodigo*> campos) {
    f.OnKeyDown = [campos = std::move(campos), daJanela = std::move(f.OnKeyDown)](
                      platform::ui::Component& c, platform::ui::Word& k, platform::ui::ShiftState s) {
        for (auto* campo : campos)
            if (campo->UsaTecla(k)) return;
        if (daJanela) daJanela(c, k, s);
    };
}

}  // namespace common
