#pragma once
// The product register "Cadastro de Produto" (TFrmCadProduto): the register
// engine's cycle over the rules of produto_regras.h (the product row saved
// by GravacaoProduto, the entry taxes of the company before it); nine
// pages, "Replicar", the
// code lookups, the tax presets, the entry taxes per company, the scale key
// map and the photo copy. The page "Ultima Compra/Venda" is a place for the
// purchase history widget (the purchases module puts it in, see
// JanelasDoCadastro).
#include "backoffice/products/tributacao_entrada.h"

#include <common/campo_codigo.h>
#include <common/table_register.h>
#include <common/table_register_forms.h>

#include "backoffice/products/ibptax.h"
#include <common/register_forms.h>
#include <platform/db/database.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace backoffice::products {

namespace ui = platform::ui;

// The entry-tax inputs of one PRODUTO_TRIBUTACOES_ENT row, shared by the
// register's page and "Tributos Produto": origin and CST IPI above three
// pages (" Dentro do Estado ", "Fora do Estado ", "Pis/Cofins").
struct ControlesEntrada {
    common::TComboBox *EntOrigem, *EntCstIpi, *EntCstDentro, *EntCstFora, *EntCfopDentro, *EntCfopFora, *EntCstPis,
        *EntCstCofins;
    common::TEdit *EntIcmsDentro, *EntNomeIcmsDentro, *EntIcmsFora, *EntNomeIcmsFora;
    common::TCurrencyEdit *EntReduDentro, *EntAgregDentro, *EntIpiDentro, *EntReduFora, *EntIpiFora, *EntPis, *EntCofins,
        *EntIr, *EntContSocial, *EntOutras;
    ui::CheckBox *EntST, *EntIsento;
    ui::Panel* EntPainelTaxas;
    ui::PageControl* EntPaginas;
    std::unique_ptr<common::CampoCodigo> EntCampoIcmsDentro, EntCampoIcmsFora;
    ui::Button *EntBtnConsIcmsDentro = nullptr, *EntBtnConsIcmsFora = nullptr;

    // With `consultaGrupo` the two group codes get its lookup (F2 and the
    // button "Consultar Grupo de ICMS" beside the name), Tags 22 and 23.
    void Cria(ui::Component* dono, ui::Control* pai, platform::db::Database& db,
              std::function<ui::Form*()> consultaGrupo = {});
    // The CFOP lists again (entry CFOPs only).
    void CarregaCfops(platform::db::Database& db);
    void Mostra(TributacaoEntrada& t, platform::db::Database& db);
    void Le(TributacaoEntrada& t) const;
    // "ST" enables the added value; "Isento Pis/Cofins" hides the rates.
    void Regras();
    // The question and the copy from the chosen CFOP's template.
    void AoMudarCfop(bool fora, TributacaoEntrada& t, platform::db::Database& db);
};

// The windows of the folders above this one that the register opens: the
// ICMS-group and CFOP lookups, the section and CFOP registers and the
// purchase history widget, which goes on the given page and answers the
// product to show. The back office sets them once; one left empty opens
// nothing.
struct JanelasDoCadastro {
    using Consulta = std::function<common::TFrmConsTabela*(ui::Component*, platform::db::Database&)>;
    Consulta consultaGrupoIcms, consultaCfop;
    std::function<ui::Form*(ui::Component*, platform::db::Database&)> cadastroSecao;
    std::function<ui::Form*(ui::Component*, platform::db::Database&, int codEmp)> cadastroCfop;
    std::function<std::function<void(const std::string& codPro)>(ui::Component* dono, ui::TabSheet& pagina,
                                                                 platform::db::Database&, int codEmp)>
        historico;
    // The section's groups and a group's subgroups (filtros "SEC", "GRUPO").
    Consulta consultaGrupo, consultaSubGrupo;
};
void DefineJanelasDoCadastro(JanelasDoCadastro janelas);

