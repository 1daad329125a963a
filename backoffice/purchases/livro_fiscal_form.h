#pragma once
// What the two fiscal-book registers (entries, exits) share on screen: the
// window with its panels, the code and date heading the record, the issuer
// and situation lists, the model and CFOP code fields, the line inputs (a
// CFOP with its name and eight values) laid out alike, a grid line brought
// back into them and the date check. Header-only: the two registers live in
// two libraries.
#include "backoffice/purchases/form_helpers.h"

#include <common/campo_codigo.h>
#include <common/master_detail_form.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace backoffice::purchases::detail {

// The eight values of a book line.
struct ValoresLinhaLivro {
    platform::sys::Currency valorContabil, base, aliquota, icms, isentas, outras, icmsRetido, baseRetido;
};

// How one register differs from the other.
struct FormaLivro {
    const char* nome;            // "FrmRegEntradas"
    const char* titulo;          // "Registro de Entradas"
    const char* mascaraData;     // "!99/99/0000;1;_"
    int emitentePadrao;          // the issuer a new record starts with
    const char* nomeBase;        // the base input's name
    const char* rotuloBaseRetido;
    bool baseRetidoAntes;        // the retained base before the retained ICMS
    bool zeraRetidos;            // a saved line clears the retained values too
    bool nomeCfopDaGrade;        // a grid line brings its CFOP's name back as well
};

class TFrmLivroFiscal : public common::TFrmMestreDetalhe {
public:
    common::TEdit *EdtCod = nullptr, *EdtCFOP = nullptr, *EdtNomeCFOP = nullptr;
    common::TMaskEdit* EdtData = nullptr;
    common::TCurrencyEdit *EdtValorContabil = nullptr, *EdtAliquota = nullptr, *EdtICMS = nullptr,
                          *EdtIsentas = nullptr, *EdtOutras = nullptr, *EdtICMSRetido = nullptr,
                          *EdtBaseRetido = nullptr;
    common::TComboBox *ComboEmitente = nullptr, *ComboSituacao = nullptr;
    // Opens a lookup or register by class, modally (the program's registry):
    // the model's and the CFOP's lookups under the book's Tags, the CFOP's
    // register (and the supplier's, in the entries book).
    std::function<void(const std::string& classe, int tag)> AbreForm;

    ~TFrmLivroFiscal() override {
        fechando_ = true;
        EdtData->OnExit = nullptr;  // leaving the date while the window goes checks nothing
    }

    void EdtCFOPExit() {
        if (!BarraTemFoco()) cfop_->Verifica();
    }
    // A line deleted: the lines read again, the inputs left as typed.
    void BtnExcluiClick() override {
        if (ExcluiItemAtual()) BuscaItens();
    }

protected:
    TFrmLivroFiscal(ui::Component* owner, platform::db::Database& db, FormaLivro forma,
                    common::DefinicaoCabecalho cabecalho, common::DefinicaoItens itens)
        : TFrmMestreDetalhe(owner, db, std::move(cabecalho), std::move(itens)), forma_(forma) {
        SetName(forma.nome);
        SetCaption(forma.titulo);
        SetClientSize(820, 540);
        CriaPaineis({0, 0, 820, 130}, {0, 132, 820, 90});
        EdtCod = Cria<common::TEdit>(this, PanelCab, "EdtCod", "Código", 8, 4, 70);
        EdtCod->SetReadOnly(true);
        EdtData = Cria<common::TMaskEdit>(this, PanelCab, "EdtData", "Data", 84, 4, 90);
        EdtData->SetEditMask(forma.mascaraData);
        EdtData->OnExit = [this](ui::Component&) {
            platform::sys::TDateTime d;
            if (BarraTemFoco() || platform::sys::TryStrToDate(EdtData->Text(), d)) return;
            ui::ShowMessage("Data Inválida");
            Foca(EdtData);
        };
        OnCloseQuery = [this](ui::Component&, bool& pode) {
            if (!PodeFechar()) {
                pode = false;
                return;
            }
            fechando_ = pode;
        };
    }

