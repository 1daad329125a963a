#pragma once
// The stock adjustment with its lookup, the transfer, the production record
// and the stock recalculation. The documents stand on the master/detail
// form; the forms only wire controls to movimentos.h / recalculo.h.
#include "backoffice/stock/movimentos.h"

#include <common/campo_codigo.h>
#include <common/lookup_form.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::stock {

namespace ui = platform::ui;

// The signed-in user and company the movement forms work for.
struct ContextoMovimento {
    int codEmp = 0;
    int codUsu = 0;
    // Opens a lookup or register by class, modally (the program's registry).
    std::function<void(const std::string& classe, int tag)> abreForm = {};
};

// What the stock documents share: the code given on saving, the product
// typed in the line (a code or a barcode) with its name, the quantity and
// the line buttons.
class TFrmMovimento : public common::TFrmMestreDetalhe {
public:
    TFrmMovimento(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx,
                  common::DefinicaoCabecalho cabecalho, common::DefinicaoItens itens);

    common::TEdit *EdtCodPro = nullptr, *EdtNomePro = nullptr;
    common::TCurrencyEdit* EdtQuant = nullptr;

    void EdtCodProExit();
    // The typed product and quantity saved as a line through GravaItem.
    void BtnGravaClick() override;

protected:
    // "Código" with the read-only code, then the "Data" caption beside it.
    common::TAlignedit* CriaCodigo(const char* nome);
    // The form's name, caption and height (640 wide) with its header and lines panels.
    void Moldura(const char* nome, const char* titulo, int altura, common::Area cabecalho, common::Area itens);
    // The document's date beside its code.
    ui::DateTimePicker* CriaData();
    // The product's caption, code and name at the top of the line panel; the
    // look-up is the product field's, `fora` the focus places where leaving
    // looks nothing up besides the toolbar and the grid.
    void CriaProduto(bool soDigitos, const char* erro, std::function<bool()> fora = {});
    void CriaQuantidade(int x, int y);
    // F2 in the field opens the lookup `classe` under `tag` (handing back
    // through `consulta`), F3 the register `cadastro` ("" none); the choice
    // is looked up as if typed.
    void PorClasse(common::CampoCodigo& campo, const char* consulta, const char* classe, int tag,
                   const char* cadastro = "");
    // A caption at x, y over a code (60 wide) and its name (`largNome`) on the header panel.
    std::pair<common::TEdit*, common::TEdit*> CriaCodigoENome(const char* legenda, const char* codigo, const char* nome,
                                                               int x, int y, int largNome);
    // A caption at x, y over a quantity of 3 places on the lines panel.
    common::TCurrencyEdit* CriaQuantia(const char* legenda, const char* nome, int x, int y, int largura = 90,
                                       bool soLeitura = false);
    // The typed product (with its message when `avisa`) and a quantity other than zero.
    std::optional<Currency> ProdutoEQuantidade(bool avisa);
    int Codigo() const override;
    void AposGravar() override;
    virtual void GravaItem(Currency) {}

    ContextoMovimento ctx_;
    platform::db::Transaction trConsulta_;
    std::optional<ProdutoDigitado> produto_;
    common::CampoCodigo* produtoCampo_ = nullptr;
    bool avisaProduto_ = true;  // a line without product says "Digite o código do produto"

private:
    common::TAlignedit* codigo_ = nullptr;
};

class TFrmConsAcertoEstoque;

class TFrmAcertoEstoque : public TFrmMovimento {
public:
    TFrmAcertoEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmAcertoEstoque() override;

    common::TAlignedit* cod_ace;
    ui::DateTimePicker* EdtData;
    common::TEdit *EdtCodMot, *EdtNomeMot, *EdtCodLocal, *EdtNomeLocal;
    common::TMemo* MemoOBS;
    common::TCurrencyEdit *EdtEstoque, *QuantEnt;
    common::TMaskEdit* EdtDataValidade;
    ui::CheckBox* CheckFator;
    ui::Button* BtnColetor;
    // Beside the reason, the location and the product: their lookup ("...",
    // as F2) and their register ("+", as F3).
    ui::Button *BtnConsMot, *BtnCadMot, *BtnConsLocal, *BtnCadLocal, *BtnConsPro, *BtnCadPro;
    ui::ProgressBar* ProgressBar1;
    ui::OpenDialog* OpenDialog1;

    void BtnConsultarClick() override;
    void EdtCodMotExit();
    void EdtCodLocalExit();
    void BtnGravaClick() override;
    void BtnColetorClick();
    void LimpaItens() override;
    // A saved adjustment handed over by the lookup.
    void Preenche(const CabecalhoAcerto& c);

    AcertoEstoque& Logica() { return acerto_; }

private:
    void MostraGravado() override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    void LinhasAbertas(bool on);
    AcertoEstoque acerto_;
    common::CampoCodigo *motivo_, *local_;
};

// What the movement lookups share, on the lookup base with their own
// layout: the period, the company switch, OK, the result grid, Localizar (a
// double click too) and Sair; a row of another company is refused with its
// message.
class TFrmConsMovimento : public common::TFrmConsNovo {
public:
    ~TFrmConsMovimento() override;