class TFrmCadProduto : public common::TFrmCadastroTabela {
public:
    TFrmCadProduto(ui::Component* owner, platform::db::Database& db, int codEmp, int tipoEmp);
    ~TFrmCadProduto() override;

    enum Pagina { pgProduto = 0, pgFiscal, pgBalanca, pgFoto, pgUltimaCompra, pgObs, pgFiscalEntrada, pgEstoque,
                  pgRestaurante };

    ui::PageControl* PC;
    ui::ToolButton* btnNovoEdit;  // "Replicar"
    // The "Consultar" and "Cadastrar" buttons of a code edit of page "Produto".
    struct BotoesCodigo {
        common::TEdit* codigo;
        ui::Button *consultar, *cadastrar;
    };
    const std::vector<BotoesCodigo>& BotoesDosCodigos() const { return botoesCodigo_; }
    common::TAlignedit*& cod_pro = codigo;
    // page "Produto"
    common::TEdit *EdtNome, *EdtDescCupom, *cod_lab, *EdtNomeLab, *Cod_sec, *EdtNomeSec, *EdtCodGrupo, *EdtNomeGrupo,
        *EdtCodSubGrupo, *EdtNomeSubGrupo, *EdtCodUndEntrada, *EdtNomeUndEntrada, *EdtCodUndSaida, *EdtNomeUndSaida,
        *EdtCodSetorEstoque, *EdtNomeSetorEstoque, *EdtCodBarra, *EdtLoc, *EdtRef, *edtTamanho, *edtCor;
    common::TCurrencyEdit *EdtValor, *EdtPromocao, *EdtVarejoPrazo, *edtPrecoAtacado, *edtCusto, *edtPercMargem,
        *EdtMargem, *EdtComissao, *EdtQuantEnt, *EdtEstMin, *edtFator;
    common::TMaskEdit* EdtDataValidade;
    common::TComboBox *ComboTipo, *ComboTipoProducao;
    ui::CheckBox *CheckControlaEstoque, *CheckAtivo, *CheckComplemento, *CheckTabela, *checknpdv, *chkVendaFrac,
        *chkComisaoGarcon, *chkBaixaComposicao, *chkAndroid;
    // page "Fiscal"
    common::TEdit *EdtICMSContEst, *EdtNomeICMSContEST, *EdtICMSCFEst, *EdtNomeICMSCFEST, *EdtCSTContEst, *EdtCSTCFEst,
        *EdtCFOPVEstCont, *EdtNomeCFOPVEstCont, *EdtCFOPVEstCF, *EdtNomeCFOPVEstCF, *EdtICMSContFora,
        *EdtNomeICMSContFora, *EdtICMSCFFora, *EdtNomeICMSCFFora, *EdtCSTContFora, *EdtCSTCFFora, *EdtCFOPVForaCont,
        *EdtNomeCFOPVForaCont, *EdtCFOPVForaCF, *EdtNomeCFOPVForaCF, *EdtNCM, *edtCEST, *edtAliqIBPTNac;
    common::TCurrencyEdit *EdtVrAgregContEst, *EdtIPIContEst, *EdtIPICFEst, *EdtIPIContFora, *EdtIPICFFora,
        *EdtBCRContEst, *EdtBCRCFEst, *EdtBCRContFora, *EdtBCRCFFora, *edtFCP, *EdtAliqPis, *EdtAliqCofins, *EdtAliqIR,
        *EdtAliqCSLL, *EdtAliqOutras;
    ui::CheckBox *CheckSTContEst, *CheckPisCofins;
    common::TComboBox *edtOrig, *edtCSOSN, *CST_PIS, *CST_COFINS, *edtcst_ipi;
    ui::GroupBox *rgRegime, *GrupoLucroReal, *GrupoPisCofins;
    std::array<ui::RadioButton*, 4> rgRegimeItens{};
    // page "Balança"
    common::TComboBox* ComboPeso;
    common::TEdit *cod_set, *EdtNomeSetor, *EdtTecla, *EdtCodReceita, *EdtDiasValidade;
    std::array<common::TEdit*, 192> Teclas{};  // Edt_1 .. Edt_192
    // page "Foto"
    ui::Image* ImgFoto;
    ui::Button *BtnBuscarFoto, *BtnLimpaFoto;
    // page "Observações"
    common::TMemo* edtOBS;
    // page "Fiscal - Entrada"
    ControlesEntrada Ent;
    // page "Estoque"
    common::TEdit *EdtProdEstoque, *EdtNomeProdEstoque;
    // page "Restaurante"
    ui::GroupBox* GrupoRestaurante;
    ui::CheckBox *ChkCopa, *ChkCozinha;
    common::TMaskEdit* edtTempoPreparo;