    void CriaEmitente(int x) {
        ComboEmitente = Cria<common::TComboBox>(this, PanelCab, "ComboEmitente", "Emitente", x, 4, 100);
        ComboEmitente->SetStyle(ui::ComboStyle::DropDownList);
        ComboEmitente->Items().Add("Próprio");
        ComboEmitente->Items().Add("Terceiro");
    }
    void CriaSituacao() {
        ComboSituacao = Cria<common::TComboBox>(this, PanelCab, "ComboSituacao", "Situação", 8, 88, 220);
        ComboSituacao->SetStyle(ui::ComboStyle::DropDownList);
        ComboSituacao->Items().Add("Documento Fiscal Normal");
        ComboSituacao->Items().Add("Documento Fiscal Cancelado");
    }
    // The fiscal model's code and name (codes such as "2D" are text); F2 its
    // lookup under `tag`, the focus then on `depois`.
    common::CampoCodigo& CampoModelo(common::TEdit& codigo, common::TEdit& nome, int tag, ui::Control* depois) {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db_, "CODIFICACAO_DOCUMENTOS", "CODIGO", "DESCRICAO", {}, true);
        d.mensagem = "Modelo de Nota Fiscal não Cadastrado";
        d.soDigitos = false;
        d.semVerificar = [this] { return BarraTemFoco(); };
        PorClasse(d, "FrmConsModelo", "TFrmConsModelo", tag, "");
        d.focoAposConsulta = depois;
        return ComTeclas(Campo(codigo, nome, std::move(d)));
    }
    // F2 opens `classe` under `tag` (handing back through `consulta`), F3 the
    // register `cadastro` ("" none), through AbreForm.
    void PorClasse(common::DefinicaoCampoCodigo& d, const char* consulta, const char* classe, int tag,
                   const char* cadastro) {
        common::PorClasse(
            d, [this](const std::string& c, int t) { if (AbreForm) AbreForm(c, t); }, consulta, classe, tag, cadastro);
    }
    // The field's F2 and F3 go before the toolbar's.
    common::CampoCodigo& ComTeclas(common::CampoCodigo& campo) {
        common::TeclasDosCamposPrimeiro(*this, {&campo});
        return campo;
    }
    // The line panel: the CFOP (refused by `recusa` before its look-up) with
    // its name, the eight values, the line buttons; then the grid below it.
    common::TCurrencyEdit* CriaLinha(std::function<std::optional<std::string>(const std::string&)> recusa,
                                     const char* textoGrava, const char* textoExclui, bool botoesSemNome,
                                     int tagCfop) {
        auto* i = PanelItens;
        EdtCFOP = Cria<common::TEdit>(this, i, "EdtCFOP", "CFOP", 8, 4, 60);
        EdtNomeCFOP = Cria<common::TEdit>(this, i, "EdtNomeCFOP", "", 72, 4, 220);
        EdtValorContabil = Cria<common::TCurrencyEdit>(this, i, "EdtValorContabil", "Valor Contábil", 298, 4, 100);
        base_ = Cria<common::TCurrencyEdit>(this, i, forma_.nomeBase, "Base", 404, 4, 90);
        EdtAliquota = Cria<common::TCurrencyEdit>(this, i, "EdtAliquota", "Alíquota", 500, 4, 60);
        EdtICMS = Cria<common::TCurrencyEdit>(this, i, "EdtICMS", "ICMS", 566, 4, 80);
        EdtIsentas = Cria<common::TCurrencyEdit>(this, i, "EdtIsentas", "Isentas", 8, 46, 90);
        EdtOutras = Cria<common::TCurrencyEdit>(this, i, "EdtOutras", "Outras", 104, 46, 90);
        auto retido = [&](common::TCurrencyEdit*& e, const char* nome, const char* rotulo, int x) {
            e = Cria<common::TCurrencyEdit>(this, i, nome, rotulo, x, 46, 90);
        };
        const int xBase = forma_.baseRetidoAntes ? 200 : 296;
        if (forma_.baseRetidoAntes) retido(EdtBaseRetido, "EdtBaseRetido", forma_.rotuloBaseRetido, xBase);
        retido(EdtICMSRetido, "EdtICMSRetido", "ICMS Retido", forma_.baseRetidoAntes ? 296 : 200);
        if (!forma_.baseRetidoAntes) retido(EdtBaseRetido, "EdtBaseRetido", forma_.rotuloBaseRetido, xBase);
        CriaBotoesDaLinha(i, {400, 60, 80, 26}, {486, 60, 80, 26}, textoGrava, textoExclui, botoesSemNome);
        CriaGrade(Panel1, {0, 226, 820, 260});
        DBGrid1->OnDblClick = [this](ui::Component&) { MostraLinhaDaGrade(); };

        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db_, "CFOP", "COD_CFO", "NOME_CFO");
        d.mensagem = "CFOP não Cadastrado";
        d.recusa = std::move(recusa);
        d.semVerificar = [this] { return BarraTemFoco(); };
        PorClasse(d, "FrmConsCFOP", "TFrmConsCFOP", tagCfop, "TFrmCadCFOP");
        d.focoAposConsulta = EdtValorContabil;
        cfop_ = &ComTeclas(Campo(*EdtCFOP, *EdtNomeCFOP, std::move(d)));
        return base_;
    }

    ValoresLinhaLivro Valores() const {
        auto c = [](const common::TCurrencyEdit* e) { return platform::sys::Currency::FromDouble(e->Value()); };
        return {c(EdtValorContabil), c(base_),    c(EdtAliquota),    c(EdtICMS),
                c(EdtIsentas),       c(EdtOutras), c(EdtICMSRetido), c(EdtBaseRetido)};
    }

    int Codigo() const override { return platform::sys::StrToIntDef(platform::util::Trim(EdtCod->Text()), 0); }
    void AoMostrar() override { fechando_ = false; }
    void PreparaInclusao() override {
        EdtData->SetText(platform::sys::DateToStr(platform::sys::Date()));
        ComboEmitente->SetItemIndex(forma_.emitentePadrao);
        ComboSituacao->SetItemIndex(0);
        Foca(EdtData);
    }
    void PreparaAlteracao() override { Foca(EdtData); }
    void AposGravar() override {
        Foca(EdtCFOP);
        BuscaItens();
    }
    // After a line is saved: a new line, its inputs cleared.
    void LimpaItens() override {
        ordemEdit_ = 0;
        cfop_->Limpa();
        for (auto* e : {EdtValorContabil, base_, EdtAliquota, EdtICMS, EdtIsentas, EdtOutras}) e->SetValue(0);
        if (forma_.zeraRetidos)
            for (auto* e : {EdtBaseRetido, EdtICMSRetido}) e->SetValue(0);
        Foca(EdtCFOP);
    }
    virtual bool PodeFechar() { return true; }
    bool BarraTemFoco() const { return fechando_ || ToolBar1->Focused(); }

    int ordemEdit_ = 0;  // the line brought back from the grid, 0 for a new one
    common::CampoCodigo* cfop_ = nullptr;

