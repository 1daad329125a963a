#pragma once
// TFrmEntradas: the manual purchase entry (header, items, costs,
// finalisation into the entries book and the hand-off to payables). The
// arithmetic is in custos.h, the database work in entradas.h and livro.h.
#include "backoffice/purchases/entradas.h"
#include "backoffice/purchases/livro.h"

#include <common/campo_codigo.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice::purchases {

namespace ui = platform::ui;

// What the entry form needs of the program.
struct ContextoEntrada {
    int codEmp = 0;
    // Opens another form by class name with a Tag, modally (lookups,
    // registers, the consult, the importer shell); may be empty.
    std::function<void(const std::string& classe, int tag)> abreForm;
    // Shows a book record in the book register (Tag 1).
    std::function<void(int codigo)> mostraRegistro;
    // "Consultar": the purchase consult with Tag 0, which fills this form.
    std::function<void(class TFrmEntradas& form)> consulta;
    // "Importar XML": the importer shell.
    std::function<void()> importador;
    // F3 in the item grid: price formation of the current item (product,
    // name, unit cost, ICMS value and quantity of the item).
    std::function<void(int codPro, const std::string& nome, platform::sys::Currency custo,
                       platform::sys::Currency valorIcms, platform::sys::Currency quantidade)>
        formacaoPreco;
};

class TFrmEntradas : public common::TFrmMestreDetalhe {
public:
    TFrmEntradas(ui::Component* owner, platform::db::Database& db, ContextoEntrada ctx);
    ~TFrmEntradas() override;

    ui::ToolButton *BtnImportarXML, *BtnFinalizar;
    common::TEdit *EdtCodigo, *EdtCodTipo, *EdtNomeTipo, *EdtCodFor, *EdtNomeFor, *EdtNumNF, *EdtSerie, *EdtModelo,
        *EdtNomeModelo;
    common::TMaskEdit *EdtEmissao, *EdtEntrada;
    common::TCurrencyEdit *EdtTotalProdutos, *EdtTotalNF, *EdtAcres, *EdtDesc, *EdtFrete, *EdtICMSFrete, *EdtBaseSub,
        *EdtICMSSub;
    common::TComboBox* ComboTipo;
    ui::CheckBox *CheckFrete, *CheckICMSSub, *CheckCustoSemDesc;

    common::TEdit *EdtOrdem, *EdtCodPro, *EdtNomePro, *EdtCodGRP, *EdtNomeGRP, *EdtCFOP, *EdtNomeCFOP, *EdtCST;
    common::TCurrencyEdit *EdtUnidade, *EdtQuantidade, *EdtQuantidade2, *EdtQtd, *EdtValorUnidade, *EdtUnit,
        *EdtTotal, *EdtDescPerc, *EdtDescValor, *EdtAcresPerc, *EdtAcresValor, *EdtIPIPerc, *EdtIPIValor, *EdtSTPerc,
        *EdtSTValor, *EdtICMS, *EdtBCR, *EdtCusto, *EdtMargem, *EdtPVenda;
    ui::Label *LblUnidade, *LblQuantidade, *LblQuantidade2, *LblValorUnidade, *LblGrupoVenda;
    ui::Button *BtnItens, *BtnNovoItem, *BtnRecalcular;

    bool DentroEstado = false;

    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void BtnFinalizarClick();
    void BtnImportarXMLClick();

    void EdtCodTipoExit();
    void EdtCodForExit();
    void EdtNumNFExit();
    void EdtModeloExit();
    void EdtCodProExit();
    void EdtCodGRPExit();
    void EdtCFOPExit();
    void EdtCSTExit();
    void ConversaoExit();
    void EdtIPIExit();

    void BtnGravaClick() override;
    void BtnItensClick();
    void BtnNovoItemClick();
    void BtnExcluiClick() override;
    void BtnRecalcularClick();
    void EditaItem();  // the grid's Enter or double click

    void VerificaNoEstado();
    int BuscaLocalEstoque();
    int Ordem();
    void BuscaTaxas();
    int BuscaCFOP(int codPro, const std::string& tipoGrupo);
    void LimpaItens() override;
    // Fills the header from an entry (the consult's Localizar, Tag 1).
    void Preenche(int codEnt);

    // F2 on a field: its lookup, modally, with the field's Tag; F3: its register.
    void ConsultaCampo(common::TEdit* campo);
    void CadastroCampo(common::TEdit* campo);

    bool EntradaAberta() const { return aberta_; }
    const TaxasEntrada& Taxas() const { return taxas_; }

private:
    int Codigo() const override;
    void AoMostrar() override;  // the line panel hidden and shut, the grid shown, nothing to finalise
    void MostraGravado() override;
    bool AntesDeNovo() override;  // refused while an entry is open
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;  // the total and supplier asked, then the header, rates and stock location
    void AposGravar() override;      // the line panel opened on the product
    bool AntesDeCancelar() override;
    void ExcluiCabecalho() override;  // a refusal keeps the entry open and says why
    void AposExcluir() override;
    void FechaLinhas();  // the line panel's buttons shut
    CabecalhoEntrada CabecalhoAtual() const;
    CabecalhoGravar CabecalhoDaTela() const;
    void FormKeyDownEntrada(ui::Word& key, ui::ShiftState s);
    bool BarraTemFoco() const;
    void Volta(platform::ui::Control* c);
    void LigaCampos();
    common::CampoCodigo* CampoDe(const common::TEdit* codigo) const;

    ContextoEntrada ctx_;
    EntradaService servico_;
    LivroEntradasService livro_;
    bool aberta_ = false, itemInsere_ = true, fechando_ = false, voltando_ = false;
    int local_ = 0, ordemEdit_ = 0;
    std::string tipoGrupo_, numeroAvisado_;
    TaxasEntrada taxas_;
    std::optional<ProdutoEntrada> produtoLido_;
    common::CampoCodigo *campoTipo_ = nullptr, *campoFor_ = nullptr, *campoModelo_ = nullptr, *campoProduto_ = nullptr,
                        *campoGrupo_ = nullptr, *campoCfop_ = nullptr;
};

}  // namespace backoffice::purchases