    bool bFiscal = false;

    // The page the purchase and sale history widget goes on, and the widget.
    ui::TabSheet& PaginaUltimaCompraVenda() const { return PC->Pages(pgUltimaCompra); }
    std::function<void(const std::string& codPro)> MostraUltimaCompraVenda;
    // The IBPT table of the NCM lookup (its address is a setting of the program).
    TOrviIBPTax IBPT;
    // Runs after every successful save (the specifications form).
    std::function<void(TFrmCadProduto&, int codPro)> AposGravar;

    // Tag 1: the product shown opened for altering (after the right "A").
    void FormShow() override;
    void BtnNovoClick() override;
    void btnNovoEditClick();
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void PCChange();

    // The controls as the save's texts by column, and back (the lookup's hand-over).
    common::Valores LeValores() const override;
    void Preenche(const common::Valores& v) override;
    // The lookup's whole-product hand-over: the row shown for altering.
    void Mostra(const common::Valores& v);

    bool CodigoBarraExit();
    void EdtNomeExit();
    void AoSairPreco();
    void AoSairMargem();
    // Cost, prices and margin as the price rules take them.
    common::Valores PrecosNaTela() const;
    void CheckSTClick();
    void CheckPisCofinsClick();
    void ComboPesoChange();
    bool CodSetExit();
    bool EdtTeclaExit();
    // A typed recipe must be registered: "Receita não Cadastrada".
    bool EdtCodReceitaExit();
    void EdtNCMExit();
    void rgRegimeClick(int item);
    void CarregaPadroes();
    void BuscaFoto();
    void LimpaFoto();
    // Loads the key map of the sector (cells with their key numbers).
    void BuscaTeclas();
    void LimpaTeclas();
    // Choosing an entry CFOP: "Pegar Tributações do CFOP?" and the copy.
    void EntCfopChange(bool fora);

    const std::string& CaminhoFoto() const { return caminhoFoto_; }
    TributacaoEntrada& Entrada() { return entrada_; }