private:
    void MostraLinhaDaGrade() {
        auto& q = Itens();
        if (!q.Active() || q.Eof()) return;
        ordemEdit_ = q.FieldByName("ORDEM").AsInteger();
        if (forma_.nomeCfopDaGrade)
            cfop_->Define(q.FieldByName("CFOP").AsString(), platform::util::Trim(q.FieldByName("NOME_CFO").AsString()));
        else
            EdtCFOP->SetText(q.FieldByName("CFOP").AsString());
        const std::pair<common::TCurrencyEdit*, const char*> valores[] = {
            {EdtValorContabil, "VALOR_TOTAL"}, {base_, "BASE_CALCULO"},          {EdtAliquota, "ALIQUOTA"},
            {EdtICMS, "VALOR_ICMS"},           {EdtIsentas, "ISENTA_NAO_TRIBUTADA"}, {EdtOutras, "OUTRAS"},
            {EdtICMSRetido, "ICMS_RETIDO"},    {EdtBaseRetido, "BASE_CALCULO_RETIDO"}};
        for (auto [e, campo] : valores) e->SetValue(q.FieldByName(campo).AsFloat());
    }

    FormaLivro forma_;
    bool fechando_ = false;
    common::TCurrencyEdit* base_ = nullptr;
};

}  // namespace backoffice::purchases::detail
