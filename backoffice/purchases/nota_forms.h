#pragma once
// The invoice windows: TFrmNotaFiscal (the manual invoice, M019) and
// TFrmDadosNotaFiscal (the invoice data of a sale, other exit or other
// entry). Thin over nota_cadastro.h and notas_fiscais.h; what they need of
// the program (forms by class, the NF-e, the pre-printed form, the e-mail)
// comes in a ContextoNota.
#include <backoffice/purchases/nota_cadastro.h>

#include <common/campo_codigo.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::purchases {

namespace ui = platform::ui;

struct ContextoNota {
    int codEmp = 0;
    int caixa = 0;
    std::function<void(const std::string& classe, int tag)> abreForm;
    std::function<void(int codNf)> emiteNFe;          // EmiteNFe of the note
    std::function<void(int codNf)> imprimeMatricial;  // ImprimeNotaMatricial
    // The station's folders of sent notes, logs and PDFs, and the e-mail form
    // given the recipient and the attachments.
    std::function<PastasNota()> pastasNFe;
    std::function<void(const EmailNota&)> enviaEmail;
    // The book record a finalisation wrote or kept (entries book or exits book).
    std::function<void(int codigo, bool entradas)> mostraRegistro;
    int tipoEmp = 0;                                  // EMPRESA.TIPO_EMP
    // The invoice data form of a finished movement (modal); true when it made
    // the movement's note (the opener then starts its next movement).
    std::function<bool(const DadosMovimento&)> dadosNota;
};

class TFrmNotaFiscal : public common::TFrmMestreDetalhe {
public:
    TFrmNotaFiscal(ui::Component* owner, platform::db::Database& db, ContextoNota ctx);
    ~TFrmNotaFiscal() override;

    ui::ToolButton *BtnFinalizar, *BtnEnviarNFe, *BtnEnviarEmail;
    ui::PageControl* Paginas;
    ui::TabSheet *TabNota, *TabComplementares, *TabFatura, *TabTotais;
    common::TEdit *EdtCod, *EdtNumero, *EdtCliFor, *EdtNomeCliFor, *EdtCodTPV, *EdtNomeTPV, *cod_tra, *EdtNomeTra,
        *EdtModelo, *EdtSerie;
    common::TComboBox *ComboTipo, *ComboCliFor, *ComboTipoCliente;
    common::TMaskEdit *EdtEmissao, *EdtDataSaida, *EdtHora;
    ui::RadioGroup* RdgFrete;
    ui::Label *LblCliFor, *LblNomeCliFor;
    // Items.
    common::TEdit *EdtItens, *EdtCodPro, *EdtNomePro, *EdtUnidade, *EdtCST, *EdtCodGrp, *EdtNomeGrp, *EdtCFOP,
        *EdtNomeCFOP, *EdtCF, *EdtCstPis, *EdtCstCofins, *EdtCstIpi, *EdtCsosn;
    common::TCurrencyEdit *EdtQuant, *EdtUnit, *EdtTotalItem, *EdtEstoque, *EdtAliq, *EdtBCR, *EdtAliqIPI,
        *EdtVrAgregado, *EdtAliqEstDestino, *EdtAliqPis, *EdtAliqCofins;
    ui::CheckBox* CheckST;
    ui::Button *BtnItens, *BtnNovoItem, *BtnCupom;
    // Complementary data.
    common::TEdit *EdtQuantidade, *EdtEspecie, *EdtMarca, *EdtNum;
    common::TCurrencyEdit *EdtPesoBruto, *EdtPesoLiquido;
    common::TMemo* MemoObs;
    // Billing.
    ui::Button *BtnGerar, *BtnExcluirParcela, *BtnExcluirTudo, *BtnAlterarParcela;
    ui::StringGrid* GridFatura;
    common::TCurrencyEdit *EdtTotalParcelas, *EdtAuxTotal, *EdtDiferenca;
    ui::Panel* PanelParcela;  // hidden until "Alterar"
    common::TMaskEdit* EdtVenc;
    common::TCurrencyEdit* EdtValorParcela;
    ui::Button *BtnOkParcela, *BtnCancelarParcela;
    // Totals.
    common::TCurrencyEdit *EdtBaseICMS, *EdtValorICMS, *EdtBaseSub, *EdtValorSub, *EdtTotalProd, *EdtFrete,
        *EdtSeguro, *EdtDesp, *EdtIPI, *EdtDesconto, *edtTotalPIS, *edtTotalCofins, *EdtTotalNF;

