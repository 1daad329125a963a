#pragma once
// The register and lookup forms of the code tables: two thin bases over
// TFrmCadastroNovo and TFrmConsNovo that wire the controls to the register
// and lookup classes of table_register.h.
#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {

namespace ui = platform::ui;

class TFrmConsTabela;

// Where the builders put a register's rows: the caption column, the input
// column and the step between rows. The defaults are the code tables' own.
struct Disposicao {
    int rotuloX = 10;
    int rotuloLargura = 116;
    int entradaX = 130;
    int passo = 30;
    int codigoLargura = 80;
    // A window with its own toolbar, keys and layout: no toolbar, status bar
    // nor Panel1 is built and no key is taken; the window places the code and
    // its caption and gives Botoes.
    bool barraPropria = false;
};

// A register form over one RegistroCadastro. Descendants add their inputs
// with the builders (each tied to a column), set the focus controls and the
// lookup their Consultar opens.
class TFrmCadastroTabela : public common::TFrmCadastroNovo {
public:
    TFrmCadastroTabela(ui::Component* owner, platform::db::Database& db, std::unique_ptr<RegistroCadastro> logica,
                       const std::string& nomeCodigo, bool codigoEditavel = false, Disposicao disposicao = {});

    common::TAlignedit* codigo;
    // The code's caption, for a register that places the code itself.
    ui::Label* rotuloCodigo = nullptr;
    bool inserindo = false;

    RegistroCadastro& Logica() { return *logica_; }

    virtual void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;

    // The inputs as texts by column, and back.
    virtual Valores LeValores() const;
    virtual void Preenche(const Valores& v);
    // Fills the form with a chosen row and shows it saved (Tag 1).
    void Mostra(const Valores& v);
    // The row of the code, read and shown; false when there is none.
    bool MostraCodigo(int codigo);
    // The same by a text key (ChaveTexto).
    bool MostraChave(const std::string& chave);

protected:
    // New-record defaults, after the fields were cleared.
    virtual void Padroes() {}
    virtual std::vector<int> Pais() const { return {}; }
    // The lookup of Consultar (opened modally with Tag 0).
    virtual TFrmConsTabela* CriaConsulta() { return nullptr; }
    virtual void AposGravar(bool /*gravou*/) {}
    // The register's own check and worked-out columns, once the rights and
    // the table's checks pass, before the save; a refusal shows its message,
    // focuses its column and saves nothing.
    virtual Resultado AntesDeGravar(Valores& /*v*/) {
        Resultado ok;
        ok.ok = true;
        return ok;
    }
    // Ties a control the register placed itself (on a page, at its own
    // place, of a kind the builders lack) to a column. A list tied without
    // codes stores its position ("-1" for none).
    void Liga(const std::string& coluna, ui::Control* controle,
              std::vector<std::pair<std::string, std::string>> itens = {});

    // ---- a register keyed by a text (a letter ...) ----
    // The register's own input holds the key instead of the numeric code,
    // which is hidden; the cycle saves, reads and deletes through
    // GravarTexto, LerTexto and ExcluirTexto.
    void ChaveTexto(common::TEdit* chave);
    // The delete's question, once the rights and the use check passed.
    virtual bool ConfirmaExclusao();
    // The delete of a record chosen elsewhere (a list's current row): the
    // rights and use check, the question, the delete; true when it is gone.
    bool ExcluiCodigo(int codigo);

    // ---- the one-record postings ----
    // "Novo" refused for want of the right "I" also cancels: the record shown
    // is cleared and nothing is left to alter, as when the window opens refused.
    bool novoSemDireitoCancela_ = false;
    // The toolbar or one of its buttons has the focus: the inputs' exits skip their checks.
    bool NaBarra() const;
    // The delete's question of the default ConfirmaExclusao (No by default).
    std::string perguntaExclusao_ = "Confirma a Exclusão?";

    int y_ = 10;  // where the next input goes
    // The builders' next inputs go on `pai` (a page of the register's own)
    // from row `y`; Panel1 until a register says otherwise.
    void PoeEm(ui::Control* pai, int y = 10);
    ui::Control* Destino() const { return destino_ ? destino_ : Panel1; }
    // A caption at `x`, or in the caption column when `x` is negative.
    ui::Label* Rotulo(const std::string& texto, int y, int x = -1);
    common::TEdit* Texto(const std::string& coluna, const std::string& nome, const std::string& rotulo, int maximo,
                         bool maiusculas = true, int largura = 300);
    common::TMaskEdit* Mascara(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                               const std::string& mascara, int largura = 140);
    common::TMemo* Memo(const std::string& coluna, const std::string& nome, const std::string& rotulo, int maximo,
                        int altura = 60);
    // Items shown and the codes stored for them.
    common::TComboBox* Lista(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                             const std::vector<std::pair<std::string, std::string>>& itens, int largura = 160);
    ui::CheckBox* Marca(const std::string& coluna, const std::string& nome, const std::string& rotulo);
    common::TCurrencyEdit* Valor(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                 int decimais = 2);
    ui::RadioGroup* Radio(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                          const std::vector<std::pair<std::string, std::string>>& itens);
    // The window's size: the height follows the rows unless given.
    void Termina(int largura = 460, int altura = 0);

    ui::Control* focoNovo_ = nullptr;
    ui::Control* focoAlterar_ = nullptr;

    // ---- the ties, for a register that converts its values its own way ----
    // The columns and the controls tied to them, in the order they were tied.
    std::vector<std::pair<std::string, ui::Control*>> Ligados() const;

private:
    struct Ligacao {
        std::string coluna;
        ui::Control* controle;
        std::vector<std::pair<std::string, std::string>> itens;
    };
    std::vector<Ligacao> ligacoes_;
    std::unique_ptr<RegistroCadastro> logica_;
    common::TEdit* chaveTexto_ = nullptr;
    ui::Control* destino_ = nullptr;
    bool codigoEditavel_;
    Disposicao disp_;
    void Mensagem(const Resultado& r);
    bool Exclui(const std::function<Resultado()>& pode, const std::function<Resultado()>& exclui);
    ui::Control* ControleDe(const std::string& coluna) const;
};

struct ColunaGrade {
    std::string campo;
    std::string titulo;
    int largura = 80;
};

// A lookup form over one DefinicaoConsulta: the search by kind, the kind
// kept in its INI file, the hand-back by Tag through the receivers.
class TFrmConsTabela : public common::TFrmConsNovo {
public:
    TFrmConsTabela(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta def, const std::string& titulo,
                   const std::vector<ColunaGrade>& colunas, Regra regra = {});
    ~TFrmConsTabela() override;

    void FormShow() override;
    void BtnOKClick();
    void BtnLocalizarClick();
    void FormClose();

    // Fixed filters of the search (a group lookup's section ...).
    std::map<std::string, platform::db::Value> filtros;
    platform::db::Query& Dados() { return q_; }
    const DefinicaoConsulta& Definicao() const { return def_; }

private:
    DefinicaoConsulta def_;
    Regra regra_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

// Registers Tag 0 of a lookup for a register while the lookup is open; the
// receiver the program had under that Tag (the consult menu's) comes back after.
class ReceptorTemporario {
public:
    ReceptorTemporario(const std::string& consulta, int tag, Receptor r);
    ~ReceptorTemporario();

private:
    std::string consulta_;
    int tag_;
    std::optional<Receptor> anterior_;
};

}  // namespace common