    // One input of the register, in tab order: the member it is kept in, its
    // column ("" for none), name, caption and place; `extra` is a text's
    // length or a value's decimals. A code has its read-only name beside it.
    struct DescricaoControle {
        std::variant<common::TEdit* TFrmCadProduto::*, common::TCurrencyEdit* TFrmCadProduto::*,
                     ui::CheckBox* TFrmCadProduto::*, common::TComboBox* TFrmCadProduto::*>
            membro;
        const char *coluna, *nome, *rotulo;
        int x, y, w = 0, extra = 0;
        bool digitos = false;
        common::TEdit* TFrmCadProduto::*nomeAoLado = nullptr;
        const char* nomeDoNome = nullptr;
        int wNome = 0;
    };

protected:
    // A new product's defaults: the first page, the presets, the marks, the
    // company's rates; the entry taxes closed.
    void Padroes() override;
    // The entry-tax row shown is saved first, in its own transaction.
    common::Resultado AntesDeGravar(common::Valores& v) override;

private:
    template <std::size_t N>
    void CriaControles(ui::Control* pai, const DescricaoControle (&controles)[N]);
    common::TEdit* Edit(ui::Control* pai, const std::string& coluna, const std::string& nome, const std::string& rotulo,
                        int x, int y, int w, int maximo = 0, bool digitos = false);
    common::TEdit* Nome(ui::Control* pai, const std::string& nome, int x, int y, int w);
    common::TCurrencyEdit* Valor(ui::Control* pai, const std::string& coluna, const std::string& nome,
                                 const std::string& rotulo, int x, int y, int decimais = 2);
    ui::CheckBox* Marca(ui::Control* pai, const std::string& coluna, const std::string& nome, const std::string& rotulo,
                        int x, int y, int w = 220);
    common::TComboBox* Lista(ui::Control* pai, const std::string& coluna, const std::string& nome,
                             const std::string& rotulo, const std::vector<std::string>& itens, int x, int y, int w);
    ui::Label* Rotulo(ui::Control* pai, const std::string& texto, int x, int y, int w = 110);
    // Binds a code and its name: leaving looks `tabela`'s name up (the typed
    // code kept) with `mensagem`; F2 opens the lookup `cria` under
    // `nomeConsulta` and `tag` unless the code is read-only or disabled; F3
    // the register `cadastro` (Tag 0); a choice moves the focus to `proximo`.
    common::CampoCodigo& Liga(common::TEdit& codigo, common::TEdit& nome, const char* tabela, const char* colCodigo,
                              const char* colNome, const char* mensagem, std::function<ui::Form*()> cria = {},
                              const std::string& nomeConsulta = {}, int tag = 0,
                              std::function<ui::Form*()> cadastro = {}, ui::Control* proximo = nullptr);
    common::CampoCodigo& Campo(const common::TEdit& codigo);
    // The name of the code shown, looked up without a message ("" when empty or not found).
    std::string NomeDe(const common::TEdit& codigo);
    // F2 and F3 of the recipe index, a code without a name beside it.
    void ConsultaReceita(std::function<ui::Form*()> cria, std::function<ui::Form*()> cadastro);
    std::vector<BotoesCodigo> botoesCodigo_;
    bool Aceita(const std::string& mensagem, common::TEdit& campo);
    // The marks and lists a new or replicated product starts with.
    void MarcasDeNovo();
    // The shown product opened for altering (the right already asked).
    void Alteracao();
    void NomesFiscais(bool avisa);
    void PosicionaCst(common::TComboBox& c, const std::string& codigo, const std::string& tipo);
    void Erro(const std::string& texto);

    platform::db::Database& db_;
    int codEmp_, tipoEmp_;
    std::vector<common::TEdit*> comF2_;  // code fields with their own F2 lookup
    std::vector<std::unique_ptr<common::CampoCodigo>> campos_;
    std::string caminhoFoto_;
    TributacaoEntrada entrada_;
    std::unique_ptr<platform::db::Transaction> trEntrada_;
    bool carregando_ = false;
    // The fiscal codes looked up one after the other: the focus each refusal
    // takes back is no leaving of the one before.
    bool verificandoNomes_ = false;
};

// The stand-alone entry taxes of one product ("Tributos Produto"): the row of
// the product and company, its CFOP template copies; Confirmar commits,
// Cancelar rolls back (a row it created goes too).
class TfrmSelecionaCFOPS : public common::TForm {
public:
    TfrmSelecionaCFOPS(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmSelecionaCFOPS() override;
    int Cod_produto = 0;
    std::string Descricao_produto;

    ui::GroupBox* GBProduto;
    ui::Label* LProduto;
    ControlesEntrada Ent;
    ui::Button *Button1, *BitBtn1, *BitBtn2;

    void FormShow();
    void BitBtn1Click();  // Confirmar
    void BitBtn2Click();  // Cancelar
    void EntCfopChange(bool fora);
    TributacaoEntrada& Entrada() { return entrada_; }

private:
    platform::db::Database& db_;
    TributacaoEntrada entrada_;
    platform::db::Transaction tr_;
    bool carregando_ = false;
};

}  // namespace backoffice::products