    void BtnNovoClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void BuscaOrdem();
    void LimpaItens() override;
    void BotoesDoItem(bool lista);
    void EdtCodProExit();
    bool ConfereCFOP();
    void BtnGravaClick() override;
    void BtnExcluiClick() override;
    void BtnFinalizarClick();
    void BtnEnviarNFeClick();
    void BtnEnviarEmailClick();
    void BtnGerarClick();
    void BtnExcluirParcelaClick();
    void BtnExcluirTudoClick();
    void BtnAlterarParcelaClick();
    void BtnOkParcelaClick();
    // The duplicates again, with their total and the difference to the note's.
    void BuscaFatura();
    // The complementary information by CST, for a company that asks for it.
    void SomaPorCst();
    // Shows a stored note (the lookup's Tag 1).
    void Mostra(int codNf);
    bool NotaAberta() const { return aberta_; }
    bool DentroEstado() const { return dentroEstado_; }

private:
    // The toolbar flow of the base: the panels follow Botoes, the base's own
    // steps are taken where this form always took them.
    int Codigo() const override { return CodNf(); }
    void AoMostrar() override { fechando_ = false; }
    void MostraGravado() override;
    bool AntesDeNovo() override;
    void PreparaInclusao() override;
    bool PodeAlterar() override;
    void PreparaAlteracao() override;
    void AposGravar() override;  // the items open once the header is saved: the product focused
    bool ConfereCabecalho() override;
    bool GravaCabecalho() override;
    bool AntesDeCancelar() override;
    bool PodeExcluir() override;
    void ExcluiCabecalho() override;
    void AposExcluir() override;
    void ItensLidos() override;
    void AbrePaineis(bool, bool) override {}
    void BotoesDaNota(bool ligados);
    CabecalhoNota DaTela() const;
    ContextoItemNota ContextoItens() const;  // what a product proposal needs of the header
    // The in-state flag and the addressee's state, after every header save.
    void LeEstados(bool fornecedor, int codigo);
    int CodNf() const;
    bool BarraTemFoco() const { return fechando_ || Cancelando() || voltando_ || ToolBar1->Focused(); }
    void Volta(platform::ui::Control* c);
    // The customer or supplier field follows the addressee kind chosen.
    void AjustaCliFor();
    common::DefinicaoCampoCodigo DefCampo(const char* consulta, const char* classe, int tag, const char* cadastro);
    void LigaCampos();
    ContextoNota ctx_;
    // The billing buttons do nothing for a line whose CFOP the fiscal printer registers.
    bool FaturaBloqueada();
    // The duplicate under the grid's cursor, null when none.
    const FaturaNota* FaturaSelecionada() const;
    std::vector<FaturaNota> faturas_;
    common::CampoCodigo *campoCliFor_ = nullptr, *campoTra_ = nullptr, *campoTpv_ = nullptr, *campoModelo_ = nullptr,
                        *campoProduto_ = nullptr, *campoGrupo_ = nullptr, *campoCfop_ = nullptr;
    common::TEdit* nomeModelo_ = nullptr;  // the model has no name on screen
    std::optional<PropostaItemNota> propostaLida_;
    std::optional<CfopNota> cfopLido_;
    std::optional<GrupoIcms> grupoLido_;
    std::string infComplCfop_;  // the CFOP's complementary text, put in once its first digit is right
    bool aberta_ = false, inserindoItem_ = true, fechando_ = false, dentroEstado_ = false;
    bool voltando_ = false, novo_ = false;
    std::string ufDestinatario_;
    std::string modeloPadrao_, seriePadrao_, especiePadrao_, marcaPadrao_;
    int fretePadrao_ = 0;
};

// The invoice lookup: the company's notes of an issue period (or one code);
// choosing a cancelled note is refused, another goes to `escolhe`.
class TFrmConsNotaFiscal : public common::TForm {
public:
    TFrmConsNotaFiscal(ui::Component* owner, platform::db::Database& db, int codEmp, std::function<void(int)> escolhe);
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    common::TEdit* EdtCod;
    ui::Button *BtnOk, *BtnLocalizar, *BtnSair;
    ui::StringGrid* Grid;
    void BtnOkClick();
    void BtnLocalizarClick();
    int Linhas() const { return static_cast<int>(notas_.size()); }

private:
    struct Nota {
        int codNf = 0;
        bool cancelada = false;
    };
    platform::db::Database& db_;
    int codEmp_;
    std::function<void(int)> escolhe_;
    std::vector<Nota> notas_;
};

// The coupon-sale import of a coupon-sale note (Tag 2): the company's sales
// of a period not yet turned into a note; "&Importar" brings the current one
// into the note.
class TFrmConsVendasCF : public common::TForm {
public:
    TFrmConsVendasCF(ui::Component* owner, platform::db::Database& db, int codEmp, int codNf,
                     ContextoItemNota itens);
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    ui::Button *BtnOk, *BtnImportar, *BtnSair;
    ui::StringGrid* Grid;
    void BtnOkClick();
    void BtnImportarClick();
    const std::vector<VendaCupom>& Vendas() const { return vendas_; }

private:
    platform::db::Database& db_;
    int codEmp_, codNf_;
    ContextoItemNota itens_;
    std::vector<VendaCupom> vendas_;
};

class TFrmDadosNotaFiscal : public common::TForm {
public:
    // `movimento` is what the opener hands over: origin, party, movement,
    // emission date, lines and total; the form adds what the clerk types.
    TFrmDadosNotaFiscal(ui::Component* owner, platform::db::Database& db, ContextoNota ctx, DadosMovimento movimento);

    common::TMaskEdit *EdtDataEmissao, *EdtDataSaida, *EdtHoraSaida;
    common::TEdit *EdtCodTransp, *EdtNomeTransp, *EdtQuantidade, *EdtEspecie, *EdtMarca, *EdtNum;
    // A return's (other entry of returned goods): the key of the note returned; hidden otherwise.
    common::TEdit* EdtChaveDevolvida;
    common::TCurrencyEdit *EdtPesoBruto, *EdtPesoLiquido;
    ui::RadioGroup* RdgFrete;
    common::TMemo* MemoObs;
    ui::Button *BtnGeraNF, *BtnSair;

    void FormShow();
    void EdtCodTranspExit();
    void BtnGeraNFClick();
    const NotaGerada& Gerada() const { return gerada_; }
    // What the opener handed over (party, lines, totals).
    const DadosMovimento& Movimento() const { return mov_; }

private:
    platform::db::Database& db_;
    ContextoNota ctx_;
    DadosMovimento mov_;
    NotaGerada gerada_;
    std::unique_ptr<common::CampoCodigo> campoTransp_;
};

}  // namespace backoffice::purchases