    ui::DateTimePicker *DtIni = nullptr, *DtFin = nullptr;
    ui::CheckBox* CheckTodas = nullptr;
    ui::DBGrid*& DBGrid1 = DBGrid;

    virtual void BtnOKClick() = 0;
    virtual void BtnLocalizarClick() = 0;
    platform::db::Query& Resultado() { return q_; }

protected:
    // `transacaoPropria` false: the results are read in the database's default transaction.
    TFrmConsMovimento(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx, bool transacaoPropria);
    // "Todas as Empresas", "&OK", the grid of `colunas` over the results,
    // "&Localizar" and "&Sair", placed as the window asks.
    std::vector<common::PecaConsulta> Comandos(common::Area todas, common::Area ok, common::Area grade,
                                               const std::vector<common::ColunaItens>& colunas, common::Area localizar,
                                               common::Area sair);
    // The window's layout with its search (BtnOKClick) and choice (BtnLocalizarClick).
    void MontaMovimento(common::LayoutConsulta layout);
    // The results closed and their transaction started afresh, for a new search.
    void Reabre();
    // A row chosen of the signed-in company; another's shows `pertence` and its company.
    bool LinhaDaEmpresa(const char* pertence);
    virtual void AoFechar() {}

    platform::db::Database& db_;
    ContextoMovimento ctx_;

private:
    std::unique_ptr<platform::db::Transaction> propria_;

protected:
    platform::db::Transaction& t_;
    platform::db::Query q_;
};

// Search kinds: 0 "CÓDIGO", 1 "DATA".
class TFrmConsAcertoEstoque : public TFrmConsMovimento {
public:
    TFrmConsAcertoEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);

    common::TEdit* EdtCodigo;

    // Tag 0: the adjustment form that opened the lookup; Tag 1 creates one.
    TFrmAcertoEstoque* origem = nullptr;
    std::function<TFrmAcertoEstoque*()> criaAcerto;

    void FormShow() override;
    void ComboConsChange();
    void BtnOKClick() override;
    void BtnLocalizarClick() override;

private:
    void AoFechar() override;
};

class TFrmRecEstoque : public common::TForm {
public:
    TFrmRecEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmRecEstoque() override;

    common::TEdit *EdtCodLocal, *EdtNomeLocal, *EdtCodSetor, *EdtNomeSetor;
    ui::Button *BtnOK, *BtnSair;
    ui::StatusBar* StatusBar1;

    void EdtCodLocalExit();
    void EdtCodSetorExit();
    void BtnOKClick();

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    std::unique_ptr<common::CampoCodigo> local_, setor_;
};

// Transfers between locations; rights under "M014". No altering, no lookup:
// a transfer is created, filled and deleted while the form is open.
class TFrmTransfLocaisEstoque : public TFrmMovimento {
public:
    TFrmTransfLocaisEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmTransfLocaisEstoque() override;

    common::TAlignedit* EdtCodigo;
    common::TEdit *EdtData, *EdtCodOrigem, *EdtNomeOrigem, *EdtCodDestino, *EdtNomeDestino;
    common::TCurrencyEdit *EdtEstoqueOrigem, *EdtEstoqueDestino;

    void LimpaItens() override;
    void BuscaLocaisDefault();

private:
    bool AntesDeNovo() override;
    void PreparaInclusao() override;
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override;
    void GravaItem(Currency quant) override;
    TransferenciaLocais transf_;
    common::CampoCodigo *origem_, *destino_;
};

// Production records; rights under "M012", as the adjustment's. Alterar
// changes only the date of a saved record.
class TFrmRegistroProducao : public TFrmMovimento {
public:
    TFrmRegistroProducao(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmRegistroProducao() override;

    common::TAlignedit* EdtCodigo;
    ui::DateTimePicker* EdtData;
    common::TEdit *EdtCodLocal, *EdtNomeLocal;

    void LimpaItens() override;
    void BtnConsultarClick() override;
    // A record chosen in the lookup: shown saved, with its lines.
    void Preenche(int codigo, platform::sys::TDateTime data, int local, const std::string& descricaoLocal);

private:
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override;
    void GravaItem(Currency quant) override;
    RegistroProducao producao_;
    common::CampoCodigo* local_;
};

// The keys of the lookups: Enter moves to the next control, Esc presses `sair`.
void TeclasDeConsulta(common::TForm& f, ui::Button& sair);

// The production records of a period, of the company or of every company;
// "&Localizar" or a double click hands the row to the production form that
// opened it (Tag 0), refusing another company's.
class TFrmConsRegistroProducao : public TFrmConsMovimento {
public:
    TFrmConsRegistroProducao(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    TFrmRegistroProducao* origem = nullptr;
    void BtnOKClick() override;
    void BtnLocalizarClick() override;
};

// The access code whose "A" right the recalculation asks.
inline constexpr const char* kFuncaoRecalculo = "P001";

}  // namespace backoffice::stock
